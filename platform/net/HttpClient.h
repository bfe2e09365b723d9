#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class FrameLoop;

// Form-encoded POST requests (or a raw body, or GET) with text replies, over libcurl's multi
// interface.
//
// Nothing blocks: the client polls its transfers once a frame, in the frame loop's network
// step, and every request ends there in exactly one call of its handler: a reply, an error or
// a time-out, never in `post` itself. Certificates and host names are always verified (a failure
// is its own outcome); only http and https are spoken (redirects included).
//
// The time-out runs on the frame loop's clock (so a test on the virtual clock can let it run
// out) and on the real clock inside libcurl, whichever ends first. A reply that comes after the
// time-out is dropped with its transfer. A reply body longer than the request's cap is an
// error, not a buffer.
class HttpClient {
 public:
  static constexpr size_t kDefaultMaxReplyBytes = 1 << 20;

  struct Request {
    std::string url;
    std::vector<std::pair<std::string, std::string>> fields;  // the form, URL-encoded in the body
    // "POST" (the default) or "GET", which sends no body.
    std::string method = "POST";
    // A body sent as it stands instead of the form (text/plain).
    std::optional<std::string> body;
    int64_t timeoutMs = 30000;
    size_t maxReplyBytes = kDefaultMaxReplyBytes;
    // A PEM file of the certificate authorities to trust instead of the system's (a private
    // server's own authority); empty: the system's trust store.
    std::string caFile;
  };

  enum class Outcome {
    Complete,  // a reply with a 2xx status
    Timeout,   // no whole reply within the time-out
    Error,     // network error, an error status, an oversized reply
    Insecure,  // an https peer whose certificate or host name did not verify: nothing was sent
  };

  struct Reply {
    Outcome outcome = Outcome::Error;
    int status = 0;      // the HTTP status when one arrived, else 0
    std::string body;    // the reply's text (also with an error status); empty otherwise
    std::string error;   // what went wrong, for the log; empty when complete
  };

  using Handler = std::function<void(const Reply&)>;

  // Polls through `loop` (which must outlive the client). The newest live client is `current`.
  explicit HttpClient(FrameLoop& loop);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  static HttpClient* current();

  // Starts a request; its handler is called once from a later poll. Returns the request's id
  // (never 0).
  uint64_t post(Request request, Handler handler);

  // Drops a request that has not reached its handler yet; its handler is never called.
  // False when there is no such request.
  bool cancel(uint64_t id);

  // Requests whose handler has not been called yet.
  size_t openRequests() const;

 private:
  struct Transfer;
  struct Finished {
    uint64_t id;
    Handler handler;
    Reply reply;
  };

  void poll();
  void collectDone();
  void expireDue();
  void deliverReady();
  void finish(uint64_t id, Reply reply);
  void fail(uint64_t id, Handler handler, std::string error);
  void ensurePolling();
  // Loads and starts libcurl with the first request; false, once logged, when it cannot.
  bool started();

  FrameLoop& loop_;
  void* multi_ = nullptr;  // CURLM*
  bool startFailed_ = false;
  uint64_t nextId_ = 1;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::deque<Finished> ready_;
  bool polling_ = false;
  HttpClient* previous_;
};

}  // namespace platform
