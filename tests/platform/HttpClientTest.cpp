/*
 * Runs HttpClient against real servers on loopback, each listening on its own thread. A test posts
 * a request, then pumps the frame loop until the handler has been called, since replies are
 * delivered from the loop and not from post. Two kinds of time are in play: request time-outs
 * follow the loop's clock, mostly a VirtualClock that moves only when told to, while the waiting
 * for the network is bounded by real time. The https fixture adds a TLS server with a fresh
 * certificate on top of the plain one.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/Log.h"
#include "tests/support/TestCertificate.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Outcome = HttpClient::Outcome;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The default 30000 ms cannot run out on the fixture's VirtualClock unless a test advances it, so
// slow machines do not cause time-outs.
HttpClient::Request request(std::string url, Fields fields = {}, int64_t timeoutMs = 30000,
                            size_t maxReplyBytes = HttpClient::kDefaultMaxReplyBytes) {
  HttpClient::Request r;
  r.url = std::move(url);
  r.fields = std::move(fields);
  r.timeoutMs = timeoutMs;
  r.maxReplyBytes = maxReplyBytes;
  return r;
}

// A game server on loopback, run by the test.
class LoopbackServer {
 public:
  // Routes are registered before listening starts, and the port is bound before the thread runs,
  // so url() has its number at once. The closing wait makes sure that the server is really running
  // before a test posts to it or the destructor stops it.
  LoopbackServer() {
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // Handlers run on a server thread while the test reads through the getters, so both sides
        // take the mutex. The getters return copies, which stay valid when the next request
        // overwrites the fields.
        std::lock_guard lock(mutex_);
        params_.clear();
        // httplib puts query parameters and form fields into the same params, so both kinds end up
        // here.
        for (const auto& [k, v] : req.params) params_.emplace_back(k, v);
        contentType_ = req.get_header_value("Content-Type");
        query_ = req.get_param_value("xram");
      }
      res.set_content("res_stat=ok&savekey=AB12", "text/plain");
    });
    server_.Post("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server_.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Longer than the 200 ms time-out of the real clock test, shorter than the 1800 ms for which
      // the late reply is watched.
      std::this_thread::sleep_for(1200ms);
      res.set_content("res_stat=ok", "text/plain");
    });
    server_.Post("/big", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'A'), "text/plain");
    });
    server_.Post("/stream", [](const httplib::Request& req, httplib::Response& res) {
      const size_t n = std::stoul(req.get_param_value("n"));
      // A chunked reply announces no length, so the client can only find out the size by counting
      // what arrives. The offset is the number of bytes sent so far: 1 MiB + 1 goes out as sixteen
      // chunks of 64 KiB and one of a single byte, and the next call ends the stream.
      res.set_chunked_content_provider("text/plain", [n](size_t offset, httplib::DataSink& sink) {
        if (offset >= n) {
          sink.done();
          return true;
        }
        const std::string chunk(std::min<size_t>(64 * 1024, n - offset), 'B');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LoopbackServer() {
    // stop makes listen_after_bind return; without it the join would wait forever, and destroying
    // a thread that is not joined ends the process.
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::pair<std::string, std::string>> params() {
    std::lock_guard lock(mutex_);
    return params_;
  }
  std::string contentType() {
    std::lock_guard lock(mutex_);
    return contentType_;
  }
  std::string query() {
    std::lock_guard lock(mutex_);
    return query_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> params_;
  std::string contentType_;
  std::string query_;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A proxy set in the environment could divert the requests meant for loopback. The change
    // lasts for the rest of the process.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(v);
    setLogSink([](LogLevel, std::string_view, std::string_view) {});
  }
  void TearDown() override { setLogSink(nullptr); }

  // Runs the loop's network step until `done` holds or the real time is up.
  static void pumpUntil(FrameLoop& loop, const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    // Measured on the steady clock because the loop's own clock may be virtual and never move.
    // Running out of time is not reported here, so callers check their condition afterwards.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      loop.pump();
      std::this_thread::sleep_for(2ms);
    }
  }

  // Posts and waits for the one reply.
  HttpClient::Reply roundTrip(HttpClient::Request r) {
    std::vector<HttpClient::Reply> replies;
    client_.post(std::move(r), [&](const HttpClient::Reply& reply) { replies.push_back(reply); });
    pumpUntil(loop_, [&] { return !replies.empty(); });
    EXPECT_EQ(replies.size(), 1u);
    // Without a reply the check above has already failed; the empty Reply lets the caller go on
    // without reading from an empty vector.
    return replies.empty() ? HttpClient::Reply{} : replies.front();
  }

  // The order matters: loop_ is built on clock_ and client_ on loop_, and destruction runs
  // backwards, so the client goes first and the server last.
  LoopbackServer server_;
  VirtualClock clock_;
  FrameLoop loop_{clock_};
  HttpClient client_{loop_};
};

TEST_F(HttpClientTest, PostsTheFormAndDeliversTheTextReplyInTheFrameLoop) {
  EXPECT_EQ(HttpClient::current(), &client_);
  // The values hold characters with a meaning in form encoding. Unescaped, "+" would be read as a
  // space, and "a&b=c d" would split into two fields.
  const HttpClient::Request echo = request(server_.url("/echo?xram=17&xtime=1798761600000"),
                                           {{"app_id", "154"}, {"jsonStr", "U1FMaXRl+/Zm9y=="}, {"savekey", "a&b=c d"}});
  bool called = false;
  HttpClient::Reply reply;
  client_.post(echo, [&](const HttpClient::Reply& r) {
    called = true;
    reply = r;
  });
  EXPECT_FALSE(called);  // never from within post
  EXPECT_EQ(client_.openRequests(), 1u);
  pumpUntil(loop_, [&] { return called; });
  ASSERT_TRUE(called);
  EXPECT_EQ(reply.outcome, Outcome::Complete);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "res_stat=ok&savekey=AB12");
  EXPECT_EQ(client_.openRequests(), 0u);

  auto params = server_.params();
  // The query parameters share the map with the form fields, so they are taken out before the
  // comparison.
  std::erase_if(params, [](const auto& p) { return p.first == "xram" || p.first == "xtime"; });
  // httplib keeps params ordered by key, not as sent, so both sides are sorted.
  std::sort(params.begin(), params.end());
  auto sent = echo.fields;
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(params, sent);
  EXPECT_EQ(server_.query(), "17");
  EXPECT_EQ(server_.contentType(), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, ErrorStatusAndFailedConnectionsAreErrors) {
  // The server did answer here, so status and body are kept although the outcome is Error. The
  // failures below end before any response and leave status 0 and an empty body.
  const HttpClient::Reply missing = roundTrip(request(server_.url("/missing")));
  EXPECT_EQ(missing.outcome, Outcome::Error);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "not here");
  EXPECT_NE(missing.error.find("404"), std::string::npos);

  // Nothing listens on port 1; only http and https are spoken.
  for (const char* url : {"http://127.0.0.1:1/x", "file:///etc/passwd", "ftp://127.0.0.1/", "not a url"}) {
    const HttpClient::Reply r = roundTrip(request(url));
    EXPECT_EQ(r.outcome, Outcome::Error) << url;
    EXPECT_EQ(r.status, 0) << url;
    EXPECT_TRUE(r.body.empty()) << url;
    EXPECT_FALSE(r.error.empty()) << url;
  }
}

TEST_F(HttpClientTest, TimeOutOnTheLoopClockAndTheLateReplyIsIgnored) {
  int calls = 0;
  HttpClient::Reply reply;
  client_.post(request(server_.url("/slow"), {}, 5000), [&](const HttpClient::Reply& r) {
    ++calls;
    reply = r;
  });
  loop_.pump();
  // One millisecond short of the 5000 ms limit nothing may happen; the next advance reaches it
  // exactly. Hardly any real time passes, so the server is still sleeping.
  clock_.advance(4999);
  loop_.pump();
  EXPECT_EQ(calls, 0);
  clock_.advance(1);
  loop_.pump();
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(reply.outcome, Outcome::Timeout);
  EXPECT_EQ(client_.openRequests(), 0u);
  // The server answers about a second later: nothing more reaches the game.
  const auto end = std::chrono::steady_clock::now() + 1800ms;
  while (std::chrono::steady_clock::now() < end) {
    loop_.pump();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(calls, 1);

  // A request after it has its own time-out and its own reply.
  const HttpClient::Reply next = roundTrip(request(server_.url("/echo"), {}, 5000));
  EXPECT_EQ(next.outcome, Outcome::Complete);
}

TEST_F(HttpClientTest, TimeOutOnTheRealClock) {
  RealClock real;
  // The fixture's loop runs on virtual time, so this test needs a loop and a client of its own.
  FrameLoop loop(real);
  HttpClient client(loop);
  std::vector<HttpClient::Reply> replies;
  client.post(request(server_.url("/slow"), {}, 200), [&](const HttpClient::Reply& r) { replies.push_back(r); });
  // The wait ends before the server's 1200 ms are over, so a reply within it can only be the
  // time-out.
  pumpUntil(loop, [&] { return !replies.empty(); }, 1000ms);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].outcome, Outcome::Timeout);
}

TEST_F(HttpClientTest, ReplyLargerThanTheCapIsAnError) {
  const size_t mib = 1 << 20;
  for (const char* path : {"/big", "/stream"}) {  // with a length, and streamed without one
    // No cap is passed, so this checks the default: exactly 1 MiB is accepted and one byte more is
    // refused with the body dropped.
    const HttpClient::Reply atCap = roundTrip(request(server_.url(path), {{"n", std::to_string(mib)}}));
    EXPECT_EQ(atCap.outcome, Outcome::Complete) << path;
    EXPECT_EQ(atCap.body.size(), mib) << path;

    const HttpClient::Reply over = roundTrip(request(server_.url(path), {{"n", std::to_string(mib + 1)}}));
    EXPECT_EQ(over.outcome, Outcome::Error) << path;
    EXPECT_TRUE(over.body.empty()) << path;
    EXPECT_NE(over.error.find("too large"), std::string::npos) << path << ": " << over.error;

    // A cap of 4 MiB lets 3 MiB through, so the refusal above comes from the request's own limit
    // and not from a fixed one.
    const HttpClient::Reply raised = roundTrip(request(server_.url(path), {{"n", std::to_string(3 * mib)}}, 30000, 4 * mib));
    EXPECT_EQ(raised.outcome, Outcome::Complete) << path;
    EXPECT_EQ(raised.body.size(), 3 * mib) << path;
  }
}

TEST_F(HttpClientTest, CancelledRequestsNeverReachTheirHandler) {
  int calls = 0;
  const uint64_t a = client_.post(request(server_.url("/echo")), [&](const HttpClient::Reply&) { ++calls; });
  // This scheme is refused without any server, so its error may be ready early; cancelling must
  // hold that back too.
  const uint64_t b = client_.post(request("ftp://127.0.0.1/"), [&](const HttpClient::Reply&) { ++calls; });
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(client_.cancel(a));
  EXPECT_TRUE(client_.cancel(b));
  EXPECT_FALSE(client_.cancel(a));
  EXPECT_EQ(client_.openRequests(), 0u);
  // The condition never holds, so the loop is pumped for the full 300 ms, time enough for an echo
  // reply to turn up if the cancel had not worked.
  pumpUntil(loop_, [] { return false; }, 300ms);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, HandlersMayChainTheNextRequest) {
  std::vector<std::string> bodies;
  client_.post(request(server_.url("/echo")), [&](const HttpClient::Reply& first) {
    bodies.push_back(first.body);
    // Posted from inside a reply handler, so the client must accept a new request while it is
    // still delivering one. Both handlers refer to the test's own bodies, which outlives them.
    client_.post(request(server_.url("/missing")), [&](const HttpClient::Reply& second) { bodies.push_back(second.body); });
  });
  pumpUntil(loop_, [&] { return bodies.size() == 2; });
  EXPECT_EQ(bodies, (std::vector<std::string>{"res_stat=ok&savekey=AB12", "not here"}));
}

// An https server on loopback with a certificate made for this run.
class HttpsClientTest : public HttpClientTest {
 protected:
  void SetUp() override {
    HttpClientTest::SetUp();
    // The process id keeps test runs side by side from sharing, and deleting, one another's
    // certificate folder.
    folder_ = std::filesystem::temp_directory_path() / ("mellowcap-tls-" + std::to_string(::getpid()));
    cert_ = testcert::make(folder_);
    // A failed ASSERT in SetUp skips the test body but not TearDown, which therefore checks for a
    // missing server and an unstarted thread.
    ASSERT_TRUE(cert_.ok);
    tls_ = std::make_unique<httplib::SSLServer>(cert_.certificate.c_str(), cert_.key.c_str());
    ASSERT_TRUE(tls_->is_valid());
    tls_->set_keep_alive_max_count(1);  // stopping need not wait for an idle connection
    tls_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("res_stat=ok&savekey=" + req.get_param_value("savekey"), "text/plain");
    });
    port_ = tls_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { tls_->listen_after_bind(); });
    while (!tls_->is_running()) std::this_thread::sleep_for(1ms);
  }
  void TearDown() override {
    if (tls_) tls_->stop();
    if (thread_.joinable()) thread_.join();
    std::error_code ec;
    // The error_code overload does not throw, so a failed delete cannot cut the teardown short.
    std::filesystem::remove_all(folder_, ec);
    HttpClientTest::TearDown();
  }
  std::string url(const std::string& host) const { return "https://" + host + ":" + std::to_string(port_) + "/echo"; }

  std::filesystem::path folder_;
  testcert::Files cert_;
  std::unique_ptr<httplib::SSLServer> tls_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpsClientTest, TalksToAServerWhoseCertificateVerifies) {
  HttpClient::Request r = request(url("127.0.0.1"), {{"savekey", "AB12CD34"}});
  // Naming the certificate as the authority is what lets verification succeed; the same address
  // without it ends as Insecure in the next test.
  r.caFile = cert_.certificate;
  const HttpClient::Reply reply = roundTrip(r);
  EXPECT_EQ(reply.outcome, Outcome::Complete) << reply.error;
  EXPECT_EQ(reply.body, "res_stat=ok&savekey=AB12CD34");
}

TEST_F(HttpsClientTest, AnUntrustedCertificateOrAnotherHostNameIsInsecure) {
  // The system does not trust the test's own authority.
  const HttpClient::Reply untrusted = roundTrip(request(url("127.0.0.1")));
  EXPECT_EQ(untrusted.outcome, Outcome::Insecure) << untrusted.error;
  EXPECT_TRUE(untrusted.body.empty());

  // Trusted, but made out to 127.0.0.1, not to the name asked for.
  HttpClient::Request r = request(url("localhost"));
  // With the authority accepted, the host name is the one thing left to fail.
  r.caFile = cert_.certificate;
  const HttpClient::Reply wrongName = roundTrip(r);
  EXPECT_EQ(wrongName.outcome, Outcome::Insecure) << wrongName.error;
}

}  // namespace
}  // namespace platform
