#include "services/BaseClass.h"

#include "platform/io/Log.h"

namespace mellowcap {

namespace {
// Release builds say nothing; debug builds hand the line to the runtime's log at debug level,
// which shows only when the developer asks for it.
void sink([[maybe_unused]] const char* level, [[maybe_unused]] const std::string& className,
          [[maybe_unused]] const std::string& text) {
#ifndef NDEBUG
  platform::log(platform::LogLevel::Debug, className, std::string(level) + text);
#endif
}
}  // namespace

BaseClass::BaseClass(std::string name, bool /*enableDebugLog*/) : name(std::move(name)) {}

void BaseClass::logInfo(const std::string& className, const std::string& text) { sink("", className, text); }
void BaseClass::logWarning(const std::string& className, const std::string& text) {
  sink("warning: ", className, text);
}
void BaseClass::logError(const std::string& className, const std::string& text) { sink("error: ", className, text); }

void BaseClass::logDebug(const std::string& text) const {
  if (isEnabledDebugLog) logInfo(name, text);
}

void BaseClass::exit() {
  logDebug("exit");
}

void BaseClass::onActivate() {
  logDebug("onActivate");
  isActive = true;
}

void BaseClass::onDeactivate() {
  logDebug("onDeactivate");
  isActive = false;
}

}  // namespace mellowcap
