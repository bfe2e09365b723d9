#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MainShori.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/HouchiBonusPop.h"
#include "store/MySqlLite.h"
#include "tests/support/AppRig.h"
#include "tests/support/Player.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::AppRig;
using testing::Player;

int piecesOf(const MainScene& scene) {
  int n = 0;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) n += scene.board().kinoko[y][x]->rank > 0 ? 1 : 0;
  }
  return n;
}

// The idle bonus played as a player meets it: a game with a little income is closed, opened two
// hours later from the title, the bonus doubled by a video and taken; then a suspension long
// enough to go back to the title, and the game started again.
TEST(IdleBonusPlay, TwoHoursAwayFromTheTitleThenDoubledThenALongSuspensionCountedOnce) {
  char pattern[] = "/tmp/mellowcap-idle-XXXXXX";
  const std::string storage = mkdtemp(pattern);
  int64_t leftAt = 0;
  {
    AppRig rig(platform::DeviceProfile::desktop(), storage);
    Player play(rig);
    play.launch();
    play.pastTutorials();
    auto scene = play.startFromTitle();
    ASSERT_NE(scene, nullptr);
    // Four mushrooms from the sprayer: an income to come back to.
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(rig.driver->tap("footer.kirifukiButton"));
      rig.frames(12);
    }
    ASSERT_GT(scene->wallet().spec, 0);
    rig.frames(48);
    rig.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
    leftAt = rig.runtime->clock().wallMs();
  }

  AppRig rig(platform::DeviceProfile::desktop(), storage);
  Player play(rig);
  play.launch();
  rig.runtime->virtualClock()->setWallMs(leftAt + 2 * 3600 * 1000);
  auto scene = play.startFromTitle();
  ASSERT_NE(scene, nullptr);
  // The ad hub answers videos as the test scripts them.
  auto hub = std::make_shared<testing::ScriptedAdHub>();
  rig.main->adManager = hub;
  // Once the cover has gone, the bonus for the two hours is offered, and game time waits.
  ASSERT_TRUE(play.until([&] { return scene->popups().houchiBonusPop != nullptr; }, 120));
  auto popup = scene->popups().houchiBonusPop;
  ASSERT_TRUE(play.until([&] { return popup->currentFrame() == HouchiBonusPop::SHOWN_FRAME; }, 40));
  rig.frames(30);
  play.shoot("idle-offer.png");
  const double offered = scene->timeAway().houchiMoney;
  EXPECT_GT(offered, 0);
  EXPECT_FALSE(scene->isGameTimeRunning());
  const double before = scene->wallet().money;

  // The video doubles it: the game is suspended around the video and resumed before its result.
  hub->rewardedReady = true;
  popup->setVideoReward();
  ASSERT_TRUE(rig.driver->tap("pop.dougaButton"));
  rig.frames(1);
  ASSERT_EQ(hub->rewardedPlays.size(), 1u);
  rig.main->mainShori->deactivate(false);
  rig.driver->waitMs(15000);
  rig.main->mainShori->activate(false);
  rig.frames(1);
  const double reoffered = scene->timeAway().houchiMoney;  // worked out anew, over the video too
  EXPECT_GE(reoffered, offered);
  hub->rewardedAnswer("finished");
  rig.frames(2);
  play.shoot("idle-paid.png");
  EXPECT_DOUBLE_EQ(scene->wallet().money, before + 2 * reoffered);
  ASSERT_TRUE(rig.driver->tap("pop.closeButton"));
  ASSERT_TRUE(play.until([&] { return scene->popups().houchiBonusPop == nullptr; }, 40));
  EXPECT_DOUBLE_EQ(scene->wallet().money, before + 2 * reoffered);
  rig.frames(2);
  EXPECT_TRUE(scene->isGameTimeRunning());

  // Twenty minutes in the background: back to the title, the waits caught up on the way.
  rig.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  rig.driver->waitMs(20 * 60 * 1000);
  const double resumedAt = static_cast<double>(rig.runtime->clock().wallMs());
  rig.runtime->appEvents().raise(platform::AppEvents::Type::Activate);
  const int caughtUp = piecesOf(*scene);
  // The catch-up of the resume stamped its moment: the next one counts from there.
  EXPECT_GE(rig.main->so->data.get("chudanTimeOther").toNumber(), resumedAt);
  rig.runUntilStarted(400);
  ASSERT_TRUE(rig.isOn(rig.main->titleSceneClass));
  // Started again at once: the same twenty minutes are not counted a second time.
  auto again = play.startFromTitle();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(piecesOf(*again), caughtUp);
  std::filesystem::remove_all(storage);
}

}  // namespace
}  // namespace mellowcap
