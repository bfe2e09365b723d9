/*
 * Drives the mediation SDK through one Max object and reports how each video ended to the
 * AdManager. Nothing loads until setIDFA supplies an id: initSDK then builds the extension and
 * registers the listeners, and the SDK's start event begins both video loads and creates the
 * banner and rectangle hidden. Later events are sorted by ad unit id. Interstitial and rewarded
 * videos follow the same path with separate flags and timers, but share one record of what is
 * playing. Further loads come from finishedVideoAd, the retry timers, onActivate and the readiness
 * queries.
 */
#include "services/AppLovinMax.h"

#include <algorithm>
#include <exception>

#include "platform/display/Stage.h"
#include "platform/io/DeviceProfile.h"
#include "platform/shell/Runtime.h"
#include "services/AdManager.h"
#include "services/AdType.h"
#include "services/Max.h"
#include "services/OSInfo.h"
#include "services/ServiceHost.h"
#include "services/VideoAdResult.h"

namespace mellowcap {

namespace {
// The twelve event types the driver listens to, in the order it registers them.
constexpr const char* kEventTypes[] = {
    MaxEvent::DID_INITIALIZE_SDK, MaxEvent::DID_LOAD,          MaxEvent::DID_FAIL_TO_LOAD,
    MaxEvent::DID_DISPLAY,        MaxEvent::DID_CLICK,         MaxEvent::DID_HIDE,
    MaxEvent::DID_FAIL_TO_DISPLAY, MaxEvent::DID_START_REWARDED_VIDEO, MaxEvent::DID_REWARD_USER,
    MaxEvent::DID_COMPLETE_REWARDED_VIDEO, MaxEvent::DID_AD_EXPANDED, MaxEvent::DID_AD_COLLAPSED};

// The attempt count is raised before this is called, so the first failure gives 1 << 1 = 2, or
// 2000 ms, and the fourth 16000 ms. Capping the shift at 4 keeps later delays there however far
// the count climbs.
int64_t retryDelayMs(int attempt) { return (int64_t{1} << std::min(4, attempt)) * 1000; }

// A unit id is sixteen lower-case hexadecimal digits.
bool wellFormedUnitId(const std::string& id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}
}  // namespace

AppLovinMax::AppLovinMax(AdManager* owner, bool enableDebugLog, bool verbose)
    : BaseClass("AppLovinMax", enableDebugLog), adManager(owner), sdkVerboseLogging(verbose) {
  logDebug(std::string("version ") + VERSION + ", extension " + Max::extensionVersion());
  isSupportedPlatform = OSInfo::isIos() || OSInfo::isAndroid();
  if (!isSupportedPlatform) {
    logDebug("not iOS or Android: no ads");
    return;
  }
  // The delay of 0 is a placeholder that setDelay replaces before each start.
  interstitialLoadRetryTimer = std::make_unique<platform::OneShotTimer>(0, [this] { loadInterstitialFromRetryTimer(); });
  rewardLoadRetryTimer = std::make_unique<platform::OneShotTimer>(0, [this] { loadRewardedAdFromRetryTimer(); });
  startValues();
}

AppLovinMax::~AppLovinMax() {
  // The listeners go first because their lambdas hold a raw pointer to this object. After
  // dispose() the extension is already null and both steps do nothing.
  removeListeners();
  if (extension) extension->dispose();
}

// Without a host the four ids stay empty, and checkReady then answers false for each format.
void AppLovinMax::startValues() {
  const ServiceHost* host = ServiceHost::current();
  if (!host) return;
  const ServiceHost::AdUnits units = host->adUnits(OSInfo::isIos());
  const std::string ids[4] = {units.interstitial, units.rewarded, units.banner, units.rectangle};
  std::optional<std::string>* slots[4] = {&adUnitIdIS, &adUnitIdRV, &adUnitIdBN, &adUnitIdMR};
  const char* kinds[4] = {"interstitial", "rewarded", "banner", "rectangle"};
  // The arrays are matched by index, so a format must hold the same place in each. A malformed id
  // is only reported; it is stored like a good one, and checkReady tests for presence, not shape.
  for (int i = 0; i < 4; ++i) {
    // The id itself is a setting of the ad account and stays out of the log.
    if (!wellFormedUnitId(ids[i])) logWarning(std::string("the ") + kinds[i] + " unit id is not 16 hexadecimal digits");
    *slots[i] = ids[i];
  }
}

// Each call with an id builds the extension afresh. An empty one is stored too, but initSDK then
// returns before touching an extension that is already running.
void AppLovinMax::setIDFA(const std::optional<std::string>& id) {
  idfa = id;
  initSDK();
}

void AppLovinMax::initSDK() {
  if (!isSupportedPlatform) {
    logDebug("initSDK: not supported here");
    return;
  }
  if (!idfa) {
    logDebug("initSDK: no advertising id yet");
    return;
  }
  logDebug("initSDK: advertising id of " + std::to_string(idfa->size()) + " characters");
  // Cleared until the new extension reports its start, so checkReady turns requests away in
  // between.
  isInitializedSDK = false;
  try {
    if (extension) {
      removeListeners();
      extension->dispose();
      extension.reset();
    }
    extension = std::make_unique<Max>();
    extension->initialize(sdkVerboseLogging);
    addListeners();
  } catch (const std::exception& e) {
    // Dropping the half-built extension keeps checkReady false, so a failed start leaves the
    // driver idle until initSDK runs again.
    extension.reset();
    logError(std::string("initSDK: ") + e.what());
  }
}

void AppLovinMax::addListeners() {
  using Handler = void (AppLovinMax::*)(const MaxEvent&);
  // Matched to kEventTypes by position: counting from 0, entry 4 pairs DID_CLICK with
  // didClickCallback and entry 8 pairs DID_REWARD_USER with didRewardUserCallback. Changing one
  // list without the other binds events to the wrong handler, and a shorter handler list would be
  // read past its end.
  const Handler handlers[] = {&AppLovinMax::didInitializeSdkCallback, &AppLovinMax::didLoadCallback,
                              &AppLovinMax::didFailToLoadCallback,    &AppLovinMax::logOnly,
                              &AppLovinMax::didClickCallback,         &AppLovinMax::didHideCallback,
                              &AppLovinMax::didFailToDisplayCallback, &AppLovinMax::logOnly,
                              &AppLovinMax::didRewardUserCallback,    &AppLovinMax::logOnly,
                              &AppLovinMax::logOnly,                  &AppLovinMax::logOnly};
  for (size_t i = 0; i < std::size(kEventTypes); ++i) {
    const Handler handler = handlers[i];
    extension->addEventListener(kEventTypes[i], this, [this, handler](const MaxEvent& e) { (this->*handler)(e); });
  }
}

void AppLovinMax::removeListeners() {
  if (!extension) return;
  for (const char* type : kEventTypes) extension->removeEventListener(type, this);
}

void AppLovinMax::didInitializeSdkCallback(const MaxEvent&) {
  logDebug("SDK started");
  // Set before the loads below, because checkReady inside them tests it.
  isInitializedSDK = true;
  if (!extension) return;
  if (adUnitIdIS) {
    extension->initInterstitialAd(*adUnitIdIS);
    loadInterstitial();
  }
  if (adUnitIdRV) {
    extension->initRewardedAd(*adUnitIdRV);
    loadRewardedAd();
  }
  if (adUnitIdBN) {
    extension->createBanner(*adUnitIdBN, MaxAdViewPosition::BOTTOM_CENTER);
    extension->hideBanner(*adUnitIdBN);
  }
  if (adUnitIdMR) {
    extension->createMRec(*adUnitIdMR);
    extension->hideMRec(*adUnitIdMR);
  }
}

// No host counts as not paused, so a failed load then goes to the retry timer instead of waiting
// for a resume.
bool AppLovinMax::paused() const {
  const ServiceHost* host = ServiceHost::current();
  return host && host->isSuspended();
}

// The common gate for all formats. Callers dereference the extension and the id right after it
// returns true, so both tests must stay. It does not say whether an ad is loaded.
bool AppLovinMax::checkReady(const std::optional<std::string>& adUnitId) const {
  return extension && isInitializedSDK && adUnitId.has_value();
}

const platform::OneShotTimer* AppLovinMax::retryTimer(bool rewarded) const {
  return rewarded ? rewardLoadRetryTimer.get() : interstitialLoadRetryTimer.get();
}

// Asks for an ad only if none is loaded, loading, waiting for its retry or playing, so callers may
// call it as often as they like.
void AppLovinMax::loadInterstitial() {
  if (!checkReady(adUnitIdIS)) return logDebug("loadInterstitial: not usable");
  if (extension->isReadyInterstitialAd()) return logDebug("loadInterstitial: already loaded");
  if (isLoadingInterstitial) return logDebug("loadInterstitial: loading");
  if (interstitialLoadRetryTimer && interstitialLoadRetryTimer->running()) return logDebug("loadInterstitial: retry waits");
  if (playingVideoAdType == AdType::INTERSTITIAL_VIDEO) return logDebug("loadInterstitial: playing");
  isLoadingInterstitial = true;
  extension->loadInterstitialAd();
}

void AppLovinMax::loadRewardedAd() {
  if (!checkReady(adUnitIdRV)) return logDebug("loadRewardedAd: not usable");
  if (extension->isReadyRewardedAd()) return logDebug("loadRewardedAd: already loaded");
  if (isLoadingReward) return logDebug("loadRewardedAd: loading");
  if (rewardLoadRetryTimer && rewardLoadRetryTimer->running()) return logDebug("loadRewardedAd: retry waits");
  if (playingVideoAdType == AdType::REWORDED_VIDEO) return logDebug("loadRewardedAd: playing");
  isLoadingReward = true;
  extension->loadRewardedAd();
}

// A success clears the attempt count, so the next failure starts again at 2 seconds. A failure
// while paused leaves the count and the timer alone and only marks the load for onActivate.
void AppLovinMax::onInterstitialLoaded(bool success) {
  isLoadingInterstitial = false;
  if (success) {
    interstitialLoadRetryAttempt = 0;
    interstitialLoadRetryTimer->reset();
  } else if (paused()) {
    isSuspendedInterstitialLoad = true;
  } else {
    ++interstitialLoadRetryAttempt;
    interstitialLoadRetryTimer->reset();
    interstitialLoadRetryTimer->setDelay(retryDelayMs(interstitialLoadRetryAttempt));
    interstitialLoadRetryTimer->start();
  }
  if (_interstitialLoadedCallback) {
    // The retry state is settled before the listener runs, so a readiness query made from it after
    // an ordinary failure finds the timer running and starts no second load. An exception is
    // logged here and does not travel back into the event dispatch.
    try {
      _interstitialLoadedCallback(success);
    } catch (const std::exception& e) {
      logError(std::string("interstitial load listener: ") + e.what());
    }
  }
}

void AppLovinMax::onRewardedAdLoaded(bool success) {
  isLoadingReward = false;
  if (success) {
    rewardLoadRetryAttempt = 0;
    rewardLoadRetryTimer->reset();
  } else if (paused()) {
    isSuspendedRewardLoad = true;
  } else {
    ++rewardLoadRetryAttempt;
    rewardLoadRetryTimer->reset();
    rewardLoadRetryTimer->setDelay(retryDelayMs(rewardLoadRetryAttempt));
    rewardLoadRetryTimer->start();
  }
  if (_rewardLoadedCallback) {
    try {
      _rewardLoadedCallback(success);
    } catch (const std::exception& e) {
      logError(std::string("rewarded load listener: ") + e.what());
    }
  }
}

void AppLovinMax::loadInterstitialFromRetryTimer() {
  // Reset first, because loadInterstitial refuses while this timer counts as running and the retry
  // would be lost.
  interstitialLoadRetryTimer->reset();
  if (extension && extension->isReadyInterstitialAd()) return;
  if (paused()) {
    isSuspendedInterstitialLoad = true;
    return;
  }
  loadInterstitial();
}

void AppLovinMax::loadRewardedAdFromRetryTimer() {
  rewardLoadRetryTimer->reset();
  if (extension && extension->isReadyRewardedAd()) return;
  if (paused()) {
    isSuspendedRewardLoad = true;
    return;
  }
  loadRewardedAd();
}

// Each mark is cleared before its load is asked for, so a failure that arrives during a new pause
// can set it again. The loads still pass their usual guards.
void AppLovinMax::onActivate() {
  BaseClass::onActivate();
  if (isSuspendedInterstitialLoad) {
    isSuspendedInterstitialLoad = false;
    loadInterstitial();
  }
  if (isSuspendedRewardLoad) {
    isSuspendedRewardLoad = false;
    loadRewardedAd();
  }
}

void AppLovinMax::onDeactivate() { BaseClass::onDeactivate(); }

// More than a query: with nothing loaded it starts a load and answers false, so polling keeps an
// ad coming. It does not cut short a retry that is waiting.
bool AppLovinMax::isReadyInterstitial() {
  if (!checkReady(adUnitIdIS)) return false;
  if (!extension->isReadyInterstitialAd()) {
    loadInterstitial();
    return false;
  }
  return true;
}

bool AppLovinMax::isReadyRewardedAd() {
  if (!checkReady(adUnitIdRV)) return false;
  if (!extension->isReadyRewardedAd()) {
    loadRewardedAd();
    return false;
  }
  return true;
}

void AppLovinMax::playInterstitial() {
  if (_isPlayingVideoAd) {
    logDebug("playInterstitial refused: a video is recorded as playing");
    return finishedVideoAd(VideoAdResult::FAILED);
  }
  if (!checkReady(adUnitIdIS) || !extension->isReadyInterstitialAd()) {
    // No play has been recorded yet, so the kind is passed along; without it finishedVideoAd could
    // not tell which hub callback gets the failure. The same call also asks for a new load.
    return finishedVideoAd(VideoAdResult::FAILED, AdType::INTERSTITIAL_VIDEO);
  }
  playingVideoAdType = AdType::INTERSTITIAL_VIDEO;
  if (adManager) adManager->willPlayInterstitialCallback();
  isGiveReward = false;
  _isFinishedVideoAd = false;
  _isPlayingVideoAd = true;
  if (extension) extension->showInterstitialAd();
}

void AppLovinMax::playRewardedAd() {
  if (_isPlayingVideoAd) {
    logDebug("playRewardedAd refused: a video is recorded as playing");
    return finishedVideoAd(VideoAdResult::FAILED);
  }
  if (!checkReady(adUnitIdRV) || !extension->isReadyRewardedAd()) {
    return finishedVideoAd(VideoAdResult::FAILED, AdType::REWORDED_VIDEO);
  }
  playingVideoAdType = AdType::REWORDED_VIDEO;
  if (adManager) adManager->willPlayRewardedAdCallback();
  // A reward left over from an earlier video would make didHideCallback report a cancelled one as
  // FINISHED.
  isGiveReward = false;
  _isFinishedVideoAd = false;
  _isPlayingVideoAd = true;
  if (extension) extension->showRewardedAd();
}

// The recorded kind wins; askedKind serves only when nothing is recorded. Since the record is
// cleared here, a second closing event for the same play finds no kind and reports nothing.
void AppLovinMax::finishedVideoAd(const std::string& result, const char* askedKind) {
  _isFinishedVideoAd = true;
  _isPlayingVideoAd = false;
  const std::string kind = playingVideoAdType ? *playingVideoAdType : (askedKind ? askedKind : "");
  // Must come before the reload below, since both load methods refuse while their own kind is
  // recorded as playing.
  playingVideoAdType.reset();
  if (kind == AdType::INTERSTITIAL_VIDEO) {
    if (adManager) adManager->finishedInterstitialCallback(result);
    loadInterstitial();
  } else if (kind == AdType::REWORDED_VIDEO) {
    if (adManager) adManager->finishedRewardedAdCallback(result);
    loadRewardedAd();
  }
}

// A rectangle load matches no branch, as no loaded flag is kept for it; isReadyMRec relies on
// checkReady alone.
void AppLovinMax::didLoadCallback(const MaxEvent& event) {
  const std::string& unit = event.adUnitID();
  if (adUnitIdIS && unit == *adUnitIdIS) {
    onInterstitialLoaded(true);
  } else if (adUnitIdRV && unit == *adUnitIdRV) {
    onRewardedAdLoaded(true);
  } else if (adUnitIdBN && unit == *adUnitIdBN) {
    isLoadedBanner = true;
  }
}

void AppLovinMax::didFailToLoadCallback(const MaxEvent& event) {
  const std::string& unit = event.adUnitID();
  logDebug("load failed, error " + event.errorCode());
  if (adUnitIdIS && unit == *adUnitIdIS) {
    onInterstitialLoaded(false);
  } else if (adUnitIdRV && unit == *adUnitIdRV) {
    onRewardedAdLoaded(false);
  } else if (adUnitIdBN && unit == *adUnitIdBN) {
    isLoadedBanner = false;
  }
}

void AppLovinMax::didClickCallback(const MaxEvent& event) {
  const std::string& unit = event.adUnitID();
  if (adUnitIdIS && unit == *adUnitIdIS) {
    isGiveReward = false;
    if (adManager) adManager->tapVideoAdCallback();
  } else if (adUnitIdRV && unit == *adUnitIdRV) {
    // A click on the rewarded video earns its reward.
    isGiveReward = true;
    if (adManager) adManager->tapVideoAdCallback();
  }
}

// A hidden interstitial always counts as FINISHED. A rewarded video does so only if a reward or
// click event came before this one.
void AppLovinMax::didHideCallback(const MaxEvent& event) {
  const std::string& unit = event.adUnitID();
  if (adUnitIdIS && unit == *adUnitIdIS) {
    finishedVideoAd(VideoAdResult::FINISHED);
  } else if (adUnitIdRV && unit == *adUnitIdRV) {
    finishedVideoAd(isGiveReward ? VideoAdResult::FINISHED : VideoAdResult::CANCELED);
  }
}

void AppLovinMax::didFailToDisplayCallback(const MaxEvent& event) {
  const std::string& unit = event.adUnitID();
  if ((adUnitIdIS && unit == *adUnitIdIS) || (adUnitIdRV && unit == *adUnitIdRV)) {
    finishedVideoAd(VideoAdResult::FAILED);
  }
}

void AppLovinMax::didRewardUserCallback(const MaxEvent&) { isGiveReward = true; }

void AppLovinMax::logOnly(const MaxEvent& event) { logDebug("event " + event.type()); }

bool AppLovinMax::isReadyBanner() const { return checkReady(adUnitIdBN) && isLoadedBanner; }

void AppLovinMax::showBanner() {
  if (!checkReady(adUnitIdBN)) return logWarning("showBanner: the banner is not usable yet");
  extension->showBanner(*adUnitIdBN);
}

void AppLovinMax::hideBanner() {
  if (!checkReady(adUnitIdBN)) return logWarning("hideBanner: the banner is not usable yet");
  extension->hideBanner(*adUnitIdBN);
}

bool AppLovinMax::isReadyMRec() const { return checkReady(adUnitIdMR); }

AppLovinMax::Placement AppLovinMax::placeMRec(double w, int cx, int cy) {
  const ServiceHost* host = ServiceHost::current();
  return placeMRec(w, cx, cy, host ? host->screenGeometry() : ScreenGeometry{});
}

// The width is the box's share of the visible width: with resX 1080, displayWidth 640 and w 300 it
// is 506.25. The centre is truncated to a whole number after each step, so merging steps can shift
// it: x 100 with an iOS margin of 0.5 and scale 2 gives 200, not 201.
AppLovinMax::Placement AppLovinMax::placeMRec(double w, int cx, int cy, const ScreenGeometry& screen) {
  constexpr double kStageWidth = 640, kStageHeight = 1120;
  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  const double resX = device.screenResolutionX;
  const double resY = device.screenResolutionY;
  const double scale = screen.screenScale;
  Placement out{resX * (w / screen.displayWidth), cx, cy};
  // The margin is in stage units here and is added before scaling. With originalDisplayHeight
  // 1386, a stage height of 1120 and scale 2, cy 560 becomes 560 + 133 = 693, then 1386.
  if (OSInfo::isIos()) {
    // The display tree's stage, measured as the game runs.
    const platform::Runtime* runtime = platform::Runtime::current();
    const double treeW = runtime ? runtime->stagePtr()->stageWidth : kStageWidth;
    const double treeH = runtime ? runtime->stagePtr()->stageHeight : kStageHeight;
    out.x = static_cast<int>(out.x + (screen.originalDisplayWidth - treeW) / 2);
    out.y = static_cast<int>(out.y + (screen.originalDisplayHeight - treeH) / 2);
    out.x = static_cast<int>(out.x * scale);
    out.y = static_cast<int>(out.y * scale);
  } else {
    // Scaling comes first here, as the margins are in device pixels. With resY 2160, scale 1.5 and
    // drawingHeight 2040, cy 560 becomes 840, then 840 + 240 = 1080, then 1080 - 60 = 1020.
    out.x = static_cast<int>(out.x * scale);
    out.y = static_cast<int>(out.y * scale);
    out.x = static_cast<int>(out.x + (resX - kStageWidth * scale) / 2);
    out.y = static_cast<int>(out.y + (resY - kStageHeight * scale) / 2);
    out.x = static_cast<int>(out.x - (resX - screen.drawingWidth) / 2);
    out.y = static_cast<int>(out.y - (resY - screen.drawingHeight) / 2);
  }
  return out;
}

void AppLovinMax::showMRec(double width, int centerX, int centerY) {
  if (!checkReady(adUnitIdMR)) return logWarning("showMRec: the rectangle is not usable yet");
  const Placement at = placeMRec(width, centerX, centerY);
  extension->showMRec(*adUnitIdMR, at.width, at.x, at.y);
}

void AppLovinMax::hideMRec() {
  if (checkReady(adUnitIdMR)) extension->hideMRec(*adUnitIdMR);
}

void AppLovinMax::showDebugger() {
  if (extension) extension->showMediationDebugger();
}

bool AppLovinMax::isMuted() const { return extension && extension->isMuted(); }

void AppLovinMax::mute() {
  if (extension) extension->mute();
}

void AppLovinMax::unmute() {
  if (extension) extension->unmute();
}

// The timers go first so no retry can fire during the teardown. The banner and rectangle are
// destroyed while the extension still exists to do it. A second call finds no extension and only
// runs exit().
void AppLovinMax::dispose() {
  isInitializedSDK = false;
  interstitialLoadRetryTimer.reset();
  rewardLoadRetryTimer.reset();
  if (extension) {
    if (adUnitIdBN) extension->destroyBanner(*adUnitIdBN);
    if (adUnitIdMR) extension->destroyMRec(*adUnitIdMR);
    removeListeners();
    extension->dispose();
    extension.reset();
  }
  exit();
}

}  // namespace mellowcap
