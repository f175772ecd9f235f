/*
 * Plays the desktop's side of the notification protocol on a thread of its own. The constructor
 * starts that thread and waits while Run connects to the bus, registers the object and asks for
 * the name. From then on the GLib loop hands each incoming call to OnMethod, which records
 * notifications under the mutex and wakes WaitForCalls. The test thread reads copies of the
 * records and sends clicks back as signals. The destructor ends the loop and joins the thread
 * before it releases what both sides use.
 */
#include "tests/services/NotificationListener.h"

#include <chrono>

namespace lumora::test {

namespace {
// GIO dispatches by this description: a call to a method not listed here, or with other argument
// types, is refused before it gets to OnMethod. A new method therefore needs an entry here as well
// as a branch there.
constexpr const char* kIntrospection = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";
}  // namespace

// Returns after at most about 5 s (500 waits of 10 ms) whether or not the name was obtained, so
// callers must check Ready().
NotificationListener::NotificationListener() {
  context_ = g_main_context_new();
  loop_ = g_main_loop_new(context_, FALSE);
  // Started last, since Run uses the context and the loop at once, and in the body, where the
  // mutex and the other members are already constructed.
  thread_ = std::thread([this] { Run(); });
  for (int i = 0; i < 500 && !ready_; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

NotificationListener::~NotificationListener() {
  g_main_loop_quit(loop_);
  // After the join nothing else runs on the loop, so the connection, loop and context can be
  // released.
  thread_.join();
  if (connection_) g_object_unref(connection_);
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void NotificationListener::Run() {
  // GIO delivers calls in the context that is the thread's default when the object is registered.
  // Pushing ours first brings OnMethod to this thread.
  g_main_context_push_thread_default(context_);
  const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  GError* error = nullptr;
  if (address) {
    connection_ = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
  }
  if (connection_) {
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {
        &NotificationListener::OnMethod, nullptr, nullptr, {}};
    // The object is registered before the name is requested, so a client that finds the name also
    // finds the methods. The `this` passed here comes back as `self` in OnMethod.
    g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications",
                                      node->interfaces[0], &vtable, this, nullptr, nullptr);
    g_dbus_node_info_unref(node);
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    // A failed request gives no reply and leaves ready_ false.
    if (reply) {
      guint32 result = 0;
      g_variant_get(reply, "(u)", &result);
      ready_ = result == 1;  // primary owner
      g_variant_unref(reply);
    }
  }
  if (error) g_error_free(error);
  // The loop runs even without a connection, so the destructor can end the thread the same way in
  // both cases.
  g_main_loop_run(loop_);
  g_main_context_pop_thread_default(context_);
}

// Runs on the listener's thread. Each branch answers the invocation exactly once, and the
// answering call takes over ownership of it.
void NotificationListener::OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                    const gchar* method, GVariant* params,
                                    GDBusMethodInvocation* invocation, gpointer self) {
  auto* listener = static_cast<NotificationListener*>(self);
  const std::string name = method;
  if (name == "GetCapabilities") {
    const gchar* caps[] = {"actions", "body", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
  } else if (name == "GetServerInformation") {
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(ssss)", "test-listener", "lumora", "1", "1.2"));
  } else if (name == "CloseNotification") {
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (name == "Notify") {
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    guint32 replaces = 0;
    GVariantIter* actions = nullptr;
    GVariant* hints = nullptr;
    gint32 timeout = 0;
    // The strings read with &s are borrowed from `params` and are not freed. The iterator and the
    // hints are ours, hence the two releases below.
    g_variant_get(params, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions,
                  &hints, &timeout);
    Call call;
    call.appName = app;
    call.summary = summary;
    call.body = body;
    // Actions arrive as one flat list of keys, each followed by its label, and both are stored.
    const gchar* action = nullptr;
    while (g_variant_iter_next(actions, "&s", &action)) call.actions.emplace_back(action);
    g_variant_iter_free(actions);
    g_variant_unref(hints);
    {
      // The id is set before the copy goes into the list, so the stored call carries the id sent
      // in the reply: 100 for the first, 101 for the second. The lock ends before the waiters are
      // woken.
      std::lock_guard<std::mutex> lock(listener->mutex_);
      call.id = listener->nextId_++;
      listener->calls_.push_back(call);
    }
    listener->changed_.notify_all();
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", call.id));
  } else {
    g_dbus_method_invocation_return_dbus_error(invocation,
                                               "org.freedesktop.DBus.Error.UnknownMethod", method);
  }
}

// Returns a copy, so the caller can go through it while further calls arrive.
std::vector<NotificationListener::Call> NotificationListener::Calls() {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

// `count` is the total since construction, so calls that came in before the wait count too. Gives
// false after 5 s.
bool NotificationListener::WaitForCalls(size_t count) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return calls_.size() >= count; });
}

// Needs a connection, so call it only once Ready() is true. The action goes out before the
// closing, and both are broadcast, as no destination is named.
void NotificationListener::Click(uint32_t id) {
  g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                "org.freedesktop.Notifications", "ActionInvoked",
                                g_variant_new("(us)", id, "default"), nullptr);
  g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                "org.freedesktop.Notifications", "NotificationClosed",
                                g_variant_new("(uu)", id, 2u), nullptr);
  // Emitting only queues the signals; the flush sends them before returning. It does not wait for
  // the game to handle them, so a test still has to step frames.
  g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
}

}  // namespace lumora::test
