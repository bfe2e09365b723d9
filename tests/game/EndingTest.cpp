/*
 * Runs the first ending from its opening to its close and checks music, OK button, layering and
 * sharing by the frame. The ending opens either directly through the popups or by the menu's
 * button flag, stands for a counted time, then gives the main music back and lets the OK close it.
 * Its slot in the popups empties once the closing frames have run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/popups/EndingEnsyutsu.h"
#include "game/popups/MenuPop.h"
#include "game/popups/SharePop.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

class EndingTest : public CorePlayTest {
 protected:
  std::string music() const { return rig.app.main->soundMaster->sm->nowBGM; }
};

TEST_F(EndingTest, EndingOneMusicAtItsStandAndOkFourSecondsLater) {
  s->popups().openEnding1();
  auto ending = s->popups().endingEnsyutsu;
  ASSERT_NE(ending, nullptr);
  // A higher child index is drawn in front, so the directly opened ending stays behind this layer
  // marker.
  EXPECT_LT(scene->getChildIndex(ending.get()), scene->getChildIndex(s->layerEnsyutsuDummy.get()));
  auto ok = childClip(ending->matome, "ok");
  EXPECT_FALSE(ok->mouseEnabled);
  ASSERT_TRUE(tickUntil([&] { return ending->currentFrame() == EndingSummary::SHOWN_FRAME; }));
  EXPECT_NE(music(), "bgm_ending");
  // The ending's tune starts one frame after the summary stands, not on the frame that reaches it.
  tick();
  EXPECT_EQ(music(), "bgm_ending");
  // Standing: the OK holder rests until the 96th frame there, then the main music and the OK.
  for (int i = 2; i < 96; ++i) {
    // The tick before the loop was frame 1 of the stand, so i is the frame reached: 95 at the end,
    // and the tick after the loop makes 96, four seconds at 24 frames each.
    tick();
    ASSERT_EQ(ok->currentFrame(), EndingSummary::OK_REST_FRAME) << i;
  }
  EXPECT_EQ(music(), "bgm_ending");
  tick();
  EXPECT_EQ(music(), "bgm_main1");
  EXPECT_GT(ok->currentFrame(), EndingSummary::OK_REST_FRAME);
  EXPECT_TRUE(ok->mouseEnabled);
  ASSERT_TRUE(tickUntil([&] { return ok->currentFrame() == ok->totalFrames(); }));
  tapOn(child(ending->matome, "ok.okButton"));
  EXPECT_GE(ending->currentFrame(), EndingSummary::CLOSE_FRAME);
  // The OK goes dead as soon as closing begins, while the clip is still on the stage.
  EXPECT_FALSE(ok->mouseEnabled);
  ASSERT_TRUE(tickUntil([&] { return s->popups().endingEnsyutsu == nullptr; }, 20));
  EXPECT_EQ(ending->parent(), nullptr);
}

TEST_F(EndingTest, EndingOneBringsBackTheFeverTuneDuringAFever) {
  s->popups().openEnding1();
  auto ending = s->popups().endingEnsyutsu;
  // Set after opening on purpose: the tune to return to is picked when the stand ends, so a fever
  // begun meanwhile counts.
  s->fever().feverEvent = 5;
  ASSERT_TRUE(tickUntil([&] { return childClip(ending->matome, "ok")->currentFrame() > EndingSummary::OK_REST_FRAME; }, 160));
  EXPECT_EQ(music(), "bgm_main3");
}

TEST_F(EndingTest, TheMenuOpensEndingOneAboveItAndShareTakesTheSummary) {
  s->board().pageNoMax = 99;
  s->onButtonFlg = MainScene::BUTTON_MENU;
  tick();
  auto menu = s->popups().menuPop;
  ASSERT_NE(menu, nullptr);
  menu->onButtonFlg = MenuPop::BUTTON_ENDING1;
  tick();
  auto ending = s->popups().endingEnsyutsu;
  ASSERT_NE(ending, nullptr);
  EXPECT_GT(scene->getChildIndex(ending.get()), scene->getChildIndex(menu.get()));
  EXPECT_EQ(menu->stat, 1);
  // A share during the opening run already works, and shares the summary without its button.
  tapOn(child(ending->matome, "shareButton"));
  auto composer = s->popups().sharePop;
  ASSERT_NE(composer, nullptr);
  EXPECT_NE(composer->str.find("昔生えていたキノコ君を全て仲間にしたよ！"), std::string::npos);
  EXPECT_NE(composer->photoBitmapData, nullptr);
  EXPECT_GT(scene->getChildIndex(composer.get()), scene->getChildIndex(ending.get()));
  EXPECT_LT(scene->getChildIndex(composer.get()), scene->getChildIndex(s->layerPopDummy.get()));
  // The photo leaves this button out, yet the summary on the stage must still show it afterwards.
  EXPECT_TRUE(child(ending->matome, "shareButton")->visible);
  // A second tap on the menu's button while it stands opens no second ending.
  menu->onButtonFlg = MenuPop::BUTTON_ENDING1;
  tick();
  EXPECT_EQ(s->popups().endingEnsyutsu, ending);
}

TEST_F(EndingTest, TheGatheredKindsStandInTheirPlaces) {
  s->popups().openEnding1();
  const auto matome = s->popups().endingEnsyutsu->matome;
  // Listed by place, not by rank: chara1 holds rank 39 and chara4 holds rank 1, class "Chara1".
  const int ranks[] = {39, 79, 99, 1, 94, 50, 30};
  for (int n = 1; n <= 7; ++n) {
    auto holder = matome->getChild<Chara>("chara" + std::to_string(n));
    ASSERT_TRUE(holder && holder->charaMC()) << n;
    EXPECT_EQ(holder->charaMC()->className(), "Chara" + std::to_string(ranks[n - 1])) << n;
    EXPECT_FALSE(holder->mouseEnabled);
  }
}

}  // namespace
}  // namespace mellowcap
