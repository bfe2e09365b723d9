#pragma once
#include <string>

#include "services/AnalyticsBase.h"

namespace mellowcap {

// Install attribution. On iOS the first start registers for ad-network attribution and every
// cold start within the first 24 hours reports its conversion value; once the advertising id
// request has finished, the attribution SDK starts with its token.
class MyTenjin : public AnalyticsBase {
 public:
  static constexpr const char* VERSION = "1.4.0";
  static constexpr int64_t kConversionWindowMs = 86400000;

  explicit MyTenjin(bool enableDebugLog = false);

  // The start-up step, first in the lifecycle service's set-up.
  static void registerAppForAdNetworkAttribution();

  // The attribution SDK's API token: a setting ("TENJIN_TOKEN"), never built in and never logged.
  std::string TENJIN_TOKEN;
  // The attribution status address on the status host (a setting); nothing requests it.
  std::string TENJIN_URL;
  bool isFinishedServerCheck = false;

  void setIDFA(const std::string& id) override;
  void initSDK();
  void setUp() override;
  void sendEvent(const std::string& eventName) override;
  void sendEventWithValue(const std::string& eventName, int64_t value);
  void sendTestEvent();
};

}  // namespace mellowcap
