/*
 * Sends one form POST at a time and turns whatever ends it into a Record for the caller's handler.
 * _request sets up the address, the loop's time-out and the HTTP call; reply, time-out and missing
 * client all finish in end. Since more than one of them may still report, each callback carries
 * the request's serial and is ignored once that is out of date.
 */
#include "store/MyHTTP.h"

#include <cmath>

#include "platform/events/FrameLoop.h"
#include "platform/events/RandomSource.h"
#include "platform/io/Log.h"
#include "platform/io/UrlCoding.h"
#include "platform/net/HttpClient.h"

namespace mellowcap {

namespace {

constexpr const char* kTag = "MyHTTP";

// Blanks, carriage returns and line feeds at both ends go; tabs stay.
std::string trimmed(const std::string& text) {
  auto cut = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  size_t b = 0, e = text.size();
  while (b < e && cut(text[b])) ++b;
  while (e > b && cut(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// 1 to 10000, both included.
int xram() {
  const double u = platform::RandomSource::shared().nextDouble();
  // For a draw u from 0 up to but not including 1: 0 gives 1, 0.5 gives 5001, 0.99999 gives 10000.
  return 1 + static_cast<int>(std::trunc(u * 10000.0));
}

}  // namespace

bool MyHTTP::Record::ok() const { return as_stat == AS_REPLY && field("res_stat") == "ok"; }

std::string MyHTTP::Record::field(const std::string& name) const {
  auto it = fields.find(name);
  return it == fields.end() ? std::string() : it->second;
}

MyHTTP::MyHTTP(const std::string& scheme, const std::string& host, int appId)
    : url_header(scheme + "://" + host + "/"), appId_(appId) {}

MyHTTP::~MyHTTP() {
  // Both callbacks capture this, so neither the timer nor the request may outlive the object.
  platform::FrameLoop* loop = platform::FrameLoop::current();
  if (timer_ != 0 && loop) loop->clearTimeout(timer_);
  if (requestId_ != 0) {
    if (auto* http = platform::HttpClient::current()) http->cancel(requestId_);
  }
}

bool MyHTTP::_request(const std::string& path, const Fields& fields, Handler handler, size_t maxReplyBytes) {
  // Refused before any member changes, so the open request keeps its address, handler and serial.
  if (setuzokuchu == 1) {
    platform::logWarning(kTag, path + ": another request is open; not sent");
    return false;
  }
  platform::FrameLoop* loop = platform::FrameLoop::current();
  if (!loop) {
    platform::logError(kTag, path + ": no frame loop; not sent");
    return false;
  }
  url = url_header + path + "?xram=" + std::to_string(xram()) + "&xtime=" + std::to_string(loop->clock().wallMs());
  path_ = path;
  handler_ = std::move(handler);
  setuzokuchu = 1;
  const uint64_t serial = ++serial_;

  platform::HttpClient::Request request;
  request.url = url;
  request.fields = fields;
  request.fields.emplace_back("app_id", std::to_string(appId_));
  // Our own time-out below ends the request; the client's is only a backstop on the real clock.
  request.timeoutMs = TIMEOUT_MS + 1000;
  request.maxReplyBytes = maxReplyBytes;
  request.caFile = caFile;

  timer_ = loop->setTimeout(TIMEOUT_MS, [this, serial] {
    if (serial != serial_ || setuzokuchu == 0) return;
    // This timer has fired, so end has no timer to clear; the HTTP request is still open and end
    // cancels it.
    timer_ = 0;
    Record r;
    r.as_stat = AS_TIMEOUT;
    r.http_stat = "timeout";
    end(std::move(r));
  });

  platform::HttpClient* http = platform::HttpClient::current();
  if (!http) {
    // Ends like a network failure, from the next events, never inside this call.
    loop->post([this, serial] {
      if (serial != serial_ || setuzokuchu == 0) return;
      end(Record{});
    });
    return true;
  }
  requestId_ = http->post(std::move(request), [this, serial](const platform::HttpClient::Reply& reply) {
    if (serial != serial_ || setuzokuchu == 0) return;
    // The request is finished, so end must not cancel it.
    requestId_ = 0;
    Record r;
    if (reply.outcome == platform::HttpClient::Outcome::Complete) {
      r.as_stat = AS_REPLY;
      r.http_stat = "complete";
      const std::string body = trimmed(reply.body);
      if (!body.empty()) {
        // A body that cannot be decoded leaves the fields empty: as_stat is still AS_REPLY, but
        // ok() is false and the log says "refused". When a name occurs twice, the later value
        // wins.
        if (auto pairs = platform::UrlCoding::decodePairs(body)) {
          for (auto& [name, value] : *pairs) r.fields[name] = std::move(value);
        }
      }
    } else if (reply.outcome == platform::HttpClient::Outcome::Timeout) {
      r.as_stat = AS_TIMEOUT;
      r.http_stat = "timeout";
    }
    end(std::move(r));
  });
  return true;
}

void MyHTTP::end(Record record) {
  setuzokuchu = 0;
  platform::FrameLoop* loop = platform::FrameLoop::current();
  if (timer_ != 0 && loop) loop->clearTimeout(timer_);
  timer_ = 0;
  if (requestId_ != 0) {
    if (auto* http = platform::HttpClient::current()) http->cancel(requestId_);
    requestId_ = 0;
  }
  // Makes the ended request's remaining callbacks stale: the first request runs as serial 1, its
  // end moves to 2, and the next request takes 3.
  ++serial_;
  const char* how = record.as_stat == AS_REPLY ? (record.ok() ? "ok" : "refused") : record.http_stat.c_str();
  platform::logInfo(kTag, path_ + " ended: " + how);
  // The handler is moved out and the state cleared before the call, so it may start the next
  // request at once without that request's handler being overwritten here.
  Handler handler = std::move(handler_);
  handler_ = nullptr;
  if (handler) handler(record);
}

}  // namespace mellowcap
