#pragma once
#include <string>

#include "services/BaseClass.h"

namespace mellowcap {

// Analytics: events are named and logged, never sent or stored.
class MyAnalytics : public BaseClass {
 public:
  MyAnalytics() : BaseClass("MyAnalytics") {}

  void onActivate() override { isActive = true; }
  void onDeactivate() override { isActive = false; }

  void sendEvent(const std::string& name) const;
  void sendEventUnique(const std::string& name) const;

  // The name as it is logged: every "_" becomes "-".
  static std::string logName(std::string name);
};

}  // namespace mellowcap
