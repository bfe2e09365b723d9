#pragma once
#include <memory>
#include <string>

#include "game/main_scene/MainScene.h"
#include "platform/io/DeviceProfile.h"
#include "store/Value.h"
#include "tests/support/AppRig.h"

namespace mellowcap::testing {

// The game started headless on the virtual clock, past its title, with a main scene entered
// through the scene controller the way the Start button enters it.
class MainSceneRig {
 public:
  explicit MainSceneRig(std::string storage = "", platform::DeviceProfile device = platform::DeviceProfile::desktop());

  // Writes store keys before the scene is entered (a saved game of a given shape).
  void put(const std::string& key, const Value& value);

  // A save past the opening and every tutorial (AppRig::putPastTutorials).
  void putPastTutorials() { app.putPastTutorials(); }

  // Enters the main scene and runs until the controller has started it.
  std::shared_ptr<MainScene> enter();

  std::shared_ptr<MainScene> scene();

  // Stands a piece of `rank` (0: the tile empty) at tile (x, y) of the board, its picture and
  // rank label shown as the game shows them.
  static void putPiece(MainScene& scene, int x, int y, int rank);

  void frames(int n) { app.frames(n); }
  void seconds(int s) { app.frames(s * 24); }

  AppRig app;
};

}  // namespace mellowcap::testing
