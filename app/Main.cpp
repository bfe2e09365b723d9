/*
 * Starts the game and then answers for it. The constructor builds the managers in a fixed order in
 * which later steps use earlier ones: settings come before the save store, the platform set-up
 * before the ad hub, and the managers before the title scene. Afterwards managers call back
 * through lambdas that capture this object, and the services ask it for sizes, ids and ad units.
 * Many of these answers check a manager for null first, since a call may come before that manager
 * is made. The destructor takes back the global pointers set during start-up.
 */
#include "app/Main.h"

#include "app/BitmapDataMaster.h"
#include "app/GameServices.h"
#include "app/MainShori.h"
#include "app/MyClickManager.h"
#include "app/MySoundManager.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/SoundDG.h"
#include "app/SoundMaster.h"
#include "app/SysUtil.h"
#include "app/StoreErrorPresenter.h"
#include "app/Tables.h"
#include "app/TextManager.h"
#include "platform/io/Log.h"
#include "platform/io/Settings.h"
#include "platform/shell/Runtime.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"
#include "store/MyDB.h"
#include "store/MySqlLite.h"

namespace mellowcap {

namespace {
constexpr const char* kTag = "Main";
constexpr int kInterMinSeconds = 30;
constexpr double kPressBrightness = -0.3;

// "http://host:port/" or "host" → "host:port".
std::string hostOf(std::string server) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string prefix = scheme;
    if (server.rfind(prefix, 0) == 0) server.erase(0, prefix.size());
  }
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server;
}
}  // namespace

// mainShori and myDB are made before the body runs, while getInstance() still gives null. That is
// why MainShori fetches the application in init() and not in its constructor.
Main::Main(Scenes scenes) : mainShori(std::make_shared<MainShori>()), myDB(std::make_shared<MyDB>()) {
  // 1. A second application object builds nothing; the first stays the instance.
  if (instance_ != nullptr) return;
  // Must come before mainShori->init(), which looks the application up through getInstance() and
  // skips the visible area when it finds none.
  instance_ = this;
  ServiceHost::setCurrent(this);
  readSettings();
  titleSceneClass = std::move(scenes.title);
  mainSceneClass = std::move(scenes.main);
  logSceneClass = std::move(scenes.log);

  // 2. The save store: opens or creates the database and loads every key.
  so = MySqlLite::getLocal(appPrefix);
  // Uses the scheme and host that readSettings() has settled, so the settings have to be read
  // before this step.
  so->setTransferServer({dataTransferScheme, domain, appID, {}});
  storeErrorPresenter = std::make_shared<StoreErrorPresenter>(so->layerPtr());

  // 3. Stage, visible area, platform services and the application's events.
  mainShori->init();
  hostStorePages();

  // 4. The ad hub.
  adManager = std::make_shared<AdManager>();
  adManager->useJishaZengamen();
  adManager->useJishaWall("JishaHikei", "JishaCloseBtn", "JishaTitle");
  adManager->useInterAdMC([this](bool isVideoAd, const std::string& kubun) { interAdStartCallback(isVideoAd, kubun); },
                          [this](bool isVideoAd, const std::string& kubun) { interAdEndCallback(isVideoAd, kubun); });
  adManager->setHouchiOn(true);
  adManager->setChudanFukkiOn(true);

  // 5. The scene controller: settle on 80 % of the frames within a second.
  sceneController = std::make_shared<SceneController>(
      *this, adManager, [this](const IFSceneClass& mae, const IFSceneClass& tugi) { return interAdCheckCallback(mae, tugi); });
  sceneController->set_fps_ok_per(80);
  sceneController->set_fps_ok_sec(1);
  // An empty scene class is passed over, so an application made with the default Scenes registers
  // no scene here.
  if (titleSceneClass) sceneController->registScence(titleSceneClass);
  if (mainSceneClass) sceneController->registScence(mainSceneClass);
  if (testFlag() && logSceneClass) sceneController->registScence(logSceneClass);

  // 6. The tap registry, with the common press look.
  myClickManager = std::make_shared<MyClickManager>(kPressBrightness);

  // 7. Scene flags.
  pro = std::make_shared<Pro>(this);

  // 8. The sound layer, with the player's sound switch applied both ways.
  soundMaster = std::make_shared<SoundMaster>(this);
  SoundDG::regist(this);
  soundMaster->muteSet();

  // 9. Picture sets, tables and texts.
  bitmapDataMaster = std::make_shared<BitmapDataMaster>(this);
  _tables = std::make_shared<Tables>();
  textManager = std::make_shared<TextManager>();
  services_ = std::make_unique<GameServices>(*this);
  GameServices::setCurrent(services_.get());

  // 10. First run.
  writeFirstRunKeys();

  // 11. Install and activity dates.
  if (so) myDB->_install(*so);

  // 12. The first change settles quickly: 60 % of the frames within 0.1 s.
  sceneController->onetime_set_fps_ok_per(60);
  sceneController->onetime_set_fps_ok_sec(0.1);

  // 13. The title.
  sceneController->toScene(titleSceneClass);
}

