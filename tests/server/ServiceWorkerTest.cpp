/*
 * Checks that ServiceWorker answers queued requests on one thread of its own, in the order they
 * were submitted, and finishes the queue before it is destroyed. The tests build a worker on the
 * fixture's store and submit requests with a callback; those that count coins first log in for a
 * ticket. Callbacks run on the worker's thread, so what they wrote is read after a wait, a later
 * answer or the worker's end.
 */
#include <atomic>
#include <future>
#include <thread>

#include "server/ServiceWorker.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

class ServiceWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override { LUMORA_SKIP_WITHOUT_STORE(); }

  // Submits and waits for the answer.
  Response Call(ServiceWorker& backend, Request request) {
    std::promise<Response> answer;
    backend.Submit(std::move(request), [&](Response r) { answer.set_value(std::move(r)); });
    // Blocks until the callback has run, so a callback must not use it: the worker's thread would
    // wait for itself.
    return answer.get_future().get();
  }

  std::string Ticket(ServiceWorker& backend, const std::string& customId) {
    Response login = Call(backend, {"loginWithCustomId", "",
                                    json{{"customId", customId}, {"createAccount", true}}.dump()});
    std::string ticket = login.Data()["sessionTicket"];
    Call(backend, {"executeFunction", ticket, R"({"functionName":"createNewUser"})"});
    return ticket;
  }

  static Request AddOne(const std::string& ticket) {
    return {
        "executeFunction", ticket,
        R"({"functionName":"updateGC","functionParameter":{"amount":1,"isSubstracting":false}})"};
  }

  ServiceOptions Db() { return store_.Options("embedded"); }
  TempDir dir_;
  TestStore store_{dir_};
};

TEST_F(ServiceWorkerTest, AnswersOnOneWorkerThreadInSubmissionOrder) {
  ServiceWorker backend(Db());
  std::string ticket = Ticket(backend, "ordered");
  std::vector<std::int64_t> totals;
  std::set<std::thread::id> threads;
  std::promise<void> done;
  for (int i = 0; i < 50; ++i) {
    // i is copied because the callback can run after the loop has moved on.
    backend.Submit(AddOne(ticket), [&, i](Response r) {
      totals.push_back(r.Data()["functionResult"]);
      threads.insert(std::this_thread::get_id());
      if (i == 49) done.set_value();
    });
  }
  done.get_future().wait();
  ASSERT_EQ(totals.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(totals[i], i + 1);
  EXPECT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST_F(ServiceWorkerTest, ServesSubmissionsFromManyThreads) {
  ServiceWorker backend(Db());
  std::string ticket = Ticket(backend, "shared");
  std::atomic<int> answered = 0;
  std::vector<std::thread> submitters;
  for (int t = 0; t < 4; ++t) {
    submitters.emplace_back([&] {
      for (int i = 0; i < 100; ++i) {
        backend.Submit(AddOne(ticket), [&](Response r) { answered += r.Ok() ? 1 : 0; });
      }
    });
  }
  for (auto& submitter : submitters) submitter.join();
  // The joins show that the requests are queued, not answered. This one is queued behind the 400,
  // so its answer means theirs were given, and the total is 4 * 100 + 1.
  Response last = Call(backend, AddOne(ticket));
  EXPECT_EQ(answered.load(), 400);
  EXPECT_EQ(last.Data()["functionResult"], 401);
}

TEST_F(ServiceWorkerTest, ShutdownServesWhatIsQueued) {
  std::string ticket;
  // Declared outside the block so that it outlives the worker, whose destructor still lets
  // callbacks run.
  std::atomic<int> answered = 0;
  {
    ServiceWorker backend(Db());
    ticket = Ticket(backend, "draining");
    for (int i = 0; i < 30; ++i) {
      backend.Submit(AddOne(ticket), [&](Response r) { answered += r.Ok() ? 1 : 0; });
    }
  }
  EXPECT_EQ(answered.load(), 30);
  ServiceWorker reopened(Db());
  // 31 shows that the 30 changes and the ticket were stored, not just answered.
  EXPECT_EQ(Call(reopened, AddOne(ticket)).Data()["functionResult"], 31);
}

TEST_F(ServiceWorkerTest, AThrowingCallbackDoesNotStopTheWorker) {
  ServiceWorker backend(Db());
  backend.Submit({"getTitleData", "", "{}"}, [](Response) { throw std::runtime_error("bug"); });
  // The request has no ticket, hence the code; what counts is that an answer arrives.
  EXPECT_EQ(Call(backend, {"getTitleData", "", "{}"}).code, ErrorCode::NotAuthenticated);
}

}  // namespace
}  // namespace server::test
