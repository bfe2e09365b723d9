/*
 * Takes a started game on to its main scene for tests, with ways to seed the save beforehand and
 * to set pieces on the board afterwards.
 */
#include "tests/support/MainSceneRig.h"

#include "app/Main.h"
#include "app/MySprite.h"
#include "app/SceneController.h"
#include "game/figures/Kinoko.h"
#include "store/MySqlLite.h"

namespace mellowcap::testing {

MainSceneRig::MainSceneRig(std::string storage, platform::DeviceProfile device)
    : app(std::move(device), std::move(storage)) {
  app.start();
  app.runUntilStarted();
  // Registers the scene only if the application has not already set its class.
  if (!app.main->mainSceneClass) {
    app.main->mainSceneClass = MainScene::sceneClass();
    app.controller().registScence(app.main->mainSceneClass);
  }
}

void MainSceneRig::putPiece(MainScene& scene, int x, int y, int rank) {
  // The board is indexed row first, so y comes before x.
  auto& piece = scene.board().kinoko[y][x];
  piece->rank = rank;
  piece->visible = rank > 0;
  // The rank doubles as the picture's frame number; an empty tile is hidden and rests on frame 1.
  if (piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(rank > 0 ? rank : 1);
  scene.setRankHyouji(piece);
}

void MainSceneRig::put(const std::string& key, const Value& value) { app.main->so->data.set(key, value); }

std::shared_ptr<MainScene> MainSceneRig::enter() {
  app.controller().toScene(app.main->mainSceneClass);
  // Lets the switch begin; otherwise the wait below could find the old scene still started and
  // return at once.
  app.frames(1);
  app.runUntilStarted(400);
  // The loading cover finishes uncovering the screen.
  app.frames(30);
  return scene();
}

std::shared_ptr<MainScene> MainSceneRig::scene() {
  // Null when the started scene is of another class.
  return std::dynamic_pointer_cast<MainScene>(app.controller().getStartScene());
}

}  // namespace mellowcap::testing
