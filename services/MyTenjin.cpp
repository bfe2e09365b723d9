#include "services/MyTenjin.h"

#include "platform/events/FrameLoop.h"
#include "platform/io/Settings.h"
#include "services/OSInfo.h"

namespace mellowcap {

namespace {
constexpr double kConversionWindowMs = 24.0 * 60 * 60 * 1000;
}

MyTenjin::MyTenjin() : AnalyticsBase("MyTenjin"), TENJIN_TOKEN(platform::Settings::current().value("TENJIN_TOKEN")) {}

void MyTenjin::registerAppForAdNetworkAttribution() {
  if (!OSInfo::isIos()) return;
  const double now = static_cast<double>(platform::FrameLoop::currentWallMs());
  const Value first = getFromDB("tenjinFirstTime", Value());
  if (first.isNull() || first.isUndefined()) {
    setForDB("tenjinFirstTime", Value(now), true);
    logInfo("MyTenjin", "registered for ad-network attribution");
    return;
  }
  if (now - first.toNumber() < kConversionWindowMs) {
    const int value = getFromDB("conversionValue", Value(0)).toInt() + 1;
    setForDB("conversionValue", Value(value), true);
    logInfo("MyTenjin", "conversion value " + std::to_string(value));
  }
}

void MyTenjin::onActivate() { AnalyticsBase::onActivate(); }

void MyTenjin::setIDFA(const std::string& idfa) {
  idfa_ = idfa;
  idfaGiven_ = true;
  logDebug("advertising id received");
}

}  // namespace mellowcap
