/*
 * Sends one HTTP request at a time and reports it through a success or an error handler, with a
 * time-out and optional repeats. Set the address and data first, then call sendRequest(); each
 * attempt goes through send() and ends in onComplete() or onFailure(). isFinished marks an attempt
 * as over, which silences late failures. After dispose() the timers are gone, hence the null
 * checks on them.
 */
#include "services/ApiHelper.h"

#include <cmath>

#include "platform/events/RandomSource.h"
#include "platform/net/HttpClient.h"

namespace mellowcap {

ApiHelper::ApiHelper(std::string logName, bool enableDebugLog)
    : BaseClass(std::move(logName), enableDebugLog),
      timeoutTimer(std::make_unique<platform::OneShotTimer>(10000, [this] { onFailure("Timeout."); })),
      retryTimer(std::make_unique<platform::OneShotTimer>(10000, [this] { onRetryTimer(); })) {}

ApiHelper::~ApiHelper() { dispose(); }

void ApiHelper::setUrl(const std::string& address, bool retry, double timeoutSec, double retryDelaySec, bool addRnd) {
  url = address;
  urlRequest.url = address;
  enableRetry = retry;
  isEnabledAddRnd = addRnd;
  retryCount = 0;
  // Seconds become milliseconds by rounding: 2.5 gives 2500.
  if (timeoutTimer) timeoutTimer->setDelay(static_cast<int64_t>(std::llround(timeoutSec * 1000)));
  if (retryTimer) retryTimer->setDelay(static_cast<int64_t>(std::llround(retryDelaySec * 1000)));
}

void ApiHelper::setData(std::vector<std::pair<std::string, std::string>> variables) {
  urlRequest.variables = std::move(variables);
  // The fields replace the text as data: an earlier text stays stored but is no longer sent as the
  // body.
  urlRequest.hasText = false;
}

void ApiHelper::setData(const std::string& text) {
  urlRequest.text = text;
  urlRequest.hasText = true;
}

// Replaces the whole request, method and data included, but leaves the random parameter as the
// last setUrl() set it.
void ApiHelper::setCustomURLRequest(const URLRequest& request, bool retry, double timeoutSec, double retryDelaySec) {
  urlRequest = request;
  url = request.url;
  enableRetry = retry;
  retryCount = 0;
  if (timeoutTimer) timeoutTimer->setDelay(static_cast<int64_t>(std::llround(timeoutSec * 1000)));
  if (retryTimer) retryTimer->setDelay(static_cast<int64_t>(std::llround(retryDelaySec * 1000)));
}

void ApiHelper::sendRequest() {
  if (url.empty()) {
    logError("sendRequest: no address");
    return;
  }
  // Ends a running request and a waiting retry, so two attempts never overlap.
  abortRequest();
  retryCount = 0;
  send();
}

void ApiHelper::resetRequest() {
  abortRequest();
  retryCount = 0;
  send();
}

// Sends nothing at once: the attempt follows when the retry delay runs out, even if automatic
// retry is off.
void ApiHelper::retryRequest() {
  abortRequest();
  if (retryTimer) retryTimer->start();
}

void ApiHelper::send() {
  platform::HttpClient* http = platform::HttpClient::current();
  // Has to be cleared before anything below can fail, because onFailure() reports nothing while it
  // is set.
  isFinished = false;
  httpStatusCode = -1;
  if (timeoutTimer) timeoutTimer->start();
  // Built from the plain address each time, so retries do not pile up parameters. With 42 drawn
  // from 0 to 999, "a?x=1" becomes "a?x=1&rnd=42" and "a" becomes "a?rnd=42".
  sentUrl_ = url;
  if (isEnabledAddRnd) {
    const int rnd = static_cast<int>(platform::RandomSource::shared().nextU64() % 1000);
    sentUrl_ += (url.find('?') != std::string::npos ? "&rnd=" : "?rnd=") + std::to_string(rnd);
  }
  if (!http) {
    onFailure("IOError: no network");
    return;
  }
  platform::HttpClient::Request request;
  request.url = sentUrl_;
  request.method = urlRequest.method;
  request.fields = urlRequest.variables;
  if (urlRequest.hasText) request.body = urlRequest.text;
  // The helper's own timer ends the attempt; the client's only guards against a hang.
  request.timeoutMs = 24LL * 60 * 60 * 1000;
  // The reply may arrive after the helper is destroyed; the weak pointer lets the callback notice
  // that before it touches any member.
  std::weak_ptr<bool> alive = alive_;
  loading_ = http->post(std::move(request), [this, alive](const platform::HttpClient::Reply& reply) {
    if (!alive.lock()) return;
    loading_ = 0;
    // Status 0 means no HTTP answer came, so the code stays -1 for the error handler.
    if (reply.status != 0) httpStatusCode = reply.status;
    if (reply.outcome == platform::HttpClient::Outcome::Complete) {
      onComplete(reply.body);
    } else if (reply.outcome == platform::HttpClient::Outcome::Insecure) {
      onFailure("SecurityError: " + reply.error);
    } else {
      onFailure("IOError: " + reply.error);
    }
  });
}

void ApiHelper::onComplete(const std::string& data) {
  if (timeoutTimer) timeoutTimer->stop();
  isFinished = true;
  retryCount = 0;
  // Called through a copy, so the handler may replace or clear successHandler while it runs.
  if (SuccessHandler fn = successHandler) fn(data);
}

void ApiHelper::onFailure(const std::string& description) {
  logDebug(description);
  // After a time-out the request is still running and has to be cancelled.
  closeLoader();
  if (timeoutTimer) timeoutTimer->stop();
  if (isFinished) return;
  // The count is 0 for the first attempt and 1 after one retry.
  if (ErrorHandler fn = errorHandler) fn(description, httpStatusCode, retryCount);
  // The timer is checked after the handler because the handler may have called dispose(). Nothing
  // here limits the number of retries.
  if (enableRetry && retryTimer) retryTimer->start();
}

void ApiHelper::onRetryTimer() {
  ++retryCount;
  logDebug("retry " + std::to_string(retryCount));
  const int keep = retryCount;
  abortRequest();
  retryCount = keep;
  // Uses send() and not sendRequest(), which would set the count back to 0.
  send();
}

void ApiHelper::closeLoader() {
  if (loading_ == 0) return;
  if (platform::HttpClient* http = platform::HttpClient::current()) http->cancel(loading_);
  loading_ = 0;
}

void ApiHelper::abortRequest() {
  // Set before the cancel, so a failure reported because of it does not reach the error handler or
  // start a retry.
  isFinished = true;
  closeLoader();
  if (timeoutTimer) timeoutTimer->stop();
  if (retryTimer) retryTimer->stop();
}

void ApiHelper::dispose() {
  abortRequest();
  successHandler = nullptr;
  errorHandler = nullptr;
  timeoutTimer.reset();
  retryTimer.reset();
  exit();
}

}  // namespace mellowcap
