// The backend's analytics collector: the key of each destination, the form of a batch, its
// size limits, and storing each event once however often it comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/AnalyticsCollector.h"
#include "tests/server/ServiceFixture.h"
#include "tests/server/TestStore.h"

namespace server::test {
namespace {

// The two keys differ so that each can be tried at the other's destination.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kAttributionKey = "AttributionKey22Chars!";

// The uuid depends on the number alone, so two calls with the same number make the same event to
// the collector. The time grows with the number, which keeps events in a known order.
json Event(int i, const std::string& type = "play") {
  return {{"uuid", "uuid-" + std::to_string(i)},
          {"event_type", type},
          {"time", 1735600000000 + i},
          {"device_id", "device-1"},
          {"session_id", 1735600000000},
          {"event_properties", {{"game_name", "BrewHaul"}, {"status", "started"}}},
          {"user_properties", {{"player_id", "ABC123"}}}};
}

// The events come as a vector, so an empty one still gives a JSON list and not a null.
json Batch(std::vector<json> events, const std::string& key = kKey,
           const std::string& destination = "analytics") {
  return {{"api_key", key}, {"destination", destination}, {"events", std::move(events)}};
}

class CollectorTest : public ServiceFixture {
 protected:
  void SetUp() override {
    LUMORA_SKIP_WITHOUT_STORE();
    // Uses the same store name as Stored() below; the two must stay alike for the counts to mean
    // anything.
    ServiceOptions options = store_.Options("backend", clock_);
    options.analyticsKey = kKey;
    options.attributionKey = kAttributionKey;
    // Replaces the fixture's service with one that knows both keys.
    service_ = std::make_unique<BackendService>(std::move(options));
  }
  Response Collect(const json& batch) { return Call("collectAnalytics", "", batch); }
  // Counts the rows through a store of its own, not through the service, so a test checks what was
  // really written and not what the answer claims.
  std::int64_t Stored() {
    auto store = store_.Open("backend");
    store->BeginRead();
    const std::int64_t count = store->CountAnalyticsEvents();
    store->Commit();
    return count;
  }
};

// The second batch overlaps the first in events 2 and 3, so only event 4 is new and the total is 3
// + 1 = 4.
TEST_F(CollectorTest, StoresABatchAndDropsRepeatsOfStoredEvents) {
  Response first = Collect(Batch({Event(1), Event(2), Event(3)}));
  ASSERT_TRUE(first.Ok()) << first.message;
  EXPECT_EQ(first.Data(), (json{{"stored", 3}, {"repeated", 0}}));
  // A batch sent again after a lost answer, with one new event.
  Response again = Collect(Batch({Event(2), Event(3), Event(4)}));
  ASSERT_TRUE(again.Ok()) << again.message;
  EXPECT_EQ(again.Data(), (json{{"stored", 1}, {"repeated", 2}}));
  EXPECT_EQ(Stored(), 4);
}

TEST_F(CollectorTest, EachDestinationTakesOnlyItsOwnKey) {
  struct Case {
    const char* name;
    json batch;
    bool ok;
  };
  // Carries just four fields. That it is accepted below shows that session_id and both property
  // objects may be left out.
  json attribution = {
      {"uuid", "a-1"}, {"event_type", "af_app_start"}, {"time", 1}, {"device_id", "x"}};
  const Case cases[] = {
      {"analytics key", Batch({Event(1)}), true},
      {"attribution key", Batch({attribution}, kAttributionKey, "attribution"), true},
      {"wrong key", Batch({Event(2)}, "0123456789abcdef0123456789abcdee"), false},
      {"attribution key for analytics", Batch({Event(3)}, kAttributionKey), false},
      {"analytics key for attribution", Batch({attribution}, kKey, "attribution"), false},
      {"empty key", Batch({Event(4)}, ""), false},
      {"no key", json{{"destination", "analytics"}, {"events", {Event(5)}}}, false},
  };
  for (const Case& c : cases) {
    Response response = Collect(c.batch);
    EXPECT_EQ(response.Ok(), c.ok) << c.name << ": " << response.message;
    if (!c.ok) {
      // Each refusal must have the same code and HTTP status, whether the key is wrong, belongs to
      // the other destination or is absent.
      EXPECT_EQ(response.code, ErrorCode::AnalyticsKeyRefused) << c.name;
      EXPECT_EQ(response.HttpStatus(), 401) << c.name;
    }
  }
  // One event for each of the two accepted cases; the refused ones left nothing behind.
  EXPECT_EQ(Stored(), 2);
}

TEST_F(CollectorTest, ACollectorWithoutKeysRefusesEverything) {
  // Built without either key and on another store, so the refusal comes from the missing
  // configuration. The message has to say so, to set it apart from a wrong key.
  service_ = std::make_unique<BackendService>(store_.Options("other", clock_));
  Response response = Collect(Batch({Event(1)}, ""));
  EXPECT_EQ(response.code, ErrorCode::AnalyticsKeyRefused);
  EXPECT_NE(response.message.find("no analytics key"), std::string::npos) << response.message;
}

TEST_F(CollectorTest, MalformedBatchesAreRefusedWholeNamingTheFault) {
  // These two helpers each spoil one field of an otherwise valid event, so a refusal can come from
  // that field alone.
  auto without = [](const char* key) {
    json e = Event(9);
    e.erase(key);
    return e;
  };
  auto with = [](const char* key, json value) {
    json e = Event(9);
    e[key] = std::move(value);
    return e;
  };
  struct Case {
    json batch;
    const char* says;
  };
  // Where a case has two events, the first is valid and the second is at fault. The message must
  // therefore point at events[1], counted from zero, and the count at the end proves that the
  // valid first event was not kept.
  const Case cases[] = {
      {json{{"api_key", kKey}, {"events", {Event(1)}}}, "destination"},
      {Batch({Event(1)}, kKey, "metrics"), "destination"},
      {json{{"api_key", kKey}, {"destination", "analytics"}}, "events must be a list"},
      {Batch({}), "at least one event"},
      {json{{"api_key", kKey}, {"destination", "analytics"}, {"events", "play"}}, "events must"},
      {Batch({Event(1), 42}), "events[1] must be an object"},
      {Batch({Event(1), without("uuid")}), "events[1].uuid"},
      {Batch({Event(1), with("uuid", "")}), "events[1].uuid"},
      {Batch({Event(1), with("uuid", std::string(65, 'u'))}), "events[1].uuid"},
      {Batch({Event(1), without("event_type")}), "events[1].event_type"},
      {Batch({Event(1), with("time", "yesterday")}), "events[1].time"},
      {Batch({Event(1), with("time", 1.5)}), "events[1].time"},
      {Batch({Event(1), without("device_id")}), "events[1].device_id"},
      {Batch({Event(1), with("session_id", "s")}), "events[1].session_id"},
      {Batch({Event(1), with("event_properties", json::array())}), "events[1].event_properties"},
      {Batch({Event(1), with("user_properties", "x")}), "events[1].user_properties"},
  };
  for (const Case& c : cases) {
    Response response = Collect(c.batch);
    EXPECT_EQ(response.code, ErrorCode::InvalidArguments) << c.batch.dump();
    EXPECT_NE(response.message.find(c.says), std::string::npos)
        << response.message << " should say " << c.says;
  }
  // Text that is not JSON at all.
  Response text = service_->Handle({"collectAnalytics", "", "{\"api_key\": "});
  EXPECT_EQ(text.code, ErrorCode::InvalidRequest);
  EXPECT_EQ(Stored(), 0) << "a refused batch stores none of its events";
}

TEST_F(CollectorTest, OversizedBatchesAreRefused) {
  std::vector<json> many;
  // Runs up to and including the limit, so it makes 1001 events, one too many.
  for (int i = 0; i <= static_cast<int>(AnalyticsCollector::kMaxEvents); ++i)
    many.push_back(Event(i));
  Response tooMany = Collect(Batch(many));
  EXPECT_EQ(tooMany.code, ErrorCode::RequestTooLarge);
  EXPECT_NE(tooMany.message.find("at most 1000 events"), std::string::npos) << tooMany.message;

  // Taking one away leaves exactly 1000, which must pass: the limit itself is allowed. These are
  // also the first of the events to be stored, as the batch before was refused whole.
  many.pop_back();
  Response atLimit = Collect(Batch(many));
  EXPECT_TRUE(atLimit.Ok()) << atLimit.message;

  json big = Event(5000);
  // The padding alone is as long as the limit for one event, so with its other fields the event is
  // over it.
  big["event_properties"]["padding"] = std::string(AnalyticsCollector::kMaxEventBytes, 'x');
  Response bigEvent = Collect(Batch({Event(5001), big}));
  EXPECT_EQ(bigEvent.code, ErrorCode::RequestTooLarge);
  EXPECT_NE(bigEvent.message.find("events[1]"), std::string::npos) << bigEvent.message;

  std::string body = Batch({Event(6000)}).dump();
  // Inserted before the closing brace, so the body stays valid JSON and only its size can be the
  // reason for the refusal.
  body.insert(body.size() - 1,
              ",\"pad\":\"" + std::string(BackendService::kMaxBodyBytes, ' ') + "\"");
  Response bigBody = service_->Handle({"collectAnalytics", "", body});
  EXPECT_EQ(bigBody.code, ErrorCode::RequestTooLarge);
  // Only the batch at the limit counts; event 5001 was valid but shared a batch with the oversized
  // one.
  EXPECT_EQ(Stored(), 1000);
}

// Each event type keeps its label under another property: game_name for play, token_source for
// tokens_added, login_type for login. The status column likewise holds token_reason for
// tokens_added, and the amount is 0 where there is no token_amount.
TEST_F(CollectorTest, TheReportFieldsAreTakenOutOfTheProperties) {
  json tokens = Event(1, "tokens_added");
  tokens["event_properties"] = {
      {"token_source", "LevelUp"}, {"token_reason", "Given"}, {"token_amount", 2500}};
  json login = Event(2, "login");
  login["event_properties"] = {{"status", "failed"}, {"login_type", "Guest"}};
  ASSERT_TRUE(Collect(Batch({Event(0), tokens, login})).Ok());
  auto store = store_.Open("backend");
  store->BeginRead();
  std::vector<std::string> rows;
  store->ScanAnalyticsEvents({}, {}, [&](const AnalyticsRow& r) {
    // Copied into strings inside the callback, so the rows do not depend on r once the scan moves
    // on.
    rows.push_back(std::string(r.eventType) + "|" + std::string(r.label) + "|" +
                   std::string(r.status) + "|" + std::to_string(r.amount));
  });
  store->Commit();
  EXPECT_EQ(rows,
            (std::vector<std::string>{"play|BrewHaul|started|0", "tokens_added|LevelUp|Given|2500",
                                      "login|Guest|failed|0"}));
}

}  // namespace
}  // namespace server::test
