#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class BitmapData;
}

namespace mellowcap {

// Static gateway to the system browser, the share sheet and the analytics events.
class SysUtil {
 public:
  static void openPrivacyPolicy();
  static void openTermsOfUse();
  // The game's page in the platform's app store.
  static void openReview();
  static void openInstagramFriend();
  // Hands the message, picture and address to the share sheet, which suspends the application
  // while it is open.
  static void openShare(const std::string& message, std::shared_ptr<platform::BitmapData> image = nullptr,
                        const std::string& url = "");
  static std::string storeRedirectUrl(const std::string& appPrefix = "");

  static void sendEvent(const std::string& eventName, int eventNumber = -1, int eventNumberDigit = 3);
  static void sendEventUnique(const std::string& eventName, int eventNumber = -1, int eventNumberDigit = 3);
  // The event's name: with a number, followed by "-" and the number padded with zeros to the
  // given digits (a longer number is written whole).
  static std::string eventName(const std::string& eventName, int eventNumber, int eventNumberDigit);

  // The clock in milliseconds since 1970: the running frame loop's clock (virtual in tests).
  static int64_t nowMs();

 private:
  static void openPage(const std::string& address);
};

}  // namespace mellowcap
