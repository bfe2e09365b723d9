#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/Ending2Ensyutsu.h"
#include "game/popups/EndingEnsyutsu.h"
#include "game/popups/JissekiPop.h"
#include "game/popups/MenuPop.h"
#include "game/popups/ReviewPop1.h"
#include "game/popups/ReviewPop2.h"
#include "game/popups/ReviewPop3.h"
#include "game/scenes/TitleScene.h"
#include "platform/io/BrowserOpener.h"
#include "services/BaseClass.h"
#include "store/Value.h"
#include "tests/support/BoardScenario.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

namespace fs = std::filesystem;
using testing::BoardScenario;
using testing::MainSceneRig;

// A player well into the game (99 levels unlocked, many mushrooms grown) comes back: the review
// question greets them and they answer it; then they look through their goals, and replay the
// first ending from the menu.
class NoticesScenario : public BoardScenario {};

TEST_F(NoticesScenario, ReviewQuestionGoalsListAndTheFirstEndingFromTheMenu) {
  // The saved game: 99 levels, 5000 mushrooms spawned and 1000 merges made, not asked yet.
  {
    auto first = rig_->enter();
    ASSERT_TRUE(first);
    first->board().pageNoMax = 99;
    first->board().pageNo = 99;
    first->board().kinokoMaxRank = 99;
    first->tutorials().opening2Flg = 1;
    first->tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    first->achievements().kinokoHasseiJisseki = 5000;
    first->achievements().kinokoMergeJisseki = 1000;
    first->achievements().kinokoKaihouJisseki = 1;
    BaseClass::setForDB("review", Value(0), true);
  }
  auto scene = rig_->enter();
  ASSERT_TRUE(scene);
  auto& p = scene->popups();
  // Both goals were reached as the game loaded; the goals button shows its badge.
  EXPECT_EQ(scene->achievements().jissekiFlg[13], 1);
  EXPECT_EQ(scene->achievements().jissekiFlg[5], 1);
  EXPECT_EQ(scene->achievements().jissekiFlg[23], 1);
  EXPECT_TRUE(child(scene->footer, "mokuhyouButton.bikkuri")->visible);
  // Rank 99 was unlocked before: loading the game does not play its ending again.
  EXPECT_FALSE(p.endingEnsyutsu);
  EXPECT_FALSE(p.ending2Ensyutsu);

  // The review question stands as the cover lifts.
  ASSERT_TRUE(p.reviewPop1);
  ASSERT_TRUE(frameUntil([&] { return p.reviewPop1->currentFrame() == ReviewPop1::SHOWN_FRAME; }));
  shoot("scenario-review-question.png");
  tapOn(child(p.reviewPop1->pop, "reviewButton1"));
  ASSERT_TRUE(p.reviewPop2);
  ASSERT_TRUE(frameUntil([&] { return p.reviewPop2->currentFrame() == ReviewPop2::SHOWN_FRAME; }));
  const size_t pages = platform::BrowserOpener::current().requests().size();
  tapOn(child(p.reviewPop2->pop, "yesButton"));
  EXPECT_EQ(platform::BrowserOpener::current().requests().size(), pages + 1);
  ASSERT_TRUE(p.reviewPop3);
  ASSERT_TRUE(frameUntil([&] { return !p.reviewPop1 && !p.reviewPop2; }));
  shoot("scenario-review-thanks.png");
  tapOn(child(p.reviewPop3->pop, "closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !p.reviewPop3; }, 40));

  // The goals: the two reached ones on page 1, looked at one by one; page 2 and back; closed.
  tapOn(child(scene->footer, "mokuhyouButton"));
  auto list = p.jissekiPop;
  ASSERT_TRUE(list);
  ASSERT_TRUE(frameUntil([&] { return list->currentFrame() == JissekiPop::SHOWN_FRAME; }));
  tapOn(list->jissekiMC[5]);
  EXPECT_TRUE(child(scene->footer, "mokuhyouButton.bikkuri")->visible);
  tapOn(list->jissekiMC[13]);
  EXPECT_TRUE(child(scene->footer, "mokuhyouButton.bikkuri")->visible);
  tapOn(list->jissekiMC[23]);
  EXPECT_FALSE(child(scene->footer, "mokuhyouButton.bikkuri")->visible);
  frames(12);
  shoot("scenario-goals.png");
  tapOn(child(list->pop, "nextButton"));
  EXPECT_EQ(list->pageNo, 2);
  frames(12);
  shoot("scenario-goals-page2.png");
  tapOn(child(list->pop, "prevButton"));
  EXPECT_EQ(list->pageNo, 1);
  tapOn(child(list->pop, "closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !p.jissekiPop; }, 40));
  EXPECT_EQ(scene->achievements().jissekiFlg[5], 2);
  EXPECT_EQ(scene->achievements().jissekiFlg[13], 2);

  // The first ending from the menu: its music, then after four seconds its OK.
  tapOn(child(scene->header, "menuButton"));
  auto menu = p.menuPop;
  ASSERT_TRUE(menu);
  ASSERT_TRUE(frameUntil([&] { return menu->currentFrame() == MenuPop::SHOWN_FRAME; }));
  tapOn(child(menu->pop, "ending1Button"));
  auto ending = p.endingEnsyutsu;
  ASSERT_TRUE(ending);
  auto ok = childClip(ending->matome, "ok");
  ASSERT_TRUE(frameUntil([&] { return ok->currentFrame() == ok->totalFrames(); }, 200));
  shoot("scenario-ending1.png");
  tapOn(child(ending->matome, "ok.okButton"));
  ASSERT_TRUE(frameUntil([&] { return !p.endingEnsyutsu; }, 40));
  // The menu is still there beneath.
  EXPECT_TRUE(p.menuPop);
}

}  // namespace
}  // namespace mellowcap