Main::~Main() {
  // Each global pointer is cleared only if it still points to this object. A second application
  // object, which built nothing, can so be destroyed without cutting off the first.
  if (instance_ == this) instance_ = nullptr;
  if (ServiceHost::current() == this) ServiceHost::setCurrent(nullptr);
  if (services_ && GameServices::current() == services_.get()) GameServices::setCurrent(nullptr);
  if (SoundDG::main == this) SoundDG::main = nullptr;
}

void Main::resetInstanceForTest() {
  // Clears the pointers without destroying the old object. When that object goes later, its
  // destructor finds these three no longer pointing to it and leaves a newer Main's entries in
  // place.
  instance_ = nullptr;
  ServiceHost::setCurrent(nullptr);
  GameServices::setCurrent(nullptr);
}

std::shared_ptr<void> Main::startGame(platform::Runtime& runtime, Scenes scenes) {
  // By the time the object joins the stage, its constructor has already asked for the title. The
  // returned pointer hides the type but still destroys a Main, because a shared pointer keeps the
  // deleter it was made with.
  auto main = std::make_shared<Main>(std::move(scenes));
  runtime.stage().addChild(main);
  return main;
}

void Main::readSettings() {
  const platform::Settings& settings = platform::Settings::current();
  // The field's present value serves as the fallback, so a setting that is not given leaves the
  // default from the header standing.
  domain = settings.value("domain", domain);
  // Runs after the `domain` setting is read, so a server given here wins over it.
  if (!settings.server.empty()) domain = hostOf(settings.server);
  // The whole save crosses the network: https unless the setting names plain http.
  const std::string scheme = settings.value("dataTransferScheme", dataTransferScheme);
  if (scheme == "http" || scheme == "https") {
    dataTransferScheme = scheme;
  } else {
    // The field is not touched on this path and still holds its initial "https". A misspelt scheme
    // therefore cannot turn the transfer to plain http.
    BaseClass::logWarning(kTag, "dataTransferScheme is neither https nor http; https it is");
  }
  dataIkouAtStart = settings.dataTransfer;
  push_domain = settings.value("push_domain", push_domain);
  privacyPolicyUrl = settings.value("privacyPolicyUrl", privacyPolicyUrl);
  termsOfUseUrl = settings.value("termsOfUseUrl", termsOfUseUrl);
  instagramUrl = settings.value("instagramUrl", instagramUrl);
  const std::pair<const char*, std::string*> adUnits[] = {
      {"adUnitIdIosIS", &adUnitIdIosIS},         {"adUnitIdIosRV", &adUnitIdIosRV},
      {"adUnitIdIosBN", &adUnitIdIosBN},         {"adUnitIdIosMR", &adUnitIdIosMR},
      {"adUnitIdAndroidIS", &adUnitIdAndroidIS}, {"adUnitIdAndroidRV", &adUnitIdAndroidRV},
      {"adUnitIdAndroidBN", &adUnitIdAndroidBN}, {"adUnitIdAndroidMR", &adUnitIdAndroidMR},
  };
  // The pointer in each pair lets one statement read the default and write the result back to the
  // same field.
  for (const auto& [key, field] : adUnits) *field = settings.value(key, *field);
}

void Main::hostStorePages() {
  StoreErrorPresenter::Host host;
  // Null while this object is still being made; the page then waits on the running stage.
  host.displayRoot = [this] { return std::static_pointer_cast<platform::Container>(weak_from_this().lock()); };
  // The functions that capture this object read its fields when called, not now. The page
  // therefore sees the suspended flag and the visible size as they are at that moment.
  host.suspended = [this] { return chudanFlg == 1; };
  host.stageWidth = [] { return static_cast<double>(stageWidth); };
  host.stageHeight = [] { return static_cast<double>(stageHeight); };
  host.displayWidth = [this] { return static_cast<double>(displayWidth); };
  host.displayHeight = [this] { return static_cast<double>(displayHeight); };
  storeErrorPresenter->setHost(std::move(host));
}

