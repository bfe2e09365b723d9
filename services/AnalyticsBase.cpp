/*
 * Builds the status address, reads the answer and decides when to try again. An accepted reply
 * leads to setUp(); a failure starts the retry timer, or waits for onActivate() if the application
 * is suspended. The base sends no request itself: its serverCheckStart() goes straight to setUp().
 */
#include "services/AnalyticsBase.h"

#include "platform/io/DeviceProfile.h"
#include "services/ServiceHost.h"

namespace mellowcap {

namespace {
// Strips blanks and line ends: " 1\r\n" becomes "1", and text of blanks alone becomes empty.
std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}
}  // namespace

AnalyticsBase::AnalyticsBase(std::string name, bool enableDebugLog) : BaseClass(std::move(name), enableDebugLog) {
  sendTimer.setHandler([this] {
    // The timer fires once per start, so it is restarted here to repeat.
    sendTimer.start();
    serverCheckStart();
  });
}

void AnalyticsBase::setIDFA(const std::string& id) {
  hasIdfa = true;
  idfa = id;
}

void AnalyticsBase::sendEvent(const std::string& eventName) { logDebug("event " + eventName); }

void AnalyticsBase::setUp() { logDebug("set up"); }

void AnalyticsBase::serverCheckStart() { setUp(); }

bool AnalyticsBase::analyticsInit(const std::string& baseUrl, const std::string& language) {
  const ServiceHost* host = ServiceHost::current();
  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  // Id 12 on iOS gives the base followed by "?app_id=12&os=ios", so the base must not have a query
  // of its own. The address is stored even when the language check below returns false.
  checkUrl = baseUrl + "?app_id=" + std::to_string(host ? host->applicationId() : 0);
  if (device.manufacturer.find("iOS") != std::string::npos) checkUrl += "&os=ios";
  else if (device.manufacturer.find("Android") != std::string::npos) checkUrl += "&os=android";
  if (!language.empty() && language != device.language) {
    logWarning("the language differs from the system's");
    return false;
  }
  return true;
}

void AnalyticsBase::serverCheckReply(const std::string& reply) {
  timeOutTimer.stop();
  const std::string text = trimmed(reply);
  // Any other text counts as a yes, not just "1".
  if (text.empty() || text == SERVER_CHECK_NG) {
    serverCheckResult = SERVER_CHECK_NG;
    return;
  }
  serverCheckResult = SERVER_CHECK_OK;
  setUp();
}

void AnalyticsBase::serverCheckFailed() {
  timeOutTimer.stop();
  const ServiceHost* host = ServiceHost::current();
  if (host && host->isSuspended()) {
    isSuspendingServerCheck = true;
    return;
  }
  sendTimer.start();
}

void AnalyticsBase::onActivate() {
  BaseClass::onActivate();
  // Once set up, or on an unsupported platform, a postponed check is forgotten.
  if (!isSupportedPlatform || isCompletedSetup) {
    isSuspendingServerCheck = false;
    return;
  }
  if (isSuspendingServerCheck) {
    isSuspendingServerCheck = false;
    sendTimer.start();
  }
}

}  // namespace mellowcap
