/*
 * Passes the game's ad calls to the driver, the static interstitial and the two in-house frames,
 * and keeps the state needed to put things back. The rectangle has two sets of centre and width,
 * one per owner, so closing one side can show the other again. A video play stores a name and a
 * callback; the driver's will-play report closes the in-house ads and the static interstitial and
 * deactivates the application, and its finished report activates it again and then delivers the
 * result. In-house frames are dropped when stopped and built anew at the next start.
 */
#include "services/AdManager.h"

#include "platform/display/DisplayObject.h"
#include "platform/events/FrameLoop.h"
#include "services/AdAppJisha.h"
#include "services/AdZengamen.h"
#include "services/AppLovinMax.h"
#include "services/Appjisha.h"
#include "services/InterAdMC.h"
#include "services/LifecycleControl.h"
#include "services/ServiceHost.h"
#include "services/VideoAdResult.h"
#include "services/Zengamen.h"

namespace mellowcap {

// All three clocks start at the present moment, so the elapsed times count from the hub's creation
// until an ad resets them. lastCMTime is in seconds, the two video stamps are in milliseconds.
AdManager::AdManager(bool enableDebugLog) : BaseClass("AdManager", enableDebugLog) {
  const int64_t nowMs = platform::FrameLoop::currentWallMs();
  lastCMTime = nowMs / 1000;
  lastInterVideoAdTime = nowMs;
  lastRewardedVideoAdTime = nowMs;
  maxAd = std::make_unique<AppLovinMax>(this);
  checkSinsaMode();
}

// Unlike the _stop_ methods, this makes no stop call on a running frame; it only releases the clip
// and removes the frames.
AdManager::~AdManager() {
  if (interAdMC) interAdMC->release();
  if (jishaZengamen) jishaZengamen->_remove();
  if (jishaWall) jishaWall->_remove();
}

// --- set-up ------------------------------------------------------------------------------------

void AdManager::useJishaZengamen(double backgroundAlpha) {
  isUseJishaZengamen = true;
  jishaZengamenHaikeiAlpha = backgroundAlpha;
  // The alpha is stored first because makeJishaZengamen() reads it, both here and when a start has
  // to rebuild a dropped frame.
  if (!jishaZengamen) makeJishaZengamen();
  else jishaZengamen->set_alpha(jishaZengamenHaikeiAlpha);
}

void AdManager::makeJishaZengamen() {
  const ServiceHost* host = ServiceHost::current();
  jishaZengamen = Zengamen::make(this, host ? host->applicationPrefix() : "ruvo", 1);
  jishaZengamen->set_alpha(jishaZengamenHaikeiAlpha);
}

// Only stores the settings; the wall itself is built by _start_jishaWall(). A wall that already
// exists keeps the settings it was made with.
void AdManager::useJishaWall(const std::string& background, const std::string& closeButton, const std::string& title) {
  isUseJishaWall = true;
  jishaWallHaikei = background;
  jishaWallCloseButton = closeButton;
  jishaWallTitle = title;
}

void AdManager::useInterAdMC(InterCallback startCallback, InterCallback endCallback) {
  interAdStartCallback = std::move(startCallback);
  interAdEndCallback = std::move(endCallback);
  // The old clip is released before its pointer is replaced. The new one takes over the return
  // switch, which may have been set before any clip existed.
  if (interAdMC) interAdMC->release();
  interAdMC = InterAdMC::make(this);
  if (interAdMC) interAdMC->setChudanFukki(chudanFukkiOn_);
}

void AdManager::setHouchiOn(bool on, int seconds) {
  // Without a clip the request is dropped, not remembered, so useInterAdMC() has to come first.
  if (interAdMC) interAdMC->setHouchi(on, seconds);
}

bool AdManager::getHouchiOn() const { return interAdMC && interAdMC->isEnabledHouchi(); }

void AdManager::setChudanFukkiOn(bool on) {
  chudanFukkiOn_ = on;
  if (interAdMC) interAdMC->setChudanFukki(on);
}

bool AdManager::getChudanFukkiOn() const { return interAdMC ? interAdMC->isEnabledChudanFukki() : chudanFukkiOn_; }

// --- modes, id, resume ---------------------------------------------------------------------------

bool AdManager::isNoAdMode() const { return getFromDB("noad", Value(0)).toInt() == 1; }

void AdManager::setIDFA(const std::string& id) {
  // The flag, not the text, tells whether an id was ever given, so a first call passes through
  // even with an empty id. Repeats of the same id do not reach the driver.
  if (hasIdfa_ && id == idfa) return;
  hasIdfa_ = true;
  idfa = id;
  maxAd->setIDFA(id);
}

void AdManager::onActivate() {
  BaseClass::onActivate();
  maxAd->onActivate();
}

// --- banner and rectangle ------------------------------------------------------------------------

void AdManager::showFooter() {
  _isShownFooter = true;
  maxAd->showBanner();
}

void AdManager::closeFooter() {
  _isShownFooter = false;
  maxAd->hideBanner();
}

bool AdManager::isReadyFooter() const { return maxAd->isReadyBanner() && !isSinsaMode() && !isNoAdMode(); }

bool AdManager::isReadyInterAdRectan() const { return maxAd->isReadyMRec(); }

// Returns the centre in stage coordinates and the width through the second parameter. An unscaled
// box at (100, 200) measuring 300 by 250 gives (250, 325) and a width of 300.
platform::Point AdManager::centreOf(const platform::DisplayObject& box, double& width) {
  const platform::Point origin = box.localToGlobal({0, 0});
  width = box.width();
  return {origin.x + box.width() / 2, origin.y + box.height() / 2};
}

void AdManager::showRectan(std::shared_ptr<platform::DisplayObject> target) {
  if (isSinsaMode() || isNoAdMode()) return;
  // The place is stored, not just passed on, so that closeInterAdRectan() and unHideAllAds() can
  // show the slot's rectangle again without the box.
  if (target) mrecCenterPoint = centreOf(*target, mrecWidth);
  _isShownMRec = true;
  maxAd->showMRec(mrecWidth, static_cast<int>(mrecCenterPoint.x), static_cast<int>(mrecCenterPoint.y));
}

void AdManager::closeRectan() {
  _isShownMRec = false;
  // The driver shows one rectangle at a time, so the slot hides it only when the interstitial does
  // not claim it; otherwise it moves back to the interstitial's place.
  if (isShownInterAdMRec) {
    maxAd->showMRec(interAdMRecWidth, static_cast<int>(interAdMRecCenterPoint.x),
                    static_cast<int>(interAdMRecCenterPoint.y));
  } else {
    maxAd->hideMRec();
  }
}

void AdManager::showInterAdRectan(const platform::DisplayObject* target) {
  // In these modes the flag stays untouched too, so a later closeRectan() does not bring up a
  // rectangle that was refused here.
  if (isSinsaMode() || isNoAdMode()) return;
  if (target) interAdMRecCenterPoint = centreOf(*target, interAdMRecWidth);
  isShownInterAdMRec = true;
  maxAd->showMRec(interAdMRecWidth, static_cast<int>(interAdMRecCenterPoint.x),
                  static_cast<int>(interAdMRecCenterPoint.y));
}

void AdManager::closeInterAdRectan() {
  isShownInterAdMRec = false;
  // Mirror of closeRectan(): the slot gets the rectangle back if it still claims it.
  if (_isShownMRec) {
    maxAd->showMRec(mrecWidth, static_cast<int>(mrecCenterPoint.x), static_cast<int>(mrecCenterPoint.y));
  } else {
    maxAd->hideMRec();
  }
}

// --- static interstitial -------------------------------------------------------------------------

bool AdManager::_start_interAdMC(const std::string& kubun) {
  // True means the clip was asked to show, not that it is on the screen.
  if (isSinsaMode() || isNoAdMode() || !interAdMC) return false;
  interAdMC->show(kubun);
  return true;
}

void AdManager::_stop_interAdMC() {
  if (_is_disp_interAdMC()) interAdMC->close();
}

bool AdManager::_is_disp_interAdMC() const { return interAdMC && interAdMC->isShown(); }

void AdManager::interAdKeepTop() {
  if (interAdMC) interAdMC->keepTop();
}

void AdManager::callInterAdStartCallback(bool isVideoAd, const std::string& kubun) {
  // Remembered so that the end callback reports the same pair as the start callback.
  interAdIsVideo = isVideoAd;
  interAdType = kubun;
  if (interAdStartCallback) interAdStartCallback(isVideoAd, kubun);
}

void AdManager::callInterAdEndCallback() {
  if (interAdEndCallback) interAdEndCallback(interAdIsVideo, interAdType);
  interAdType.clear();
}

void AdManager::resetRectanAdCondition() {
  sceneChangeCount = 0;
  if (interAdMC) interAdMC->resetHouchiTime();
}

// --- video ads -----------------------------------------------------------------------------------

bool AdManager::isReadyRewardedAd() const { return maxAd->isReadyRewardedAd(); }
bool AdManager::isReadyInterstitial() const { return maxAd->isReadyInterstitial(); }
bool AdManager::isPlayingInterstitial() const { return maxAd->isPlayingVideoAd(); }

void AdManager::playRewardedAd(const std::string& placement, VideoCallback callback) {
  eventName = placement;
  // Both video kinds share this one name and callback. They are stored before the driver is
  // called, so they are in place whenever it reports.
  videoFinishedCallback = std::move(callback);
  maxAd->playRewardedAd();
}

void AdManager::playInterstitial(const std::string& placement, VideoCallback callback, const std::string& kubun) {
  eventName = placement;
  videoFinishedCallback = std::move(callback);
  callInterAdStartCallback(true, kubun);
  maxAd->playInterstitial();
}

int AdManager::getLastRewardVideoSec() const {
  // Whole seconds, rounded down: 2,999 ms gives 2.
  return static_cast<int>((platform::FrameLoop::currentWallMs() - lastRewardedVideoAdTime) / 1000);
}

int AdManager::getLastInterVideoSec() const {
  return static_cast<int>((platform::FrameLoop::currentWallMs() - lastInterVideoAdTime) / 1000);
}

void AdManager::willPlayRewardedAdCallback() { preVideoAdProcess(); }
void AdManager::willPlayInterstitialCallback() { preVideoAdProcess(); }

// Closes what could stay over the video, then deactivates the application. The stops also drop
// in-house frames that were built but never started. postVideoAdProcess() undoes the deactivation
// but does not bring these ads back.
void AdManager::preVideoAdProcess() {
  _stop_jishaZengamen();
  _stop_jishaWall();
  _stop_interAdMC();
  if (ServiceHost* host = ServiceHost::current()) host->lifecycle().deactivate();
}

void AdManager::postVideoAdProcess() {
  if (ServiceHost* host = ServiceHost::current()) host->lifecycle().activate();
}

void AdManager::finishedRewardedAdCallback(const std::string& result) {
  // The clock restarts on any result, also on a cancelled or failed play; only the analytics event
  // is limited to finished ones.
  lastRewardedVideoAdTime = platform::FrameLoop::currentWallMs();
  // The application is active again before the caller's callback runs.
  postVideoAdProcess();
  if (result == VideoAdResult::FINISHED) sendEvent("RV-" + eventName);
  // Cleared before the callback, which may start another video and store a new name. With the
  // placement "shop" the event sent above is "RV-shop".
  eventName.clear();
  doFinishedVideoAdCallback(result);
}

void AdManager::finishedInterstitialCallback(const std::string& result) {
  // Same order as for rewarded videos, with a clock of its own and the prefix "IS-".
  lastInterVideoAdTime = platform::FrameLoop::currentWallMs();
  postVideoAdProcess();
  if (result == VideoAdResult::FINISHED) sendEvent("IS-" + eventName);
  eventName.clear();
  doFinishedVideoAdCallback(result);
}

void AdManager::sendEvent(const std::string& name) {
  if (ServiceHost* host = ServiceHost::current()) host->sendAnalyticsEvent(name);
}

void AdManager::doFinishedVideoAdCallback(const std::string& result) {
  // Taken out of the member before the call, so a callback that starts the next video does not
  // have its new callback wiped, and a second report for the same play finds nothing to call. The
  // explicit null is needed because a moved-from std::function has no specified content.
  VideoCallback callback = std::move(videoFinishedCallback);
  videoFinishedCallback = nullptr;
  if (callback) callback(result);
}

// --- clocks and counters -------------------------------------------------------------------------

int AdManager::getLastInterSec() const { return static_cast<int>(platform::FrameLoop::currentWallMs() / 1000 - lastCMTime); }

void AdManager::resetInterAdCondition() {
  sceneChangeCount = 0;
  lastCMTime = platform::FrameLoop::currentWallMs() / 1000;
}

// Leaves lastCMTime alone; resetInterAdCondition() is the call that restarts that clock.
void AdManager::reset() {
  zengamenCnt = 0;
  resetRectanAdCondition();
}

// --- overlays ------------------------------------------------------------------------------------

void AdManager::hideAllAds() { maxAd->hideMRec(); }

void AdManager::unHideAllAds() {
  if (isShownInterAdMRec) {
    maxAd->showMRec(interAdMRecWidth, static_cast<int>(interAdMRecCenterPoint.x),
                    static_cast<int>(interAdMRecCenterPoint.y));
    // While the interstitial holds the rectangle, the banner and the slot's rectangle are not
    // shown again.
    return;
  }
  if (_isShownFooter) maxAd->showBanner();
  if (_isShownMRec) {
    maxAd->showMRec(mrecWidth, static_cast<int>(mrecCenterPoint.x), static_cast<int>(mrecCenterPoint.y));
  }
}

void AdManager::closeAllAdsAndJisha() {
  _stop_jishaZengamen();
  _stop_jishaWall();
  _stop_interAdMC();
  // Comes after the interstitial is stopped, since closeRectan() would hand the rectangle back to
  // an interstitial that still claims it. The banner is not touched.
  closeRectan();
}

// --- in-house ads --------------------------------------------------------------------------------

void AdManager::_start_jishaZengamen() {
  if (!isUseJishaZengamen) return;
  // Every stop drops the frame, so a start after one has to build it again.
  if (!jishaZengamen) makeJishaZengamen();
  _stop_interAdMC();
  _stop_jishaWall();
  hideAllAds();
  // Counts starts, not completed showings; a page that fails to load counts too.
  ++zengamenCnt;
  jishaZengamen->_start();
}

void AdManager::_stop_jishaZengamen() {
  if (!jishaZengamen) return;
  // Held while it closes: the close reports to the application, which shows the other ads.
  const auto frame = jishaZengamen;
  // A frame that was built but is not running skips the stop call and is just taken down.
  if (frame->controller()->startFlg == 1) frame->call_zengamen_stop(0);
  frame->_remove();
  frame->controller()->_deleteWebView();
  jishaZengamen.reset();
}

bool AdManager::_is_disp_jishaZengamen() const { return jishaZengamen && jishaZengamen->controller()->startFlg == 1; }

// Works like _start_jishaZengamen(), but the first frame is made here and starts are not counted.
void AdManager::_start_jishaWall() {
  if (!isUseJishaWall) return;
  if (!jishaWall) jishaWall = Appjisha::make(this, jishaWallHaikei, jishaWallCloseButton, jishaWallTitle);
  _stop_interAdMC();
  _stop_jishaZengamen();
  hideAllAds();
  jishaWall->_start();
}

void AdManager::_stop_jishaWall() {
  if (!jishaWall) return;
  // Keeps the wall alive through the calls below, even if one of them leads to the member being
  // reset.
  const auto wall = jishaWall;
  if (wall->controller()->startFlg == 1) wall->call_stop(0);
  wall->_remove();
  wall->controller()->_deleteWebView();
  jishaWall.reset();
}

bool AdManager::_is_disp_jishaWall() const { return jishaWall && jishaWall->controller()->startFlg == 1; }

}  // namespace mellowcap
