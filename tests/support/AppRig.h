#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/SceneController.h"
#include "platform/io/DeviceProfile.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/Runtime.h"

namespace mellowcap::testing {

// Frames from the title's start until its start button takes taps: a second's wait, the title
// animation, and the start prompt's first frames.
constexpr int kTitleReadyFrames = 90;

// A headless runtime on the virtual clock with the game's singletons reset, and an application
// object made on it on request.
class AppRig {
 public:
  // A fresh save folder for each rig unless one is given (a second run of the same player).
  explicit AppRig(platform::DeviceProfile device = platform::DeviceProfile::desktop(), std::string storage = "");
  ~AppRig();
  AppRig(const AppRig&) = delete;
  AppRig& operator=(const AppRig&) = delete;

  // Makes the application object over the game's scenes, as the program's entry does.
  Main& start();
  static Main::Scenes gameScenes();

  void frames(int n) { driver->step(n); }
  uint64_t frame() const { return runtime->loop().framesRun(); }
  SceneController& controller() { return *main->sceneController; }
  // Whether the controller has started a scene of class `cls`.
  bool isOn(const IFSceneClass& cls) { return controller().isStarted() && controller().getStartClass() == cls; }

  // What the title may open over itself, answered as a player would: agree in the consent
  // dialog (it opens until consent is given) and close the maker's full-screen ad (it comes at
  // the first title once consent was given) once its page shows.
  void agreeToConsent();

  // Makes the save a player's who has finished the opening and every tutorial (a saved game
  // whose other keys take their new-game values), so that the main scene starts in plain play.
  // Call after `start`, before the main scene is entered; a save that holds a game already is
  // left as it is (the same player's second run).
  void putPastTutorials();

  // Runs frames until the controller has started its scene (at most `limit`).
  int runUntilStarted(int limit = 200);

  std::string storageDir;
  std::unique_ptr<platform::Runtime> runtime;
  std::unique_ptr<platform::HeadlessDriver> driver;
  std::shared_ptr<Main> main;

 private:
  std::string ownStorage_;
};

}  // namespace mellowcap::testing
