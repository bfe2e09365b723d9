#pragma once
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/SceneController.h"
#include "game/main_scene/MainScene.h"
#include "store/MySqlLite.h"
#include "store/Value.h"
#include "tests/app/AppTestRig.h"

namespace mellowcap::testing {

// The game started headless on the virtual clock, past its title, with a main scene entered
// through the scene controller the way the Start button enters it.
class MainSceneRig {
 public:
  explicit MainSceneRig(std::string storage = "", platform::DeviceProfile device = platform::DeviceProfile::desktop())
      : app(std::move(device), std::move(storage)) {
    app.start();
    app.runUntilStarted();
    if (!app.main->mainSceneClass) {
      app.main->mainSceneClass = MainScene::sceneClass();
      app.controller().registScence(app.main->mainSceneClass);
    }
  }

  // Writes store keys before the scene is entered (a saved game of a given shape).
  void put(const std::string& key, const Value& value) { app.main->so->data.set(key, value); }

  // Enters the main scene and runs until the controller has started it.
  std::shared_ptr<MainScene> enter() {
    app.controller().toScene(app.main->mainSceneClass);
    app.frames(1);
    app.runUntilStarted(400);
    // The loading cover finishes uncovering the screen.
    app.frames(30);
    return scene();
  }

  std::shared_ptr<MainScene> scene() {
    return std::dynamic_pointer_cast<MainScene>(app.controller().getStartScene());
  }

  void frames(int n) { app.frames(n); }
  void seconds(int s) { app.frames(s * 24); }

  AppRig app;
};

}  // namespace mellowcap::testing
