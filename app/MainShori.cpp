/*
 * Takes the application through start, suspension, return and exit. init() reads the screen size,
 * works out which part of the stage is visible and subscribes to the platform's events. From then
 * on deactivate() and activate() work as a pair tied by the application's chudanFlg, so repeated
 * events do not repeat the work. Suspending stamps the time, then silences sounds and stops the
 * frames; returning undoes that and uses the stamp to choose between a reboot to the title and a
 * possible interstitial. chudanSystemFlg holds back both of these.
 */
#include "app/MainShori.h"

#include <cmath>

#include "app/Loading.h"
#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/MyUtil.h"
#include "app/SceneController.h"
#include "app/SoundMaster.h"
#include "app/SysUtil.h"
#include "store/MySqlLite.h"
#include "platform/events/AppEvents.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/DeviceProfile.h"
#include "platform/shell/Runtime.h"
#include "platform/sound/SoundDevice.h"
#include "services/AdManager.h"
#include "services/MyAnalytics.h"
#include "services/MyOptIn.h"
#include "services/MyShare.h"
#include "services/MyTenjin.h"
#include "services/OSInfo.h"

namespace mellowcap {

namespace {
// Seconds since 1970 stay far below this for the next hundred thousand years.
constexpr double kMaxStampSeconds = 4e12;
}  // namespace

MainShori::MainShori() : BaseClass("MainShori") {
  if (instance_ == nullptr) instance_ = this;
}

MainShori::~MainShori() {
  // The event and frame listeners capture this object, so they must be gone before it is.
  setAppEventsListening(false);
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->removeFrameListener(this);
  if (instance_ == this) instance_ = nullptr;
}

void MainShori::resetInstanceForTest() { instance_ = nullptr; }

int64_t MainShori::nowSeconds() { return SysUtil::nowMs() / 1000; }

void MainShori::init(bool enableDebugLog) {
  main = Main::getInstance();
  isEnabledDebugLog = enableDebugLog;

  MyTenjin::registerAppForAdNetworkAttribution();

  if (OSInfo::isIos()) logDebug("screen kept awake, ambient audio");

  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  // A device that reports no size counts as 640 x 1120, which also keeps zero out of the divisions
  // in computeVisibleArea().
  const int screenW = device.screenResolutionX > 0 ? device.screenResolutionX : Main::stageWidth;
  const int screenH = device.screenResolutionY > 0 ? device.screenResolutionY : Main::stageHeight;
  STAGE_WIDTH = screenW;
  STAGE_HEIGHT = screenH;
  if (main) {
    if (platform::FrameLoop* loop = platform::FrameLoop::current()) {
      if (loop->frameRate() > 0) main->fps = static_cast<int>(loop->frameRate());
    }
    computeVisibleArea(screenW, screenH);
  }

  tenjin = std::make_shared<MyTenjin>();
  analytics = std::make_shared<MyAnalytics>();
  optIn = std::make_shared<MyOptIn>([this](const std::string& idfa) {
    if (tenjin) tenjin->setIDFA(idfa);
    // Looked up when the id arrives, since the ad hub does not exist yet while init() runs in
    // Main's constructor.
    Main* app = Main::getInstance();
    if (app && app->adManager) app->adManager->setIDFA(idfa);
  });
  share = std::make_shared<MyShare>(this);
  if (main) {
    share->appName = main->appName;
    share->shareUrl = MyUtil::getShareUrl();
  }

  setAppEventsListening(true);
}

void MainShori::computeVisibleArea(int screenW, int screenH) {
  const long long w = screenW;
  const long long h = screenH;
  // Compare H / W with 1120 / 640 exactly, in integers.
  const long long lhs = h * Main::stageWidth;
  const long long rhs = w * Main::stageHeight;
  if (lhs < rhs) {
    // A screen wider than the stage's shape shows more width: 1536 x 2048 gives 1120 * 1536 / 2048
    // = 840.
    main->displayWidth = static_cast<int>(Main::stageHeight * w / h);
  } else if (lhs > rhs) {
    // A taller screen shows more height: 1080 x 2400 gives 640 * 2400 / 1080 = 1422, rounded down.
    main->displayHeight = static_cast<int>(Main::stageWidth * h / w);
  }
  // Kept before the Windows reset and the cap below, so 1422 survives here while displayHeight
  // drops to 1270.
  originalDisplayWidth = main->displayWidth;
  originalDisplayHeight = main->displayHeight;
  if (OSInfo::isWindows()) {
    main->displayHeight = Main::stageHeight;
    main->displayWidth = Main::stageWidth;
  }
  if (main->displayHeight > main->displayHeightMax) main->displayHeight = main->displayHeightMax;
  // The runtime shows the visible area, centred on the stage.
  if (platform::Runtime* runtime = platform::Runtime::current()) {
    // An area larger than the stage starts at a negative offset: a width of 840 gives x = (640 -
    // 840) / 2 = -100.
    runtime->setViewRect(platform::Rect::of((Main::stageWidth - main->displayWidth) / 2.0,
                                            (Main::stageHeight - main->displayHeight) / 2.0, main->displayWidth,
                                            main->displayHeight));
  }
  screenScale = main->displayWidth > main->displayHeight ? static_cast<double>(h) / main->displayHeight
                                                          : static_cast<double>(w) / main->displayWidth;
}

void MainShori::setAppEventsListening(bool on) {
  platform::AppEvents* events = platform::AppEvents::current();
  // Adding twice is prevented here. Without an event source listening_ stays as it was, so a later
  // call can still subscribe.
  if (!events || on == listening_) return;
  listening_ = on;
  using Type = platform::AppEvents::Type;
  if (on) {
    events->add(Type::Activate, this, [this] { activate(false); });
    events->add(Type::Deactivate, this, [this] { deactivate(false); });
    events->add(Type::Exiting, this, [this] { exit(); });
  } else {
    events->remove(Type::Activate, this);
    events->remove(Type::Deactivate, this);
    events->remove(Type::Exiting, this);
  }
}

void MainShori::deactivate(bool fromSystem) {
  BaseClass::onDeactivate();
  // Set ahead of the check below, so a system suspension is noted even when the application is
  // already suspended.
  if (fromSystem) chudanSystemFlg = true;
  if (!main || main->chudanFlg == 1) return;
  main->chudanFlg = 1;
  if (OSInfo::isIos()) logDebug("screen may sleep");

  // returnCheck() measures the absence from this stamp. It is written before refreshBackup() so
  // that the backup includes it.
  setForDB("lastAppData", Value(static_cast<double>(nowSeconds())), true);
  if (main->sceneController) main->sceneController->_chudan();
  // Everything of the session is saved now: the backup follows it.
  if (main->so) main->so->refreshBackup();
  if (main->soundMaster) {
    main->soundMaster->chudanBGM();
    main->soundMaster->chudanSEAll();
  }
  if (main->adManager) main->adManager->hideAllAds();
  if (analytics) analytics->onDeactivate();
  if (tenjin) tenjin->onDeactivate();
  main->deactivateCallback();

  stopAllPlatformSounds();
  platform::FrameLoop* loop = platform::FrameLoop::current();
  if (loop) {
    // Keeps the sounds silent on every frame that still comes while suspended.
    loop->addFrameListener(this, [this] { stopAllPlatformSounds(); });
    // The rate has to be saved before it is set to 0, because activate() restores it from
    // main->fps.
    if (loop->frameRate() > 0) main->fps = static_cast<int>(loop->frameRate());
    loop->setFrameRate(0);
  }
}

void MainShori::activate(bool fromSystem) {
  BaseClass::onActivate();
  if (!main || main->chudanFlg == 0) {
    chudanSystemFlg = false;
    return;
  }
  main->chudanFlg = 0;
  if (OSInfo::isIos()) logDebug("screen kept awake, ambient audio");
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) {
    loop->removeFrameListener(this);
    loop->setFrameRate(main->fps);
  }
  main->activateCallback();
  if (analytics) analytics->onActivate();
  if (tenjin) tenjin->onActivate();
  if (main->soundMaster) {
    main->soundMaster->rePlayBGM();
    main->soundMaster->rePlaySEAll();
  }
  if (main->adManager) {
    main->adManager->onActivate();
    main->adManager->unHideAllAds();
  }
  if (main->sceneController) main->sceneController->_active();

