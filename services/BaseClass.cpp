#include "services/BaseClass.h"


namespace mellowcap {

BaseClass::BaseClass(std::string name, bool /*enableDebugLog*/) : name(std::move(name)) {}

// The services' own log lines are for a developer's debugger only: in every build they write
// nothing. What the player or a tester must see goes to the runtime's log directly.
void BaseClass::logInfo(const std::string&, const std::string&) {}
void BaseClass::logWarning(const std::string&, const std::string&) {}
void BaseClass::logError(const std::string&, const std::string&) {}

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
