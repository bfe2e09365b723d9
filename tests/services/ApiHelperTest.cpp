/*
 * Runs ApiHelper against a real HTTP server on loopback and checks the requests it sends and the
 * replies, errors and retries it reports. Network traffic takes real time, while time-outs and
 * retry delays follow a virtual clock that the tests advance by hand. A test therefore sends,
 * pumps the frame loop until the expected result is there, and then asserts.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/net/HttpClient.h"
#include "services/ApiHelper.h"

namespace mellowcap {
namespace {

using namespace std::chrono_literals;

// A small server on loopback: "/data" answers the query it got, "/fail" a 500.
class ApiServer {
 public:
  ApiServer() {
    // Handlers run on the server's threads while the test reads from its own, so the mutex guards
    // the list.
    server_.Get("/data", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      queries_.push_back(req.target);
      res.set_content("hello", "text/plain");
    });
    server_.Post("/data", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      queries_.push_back(req.target + " " + req.body);
      res.set_content("posted", "text/plain");
    });
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("down", "text/plain");
    });
    // The system picks a free port, and its number is known before the thread starts, so url() is
    // valid once the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~ApiServer() {
    // stop() makes the listening call return, which lets join() end; destroying a thread that is
    // still joinable would terminate the program.
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> queries() {
    std::lock_guard lock(mutex_);
    return queries_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<std::string> queries_;
};

class ApiHelperTest : public ::testing::Test {
 protected:
  // Pumps the loop until `done` or a real second has passed.
  template <class F>
  void pumpUntil(F done) {
    // The limit is three seconds of real time, since the virtual clock stands still here. Running
    // out of time raises no failure, so callers assert the outcome themselves.
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (!done() && std::chrono::steady_clock::now() < end) {
      loop.pump();
      std::this_thread::sleep_for(2ms);
    }
  }

  platform::VirtualClock clock;
  platform::FrameLoop loop{clock};
  platform::HttpClient http{loop};
  ApiServer server;
};

TEST_F(ApiHelperTest, TheCacheBusterJoinsTheQuery) {
  ApiHelper api;
  std::vector<std::string> replies;
  api.successHandler = [&](const std::string& data) { replies.push_back(data); };
  api.setUrl(server.url("/data"));
  api.sendRequest();
  // Waiting for each reply before the next send fixes the order in which the server records the
  // requests.
  pumpUntil([&] { return replies.size() == 1; });
  api.setUrl(server.url("/data?app=154"));
  api.sendRequest();
  pumpUntil([&] { return replies.size() == 2; });
  api.setUrl(server.url("/data"), true, 10, 10, false);
  api.setMethod("POST");
  api.setData(std::string("raw text"));
  api.sendRequest();
  pumpUntil([&] { return replies.size() == 3; });
  ASSERT_EQ(replies, (std::vector<std::string>{"hello", "hello", "posted"}));
  const auto q = server.queries();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].rfind("/data?rnd=", 0), 0u) << q[0];
  EXPECT_EQ(q[1].rfind("/data?app=154&rnd=", 0), 0u) << q[1];
  // A target of "/data?rnd=57" gives "57" after the first equals sign, hence 57.
  const int rnd = std::stoi(q[0].substr(q[0].find('=') + 1));
  EXPECT_GE(rnd, 0);
  EXPECT_LE(rnd, 999);
  // The POST, set up with false as the last setUrl argument, arrives without rnd: target, blank,
  // body.
  EXPECT_EQ(q[2], "/data raw text");
  EXPECT_TRUE(api.isFinished);
}

TEST_F(ApiHelperTest, TimeoutsErrorsAndRetries) {
  ApiHelper api;
  std::vector<std::string> errors;
  api.errorHandler = [&](const std::string& what, int status, int retries) {
    errors.push_back(what + " " + std::to_string(status) + " " + std::to_string(retries));
  };
  // An error status: its description and status, then a retry after the delay.
  api.setUrl(server.url("/fail"), true, 10, 2);
  api.sendRequest();
  pumpUntil([&] { return errors.size() == 1; });
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("IOError: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(" 500 0"), std::string::npos) << errors[0];
  // The retry delay runs on the virtual clock, but the retried request needs real network time,
  // hence the pumping after it.
  clock.advance(2000);
  pumpUntil([&] { return errors.size() == 2; });
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find(" 500 1"), std::string::npos) << errors[1];

  // sendRequest while a retry waits: the retry is gone and the count starts again.
  api.setUrl(server.url("/data"), false, 10, 2);
  api.sendRequest();
  pumpUntil([&] { return api.isFinished; });
  clock.advance(5000);
  loop.pump();
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(api.retryCount, 0);

  // No reply within the time-out (a server that never answers on a closed port's place).
  ApiHelper slow;
  std::vector<std::string> slowErrors;
  slow.errorHandler = [&](const std::string& what, int status, int retries) {
    slowErrors.push_back(what + " " + std::to_string(status) + " " + std::to_string(retries));
  };
  slow.setUrl("http://10.255.255.1/data", false, 1, 1);
  slow.sendRequest();
  // The time-out of 1 set above has passed after 1000 ms of virtual time; the report carries
  // status -1 in place of an HTTP status.
  clock.advance(1000);
  loop.pump();
  ASSERT_EQ(slowErrors.size(), 1u);
  EXPECT_EQ(slowErrors[0], "Timeout. -1 0");

  // An error after an abort reaches no handler and starts no retry.
  ApiHelper aborted;
  int calls = 0;
  aborted.errorHandler = [&](const std::string&, int, int) { ++calls; };
  aborted.setUrl(server.url("/fail"), true, 10, 1);
  aborted.sendRequest();
  aborted.abortRequest();
  // A condition that is never met spends the full three seconds, giving the 500 time to arrive and
  // be dropped.
  pumpUntil([&] { return false; });
  clock.advance(2000);
  loop.pump();
  EXPECT_EQ(calls, 0);
}

// Without setUrl, sendRequest finishes at once and leaves the client with no open request.
TEST_F(ApiHelperTest, NoAddressSendsNothing) {
  ApiHelper api;
  api.sendRequest();
  EXPECT_TRUE(api.isFinished);
  EXPECT_EQ(http.openRequests(), 0u);
}

}  // namespace
}  // namespace mellowcap
