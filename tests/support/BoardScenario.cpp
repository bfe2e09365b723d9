/*
 * Gives each scenario test its own temporary save folder, game and player.
 */
#include "tests/support/BoardScenario.h"

#include <cstdlib>
#include <filesystem>

namespace mellowcap::testing {

void BoardScenario::SetUp() {
  char pattern[] = "/tmp/mellowcap-scenario-XXXXXX";
  storage_ = mkdtemp(pattern);
  rig_ = std::make_unique<MainSceneRig>(storage_);
  player_ = std::make_unique<Player>(rig_->app);
}

void BoardScenario::TearDown() {
  // The player was built on the rig's app, so it goes first. The rig does not delete a folder it
  // was given.
  player_.reset();
  rig_.reset();
  std::filesystem::remove_all(storage_);
}

}  // namespace mellowcap::testing
