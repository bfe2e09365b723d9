#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "game/main_scene/MainScene.h"
#include "game/figures/Kinoko.h"
#include "tests/support/AppRig.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

using testing::AppRig;
using testing::Player;

struct Board {
  std::array<int, 26> rank{};
  std::array<int, 26> time{};
  int pieces = 0;
};

Board boardOf(const MainScene& scene) {
  Board b;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      const auto& piece = scene.board().kinoko[y][x];
      b.rank[MainScene::tileKey(x, y)] = piece->rank;
      b.time[MainScene::tileKey(x, y)] = piece->time;
      b.pieces += piece->rank > 0 ? 1 : 0;
    }
  }
  return b;
}

// Launch, the title, Start: the main scene of a player past the tutorials, started.
std::shared_ptr<MainScene> play(Player& player) {
  player.launch();
  player.pastTutorials();
  return player.startFromTitle();
}

// A game past the tutorials played for a minute, put away, and started again: the same board
// comes back.
TEST(MainScenePlay, ANewGamePlayedForAMinuteComesBackAfterARestart) {
  char pattern[] = "/tmp/mellowcap-play-XXXXXX";
  const std::string storage = mkdtemp(pattern);
  Board saved;
  double money = 0;
  {
    AppRig rig(platform::DeviceProfile::desktop(), storage);
    Player player(rig);
    auto scene = play(player);
    ASSERT_NE(scene, nullptr);
    rig.frames(24 * 60);
    // Mushrooms came every 30 s of play, and they earned.
    saved = boardOf(*scene);
    EXPECT_GE(saved.pieces, 2);
    EXPECT_GT(scene->wallet().money, 0);
    player.shoot("minute.png");
    // The player leaves the game: it saves on the way into the background.
    rig.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
    saved = boardOf(*scene);
    money = scene->wallet().money;
  }
  {
    AppRig rig(platform::DeviceProfile::desktop(), storage);
    Player player(rig);
    auto scene = play(player);
    ASSERT_NE(scene, nullptr);
    const Board back = boardOf(*scene);
    EXPECT_EQ(back.rank, saved.rank);
    // The loop has run a little under the cover since: counters only went on.
    for (int key = 1; key <= 25; ++key) {
      if (saved.rank[key] > 0) {
        EXPECT_GE(back.time[key] + 45, saved.time[key]) << key;
      }
    }
    EXPECT_GE(scene->wallet().money, money);
  }
  std::filesystem::remove_all(storage);
}

}  // namespace
}  // namespace mellowcap
