#include "services/AdManager.h"

#include "platform/events/FrameLoop.h"
#include "services/ServiceHost.h"

namespace mellowcap {

namespace {
constexpr int kHouchiSeconds = 60;

int framesPerSecond() {
  ServiceHost* host = ServiceHost::current();
  return host ? host->frameRate() : 24;
}
}  // namespace

AdManager::AdManager() : BaseClass("AdManager") {
  lastInterMs_ = platform::FrameLoop::currentWallMs();
  houchiFrames_ = kHouchiSeconds * framesPerSecond();
}

void AdManager::useJishaZengamen(double /*backgroundAlpha*/) { useJishaZengamen_ = true; }

void AdManager::useJishaWall(const std::string&, const std::string&, const std::string&) { useJishaWall_ = true; }

void AdManager::useInterAdMC(InterCallback startCallback, InterCallback endCallback) {
  useInterAdMC_ = true;
  interAdStartCallback_ = std::move(startCallback);
  interAdEndCallback_ = std::move(endCallback);
  houchiFrames_ = kHouchiSeconds * framesPerSecond();
}

void AdManager::setHouchiOn(bool on, int seconds) {
  houchiOn_ = on;
  houchiCount_ = 0;
  if (seconds != -1) houchiFrames_ = seconds * framesPerSecond();
}

bool AdManager::isNoAdMode() const { return getFromDB("noad", Value(0)).toInt() == 1; }

int AdManager::getLastInterSec() const {
  return static_cast<int>((platform::FrameLoop::currentWallMs() - lastInterMs_) / 1000);
}

void AdManager::resetInterAdCondition() {
  sceneChangeCnt = 0;
  setLastInterNow();
}

void AdManager::setLastInterNow() { lastInterMs_ = platform::FrameLoop::currentWallMs(); }

void AdManager::showRectan(std::shared_ptr<platform::DisplayObject> target) {
  if (isNoAdMode()) return;
  rectanShown_ = true;
  rectanTarget_ = std::move(target);
}

void AdManager::closeRectan() {
  rectanShown_ = false;
  rectanTarget_ = nullptr;
}

void AdManager::closeAllAdsAndJisha() { logDebug("closeAllAdsAndJisha"); }

void AdManager::hideAllAds() { logDebug("hideAllAds"); }

void AdManager::unHideAllAds() { logDebug("unHideAllAds"); }

void AdManager::playInterstitial(const std::string& placement, VideoCallback callback, const std::string&) {
  logWarning("playInterstitial without a loaded video: " + placement);
  if (callback) callback("failed");
}

bool AdManager::_start_interAdMC(const std::string&) { return false; }

void AdManager::callInterAdStartCallback(bool isVideoAd, const std::string& kubun) {
  lastInterIsVideo_ = isVideoAd;
  lastInterKubun_ = kubun;
  if (interAdStartCallback_) interAdStartCallback_(isVideoAd, kubun);
}

void AdManager::callInterAdEndCallback() {
  if (interAdEndCallback_) interAdEndCallback_(lastInterIsVideo_, lastInterKubun_);
}

void AdManager::_start_jishaWall() {}

void AdManager::playRewardedAd(const std::string& placement, VideoCallback callback) {
  logWarning("playRewardedAd without a loaded video: " + placement);
  if (callback) callback("failed");
}

void AdManager::onActivate() { BaseClass::onActivate(); }

void AdManager::reset() {
  zengamenCnt = 0;
  sceneChangeCnt = 0;
  houchiCount_ = 0;
}

void AdManager::setIDFA(const std::string& idfa) {
  if (idfaGiven_ && idfa == idfa_) return;
  idfaGiven_ = true;
  idfa_ = idfa;
  // The advertising id itself is never logged.
  logDebug("advertising id received");
}

}  // namespace mellowcap
