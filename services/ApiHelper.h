#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/OneShotTimer.h"
#include "services/BaseClass.h"

namespace mellowcap {

// A reusable HTTP request with a time-out, retries on a timer and a random cache-buster in the
// query. The reply goes to the success handler, each failure to the error handler with its
// description, the HTTP status and the retries made so far.
class ApiHelper : public BaseClass {
 public:
  using SuccessHandler = std::function<void(const std::string& data)>;
  using ErrorHandler = std::function<void(const std::string& description, int httpStatusCode, int retryCount)>;

  // The request as the platform sends it: address, method, data.
  struct URLRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> variables;  // form variables
    std::string text;                                            // or a text body
    bool hasText = false;
  };

  explicit ApiHelper(std::string logName = "API", bool enableDebugLog = false);
  ~ApiHelper() override;

  void setUrl(const std::string& url, bool retry = true, double timeoutSec = 10, double retryDelaySec = 10,
              bool addRnd = true);
  void setMethod(const std::string& method) { urlRequest.method = method; }
  void setData(std::vector<std::pair<std::string, std::string>> variables);
  void setData(const std::string& text);
  void setCustomURLRequest(const URLRequest& request, bool retry = true, double timeoutSec = 10,
                           double retryDelaySec = 10);
  void resetURLRequest() { urlRequest = URLRequest{}; }
  void sendRequest();
  void abortRequest();
  void resetRequest();
  void retryRequest();
  void dispose();

  SuccessHandler successHandler;
  ErrorHandler errorHandler;
  std::string url;
  bool enableRetry = true;
  int httpStatusCode = -1;
  int retryCount = 0;
  bool isEnabledAddRnd = true;
  bool isFinished = true;
  // The address of the last attempt, with its cache-buster.
  const std::string& sentUrl() const { return sentUrl_; }

 private:
  void send();
  void onComplete(const std::string& data);
  void onFailure(const std::string& description);
  void onRetryTimer();
  void closeLoader();

  URLRequest urlRequest;
  uint64_t loading_ = 0;
  std::string sentUrl_;
  std::unique_ptr<platform::OneShotTimer> timeoutTimer;
  std::unique_ptr<platform::OneShotTimer> retryTimer;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mellowcap
