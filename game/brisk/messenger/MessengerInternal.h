#pragma once
#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "game/brisk/messenger/Callback.h"
#include "game/brisk/messenger/MessengerMode.h"

namespace BriskTools::Messenger {

// The event table behind the typed Messenger front ends: one multicast handler per event name.
// Every check happens before anything is changed, so a failed call leaves the table as it was.
class MessengerInternal {
 public:
  // Thrown by adds and removes that do not fit the event's handlers.
  class ListenerException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  // Thrown by broadcasts nobody can receive.
  class BroadcastException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // One event's handlers, all of one handler type, in the order added; empty means none.
  struct Handler {
    std::type_index type = typeid(void);
    std::string typeName;
    std::any callbacks;  // std::vector<Callback<Signature>>

    bool Empty() const { return !callbacks.has_value(); }
  };

  static constexpr MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

  // Event name to its handlers; process-wide, never cleared by the bus itself.
  static std::map<std::string, Handler> eventTable;

  // Adds `callback` after the event's handlers; an empty callback only enters the name.
  template <class Signature>
  static void AddListener(const std::string& eventType, Callback<Signature> callback) {
    auto it = eventTable.find(eventType);
    if (it != eventTable.end() && !it->second.Empty() &&
        it->second.type != typeid(Callback<Signature>))
      throw ListenerException(
          "Attempting to add listener with inconsistent signature for event type " + eventType +
          ". Current listeners have type " + it->second.typeName +
          " and listener being added has type " + Callback<Signature>::Name());
    if (it == eventTable.end()) it = eventTable.emplace(eventType, Handler{}).first;
    if (!callback) return;
    Handler& handler = it->second;
    if (handler.Empty()) {
      handler.type = typeid(Callback<Signature>);
      handler.typeName = Callback<Signature>::Name();
      handler.callbacks = std::vector<Callback<Signature>>{};
    }
    std::any_cast<std::vector<Callback<Signature>>&>(handler.callbacks).push_back(callback);
  }

  // Removes the last-added handler equal to `callback`; the name goes once none is left.
  template <class Signature>
  static void RemoveListener(const std::string& eventType, const Callback<Signature>& callback) {
    auto it = eventTable.find(eventType);
    if (it == eventTable.end())
      throw ListenerException("Attempting to remove listener for type " + eventType +
                              " but Messenger doesn't know about this event type.");
    if (it->second.Empty())
      throw ListenerException("Attempting to remove listener with for event type " + eventType +
                              " but current listener is null.");
    if (it->second.type != typeid(Callback<Signature>))
      throw ListenerException(
          "Attempting to remove listener with inconsistent signature for event type " + eventType +
          ". Current listeners have type " + it->second.typeName +
          " and listener being removed has type " + Callback<Signature>::Name());
    auto& list = std::any_cast<std::vector<Callback<Signature>>&>(it->second.callbacks);
    for (auto c = list.rbegin(); c != list.rend(); ++c) {
      if (*c == callback) {
        list.erase(std::next(c).base());
        break;
      }
    }
    if (list.empty()) eventTable.erase(it);
  }

  // A copy of the event's handlers to call: none for an unknown event in
  // DONT_REQUIRE_LISTENER mode; throws BroadcastException for an unknown event in
  // REQUIRE_LISTENER mode and for handlers of another type.
  template <class Signature>
  static std::vector<Callback<Signature>> GetInvocationList(const std::string& eventType,
                                                            MessengerMode mode) {
    auto it = eventTable.find(eventType);
    if (it == eventTable.end()) {
      if (mode == MessengerMode::REQUIRE_LISTENER)
        throw BroadcastException("Broadcasting message " + eventType + " but no listener found.");
      return {};
    }
    if (it->second.Empty() || it->second.type != typeid(Callback<Signature>))
      throw BroadcastException("Broadcasting message " + eventType +
                               " but listeners have a different signature than the broadcaster.");
    return std::any_cast<const std::vector<Callback<Signature>>&>(it->second.callbacks);
  }
};

}  // namespace BriskTools::Messenger
