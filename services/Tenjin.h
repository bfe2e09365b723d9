#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class ExtensionContext;
struct ExtensionStatus;
}  // namespace platform

namespace mellowcap {

// The attribution extension "jp.quillfen.Tenjin", reached through static members only. Each
// call is logged by name (never the token) and does nothing without a context.
class Tenjin {
 public:
  static constexpr const char* EXTENSION_ID = "jp.quillfen.Tenjin";

  static bool isSupported();
  static void createContext();
  static bool hasContext() { return context_ != nullptr; }
  static void initialize(const std::string& token);
  static void registerAppForAdNetworkAttribution();
  static void updateConversionValue(int64_t value);
  static void sendEvent(const std::string& eventName);
  static void sendEventWithValue(const std::string& eventName, int64_t value);
  // Forgets the context and the activation listener (tests).
  static void resetForTest();

 private:
  static void onActivate();
  static void onNativeLog(const platform::ExtensionStatus& status);
  static bool ready(const char* call);

  static inline std::shared_ptr<platform::ExtensionContext> context_;
  static inline bool listeningToActivate_ = false;
};

}  // namespace mellowcap
