// A new player's first minutes, played headless with the finger: the title, the opening story,
// the merge and sprayer tutorials and the touch-judgement message; then the game is put away and
// started again, and no tutorial comes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "app/Pro.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/MenuPop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/popups/OpeningButton.h"
#include "game/popups/OpeningChara.h"
#include "game/popups/OpeningFukidashi.h"
#include "game/popups/TutorialPop.h"
#include "platform/events/AppEvents.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

using testing::AppRig;
using testing::Player;

int pieces(const MainScene& scene) {
  int n = 0;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) n += scene.board().kinoko[y][x]->rank > 0 ? 1 : 0;
  }
  return n;
}

TEST(NewPlayerScenario, OpeningMergeSprayerAndTheFirstMessagesThenARestartWithoutThem) {
  char pattern[] = "/tmp/mellowcap-newplayer-XXXXXX";
  const std::string storage = mkdtemp(pattern);
  {
    AppRig rig(platform::DeviceProfile::desktop(), storage);
    Player p(rig);
    p.launch();
    auto scene = p.startFromTitle();
    ASSERT_NE(scene, nullptr);
    Tutorials* t = &scene->tutorials();

    // The opening: the lone mushroom waits for a tap, then speaks five lines, each moved on by a
    // tap on the bubble once written; the last one brings the button.
    ASSERT_TRUE(p.until([&] { return t->tutorialOpening == 2; }));
    EXPECT_FALSE(scene->header->visible);
    p.shoot("newplayer-opening.png");
    ASSERT_TRUE(p.tapOn(t->openingChara));
    for (int line = 1; line <= 4; ++line) {
      ASSERT_TRUE(p.until([&] { return t->openingFukidashi && t->openingFukidashi->tapMC()->visible; })) << line;
      if (line == 1) p.shoot("newplayer-line1.png");
      ASSERT_TRUE(p.tapOn(t->openingFukidashi)) << line;
    }
    ASSERT_TRUE(p.until([&] { return t->openingButton && t->openingButton->currentFrame() == OpeningButton::LAST_FRAME; }));
    p.shoot("newplayer-line5.png");
    ASSERT_TRUE(p.tapOn(t->openingButton));

    // A new scene: the merge tutorial's welcome, three mushrooms and the finger's drag.
    ASSERT_TRUE(p.until([&] { return p.scene() && p.scene() != scene && rig.controller().isStarted(); }));
    scene = p.scene();
    t = &scene->tutorials();
    EXPECT_NE(t->tutorialEvent & MainScene::TUTORIAL_OPENING, 0);
    ASSERT_TRUE(p.until([&] { return t->tutorialPop != nullptr; }));
    p.until([&] { return t->tutorialPop->currentFrame() == TutorialPop::SHOWN_FRAME; }, 20);
    p.shoot("newplayer-merge-welcome.png");
    ASSERT_TRUE(p.until([&] { return t->tutorialMerge >= 4; }));
    p.shoot("newplayer-merge-drag.png");
    ASSERT_TRUE(p.until([&] { return t->tutorialMerge == 7; }));
    // The third mushroom, at the lower right, onto the middle one.
    ASSERT_EQ(scene->board().kinoko[4][4]->rank, 1);
    ASSERT_EQ(scene->board().kinoko[3][3]->rank, 1);
    p.dragPiece(4, 4, 3, 3);

    // The new kind's show: OK once its buttons have come in.
    ASSERT_TRUE(p.until([&] {
      auto& show = scene->popups().newKinokoEnsyutsu;
      return show && show->matome->currentFrame() == NewKinokoEnsyutsu::SUMMARY_LAST_FRAME;
    }));
    EXPECT_EQ(scene->board().kinokoMaxRank, 2);
    p.shoot("newplayer-new-kind.png");
    ASSERT_TRUE(p.tapOn(child(scene->popups().newKinokoEnsyutsu->matome, "ok.okButton")));
    ASSERT_TRUE(p.until([&] { return (t->tutorialEvent & MainScene::TUTORIAL_MERGE) != 0; }, 60));

    // The sprayer: only its button listens; the player sprays the table full.
    ASSERT_TRUE(p.until([&] { return t->moji != nullptr; }, 10));
    p.until([&] { return t->tutorialPop && t->tutorialPop->currentFrame() == TutorialPop::SHOWN_FRAME; }, 20);
    p.shoot("newplayer-sprayer.png");
    ASSERT_TRUE(p.tapOn(child(scene->header, "menuButton")));
    EXPECT_EQ(scene->popups().menuPop, nullptr);
    const int before = pieces(*scene);
    for (int i = 0; i < 40 && scene->board().getMapAki() > 0; ++i) {
      ASSERT_TRUE(p.tapOn(childClip(scene->footer, "kirifukiButton")));
      p.frames(4);
    }
    ASSERT_EQ(scene->board().getMapAki(), 0);
    EXPECT_GT(pieces(*scene), before);

    // Two pages, each closed with OK; then the touch-judgement message.
    for (int page : {Tutorials::PAGE_KIRIFUKI_SECOND, Tutorials::PAGE_KIRIFUKI_THIRD, Tutorials::PAGE_HANTEI}) {
      ASSERT_TRUE(p.until([&] {
        return t->tutorialPop && t->tutorialPop->pop->currentFrame() == page &&
               t->tutorialPop->currentFrame() == TutorialPop::SHOWN_FRAME;
      })) << page;
      p.shoot("newplayer-page" + std::to_string(page) + ".png");
      ASSERT_TRUE(p.tapOn(child(t->tutorialPop->pop, "okButton"))) << page;
    }
    ASSERT_TRUE(p.until([&] { return (t->tutorialEvent & MainScene::TUTORIAL_HANTEI) != 0; }, 60));
    EXPECT_EQ(rig.main->pro->getChudanOK_money(), 1);
    EXPECT_EQ(rig.main->pro->getChudanOK_other(), 1);
    p.frames(24 * 3);
    EXPECT_TRUE(scene->isGameTimeRunning());
    EXPECT_TRUE(scene->header->visible);
    p.shoot("newplayer-playing.png");
    // The player puts the phone away: the game saves on its way into the background.
    rig.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  }
  {
    // The next start goes straight to play.
    AppRig rig(platform::DeviceProfile::desktop(), storage);
    Player p(rig);
    p.launch();
    auto scene = p.startFromTitle();
    ASSERT_NE(scene, nullptr);
    p.frames(60);
    const int done = MainScene::TUTORIAL_FIRST_THREE | MainScene::TUTORIAL_HANTEI;
    EXPECT_EQ(scene->tutorials().tutorialEvent & done, done);
    EXPECT_EQ(scene->tutorials().openingChara, nullptr);
    EXPECT_EQ(scene->tutorials().tutorialPop, nullptr);
    EXPECT_EQ(scene->board().kinokoMaxRank, 2);
    EXPECT_TRUE(scene->header->visible);
    EXPECT_TRUE(scene->isGameTimeRunning());
  }
  std::filesystem::remove_all(storage);
}

