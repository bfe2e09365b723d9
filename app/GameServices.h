#pragma once
#include <string>

namespace mellowcap {

class AdManager;
class BitmapDataMaster;
class IFSceneClass;
class Main;
class MyClickManager;
class MySqlLite;
class Pro;
class SceneController;
class SoundMaster;
class Tables;

// What the scenes and the popups use of the application: the tap registry, the sound layer, the
// ad hub, the scene flags, the save store, the data tables, the picture sets, the scene changes
// and the frame rate, and the game's name and server for the share texts. Nothing else of the
// application object is reachable through it. The application object makes it once every
// manager stands and keeps it for the whole run; a scene receives it when the scene controller
// makes it, and the clips of the art library take it from the running application when they are
// made.
class GameServices {
 public:
  explicit GameServices(Main& main) : main_(main) {}
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // The running application's services, or null while no application runs (clips made alone).
  static GameServices* current() { return current_; }
  static void setCurrent(GameServices* services) { current_ = services; }

  MyClickManager& taps() const;
  SoundMaster& sound() const;
  AdManager& ads() const;
  Pro& flags() const;
  MySqlLite& store() const;
  Tables& tables() const;
  BitmapDataMaster& pictures() const;
  SceneController& scenes() const;
  // The main scene's class, the target of the title's Start button; the developer log scene's
  // class, registered only under the developer switch (testFlag).
  const IFSceneClass& mainSceneClass() const;
  const IFSceneClass& logSceneClass() const;
  static bool testFlag();
  // Frames per second while the game runs; the visible area's height (the stage's 1120 or more).
  int frameRate() const;
  int visibleHeight() const;
  // The game's name, the server's host name and the app link's path.
  const std::string& appName() const;
  const std::string& domain() const;
  const std::string& push_app_id() const;

 private:
  Main& main_;
  static inline GameServices* current_ = nullptr;
};

}  // namespace mellowcap
