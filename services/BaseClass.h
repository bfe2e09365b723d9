#pragma once
#include <string>

#include "store/StoreKeys.h"
#include "store/Value.h"

namespace mellowcap {

// The base of the service objects (lifecycle, ads, consent, analytics, attribution, share):
// their name for log lines, whether they are active (between a deactivate and an activate they
// are not) and whether the device has the native service they stand on.
//
// The log sinks write nothing in the game. A debug build passes them on to the runtime's log at
// debug level; callers never put an advertising id, a transfer code, a save key or a token into
// a log line.
class BaseClass {
 public:
  explicit BaseClass(std::string name, bool enableDebugLog = false);
  virtual ~BaseClass() = default;

  std::string name;
  bool isActive = true;
  bool isEnabledDebugLog = true;
  bool isSupportedPlatform = true;

  static void logInfo(const std::string& className, const std::string& text);
  static void logWarning(const std::string& className, const std::string& text);
  static void logError(const std::string& className, const std::string& text);

  void logDebug(const std::string& text) const;
  void logInfo(const std::string& text) const { logInfo(name, text); }
  void logWarning(const std::string& text) const { logWarning(name, text); }
  void logError(const std::string& text) const { logError(name, text); }
  void setDebugLogEnabled() { isEnabledDebugLog = true; }
  void setDebugLogDisabled() { isEnabledDebugLog = false; }

  // The save store's values by key (StoreKeys): the default when the key holds nothing.
  static Value getFromDB(const std::string& key, const Value& defaultValue) {
    return StoreKeys::get(key, defaultValue);
  }
  static void setForDB(const std::string& key, const Value& value, bool flush = false) {
    StoreKeys::set(key, value, flush);
  }
  static void flushDB() { StoreKeys::flush(); }

  virtual void exit();
  virtual void onActivate();
  virtual void onDeactivate();
};

}  // namespace mellowcap
