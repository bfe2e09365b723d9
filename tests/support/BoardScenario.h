#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/MainSceneRig.h"
#include "tests/support/Player.h"

namespace mellowcap::testing {

// A scenario test over a game of its own save folder: the title started, the main scene entered
// by `rig_->enter()` as the Start button enters it, and a player's finger and eyes on it.
class BoardScenario : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void frames(int n) { rig_->app.frames(n); }
  bool tapOn(const std::shared_ptr<platform::DisplayObject>& object) { return player_->tapOn(object); }
  bool frameUntil(const std::function<bool()>& done, int limit = 400) { return player_->until(done, limit); }
  void shoot(const std::string& name) { player_->shoot(name); }

  std::string storage_;
  std::unique_ptr<MainSceneRig> rig_;
  std::unique_ptr<Player> player_;
};

}  // namespace mellowcap::testing
