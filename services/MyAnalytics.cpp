/*
 * Writes event names to the log with underscores turned into hyphens; the two send methods differ
 * only in the prefix they log.
 */
#include "services/MyAnalytics.h"

#include <algorithm>

namespace mellowcap {

MyAnalytics::MyAnalytics(bool enableDebugLog) : BaseClass("MyAnalytics", enableDebugLog) {}

std::string MyAnalytics::logName(std::string name) {
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

bool MyAnalytics::validName(const std::string& name) {
  // Built once, on the first call. The + demands at least one character, so an empty name fails.
  static const std::regex kValid("^[A-Za-z0-9-]+$");
  return std::regex_match(name, kValid);
}

void MyAnalytics::sendEvent(const std::string& eventName) const { logInfo("sendEvent " + logName(eventName)); }

void MyAnalytics::sendEventUnique(const std::string& eventName) const {
  logInfo("sendEventUnique " + logName(eventName));
}

void MyAnalytics::DEBUG_validateTest() const {
  // The first three pass; the others fail on a space, an underscore and emptiness.
  for (const char* name : {"KinokoRank-001", "RV-RefillWater", "IS-NewKinoko", "bad name", "under_score", ""}) {
    logDebug(std::string(name) + (validName(name) ? " passes" : " fails"));
  }
}

}  // namespace mellowcap
