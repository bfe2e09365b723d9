#pragma once
#include <regex>
#include <string>
#include <vector>

#include "services/BaseClass.h"
#include "services/MyAnalyticsEvent.h"

namespace mellowcap {

// Analytics: event names are normalised ("_" becomes "-") and logged; nothing is queued,
// stored or sent.
class MyAnalytics : public BaseClass {
 public:
  explicit MyAnalytics(bool enableDebugLog = false);

  void sendEvent(const std::string& eventName) const;
  void sendEventUnique(const std::string& eventName) const;

  // The name as it is logged: every "_" becomes "-".
  static std::string logName(std::string name);
  // Whether a name is made of letters, digits and "-" only.
  static bool validName(const std::string& name);

  // Developer queries.
  void DEBUG_validateTest() const;
  std::string DEBUG_getSendingEventName() const { return ""; }
  int DEBUG_getWaitingQueueCount() const { return static_cast<int>(waitingQueue.size()); }
  const std::vector<std::string>& DEBUG_getSentEventList() const { return sentUniqueEventList; }

 private:
  bool isProduction = false;
  std::vector<MyAnalyticsEvent> waitingQueue;
  std::vector<std::string> sentUniqueEventList;
};

}  // namespace mellowcap
