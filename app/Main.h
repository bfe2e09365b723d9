#pragma once
#include <memory>
#include <string>

#include "app/IFSceneClass.h"

namespace mellowcap {

class MainShori;
class MyDB;
class MySqlLite;
class AdManager;
class SceneController;
class MyClickManager;
class Pro;
class SoundMaster;
class BitmapDataMaster;
class Tables;
class TextManager;

// The application object: the one holder of the game's settings and the owner of every manager
// for the whole run. Its constructor is the start-up sequence. Every component reaches it through
// getInstance(), which gives nothing until the constructor body has begun (objects made by the
// field initialisers therefore find no application object).
class Main {
 public:
  Main();
  virtual ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // The application object, or null before one has begun its construction.
  static Main* getInstance() { return instance_; }
  // Forgets the application object (tests only: the next Main becomes the instance).
  static void resetInstanceForTest() { instance_ = nullptr; }

  // --- settings ---------------------------------------------------------------------------
  int appID = 154;
  std::string appName = "Mellowcap";
  std::string appPrefix = "ruvo";
  // Host name of the game server (data transfer, in-house ads, the app link in share texts).
  std::string domain = "game.mellowcap.example";
  std::string push_app_id = "qf-" + appPrefix;
  int fps = 24;
  unsigned rebootMinutes = 15;
  static constexpr int stageWidth = 640;
  static constexpr int stageHeight = 1120;
  int displayWidth = 640;
  int displayHeight = 1120;
  int displayHeightMax = 1270;
  // 1 while the application is suspended.
  int chudanFlg = 0;
  IFSceneClass titleSceneClass;
  static constexpr bool TEST_FLAG = false;
  // Held, read by nothing.
  std::string push_client_id = "1";
  std::string push_domain = "push.mellowcap.example";
  // Pages opened in the system browser.
  std::string privacyPolicyUrl = "https://www.mellowcap.example/privacy.html";
  std::string termsOfUseUrl = "https://www.mellowcap.example/terms.html";
  std::string instagramUrl = "https://www.instagram.com/mellowcap.example/";

  // --- managers (each made once, kept for the whole run) ------------------------------------
  std::shared_ptr<MainShori> mainShori;
  std::shared_ptr<MyDB> myDB;
  std::shared_ptr<MySqlLite> so;
  std::shared_ptr<AdManager> adManager;
  std::shared_ptr<SceneController> sceneController;
  std::shared_ptr<MyClickManager> myClickManager;
  std::shared_ptr<Pro> pro;
  std::shared_ptr<SoundMaster> soundMaster;
  std::shared_ptr<BitmapDataMaster> bitmapDataMaster;
  std::shared_ptr<Tables> _tables;
  std::shared_ptr<TextManager> textManager;

 private:
  static inline Main* instance_ = nullptr;
};

}  // namespace mellowcap
