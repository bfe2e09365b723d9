#pragma once
#include <memory>
#include <string>

#include "app/IFSceneClass.h"
#include "platform/display/Container.h"
#include "services/ServiceHost.h"

namespace platform {
class Runtime;
}

namespace mellowcap {

class MainShori;
class MyDB;
class MySqlLite;
class StoreErrorPresenter;
class AdManager;
class SceneController;
class MyClickManager;
class Pro;
class SoundMaster;
class BitmapDataMaster;
class GameServices;
class Tables;
class TextManager;

// The application object: the root of the game's display tree (the scenes are its children, the
// loading cover goes above them), the one holder of the game's settings and the owner of every
// manager for the whole run. Its constructor is the start-up sequence. Every component reaches it
// through getInstance(), which gives nothing until the constructor body has begun (objects made
// by the field initialisers therefore find no application object). It is also the services'
// host (ServiceHost) for as long as it lives.
//
// The server host, the pages and the push host are settings: each is read from the settings
// (`settings.txt` or the command line's --server) under the field's own name, with the value
// below when it is not set.
class Main : public platform::Container, public ServiceHost {
 public:
  // The game's scenes, given by the program's entry: the title (the first scene), the main
  // scene (the target of the title's Start button) and the developer log scene (registered only
  // under the developer switch).
  struct Scenes {
    IFSceneClass title;
    IFSceneClass main;
    IFSceneClass log;
  };

  explicit Main(Scenes scenes = {});
  ~Main() override;

  std::string className() const override { return "Main"; }

  // Makes the application object over the scenes on the runtime's stage; what it returns keeps
  // the game alive.
  static std::shared_ptr<void> startGame(platform::Runtime& runtime, Scenes scenes);

  // The application object, or null before one has begun its construction.
  static Main* getInstance() { return instance_; }
  // Forgets the application object (tests only: the next Main becomes the instance).
  static void resetInstanceForTest();

  // --- settings ---------------------------------------------------------------------------
  int appID = 154;
  std::string appName = "Mellowcap";
  std::string appPrefix = "ruvo";
  // Host name of the game server (data transfer, in-house ads, the app link in share texts).
  std::string domain = "game.mellowcap.example";
  // How the data transfer speaks to the game server: "https" (certificates and host names
  // verified) or, only when the setting names it, "http".
  std::string dataTransferScheme = "https";
  std::string push_app_id = "qf-" + appPrefix;
  int fps = 24;
  unsigned rebootMinutes = 15;
  static constexpr int stageWidth = 640;
  static constexpr int stageHeight = 1120;
  int displayWidth = 640;
  int displayHeight = 1120;
  int displayHeightMax = 1270;
  // Set by --data-transfer: the first scene change opens the data-transfer dialog, which the
  // game's own controls never reach (a phone's settings screen does on the device).
  bool dataIkouAtStart = false;
  // 1 while the application is suspended.
  int chudanFlg = 0;
  IFSceneClass titleSceneClass;
  // The developer switch: off in the game as it ships. Under it the developer log scene is
  // registered and the main scene's in-house-ad button opens it.
  static constexpr bool TEST_FLAG = false;
  // The switch as the game reads it: TEST_FLAG, or the switch a test turns on.
  static bool testFlag() { return TEST_FLAG || testFlagForTest_; }
  static void setTestFlagForTest(bool on) { testFlagForTest_ = on; }
  // The maker's push server (a setting nothing in the game reads).
  std::string push_domain = "push.mellowcap.example";
  // Pages opened in the system browser.
  std::string privacyPolicyUrl = "https://www.mellowcap.example/privacy.html";
  std::string termsOfUseUrl = "https://www.mellowcap.example/terms.html";
  std::string instagramUrl = "https://www.instagram.com/mellowcap.example/";
  // Ad unit ids of the mediation network, per platform and kind (video interstitial, rewarded
  // video, banner, rectangle): sixteen lower-case hexadecimal digits each.
  std::string adUnitIdIosIS = "a1c0000000000154";
  std::string adUnitIdIosRV = "a1c1000000000154";
  std::string adUnitIdIosBN = "a1c2000000000154";
  std::string adUnitIdIosMR = "a1c3000000000154";
  std::string adUnitIdAndroidIS = "a2c0000000000154";
  std::string adUnitIdAndroidRV = "a2c1000000000154";
  std::string adUnitIdAndroidBN = "a2c2000000000154";
  std::string adUnitIdAndroidMR = "a2c3000000000154";

  // The main scene's class, the target of the title's Start button.
  IFSceneClass mainSceneClass;
  // The developer log scene's class (used only under the developer switch).
  IFSceneClass logSceneClass;

  // --- callbacks ------------------------------------------------------------------------------
  // Right before the first scene is made: starts loading the six data files.
  void appStartCallback();
  // Whether a scene change shows an interstitial.
  bool interAdCheckCallback(const IFSceneClass& maeScene, const IFSceneClass& tugiScene);
  void interAdStartCallback(bool isVideoAd, const std::string& kubun);
  void interAdEndCallback(bool isVideoAd, const std::string& kubun);
  void activateCallback();
  void deactivateCallback();
  void exitCallback();
  void rebootCallback();
  void call_zengamen_ok() override {}
  void call_zengamen_ng() override;
  void call_zengamen_stop(int flg) override;
  void call_appJisha_stop(int flg) override;
  void sceneControlToTitleScene() override;

  // --- the services' host -------------------------------------------------------------------
  LifecycleControl& lifecycle() override;
  int frameRate() const override { return fps; }
  std::shared_ptr<platform::Container> applicationRoot() override;
  std::string serverDomain() const override { return domain; }
  int applicationId() const override { return appID; }
  std::string applicationPrefix() const override { return appPrefix; }
  int visibleWidth() const override { return displayWidth; }
  int visibleHeight() const override { return displayHeight; }
  bool isSuspended() const override { return chudanFlg == 1; }
  ScreenGeometry screenGeometry() const override;
  AdUnits adUnits(bool ios) const override;
  void setSystemMute(bool on) override;
  void sendAnalyticsEvent(const std::string& name) override;
  AdManager* adHub() override { return adManager.get(); }

  // --- managers (each made once, kept for the whole run) ------------------------------------
  std::shared_ptr<MainShori> mainShori;
  std::shared_ptr<MyDB> myDB;
  std::shared_ptr<MySqlLite> so;
  // Shows the save store's error page once storage has failed.
  std::shared_ptr<StoreErrorPresenter> storeErrorPresenter;
  std::shared_ptr<AdManager> adManager;
  std::shared_ptr<SceneController> sceneController;
  std::shared_ptr<MyClickManager> myClickManager;
  std::shared_ptr<Pro> pro;
  std::shared_ptr<SoundMaster> soundMaster;
  std::shared_ptr<BitmapDataMaster> bitmapDataMaster;
  std::shared_ptr<Tables> _tables;
  std::shared_ptr<TextManager> textManager;

  // What the scenes and popups use of the managers above (made once they all stand).
  GameServices& services() { return *services_; }

 private:
  void readSettings();
  void writeFirstRunKeys();
  // What the store's error page needs of the application: this display root, the suspended
  // flag and the stage and visible area sizes.
  void hostStorePages();

  std::unique_ptr<GameServices> services_;
  static inline Main* instance_ = nullptr;
  static inline bool testFlagForTest_ = false;
};

}  // namespace mellowcap
