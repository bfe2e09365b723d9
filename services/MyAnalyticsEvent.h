#pragma once
#include <string>

namespace mellowcap {

// An analytics event: its name and whether it counts once per install.
class MyAnalyticsEvent {
 public:
  MyAnalyticsEvent(std::string eventName, bool isUnique) : eventName(std::move(eventName)), isUnique(isUnique) {}

  // A text with "*" anywhere is a unique event named by the text without its first "*".
  static MyAnalyticsEvent createFrom(const std::string& text) {
    const auto star = text.find('*');
    if (star == std::string::npos) return {text, false};
    return {text.substr(0, star) + text.substr(star + 1), true};
  }
  std::string toString() const { return isUnique ? "*" + eventName : eventName; }
  std::string toLogString() const { return eventName + (isUnique ? " (unique)" : ""); }

  std::string eventName;
  bool isUnique;
};

}  // namespace mellowcap