void Main::writeFirstRunKeys() {
  // A missing `ini` reads as 0 and counts as a first run; once 1 is stored, later starts return
  // here.
  if (BaseClass::getFromDB("ini", Value(0)).toInt() != 0) return;
  // On a real first run none of the keys is there. A store that lost only its `ini` row keeps
  // the others as they are: the player's sound switch, and the saved-game flag that the game
  // checks against its own keys.
  const std::pair<const char*, int> firstRun[] = {{"op", 0},      {"ed", 0},     {"review", 0},
                                                  {"soundNg", 0}, {"loadOK", 0}, {"tutorial", 0}};
  BaseClass::setForDB("ini", Value(1));
  std::string kept;
  for (const auto& [key, value] : firstRun) {
    // Asking with undefined as the default tells a missing key from a stored 0. If `ini` is lost
    // while `soundNg` is 1, then `soundNg` stays 1 and is named in the warning, while keys that
    // are missing get their 0.
    if (BaseClass::getFromDB(key, Value::undefined()).isUndefined()) {
      BaseClass::setForDB(key, Value(value));
    } else {
      kept += std::string(kept.empty() ? "" : ", ") + key;
    }
  }
  // On a real first run nothing was kept, so there is no warning.
  if (!kept.empty()) platform::logWarning(kTag, "the first-run mark ini was missing; kept as they were: " + kept);
  BaseClass::flushDB();
}

void Main::appStartCallback() {
  // No text manager exists in a second application object, whose constructor returned early.
  if (!textManager) return;
  for (const char* file : Tables::DATA_FILES) textManager->addFile(file);
}

bool Main::interAdCheckCallback(const IFSceneClass& maeScene, const IFSceneClass& tugiScene) {
  // All conditions must hold: a change from the main scene to itself, the flag at 1, and at least
  // 30 seconds since the last interstitial. At 29 seconds the answer is no, at 30 it can be yes.
  bool show = adManager && adManager->sinsaCheck() && mainSceneClass && maeScene == mainSceneClass &&
              tugiScene == mainSceneClass && pro && pro->getDougaInterFlg() == 1 &&
              adManager->getLastInterSec() >= kInterMinSeconds;
  // Cleared whatever the answer was, so a request refused now is not carried over to a later scene
  // change. It has to follow the test above, which reads the flag.
  if (pro) pro->setDougaInterFlg(0);
  return show;
}

void Main::interAdStartCallback(bool isVideoAd, const std::string& kubun) {
  BaseClass::logInfo(kTag, std::string("interstitial start ") + (isVideoAd ? "video " : "static ") + kubun);
}

void Main::interAdEndCallback(bool isVideoAd, const std::string& kubun) {
  BaseClass::logInfo(kTag, std::string("interstitial end ") + (isVideoAd ? "video " : "static ") + kubun);
}

void Main::activateCallback() { BaseClass::logInfo(kTag, "activate"); }
void Main::deactivateCallback() { BaseClass::logInfo(kTag, "deactivate"); }
void Main::exitCallback() { BaseClass::logInfo(kTag, "exit"); }
void Main::rebootCallback() { BaseClass::logInfo(kTag, "reboot"); }

void Main::call_zengamen_ng() {
  if (adManager) adManager->unHideAllAds();
}

void Main::call_zengamen_stop(int) {
  if (adManager) adManager->unHideAllAds();
}

void Main::call_appJisha_stop(int) {
  if (adManager) adManager->unHideAllAds();
}

LifecycleControl& Main::lifecycle() { return *mainShori; }

std::shared_ptr<platform::Container> Main::applicationRoot() {
  // Gives null while the constructor runs, because no shared pointer owns the object until
  // make_shared has finished.
  return std::static_pointer_cast<platform::Container>(weak_from_this().lock());
}

ScreenGeometry Main::screenGeometry() const {
  // The original sizes are those from before the Windows reset and the height cap; the last value
  // is the visible width now in use.
  return {MainShori::STAGE_WIDTH,           MainShori::STAGE_HEIGHT, MainShori::originalDisplayWidth,
          MainShori::originalDisplayHeight, MainShori::screenScale,  static_cast<double>(displayWidth)};
}

ServiceHost::AdUnits Main::adUnits(bool ios) const {
  // The values are matched by position, so their order must stay the same here and in the Android
  // line below.
  if (ios) return {adUnitIdIosIS, adUnitIdIosRV, adUnitIdIosBN, adUnitIdIosMR};
  return {adUnitIdAndroidIS, adUnitIdAndroidRV, adUnitIdAndroidBN, adUnitIdAndroidMR};
}

void Main::setSystemMute(bool on) {
  // Before step 8 of the constructor there is no sound layer, and the call does nothing.
  if (!soundMaster || !soundMaster->sm) return;
  if (on) soundMaster->sm->mute(true);
  else soundMaster->sm->unMute(true);
}

void Main::sendAnalyticsEvent(const std::string& name) { SysUtil::sendEvent(name); }

void Main::sceneControlToTitleScene() {
  if (sceneController) sceneController->toScene(titleSceneClass);
}

}  // namespace mellowcap
