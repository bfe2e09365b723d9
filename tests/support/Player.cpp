/*
 * Plays the game through the rig's simulated finger, so screens get presses, moves and releases at
 * the places where things are drawn. Time passes only when frames are run, and until() gives up at
 * a frame limit, so a condition that stays false cannot hang a test. The main scene is looked up
 * through scene(), which is null while the controller runs any other scene. A missing board or tap
 * target is reported as a gtest failure.
 */
#include "tests/support/Player.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Loading.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "game/clips/DummyMC.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/Board.h"
#include "game/main_scene/CarryDrop.h"
#include "game/main_scene/GameSave.h"
#include "game/main_scene/MainScene.h"
#include "store/MySqlLite.h"

namespace mellowcap::testing {

namespace {

platform::Point centreOf(const platform::DisplayObject& object) {
  const auto box = object.getBounds(nullptr);
  return {box.x + box.width / 2, box.y + box.height / 2};
}

}  // namespace

void Player::launch() {
  rig_.start();
  rig_.runUntilStarted();
}

void Player::handMadeSave(const std::function<void(MainScene&)>& shape) {
  MainScene game;
  // The new game's values go in before `shape` runs, so `shape` sets only what differs.
  GameSave::setNewGame(game);
  shape(game);
  GameSave::save(game, *rig_.main->so);
}

std::shared_ptr<MainScene> Player::startFromTitle() {
  rig_.frames(kTitleReadyFrames);
  rig_.agreeToConsent();
  if (!rig_.driver->tap("startButton")) {
    ADD_FAILURE() << "the title's Start button is not there";
    return nullptr;
  }
  rig_.frames(1);
  auto board = waitForBoard();
  if (!board) return nullptr;
  waitForCover();
  return scene();
}

std::shared_ptr<MainScene> Player::waitForBoard(int limit) {
  rig_.runUntilStarted(limit);
  auto board = scene();
  if (!board || !rig_.controller().isStarted()) {
    ADD_FAILURE() << "the main scene did not start";
    return nullptr;
  }
  return board;
}

bool Player::waitForCover(int limit) {
  return until(
      [&] {
        const auto& cover = rig_.controller().loading;
        return !cover || cover->currentFrame() == cover->totalFrames();
      },
      limit);
}

std::shared_ptr<MainScene> Player::scene() const {
  return std::dynamic_pointer_cast<MainScene>(rig_.controller().getStartScene());
}

bool Player::until(const std::function<bool()>& done, int limit) {
  // The condition is tested before each frame, so one that already holds costs no frames. It is
  // called again for the result, so `done` must bear repeated calls.
  for (int i = 0; i < limit && !done(); ++i) rig_.frames(1);
  return done();
}

bool Player::tapOn(const std::shared_ptr<platform::DisplayObject>& object) {
  if (!object) {
    ADD_FAILURE() << "nothing to tap";
    return false;
  }
  if (!object->visible) {
    ADD_FAILURE() << "\"" << object->name << "\" is hidden";
    return false;
  }
  const auto at = centreOf(*object);
  tapAt(at.x, at.y);
  return true;
}

void Player::tapAt(double x, double y) {
  rig_.driver->press(x, y);
  rig_.driver->release(x, y);
  rig_.frames(1);
}

void Player::dragPiece(int x1, int y1, int x2, int y2) {
  auto board = scene();
  ASSERT_TRUE(board);
  // Rows come first in the array, so tile (x, y) is [y][x].
  const auto& from = board->board().kinoko[y1][x1];
  const auto& to = board->board().kinoko[y2][x2];
  ASSERT_TRUE(from && from->dummyMC && to && to->dummyMC);
  const auto start = centreOf(*from->dummyMC);
  const auto target = centreOf(*to->dummyMC);
  rig_.driver->press(start.x, start.y);
  rig_.frames(1);
  // A first small move picks the piece up; the carried copy floats above the finger.
  double x = start.x;
  double y = start.y + 12;
  rig_.driver->move(x, y);
  rig_.frames(1);
  const auto& carried = board->carry().kinokoTemp;
  ASSERT_TRUE(carried && carried->dummyMC) << "the piece of tile (" << x1 << ", " << y1 << ") was not picked up";
  // Where the finger must be for the copy to hang over the target.
  const auto copy = centreOf(*carried->dummyMC);
  // Keeps the gap between finger and copy. With the finger at y 212, the copy's centre at 150 and
  // the target at 90, ty is 90 + 62 = 152.
  const double tx = target.x + (x - copy.x);
  const double ty = target.y + (y - copy.y);
  constexpr int kSteps = 6;
  const double sx = x;
  const double sy = y;
  for (int i = 1; i <= kSteps; ++i) {
    // Each step is worked out from the fixed start, so rounding does not add up and i = 6 lands on
    // the target. From 100 to 160 the steps are 110, 120, up to 160. Multiplying before dividing
    // keeps it in doubles; i / kSteps alone would be 0 until the last step.
    x = sx + (tx - sx) * i / kSteps;
    y = sy + (ty - sy) * i / kSteps;
    rig_.driver->move(x, y);
    rig_.frames(1);
  }
  rig_.driver->release(x, y);
  rig_.frames(1);
}

void Player::shoot(const std::string& name) const {
  const char* dir = std::getenv("MELLOWCAP_SHOTS");
  rig_.driver->screenshot(std::string(dir ? dir : MELLOWCAP_BINARY_DIR) + "/" + name);
}

}  // namespace mellowcap::testing
