/*
 * Passes attribution calls on to a native extension through one shared context. createContext has
 * to come first, since each forwarding call asks ready and is dropped while there is no context.
 * initialize also hooks the application's activation, which is then reported through onActivate,
 * and the extension's own messages come back through onNativeLog into the log.
 */
#include "services/Tenjin.h"

#include "platform/events/AppEvents.h"
#include "platform/ext/ExtensionContext.h"
#include "platform/io/DeviceProfile.h"
#include "services/BaseClass.h"

namespace mellowcap {

namespace {
constexpr const char* kTag = "Tenjin";
// Only its address matters: it identifies our listeners when they are removed, so adding and
// removing must use the same variable.
int listenerKey = 0;
}  // namespace

bool Tenjin::isSupported() {
  const std::string& maker = platform::DeviceProfile::current().manufacturer;
  return maker.find("iOS") != std::string::npos || maker.find("Android") != std::string::npos;
}

void Tenjin::createContext() {
  if (!isSupported()) {
    BaseClass::logInfo(kTag, "not iOS or Android: every call is ignored");
    return;
  }
  // A repeated call keeps the context and adds no second status listener; after a failed creation
  // the pointer is still null, so a later call tries again.
  if (context_) return;
  context_ = platform::ExtensionContext::create(EXTENSION_ID);
  if (!context_) {
    BaseClass::logError(kTag, "the attribution extension could not be made");
    return;
  }
  context_->addStatusListener(&listenerKey, [](const platform::ExtensionStatus& s) { onNativeLog(s); });
}

bool Tenjin::ready(const char* call) {
  BaseClass::logInfo(kTag, call);
  if (!context_) BaseClass::logInfo(kTag, std::string(call) + ": no context");
  return context_ != nullptr;
}

void Tenjin::initialize(const std::string& token) {
  if (!ready("initialize")) return;
  context_->call("QLFTenjinInitialize", {token});
  // A second initialize sends its token but adds no second listener. Without an AppEvents the flag
  // stays false, so a later initialize can still hook the activation.
  if (!listeningToActivate_) {
    if (platform::AppEvents* events = platform::AppEvents::current()) {
      events->add(platform::AppEvents::Type::Activate, &listenerKey, [] { onActivate(); });
      listeningToActivate_ = true;
    }
  }
}

void Tenjin::onActivate() {
  if (ready("onActivate")) context_->call("QLFTenjinAppActivated");
}

void Tenjin::registerAppForAdNetworkAttribution() {
  if (ready("registerAppForAdNetworkAttribution")) context_->call("QLFTenjinRegisterAppForAdNetworkAttribution");
}

void Tenjin::updateConversionValue(int64_t value) {
  if (ready(("updateConversionValue " + std::to_string(value)).c_str())) {
    context_->call("QLFTenjinUpdateConversionValue", {value});
  }
}

void Tenjin::sendEvent(const std::string& eventName) {
  if (ready(("sendEvent " + eventName).c_str())) context_->call("QLFTenjinSendEvent", {eventName});
}

void Tenjin::sendEventWithValue(const std::string& eventName, int64_t value) {
  if (ready(("sendEventWithValue " + eventName).c_str())) {
    // The value travels as decimal text here, 250 as "250", while updateConversionValue passes the
    // integer itself.
    context_->call("QLFTenjinSendEventWithValue", {eventName, std::to_string(value)});
  }
}

void Tenjin::onNativeLog(const platform::ExtensionStatus& status) {
  if (status.code == "Log") BaseClass::logInfo(kTag, "native: " + status.level);
}

void Tenjin::resetForTest() {
  // The listener goes before our pointer does, because the context is shared and another holder
  // could keep it alive.
  if (context_) context_->removeStatusListener(&listenerKey);
  context_.reset();
  if (listeningToActivate_) {
    if (platform::AppEvents* events = platform::AppEvents::current()) {
      events->remove(platform::AppEvents::Type::Activate, &listenerKey);
    }
  }
  listeningToActivate_ = false;
}

}  // namespace mellowcap
