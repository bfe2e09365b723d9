/*
 * Starts the attribution SDK once two conditions hold, in whichever order they arrive. setUp()
 * marks the server check as finished, setIDFA() passes the id to the base class, and both then try
 * initSDK(), which returns early while either is lacking. Events sent before that are dropped, not
 * queued. The static registration step stands outside this gate and works from stored values
 * alone.
 */
#include "services/MyTenjin.h"

#include <cmath>
#include <optional>

#include "platform/events/FrameLoop.h"
#include "platform/io/Settings.h"
#include "services/OSInfo.h"
#include "services/Tenjin.h"

namespace mellowcap {

namespace {
constexpr const char* kTag = "Tenjin";

// A stored time in whole milliseconds; none when the value is no whole number.
std::optional<int64_t> wholeMs(const Value& v) {
  if (v.isString()) {
    const std::string& s = v.toString();
    if (s.empty() || s.size() > 19) return std::nullopt;
    size_t i = s[0] == '-' ? 1 : 0;
    // A lone "-" has no digits and is no number.
    if (i == s.size()) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k) {
      if (s[k] < '0' || s[k] > '9') return std::nullopt;
    }
    return std::stoll(s);
  }
  if (!v.isNumber()) return std::nullopt;
  const double d = v.toNumber();
  // The limit lies just under 2^53, about 9.007e15, up to which a double holds whole numbers
  // exactly. Infinity and NaN are turned away first, so the cast below stays in range.
  if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
  return static_cast<int64_t>(d);
}
}  // namespace

MyTenjin::MyTenjin(bool enableDebugLog)
    : AnalyticsBase("Tenjin", enableDebugLog),
      TENJIN_TOKEN(platform::Settings::current().value("TENJIN_TOKEN")),
      TENJIN_URL("https://" + platform::Settings::current().value("statusHost", "status.mellowcap.example") +
                 "/tenjin/get_tenjin_stat.php") {
  logDebug(std::string("version ") + VERSION);
  isSupportedPlatform = Tenjin::isSupported();
  serverCheckStart();
}

void MyTenjin::registerAppForAdNetworkAttribution() {
  if (!OSInfo::isIos()) return;
  Tenjin::createContext();
  const int64_t now = platform::FrameLoop::currentWallMs();
  // On the first start this stays equal to now, so the elapsed time is 0 and that start counts
  // too.
  int64_t first = now;
  const Value stored = getFromDB("tenjinFirstTime", Value());
  if (stored.isNull() || stored.isUndefined()) {
    Tenjin::registerAppForAdNetworkAttribution();
    setForDB("tenjinFirstTime", Value(static_cast<double>(now)));
  } else if (const auto kept = wholeMs(stored)) {
    first = *kept;
  } else {
    // Not a time: no second registration, and outside the first day.
    logWarning(kTag, "the first start's time is no whole number");
    return;
  }
  // The limit is inclusive: 86400000 ms after the first start still counts, 86400001 ms does not.
  if (now - first <= kConversionWindowMs) {
    // Counts the starts inside the window: the first reports 1, and a stored 2 is reported and
    // stored as 3.
    const int64_t value = static_cast<int64_t>(getFromDB("conversionValue", Value(0)).toInt()) + 1;
    Tenjin::updateConversionValue(value);
    setForDB("conversionValue", Value(static_cast<double>(value)));
  }
}

void MyTenjin::setUp() {
  isFinishedServerCheck = true;
  initSDK();
}

void MyTenjin::setIDFA(const std::string& id) {
  AnalyticsBase::setIDFA(id);
  initSDK();
}

void MyTenjin::initSDK() {
  if (!isFinishedServerCheck || !hasIdfa) {
    logDebug("initSDK: waiting for the advertising id");
    return;
  }
  // Leaving here keeps isCompletedSetup false, so later events are skipped as well.
  if (TENJIN_TOKEN.empty()) {
    logWarning("initSDK: no TENJIN_TOKEN setting: attribution is skipped");
    return;
  }
  Tenjin::createContext();
  Tenjin::initialize(TENJIN_TOKEN);
  isCompletedSetup = true;
}

void MyTenjin::sendEvent(const std::string& eventName) {
  if (!isCompletedSetup) return logDebug("sendEvent before set-up: skipped");
  Tenjin::sendEvent(eventName);
}

void MyTenjin::sendEventWithValue(const std::string& eventName, int64_t value) {
  if (!isCompletedSetup) return logDebug("sendEventWithValue before set-up: skipped");
  Tenjin::sendEventWithValue(eventName, value);
}

void MyTenjin::sendTestEvent() { sendEvent("__test_event"); }

}  // namespace mellowcap