// A player past the tutorials replays the opening from the menu, listens to two lines and skips
// the rest: the game comes back as it was, and nothing of the tutorials starts again.
TEST(NewPlayerScenario, TheOpeningReplayedFromTheMenuAndSkipped) {
  AppRig rig;
  Player p(rig);
  p.launch();
  p.handMadeSave([](MainScene& game) {
    game.tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    game.board().kinokoMaxRank = 4;
    game.wallet().money = 5000;
  });
  auto scene = p.startFromTitle();
  ASSERT_TRUE(scene);
  EXPECT_FALSE(scene->openingSkipButton);
  ASSERT_TRUE(p.tapOn(child(scene->header, "menuButton")));
  auto& menu = scene->popups().menuPop;
  ASSERT_TRUE(p.until([&] { return menu && menu->currentFrame() == MenuPop::SHOWN_FRAME; }, 40));
  ASSERT_TRUE(p.tapOn(child(menu->pop, "openingButton")));

  // A new scene plays the opening, with the skip button.
  ASSERT_TRUE(p.until([&] { return p.scene() && p.scene() != scene && rig.controller().isStarted(); }));
  scene = p.scene();
  ASSERT_TRUE(p.waitForCover());
  Tutorials* t = &scene->tutorials();
  ASSERT_TRUE(scene->openingSkipButton);
  ASSERT_TRUE(p.until([&] { return t->tutorialOpening == 2; }));
  ASSERT_TRUE(p.tapOn(t->openingChara));
  for (int line = 1; line <= 2; ++line) {
    ASSERT_TRUE(p.until([&] { return t->openingFukidashi && t->openingFukidashi->tapMC()->visible; })) << line;
    ASSERT_TRUE(p.tapOn(t->openingFukidashi)) << line;
  }
  p.frames(12);
  p.shoot("opening-replay.png");
  ASSERT_TRUE(p.tapOn(scene->openingSkipButton));

  // Back to the game as it was.
  ASSERT_TRUE(p.until([&] { return p.scene() && p.scene() != scene && rig.controller().isStarted(); }));
  scene = p.scene();
  ASSERT_TRUE(p.waitForCover());
  p.frames(24);
  EXPECT_EQ(scene->tutorials().tutorialEvent, MainScene::TUTORIAL_END);
  EXPECT_FALSE(scene->tutorials().openingChara);
  EXPECT_FALSE(scene->tutorials().tutorialPop);
  EXPECT_FALSE(scene->openingSkipButton);
  EXPECT_EQ(scene->board().kinokoMaxRank, 4);
  EXPECT_GE(scene->wallet().money, 5000);
  EXPECT_TRUE(scene->header->visible);
  EXPECT_TRUE(scene->isGameTimeRunning());
}

}  // namespace
}  // namespace mellowcap
