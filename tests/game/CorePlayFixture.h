#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MySoundManager.h"
#include "app/MySprite.h"
#include "app/SoundMaster.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Kinoko.h"
#include "platform/events/RandomSource.h"
#include "platform/shell/HeadlessDriver.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap::testing {

// A fresh game whose loop the test drives one call a frame, on an all-open board that the test
// fills piece by piece. The best rank is high, so merges raise no new kind unless a test asks.
class CorePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RandomSource::shared().reseed(20261227);
    rig.putPastTutorials();
    scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    scene->_chudan();  // off the frame event; the test calls play_loop itself
    s = scene.get();
    s->tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    s->tutorials().opening2Flg = 1;  // the chapter-two notice seen, as the high levels below imply
    s->playKeikaFrame = 0;
    s->playFlgOnKeikaFrame = 0;
    s->board().kinokoSyutsugenTime = 0;
    s->board().kinokoMaxRank = 150;
    s->board().pageNoMax = 150;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) {
        s->board().map[y][x] = 1;
        put(x, y, 0);
      }
    }
  }

  // A board drawn as five rows of five ranks ("." or 0 for empty).
  void board(const std::vector<std::vector<int>>& rows) {
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) put(x, y, rows[y - 1][x - 1]);
    }
  }
  void put(int x, int y, int rank) {
    auto& piece = scene->board().kinoko[y][x];
    piece->rank = rank;
    piece->time = 0;
    piece->visible = rank > 0;
    piece->x = MainScene::cellPosX(x, y);
    piece->y = MainScene::cellPosY(x, y);
    if (piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(rank > 0 ? rank : 1);
  }
  int rank(int x, int y) const { return scene->board().kinoko[y][x]->rank; }
  int state(int x, int y) const { return s->merge().kinokoMergeEvent[y][x]; }
  int pieces() const {
    int n = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) n += rank(x, y) > 0 ? 1 : 0;
    }
    return n;
  }
  int countRank(int r) const {
    int n = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) n += rank(x, y) == r ? 1 : 0;
    }
    return n;
  }
  bool anyGroupOn() const {
    for (int g = 1; g <= 5; ++g) {
      if (s->merge().kinokoMergeFlg[g]) return true;
    }
    return false;
  }
  bool allIdle() const {
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) {
        if (state(x, y) != 0) return false;
      }
    }
    return true;
  }
  void loop(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->play_loop();
  }
  // Whole frames: the scene's loop, then the clips' timelines move on. While `holdSpawns` is
  // set, the spawn clock is kept at zero so that nothing springs up in between.
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (holdSpawns) s->board().kinokoSyutsugenTime = 0;
      scene->play_loop();
      rig.frames(1);
    }
  }
  // Whole frames until `done` holds (at most `limit`); false when it never did.
  template <class F>
  bool tickUntil(F done, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      tick();
    }
    return done();
  }
  // Runs frames until every merge group has ended (at most `limit`).
  int settle(int limit = 400) {
    int n = 0;
    while (anyGroupOn() && n < limit) {
      loop();
      ++n;
    }
    return n;
  }

  // Where the finger goes so that the carried copy is drawn over tile (x, y).
  double fingerX(int x, int y) const { return MainScene::cellPosX(x, y); }
  double fingerY(int x, int y) const {
    return MainScene::cellPosY(x, y) + 0.38 * s->carry().kinokoTempPictureHeight() + 10;
  }
  // One latched frame of the finger: pressing a piece, moving, letting go.
  void pressOn(int x, int y) {
    s->onButtonDownFlg = 1;
    s->catchX = fingerX(x, y);
    s->catchY = fingerY(x, y);
    s->onButtonFlg = MainScene::BUTTON_KINOKO;
    s->onButtonNo = MainScene::tileKey(x, y);
    loop();
  }
  void moveTo(double px, double py) {
    s->onButtonDownFlg = 2;
    s->catchX = px;
    s->catchY = py;
    loop();
  }
  void moveOver(int x, int y) { moveTo(fingerX(x, y), fingerY(x, y)); }
  void releaseHere() {
    s->onButtonUpFlg = 1;
    loop();
  }
  // The sound effects asked for since they were last cleared.
  std::vector<std::pair<std::string, std::shared_ptr<MySound>>>& sounds() {
    return rig.app.main->soundMaster->sm->cacheSEArray;
  }
  // Whether an effect was asked for since the sounds were last cleared.
  bool played(const std::string& name) { return rig.app.main->soundMaster->sm->inCache(name); }
  void clearSounds() { sounds().clear(); }
  // A press and release on the middle of an object, as a finger would, then a frame.
  void tapOn(const std::shared_ptr<platform::DisplayObject>& object) {
    ASSERT_TRUE(object);
    const auto box = object->getBounds(nullptr);
    rig.app.driver->press(box.x + box.width / 2, box.y + box.height / 2);
    rig.app.driver->release(box.x + box.width / 2, box.y + box.height / 2);
    tick();
  }
  // Pick up (x1, y1), drag over (x2, y2) and let go there.
  void drag(int x1, int y1, int x2, int y2) {
    pressOn(x1, y1);
    moveOver(x2, y2);
    releaseHere();
  }

  MainSceneRig rig;
  std::shared_ptr<MainScene> scene;
  MainScene* s = nullptr;
  bool holdSpawns = true;
};

}  // namespace mellowcap::testing
