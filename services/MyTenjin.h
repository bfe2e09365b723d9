#pragma once
#include <string>

#include "services/AnalyticsBase.h"

namespace mellowcap {

// Install attribution.
//
// Least form until the ads issue: there is no attribution extension; the service keeps the
// advertising id and the first-start keys and reports nothing.
class MyTenjin : public AnalyticsBase {
 public:
  MyTenjin();

  // iOS only: the first start ever stores its time under `tenjinFirstTime`; during the first
  // 24 hours every start raises `conversionValue` by one.
  static void registerAppForAdNetworkAttribution();

  // The attribution SDK's API token: a setting ("TENJIN_TOKEN"), never built in and never logged.
  std::string TENJIN_TOKEN;

  void onActivate() override;
  void setIDFA(const std::string& idfa);
  bool hasIDFA() const { return idfaGiven_; }

 private:
  std::string idfa_;
  bool idfaGiven_ = false;
};

}  // namespace mellowcap