  // The session is fully resumed before this test, so reboot() closes down running managers. A
  // reboot also rules out the interstitial.
  if (returnCheck()) {
    reboot(main);
    return;
  }
  returnInterstitial();
  // Cleared last, because returnCheck() and returnInterstitial() both read it to stay out of a
  // system return.
  if (fromSystem) chudanSystemFlg = false;
}

bool MainShori::returnCheck() const {
  if (chudanSystemFlg || !main) return false;
  // Read as a 64-bit number: a 32-bit integer of seconds overflows in 2038.
  // A stamp that is no number or beyond any clock (a damaged or foreign save) is no stamp.
  const double stored = getFromDB("lastAppData", Value(0)).toNumber();
  // Tested before the cast, as converting a double outside the 64-bit range is undefined.
  if (!std::isfinite(stored) || std::fabs(stored) > kMaxStampSeconds) return false;
  const int64_t stamp = static_cast<int64_t>(stored);
  if (stamp == 0) return false;
  // With 15 minutes the limit is 900 seconds: 899 does not reboot, 900 does. A clock set back
  // gives a negative difference and no reboot.
  return nowSeconds() - stamp >= static_cast<int64_t>(main->rebootMinutes) * 60;
}

void MainShori::returnInterstitial() {
  if (chudanSystemFlg) return;
  if (optIn && optIn->dialogDisplayed) {
    // The mark is used up by this one return; the next return can show an interstitial again.
    optIn->dialogDisplayed = false;
    return;
  }
  AdManager* ads = main ? main->adManager.get() : nullptr;
  if (!ads) return;
  if (!ads->getChudanFukkiOn()) return;
  if (!ads->isReadyInterAdRectan()) return;
  if (ads->_is_disp_jishaZengamen()) return;
  if (main->sceneController && main->sceneController->loading && main->sceneController->loading->isShown()) return;
  ads->_start_interAdMC("Chudan");
}

void MainShori::reboot(Main* app) {
  if (!app) return;
  app->rebootCallback();
  chudanSystemFlg = false;
  if (app->adManager) {
    app->adManager->closeAllAdsAndJisha();
    // Ads are closed before the hub is reset, and the title is asked for only after ads and sounds
    // have stopped. The managers themselves are kept.
    app->adManager->reset();
  }
  if (app->soundMaster) {
    app->soundMaster->stopBGM();
    app->soundMaster->stopSEAll();
  }
  if (app->sceneController) app->sceneController->toScene(app->titleSceneClass);
}

void MainShori::stopAllPlatformSounds() {
  if (platform::SoundDevice* device = platform::SoundDevice::current()) device->stopAll();
}

void MainShori::exit() {
  if (main && main->so) main->so->refreshBackup();
  if (main) main->exitCallback();
  // The class name is needed: a bare exit() would call this method again without end.
  BaseClass::exit();
  if (platform::AppEvents* events = platform::AppEvents::current()) events->requestQuit();
}

}  // namespace mellowcap
