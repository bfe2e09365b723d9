#include "services/MyAnalytics.h"

#include <algorithm>

namespace mellowcap {

std::string MyAnalytics::logName(std::string name) {
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

void MyAnalytics::sendEvent(const std::string& name) const { logInfo("event " + logName(name)); }

void MyAnalytics::sendEventUnique(const std::string& name) const { logInfo("unique event " + logName(name)); }

}  // namespace mellowcap
