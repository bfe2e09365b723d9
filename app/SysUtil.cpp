/*
 * Turns requests for pages, sharing and event logging into calls on the browser opener, the share
 * service and the analytics service. Addresses come from Main or MyUtil and services from
 * MainShori at the moment of the call; nothing is kept here. A request made while the object it
 * needs is absent does nothing. Both ways of sending an event build the name through eventName, so
 * the same number gives the same name.
 */
#include "app/SysUtil.h"

#include "app/Main.h"
#include "app/MainShori.h"
#include "app/MyUtil.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/BrowserOpener.h"
#include "services/BaseClass.h"
#include "services/MyAnalytics.h"
#include "services/MyShare.h"

namespace mellowcap {

void SysUtil::openPage(const std::string& address) {
  // The opener refuses anything but a web address and reports failures as results.
  const auto result = platform::BrowserOpener::current().open(address);
  // A failure ends in this log line; callers get no result to check.
  if (result == platform::BrowserOpener::Result::Refused || result == platform::BrowserOpener::Result::Failed) {
    BaseClass::logWarning("SysUtil", "could not open a page");
  }
}

void SysUtil::openPrivacyPolicy() {
  if (Main* main = Main::getInstance()) openPage(main->privacyPolicyUrl);
}

void SysUtil::openTermsOfUse() {
  if (Main* main = Main::getInstance()) openPage(main->termsOfUseUrl);
}

void SysUtil::openReview() { openPage(MyUtil::getShareUrl()); }

void SysUtil::openInstagramFriend() {
  if (Main* main = Main::getInstance()) openPage(main->instagramUrl);
}

void SysUtil::openShare(const std::string& message, std::shared_ptr<platform::BitmapData> image,
                        const std::string& url) {
  MainShori* shori = MainShori::instance();
  if (shori && shori->share) shori->share->shareStrImage(message, std::move(image), url);
}

std::string SysUtil::storeRedirectUrl(const std::string&) { return MyUtil::getShareUrl(); }

std::string SysUtil::eventName(const std::string& eventName, int eventNumber, int eventNumberDigit) {
  // -1 is the default and means "no number", so that value itself cannot be appended.
  if (eventNumber == -1) return eventName;
  std::string digits = std::to_string(eventNumber < 0 ? -eventNumber : eventNumber);
  if (static_cast<int>(digits.size()) > eventNumberDigit) {
    BaseClass::logWarning("SysUtil", "event number longer than " + std::to_string(eventNumberDigit) + " digits");
  } else {
    // Reached only when the digits fit, so the subtraction cannot wrap. With three digits, 7 gets
    // two zeros and gives "name-007"; -5 gives "name--005", the sign standing outside the padding.
    digits.insert(0, static_cast<size_t>(eventNumberDigit) - digits.size(), '0');
  }
  return eventName + "-" + (eventNumber < 0 ? "-" : "") + digits;
}

void SysUtil::sendEvent(const std::string& name, int eventNumber, int eventNumberDigit) {
  MainShori* shori = MainShori::instance();
  if (shori && shori->analytics) shori->analytics->sendEvent(eventName(name, eventNumber, eventNumberDigit));
}

void SysUtil::sendEventUnique(const std::string& name, int eventNumber, int eventNumberDigit) {
  MainShori* shori = MainShori::instance();
  if (shori && shori->analytics) shori->analytics->sendEventUnique(eventName(name, eventNumber, eventNumberDigit));
}

int64_t SysUtil::nowMs() { return platform::FrameLoop::currentWallMs(); }

}  // namespace mellowcap
