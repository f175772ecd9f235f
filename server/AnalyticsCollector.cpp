/*
 * Takes a batch of events for one of two destinations, checks it and stores its events. Collect
 * settles the destination first, since that selects the key to compare, then checks the key, the
 * batch size and each event in turn. Any failed check leaves by an ApiError thrown from Refuse.
 * Checked events wait in a list, and the store is touched only after the last one has passed, so a
 * batch refused by these checks stores nothing. Analytics events also get report fields picked out
 * of their properties; attribution events keep their remaining fields as one JSON text.
 */
#include "server/AnalyticsCollector.h"

#include <vector>

#include "server/ApiError.h"

namespace server {
namespace {

// Being noreturn, it lets the checks below go on using an iterator or a value without a return
// after the refusal.
[[noreturn]] void Refuse(ErrorCode code, const std::string& text) {
  throw ApiError(code, text);
}

// Compares without stopping at the first difference, so timing says nothing about the key.
bool SameKey(const std::string& given, const std::string& expected) {
  // An empty expected key means none is configured, and then nothing matches, not even an empty
  // given key.
  if (expected.empty() || given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i)
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return difference == 0;
}

// Returns a required text of 1 to maxBytes bytes. The limit counts bytes, not characters, so a
// letter such as "é" uses two in UTF-8. `where` puts the event into the message, as in
// "events[2].uuid must be a text".
std::string TextField(const nlohmann::json& event, const char* key, std::size_t maxBytes,
                      const std::string& where) {
  auto found = event.find(key);
  if (found == event.end() || !found->is_string())
    Refuse(ErrorCode::InvalidArguments, where + "." + key + " must be a text");
  const auto& text = found->get_ref<const std::string&>();
  if (text.empty() || text.size() > maxBytes) {
    Refuse(ErrorCode::InvalidArguments,
           where + "." + key + " must be 1 to " + std::to_string(maxBytes) + " bytes");
  }
  return text;
}

// A missing field and an explicit null both give a null pointer; another non-object is refused.
// The result points into `event`, so it is valid only as long as that is.
const nlohmann::json* ObjectField(const nlohmann::json& event, const char* key,
                                  const std::string& where) {
  auto found = event.find(key);
  if (found == event.end() || found->is_null()) return nullptr;
  if (!found->is_object())
    Refuse(ErrorCode::InvalidArguments, where + "." + key + " must be an object");
  return &*found;
}

// A property as report text: strings as they are, numbers and booleans in JSON form.
std::string PropertyText(const nlohmann::json* properties, const char* key) {
  if (!properties) return "";
  auto found = properties->find(key);
  if (found == properties->end() || found->is_null()) return "";
  if (found->is_string()) return found->get<std::string>().substr(0, 128);
  // true becomes "true" and 12.5 becomes "12.5"; objects and arrays fall through to the empty
  // text.
  if (found->is_primitive()) return found->dump();
  return "";
}

std::int64_t PropertyInt(const nlohmann::json* properties, const char* key) {
  if (!properties) return 0;
  auto found = properties->find(key);
  if (found == properties->end()) return 0;
  if (found->is_number_integer()) return found->get<std::int64_t>();
  // The cast drops the fraction towards zero: 12.9 gives 12 and -12.9 gives -12.
  if (found->is_number_float()) return static_cast<std::int64_t>(found->get<double>());
  return 0;
}

// The report fields of an analytics event (see AnalyticsEvent).
void TakeReportFields(AnalyticsEvent& e, const nlohmann::json* p) {
  // `p` may be null, since the property readers then give an empty text or 0. A type that matches
  // no branch leaves the report fields at their defaults; the "ad_" and "push_notification_"
  // branches match by prefix, so new types of those families need no change here.
  const std::string& type = e.eventType;
  if (type == "play" || type == "game_ready") {
    e.label = PropertyText(p, "game_name");
    e.status = PropertyText(p, "status");
    e.result = PropertyText(p, "result");
  } else if (type == "tokens_added" || type == "tokens_removed") {
    e.label = PropertyText(p, "token_source");
    e.status = PropertyText(p, "token_reason");
    e.amount = PropertyInt(p, "token_amount");
  } else if (type == "login") {
    e.label = PropertyText(p, "login_type");
    e.status = PropertyText(p, "status");
  } else if (type == "registration") {
    e.label = PropertyText(p, "verification_method");
  } else if (type.starts_with("ad_")) {
    e.label = PropertyText(p, "adunit_name");
  } else if (type.starts_with("push_notification_")) {
    e.label = PropertyText(p, "notification_name");
  }
}

}  // namespace

AnalyticsCollector::AnalyticsCollector(std::string analyticsKey, std::string attributionKey)
    : analyticsKey_(std::move(analyticsKey)), attributionKey_(std::move(attributionKey)) {}

nlohmann::json AnalyticsCollector::Collect(Store& store, const nlohmann::json& batch,
                                           std::int64_t receivedAt) const {
  auto destinationField = batch.find("destination");
  if (destinationField == batch.end() || !destinationField->is_string())
    Refuse(ErrorCode::InvalidArguments, "destination must be \"analytics\" or \"attribution\"");
  const std::string& destinationName = destinationField->get_ref<const std::string&>();
  AnalyticsDestination destination;
  // Points at the key of the chosen destination; both accepted names set it, and another name
  // never gets past Refuse.
  const std::string* key = nullptr;
  if (destinationName == "analytics") {
    destination = AnalyticsDestination::Analytics;
    key = &analyticsKey_;
  } else if (destinationName == "attribution") {
    destination = AnalyticsDestination::Attribution;
    key = &attributionKey_;
  } else {
    Refuse(ErrorCode::InvalidArguments, "destination must be \"analytics\" or \"attribution\"");
  }
  // Checked before the events, so a caller with a wrong key gets no answer about their content.
  auto apiKey = batch.find("api_key");
  if (apiKey == batch.end() || !apiKey->is_string() ||
      !SameKey(apiKey->get_ref<const std::string&>(), *key)) {
    Refuse(ErrorCode::AnalyticsKeyRefused,
           key->empty() ? "this collector has no " + destinationName + " key configured"
                        : "api_key is not this deployment's " + destinationName + " key");
  }
  auto events = batch.find("events");
  if (events == batch.end() || !events->is_array() || events->empty())
    Refuse(ErrorCode::InvalidArguments, "events must be a list of at least one event");
  if (events->size() > kMaxEvents) {
    Refuse(ErrorCode::RequestTooLarge, "a batch holds at most " + std::to_string(kMaxEvents) +
                                           " events; this one has " +
                                           std::to_string(events->size()));
  }

  // Holds the events that passed until the whole batch has been checked.
  std::vector<AnalyticsEvent> checked;
  checked.reserve(events->size());
  for (std::size_t i = 0; i < events->size(); ++i) {
    const nlohmann::json& event = (*events)[i];
    const std::string where = "events[" + std::to_string(i) + "]";
    if (!event.is_object()) Refuse(ErrorCode::InvalidArguments, where + " must be an object");
    // Serialised only to measure it. The size is that of the compact form, whatever spacing the
    // sender used, and the replace handler swaps invalid UTF-8 for a substitute character where
    // the default would throw.
    const std::string text = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxEventBytes) {
      Refuse(ErrorCode::RequestTooLarge, where + " is " + std::to_string(text.size()) +
                                             " bytes; an event holds at most " +
                                             std::to_string(kMaxEventBytes));
    }
    AnalyticsEvent e;
    e.destination = destination;
    e.uuid = TextField(event, "uuid", 64, where);
    e.eventType = TextField(event, "event_type", 128, where);
    e.deviceId = TextField(event, "device_id", 128, where);
    auto time = event.find("time");
    // A number written with a fraction is refused even when it is whole: 1700000000000 passes,
    // 1700000000000.0 does not.
    if (time == event.end() || !time->is_number_integer())
      Refuse(ErrorCode::InvalidArguments, where + ".time must be an integer (ms since 1970)");
    e.timeMs = time->get<std::int64_t>();
    if (destination == AnalyticsDestination::Analytics) {
      auto session = event.find("session_id");
      // The session is optional: a missing or null one leaves sessionId at its default, but
      // another type is refused.
      if (session != event.end() && !session->is_null()) {
        if (!session->is_number_integer())
          Refuse(ErrorCode::InvalidArguments, where + ".session_id must be an integer");
        e.sessionId = session->get<std::int64_t>();
      }
      const nlohmann::json* properties = ObjectField(event, "event_properties", where);
      const nlohmann::json* user = ObjectField(event, "user_properties", where);
      if (properties)
        e.properties = properties->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      if (user) {
        e.userProperties = user->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // The player comes from user_properties, while the report fields below come from
        // event_properties.
        e.playerId = PropertyText(user, "player_id");
      }
      TakeReportFields(e, properties);
    } else {
      // Works on a copy because the batch is read-only. The four fields already held in `e` are
      // removed, so an event with those plus "campaign": "x" keeps {"campaign":"x"}, and one with
      // nothing else keeps {}.
      nlohmann::json rest = event;
      for (const char* known : {"uuid", "event_type", "time", "device_id"}) rest.erase(known);
      e.properties = rest.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    checked.push_back(std::move(e));
  }

  std::int64_t stored = 0;
  // An insert that returns false counts as repeated: five events with two such results give stored
  // 3 and repeated 2.
  for (const auto& e : checked) stored += store.InsertAnalyticsEvent(e, receivedAt) ? 1 : 0;
  return {{"stored", stored}, {"repeated", static_cast<std::int64_t>(checked.size()) - stored}};
}

}  // namespace server
