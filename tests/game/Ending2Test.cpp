/*
 * Runs the second ending on the game's clock and checks it after chosen frames. A step number held
 * by the scene's popups tells how far the ending has come: it is 1 on opening, a finished line
 * waits for a tap on the speech bubble, and the OK wakes at 9. Every test opens the ending first,
 * then moves it on by ticks, bubble taps or direct calls to its button handlers. The bubble and
 * the ending live in slots of the scene, which empty when the ending closes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "app/TextWrite.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/main_scene/Tutorials.h"
#include "game/popups/Ending2Ensyutsu.h"
#include "game/popups/MenuPop.h"
#include "game/popups/OpeningFukidashi.h"
#include "game/popups/SharePop.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

class Ending2Test : public CorePlayTest {
 protected:
  std::string music() const { return rig.app.main->soundMaster->sm->nowBGM; }
  // Looks the name up in the sound manager's cache, so it tells of a cue since the last clearing
  // and not of one sounding now.
  bool heard(const char* name) const { return rig.app.main->soundMaster->sm->inCache(name); }
  // Returns the scene's own slot by reference: each call sees the present bubble, or null once the
  // ending has closed.
  std::shared_ptr<OpeningFukidashi>& bubble() { return s->tutorials().openingFukidashi; }
  int step() const { return s->popups().ending2Event; }
  // False also when there is no bubble or no mark yet, so it can be polled from the first frame.
  bool markShown() {
    auto mark = bubble() ? bubble()->tapMC() : nullptr;
    return mark && mark->visible;
  }
  // Calls the bubble's handler directly and lets one frame take it up. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void tapBubble() {
    ASSERT_TRUE(bubble());
    bubble()->onOpeningFukidashi();
    tick();
  }
  // The returned pointer keeps the clip alive after the scene drops it, so tests can still compare
  // it later.
  std::shared_ptr<Ending2Ensyutsu> open() {
    s->popups().openEnding2();
    return s->popups().ending2Ensyutsu;
  }
  // Frames until the line being written has been written and its mark shows.
  void untilMark() { ASSERT_TRUE(tickUntil([&] { return markShown(); }, 400)) << "step " << step(); }
};

TEST_F(Ending2Test, ThreeLinesByTapsAndTheOkOnlyAfterTheLast) {
  auto ending = open();
  ASSERT_NE(ending, nullptr);
  EXPECT_EQ(step(), 1);
  auto ok = childClip(ending->matome, "ok");
  ASSERT_TRUE(tickUntil([&] { return step() == 2; }));
  EXPECT_EQ(ending->currentFrame(), EndingSummary::SHOWN_FRAME);
  EXPECT_EQ(music(), "bgm_ending2");
  ASSERT_TRUE(bubble());
  EXPECT_EQ(bubble()->parent(), ending->matome.get());
  EXPECT_EQ(bubble()->x, Ending2Ensyutsu::FUKIDASHI_X);
  EXPECT_EQ(bubble()->y, Ending2Ensyutsu::FUKIDASHI_Y);

  // A tap while the first line is still being written does nothing.
  ASSERT_TRUE(tickUntil([&] { return step() == 4; }));
  tapBubble();
  EXPECT_EQ(step(), 4);
  untilMark();
  EXPECT_EQ(ok->currentFrame(), EndingSummary::OK_REST_FRAME);
  tapBubble();
  tick();
  // The tick inside tapBubble() and the one after it carry the step from 4 to 6; the next tap goes
  // from 6 to 8 the same way.
  EXPECT_EQ(step(), 6);
  EXPECT_EQ(childClip(ending->matome, "ending2Chara")->currentLabel(), "stay2");
  untilMark();
  EXPECT_EQ(ok->currentFrame(), EndingSummary::OK_REST_FRAME);
  tapBubble();
  tick();
  EXPECT_EQ(step(), 8);
  EXPECT_EQ(childClip(ending->matome, "ending2Chara")->currentLabel(), "stay3");
  EXPECT_FALSE(ok->mouseEnabled);
  EXPECT_EQ(ok->currentFrame(), EndingSummary::OK_REST_FRAME);
  // The last line needs no tap: step 9 comes by itself within the frame limit.
  ASSERT_TRUE(tickUntil([&] { return step() == 9; }, 400));
  EXPECT_TRUE(ok->mouseEnabled);
  EXPECT_GT(ok->currentFrame(), EndingSummary::OK_REST_FRAME);
  // The OK brings the main music back (the fever's while one runs) and closes the ending.
  ASSERT_TRUE(tickUntil([&] { return ok->currentFrame() == ok->totalFrames(); }));
  s->fever().feverEvent = 5;
  ending->onOKButton();
  tick();
  EXPECT_EQ(music(), "bgm_main3");
  EXPECT_GE(ending->currentFrame(), EndingSummary::CLOSE_FRAME);
  ASSERT_TRUE(tickUntil([&] { return s->popups().ending2Ensyutsu == nullptr; }, 20));
  // The bubble went with the ending: nothing polls a released bubble.
  EXPECT_EQ(bubble(), nullptr);
  EXPECT_EQ(step(), 9);
}

TEST_F(Ending2Test, CuesRepeatAndPauseWhileTheComposerIsUp) {
  auto ending = open();
  ASSERT_TRUE(tickUntil([&] { return step() == 4; }));
  untilMark();
  tapBubble();
  tick();
  ASSERT_EQ(step(), 6);
  // Line 2: the sigh every 72 counted frames (one is counted already).
  clearSounds();
  // One frame counted before plus these 70 make 71, one short of the sigh.
  for (int i = 0; i < 70; ++i) tick();
  EXPECT_FALSE(heard("se_ending2Howahowa"));
  // The composer stops the count where it stands.
  ending->onShareButton();
  tick();
  ASSERT_NE(s->popups().sharePop, nullptr);
  clearSounds();
  tick(30);
  EXPECT_FALSE(heard("se_ending2Howahowa"));
  MainScene::releaseClip(s->popups().sharePop);
  tick();
  // The first frame after the composer is released is the 72nd counted one; had the count run on
  // or restarted meanwhile, the sigh would not fall here.
  EXPECT_TRUE(heard("se_ending2Howahowa"));
  // Line 3: hearts every 36.
  untilMark();
  tapBubble();
  tick();
  ASSERT_GE(step(), 8);
  clearSounds();
  // Again one frame is already counted: 34 more give 35, and the single tick after the loop is the
  // 36th.
  for (int i = 0; i < 34; ++i) tick();
  EXPECT_FALSE(heard("se_ending2Heart"));
  tick();
  EXPECT_TRUE(heard("se_ending2Heart"));
}

TEST_F(Ending2Test, AReplayFromTheMenuStartsOverWithANewBubble) {
  s->board().pageNoMax = 200;
  auto ending = open();
  ASSERT_TRUE(tickUntil([&] { return step() == 4; }));
  // A copy, not the slot: it keeps the old bubble alive, so its missing parent can be checked and
  // the new bubble cannot reuse its address.
  auto first = bubble();
  ending->onOKButton();
  tick();
  ASSERT_TRUE(tickUntil([&] { return s->popups().ending2Ensyutsu == nullptr; }, 20));
  EXPECT_EQ(bubble(), nullptr);
  EXPECT_EQ(first->parent(), nullptr);

  // Buttons are posted as flags that the next tick takes up, so the menu exists only after it.
  s->onButtonFlg = MainScene::BUTTON_MENU;
  tick();
  auto menu = s->popups().menuPop;
  ASSERT_NE(menu, nullptr);
  menu->onButtonFlg = MenuPop::BUTTON_ENDING2;
  tick();
  auto again = s->popups().ending2Ensyutsu;
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, ending);
  EXPECT_GT(scene->getChildIndex(again.get()), scene->getChildIndex(menu.get()));
  EXPECT_EQ(step(), 1);
  ASSERT_TRUE(tickUntil([&] { return step() == 3; }));
  ASSERT_NE(bubble(), nullptr);
  EXPECT_NE(bubble(), first);
  EXPECT_EQ(bubble()->parent(), again->matome.get());
}

TEST_F(Ending2Test, TheNewKindsStandInTheirPlacesTheLastDelighted) {
  auto ending = open();
  const int ranks[] = {160, 184, 163, 180, 200, 199, 130, 134};
  for (int n = 1; n <= 8; ++n) {
    auto holder = ending->matome->getChild<Chara>("chara" + std::to_string(n));
    ASSERT_TRUE(holder && holder->charaMC()) << n;
    EXPECT_EQ(holder->charaMC()->className(), "Chara" + std::to_string(ranks[n - 1])) << n;
    // Compares two truths, so it fails both when the fifth figure, rank 200, lacks the "new" label
    // and when another one has it.
    EXPECT_EQ(holder->charaMC()->currentLabel() == "new", n == 5) << n;
  }
}

}  // namespace
}  // namespace mellowcap
