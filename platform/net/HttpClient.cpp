/*
 * Runs HTTP requests through libcurl's multi interface without blocking, one step per poll of the
 * frame loop. post builds a Transfer, hands it to libcurl and keeps it in transfers_; finish moves
 * an ended or expired one to ready_, and a request that cannot start goes there directly.
 * deliverReady then calls the handlers, so they run only from poll. The client registers as a
 * poller with its first open request and leaves the loop again when both lists are empty.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <exception>

#include "platform/events/FrameLoop.h"
#include "platform/io/Log.h"
#include "platform/io/UrlCoding.h"
#include "platform/net/CurlLibrary.h"

namespace platform {

namespace {

HttpClient* g_current = nullptr;

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

// libcurl holds raw pointers to this object and its errorText, so it lives behind a unique_ptr and
// must not move. The destructor frees only the header list; the easy handle has to be cleaned up
// before, while the list still exists.
struct HttpClient::Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  Handler handler;
  std::string url;
  std::string body;
  size_t maxBytes = kDefaultMaxReplyBytes;
  bool tooLarge = false;
  int64_t deadlineMs = 0;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;

  ~Transfer() {
    if (headers) curl().slist_free_all(headers);
  }

  static size_t write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    // A chunk that fills the cap exactly is kept: with a cap of 10 and 8 bytes held, 2 more fit
    // and 3 end the transfer.
    if (t->body.size() + n > t->maxBytes) {
      t->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
  }
};

HttpClient::HttpClient(FrameLoop& loop) : loop_(loop), previous_(g_current) { g_current = this; }

bool HttpClient::started() {
  // One failed start is remembered, so later requests fail at once without trying the library
  // again.
  if (multi_ || startFailed_) return multi_ != nullptr;
  std::string why;
  if (CurlLibrary::load(&why)) {
    multi_ = curl().multi_init();
    if (!multi_) why = "libcurl made no transfer set";
  }
  if (!multi_) {
    startFailed_ = true;
    logError("http", "the HTTP client could not start (" + why + "); every request will fail");
  }
  return multi_ != nullptr;
}

HttpClient::~HttpClient() {
  // Each easy handle leaves the multi set and is cleaned up before the set itself goes, the order
  // libcurl asks for. Handlers of requests still open are not called.
  for (auto& [id, t] : transfers_) {
    curl().multi_remove_handle(multiOf(multi_), t->easy);
    curl().easy_cleanup(t->easy);
  }
  transfers_.clear();
  if (multi_) curl().multi_cleanup(multiOf(multi_));
  if (polling_) loop_.removePoller(this);
  if (g_current == this) g_current = previous_;
}

HttpClient* HttpClient::current() { return g_current; }

size_t HttpClient::openRequests() const { return transfers_.size() + ready_.size(); }

void HttpClient::ensurePolling() {
  if (polling_) return;
  polling_ = true;
  loop_.addPoller(this, [this] { poll(); });
}

// Queues the failure with Reply's default outcome Error and status 0, so that post can return the
// id before the handler runs.
void HttpClient::fail(uint64_t id, Handler handler, std::string error) {
  logWarning("http", error);
  Reply reply;
  reply.error = std::move(error);
  ready_.push_back({id, std::move(handler), std::move(reply)});
  ensurePolling();
}

uint64_t HttpClient::post(Request request, Handler handler) {
  const uint64_t id = nextId_++;
  if (!started()) {
    fail(id, std::move(handler), "POST " + request.url + ": the HTTP client is not available");
    return id;
  }
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->handler = std::move(handler);
  t->url = request.url;
  t->maxBytes = request.maxReplyBytes;
  // libcurl reads a time-out of 0 as no limit, so zero and negative values become 1 ms.
  const int64_t timeoutMs = std::max<int64_t>(1, request.timeoutMs);
  t->deadlineMs = loop_.clock().monotonicMs() + timeoutMs;
  t->easy = curl().easy_init();
  if (!t->easy) {
    fail(id, std::move(t->handler), "POST " + request.url + ": could not make a transfer");
    return id;
  }
  if (request.method != "POST" && request.method != "GET") {
    curl().easy_cleanup(t->easy);
    t->easy = nullptr;
    fail(id, std::move(t->handler), request.method + " " + request.url + ": only GET and POST are spoken");
    return id;
  }
  const std::string form = UrlCoding::encodeForm(request.fields);
  CURL* e = t->easy;
  curl().easy_setopt(e, CURLOPT_URL, t->url.c_str());
  curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl().easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  if (request.method == "GET") {
    curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    const std::string& sent = request.body ? *request.body : form;
    curl().easy_setopt(e, CURLOPT_POST, 1L);
    // The size must be set before COPYPOSTFIELDS, which then copies that many bytes, zero bytes
    // included. A copy is needed since form and request end with this call, while the transfer
    // runs on.
    curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent.size()));
    curl().easy_setopt(e, CURLOPT_COPYPOSTFIELDS, sent.c_str());
    if (request.body) t->headers = curl().slist_append(t->headers, "Content-Type: text/plain; charset=utf-8");
    if (t->headers) curl().easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  }
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl().easy_setopt(e, CURLOPT_CAINFO, request.caFile.c_str());
  curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
  curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
  curl().easy_setopt(e, CURLOPT_USERAGENT, "Mellowcap");
  curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
  curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  // Lets collectDone get from the finished easy handle back to its Transfer.
  curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  if (curl().multi_add_handle(multiOf(multi_), e) != CURLM_OK) {
    curl().easy_cleanup(e);
    fail(id, std::move(t->handler), "POST " + request.url + ": could not start the transfer");
    return id;
  }
  transfers_.emplace(id, std::move(t));
  ensurePolling();
  return id;
}

// A request is either still running or waiting in ready_. One whose handler has begun is in
// neither, so cancelling it from there gives false.
bool HttpClient::cancel(uint64_t id) {
  const auto it = transfers_.find(id);
  if (it != transfers_.end()) {
    curl().multi_remove_handle(multiOf(multi_), it->second->easy);
    curl().easy_cleanup(it->second->easy);
    transfers_.erase(it);
    return true;
  }
  const auto r = std::find_if(ready_.begin(), ready_.end(), [id](const Finished& f) { return f.id == id; });
  if (r == ready_.end()) return false;
  ready_.erase(r);
  return true;
}

void HttpClient::finish(uint64_t id, Reply reply) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  Transfer& t = *it->second;
  if (reply.outcome != Outcome::Complete) logWarning("http", "POST " + t.url + ": " + reply.error);
  // Moved out before the erase, which destroys the Transfer that t refers to.
  Handler handler = std::move(t.handler);
  curl().multi_remove_handle(multiOf(multi_), t.easy);
  curl().easy_cleanup(t.easy);
  transfers_.erase(it);
  ready_.push_back({id, std::move(handler), std::move(reply)});
}

void HttpClient::collectDone() {
  int running = 0;
  curl().multi_perform(multiOf(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl().multi_info_read(multiOf(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    // Read before finish removes the easy handle, after which msg is no longer valid.
    const CURLcode code = msg->data.result;
    long status = 0;
    curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);

    Reply reply;
    reply.status = static_cast<int>(status);
    // An error status such as 404 still ends with CURLE_OK; it takes the next branch, with outcome
    // Error and the body kept.
    if (code == CURLE_OK && status >= 200 && status < 300) {
      reply.outcome = Outcome::Complete;
      reply.body = std::move(t->body);
    } else if (code == CURLE_OK) {
      reply.body = std::move(t->body);
      reply.error = "HTTP status " + std::to_string(status);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      reply.outcome = Outcome::Timeout;
      reply.error = "timed out";
    } else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE) {
      reply.outcome = Outcome::Insecure;
      reply.error = std::string("the server's certificate does not verify: ") +
                    (t->errorText[0] ? t->errorText : curl().easy_strerror(code));
    } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      // When write refuses a chunk, libcurl reports only a write error; tooLarge tells the real
      // cause.
      reply.error = "reply too large (over " + std::to_string(t->maxBytes) + " bytes)";
    } else {
      reply.error = t->errorText[0] ? t->errorText : curl().easy_strerror(code);
    }
    finish(t->id, std::move(reply));
  }
}

void HttpClient::expireDue() {
  const int64_t now = loop_.clock().monotonicMs();
  // The ids are gathered first because finish erases from transfers_, which would invalidate the
  // loop's iterator.
  std::vector<uint64_t> due;
  for (const auto& [id, t] : transfers_) {
    if (t->deadlineMs <= now) due.push_back(id);
  }
  for (const uint64_t id : due) {
    Reply reply;
    reply.outcome = Outcome::Timeout;
    reply.error = "timed out";
    finish(id, std::move(reply));
  }
}

void HttpClient::deliverReady() {
  // Requests that fail while handlers run here wait for the next poll.
  for (size_t n = ready_.size(); n > 0 && !ready_.empty(); --n) {
    // Taken off the queue before the call, since the handler may post or cancel and so change
    // ready_. Such a cancel can empty the queue early, hence the loop's second test.
    Finished f = std::move(ready_.front());
    ready_.pop_front();
    if (!f.handler) continue;
    try {
      f.handler(f.reply);
    } catch (const std::exception& e) {
      logError("http", std::string("a reply handler failed: ") + e.what());
    } catch (...) {
      logError("http", "a reply handler failed");
    }
  }
}

void HttpClient::poll() {
  if (multi_ && !transfers_.empty()) {
    collectDone();
    expireDue();
  }
  deliverReady();
  // Checked after the handlers: a request they posted keeps the poller registered, as
  // ensurePolling did nothing while polling_ was true.
  if (transfers_.empty() && ready_.empty() && polling_) {
    polling_ = false;
    loop_.removePoller(this);
  }
}

}  // namespace platform
