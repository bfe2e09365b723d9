/*
 * Checks the list of achievements: its pages of numbered slots, the selection with its card and
 * frame, the badges for unseen entries, and the bubble that shares the selected one. Tests set the
 * achievement flags, open the list through the goals button and tap slots as a player would. The
 * flags are the state that list and scene share: 0 is not reached, 1 is reached but unseen, 2 is
 * seen. Selecting an entry turns 1 into 2, and the badge on the goals button has to go when no 1
 * is left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MySprite.h"
#include "app/Tables.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/JissekiPicture.h"
#include "game/popups/JissekiPop.h"
#include "game/popups/SharePop.h"
#include "platform/display/TextField.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

// Fixture that opens the real list in the scene and reads its slots, texts and badges.
class JissekiPopTest : public CorePlayTest {
 protected:
  void SetUp() override {
    CorePlayTest::SetUp();
    // Clears every flag, so a test states exactly which achievements are reached.
    std::fill(s->achievements().jissekiFlg.begin(), s->achievements().jissekiFlg.end(), 0);
  }
  // The goals button, as the player taps it, then frames until the list stands open.
  std::shared_ptr<JissekiPop> openList() {
    // The scene acts on the code in its next frame. The list then plays its opening run, and taps
    // are meant for the frame at which it stands open. The result is null if no list was made, so
    // callers check it first.
    s->onButtonFlg = MainScene::BUTTON_MOKUHYOU;
    tick();
    auto list = scene->popups().jissekiPop;
    if (list) tickUntil([&] { return list->currentFrame() == JissekiPop::SHOWN_FRAME; });
    return list;
  }
  std::string text(const std::shared_ptr<platform::Container>& parent, const std::string& name) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(child(parent, name));
    return field ? field->text() : "<none>";
  }
  static bool badge(const std::shared_ptr<platform::Clip>& slot) { return child(slot, "bikkuri")->visible; }
  bool goalsBadge() const { return child(s->footer, "mokuhyouButton.bikkuri")->visible; }
  // Number of the picture a slot holds, or 0 if it holds none; pictures count from 1, so 0 cannot
  // be mistaken for one.
  static int picture(const std::shared_ptr<platform::Clip>& slot) {
    auto holder = slot->getChild<JissekiPicture>("jissekiPicture");
    return holder && holder->picture ? holder->picture->currentFrame : 0;
  }
};

TEST_F(JissekiPopTest, WithNothingReachedNoSlotTakesATapAndNoBubbleComes) {
  auto list = openList();
  ASSERT_NE(list, nullptr);
  // Slots are numbered from 1, matching the numbers printed on them on the first page.
  for (int k = 1; k <= JissekiPop::JISSEKI_MC_NUM; ++k) {
    const auto& slot = list->jissekiMC[k];
    ASSERT_NE(slot, nullptr) << k;
    EXPECT_TRUE(slot->visible);
    // Frame 2 is the look of an achievement not reached, with its number in place of the picture;
    // frame 1 is the reached look.
    EXPECT_EQ(slot->currentFrame(), 2) << k;
    EXPECT_EQ(text(slot, "jissekiNoText"), std::to_string(k));
    EXPECT_TRUE(child(slot, "jissekiNoText")->visible);
    EXPECT_FALSE(child(slot, "jissekiPicture")->visible);
    EXPECT_FALSE(slot->mouseEnabled);
  }
  tapOn(list->jissekiMC[7]);
  EXPECT_EQ(list->selected(), 0);
  auto bubble = childClip(list->pop, "fukidashi");
  // Without a selection there is nothing to share, so the bubble rests and takes no taps.
  EXPECT_EQ(bubble->currentFrame(), JissekiPop::FUKIDASHI_REST);
  EXPECT_FALSE(bubble->mouseEnabled);
  tapOn(bubble);
  EXPECT_EQ(scene->popups().sharePop, nullptr);
  EXPECT_EQ(text(list->pop, "jissekiNameText"), "");
}

TEST_F(JissekiPopTest, PageTwoShowsTwelveSlotsAndTheArrowsStopAtBothEnds) {
  // Reaching the last achievement gives page 2 one live slot beside eleven that are not reached.
  s->achievements().jissekiFlg[36] = 2;
  auto list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->lastPage(), 2);
  EXPECT_FALSE(child(list->pop, "prevButton")->visible);
  EXPECT_TRUE(child(list->pop, "nextButton")->visible);
  tapOn(child(list->pop, "nextButton"));
  EXPECT_EQ(list->pageNo, 2);
  EXPECT_FALSE(child(list->pop, "nextButton")->visible);
  EXPECT_TRUE(child(list->pop, "prevButton")->visible);
  for (int k = 1; k <= JissekiPop::JISSEKI_MC_NUM; ++k) {
    const auto& slot = list->jissekiMC[k];
    // 36 achievements at 24 to a page leave 12 for page 2: slot k stands for achievement 24 + k,
    // and the slots from 13 on are hidden.
    EXPECT_EQ(slot->visible, k <= 12) << k;
    if (k > 12) continue;
    EXPECT_EQ(text(slot, "jissekiNoText"), std::to_string(24 + k));
    // The picture is set for every slot in use, including those whose achievement is not reached.
    EXPECT_EQ(picture(slot), 24 + k);
  }
  // The last one (36) is reached: its slot shows its picture and takes taps.
  EXPECT_EQ(list->jissekiMC[12]->currentFrame(), 1);
  EXPECT_TRUE(list->jissekiMC[12]->mouseEnabled);
  // Called directly because the arrow is hidden here and could not be tapped. The method has to
  // hold the last page by itself, as prev() below holds the first.
  list->next();
  EXPECT_EQ(list->pageNo, 2);
  tapOn(child(list->pop, "prevButton"));
  EXPECT_EQ(list->pageNo, 1);
  EXPECT_FALSE(child(list->pop, "prevButton")->visible);
  list->prev();
  EXPECT_EQ(list->pageNo, 1);
  EXPECT_TRUE(list->jissekiMC[24]->visible);
}

TEST_F(JissekiPopTest, SelectingMarksSeenTheGoalsBadgeGoesWithTheLastAndTheSelectionSurvivesPages) {
  s->achievements().jissekiFlg[3] = 1;
  s->achievements().jissekiFlg[5] = 2;
  s->achievements().jissekiFlg[30] = 1;
  // The flags above were written directly, without the announcement that lights the goals badge,
  // so it is switched on by hand to give the test something to clear.
  s->bikkuriVisible(childClip(s->footer, "mokuhyouButton.bikkuri"), true);
  auto list = openList();
  ASSERT_NE(list, nullptr);
  Tables& tables = *rig.app.main->_tables;
  EXPECT_TRUE(badge(list->jissekiMC[3]));
  EXPECT_FALSE(badge(list->jissekiMC[5]));
  EXPECT_FALSE(child(list->pop, "jissekiSelect")->visible);

  tapOn(list->jissekiMC[3]);
  EXPECT_EQ(list->selected(), 3);
  EXPECT_EQ(s->achievements().jissekiFlg[3], 2);
  EXPECT_FALSE(badge(list->jissekiMC[3]));
  // Seeing one entry must not clear the button's badge while another entry is still at 1, even one
  // on a page that is not showing.
  EXPECT_TRUE(goalsBadge());  // 30 is still unseen
  EXPECT_EQ(text(list->pop, "jissekiNameText"), tables.getJissekiData(3, 1));
  const std::string condition = text(list->pop, "jissekiJoukenText");
  // The condition is shown with carriage returns as line breaks, and no '@' may be left in it.
  EXPECT_EQ(condition.find('@'), std::string::npos);
  EXPECT_NE(condition.find('\r'), std::string::npos);
  auto large = childClip(list->pop, "jissekiMC0");
  EXPECT_TRUE(large->visible);
  EXPECT_EQ(picture(large), 3);
  auto frame = child(list->pop, "jissekiSelect");
  EXPECT_TRUE(frame->visible);
  // The selection frame is a single object moved onto the chosen slot, so its position is compared
  // with the slot's.
  EXPECT_EQ(frame->x, list->jissekiMC[3]->x);
  EXPECT_EQ(frame->y, list->jissekiMC[3]->y);
  EXPECT_TRUE(childClip(list->pop, "fukidashi")->mouseEnabled);

  // An achievement already seen changes nothing.
  tapOn(list->jissekiMC[5]);
  EXPECT_EQ(s->achievements().jissekiFlg[5], 2);
  EXPECT_TRUE(goalsBadge());
  // Back to 3, so the page turns below start from a selection whose slot is known.
  tapOn(list->jissekiMC[3]);

  // On page 2 the frame hides; the card keeps the selection.
  list->next();
  // Achievement 3 has no slot on page 2. The frame must not stay over slot 3 there, which stands
  // for 27.
  EXPECT_FALSE(frame->visible);
  EXPECT_EQ(text(list->pop, "jissekiNameText"), tables.getJissekiData(3, 1));
  list->prev();
  EXPECT_TRUE(frame->visible);
  EXPECT_EQ(frame->x, list->jissekiMC[3]->x);

  // The last unseen one takes the goals badge with it.
  list->next();
  // Slot 6 of page 2 is 24 + 6 = 30, the last entry still unseen.
  tapOn(list->jissekiMC[6]);
  EXPECT_EQ(list->selected(), 30);
  EXPECT_EQ(s->achievements().jissekiFlg[30], 2);
  EXPECT_FALSE(goalsBadge());
  list->prev();
  // The selection is now 30, so page 1 has no slot to frame, although it does have a slot 6.
  EXPECT_FALSE(frame->visible);
}

TEST_F(JissekiPopTest, OneReachedWhileOpenShowsAtOnceAndIsAnnouncedOnce) {
  auto list = openList();
  ASSERT_NE(list, nullptr);
  s->achievements().kinokoMergeJisseki = 1000;
  // The update goes to the scene and not to the list. It must raise the flag, light the goals
  // badge and refresh the slot of the list already open.
  s->jissekiUpdate(5, s->achievements().kinokoMergeJisseki);
  EXPECT_EQ(s->achievements().jissekiFlg[5], 1);
  EXPECT_EQ(list->jissekiMC[5]->currentFrame(), 1);
  EXPECT_TRUE(list->jissekiMC[5]->mouseEnabled);
  EXPECT_TRUE(badge(list->jissekiMC[5]));
  EXPECT_TRUE(goalsBadge());
  // Reached again, it is not announced again and keeps its state.
  tapOn(list->jissekiMC[5]);
  // The tap has moved the flag to 2. Setting it back to 1 on a further update would light the
  // badge again for something already seen.
  s->jissekiUpdate(5, 1001);
  EXPECT_EQ(s->achievements().jissekiFlg[5], 2);
  EXPECT_FALSE(badge(list->jissekiMC[5]));
}

TEST_F(JissekiPopTest, TwoGoalsTapsMakeOneListAndCloseReleasesIt) {
  s->onButtonFlg = MainScene::BUTTON_MOKUHYOU;
  tick();
  auto first = scene->popups().jissekiPop;
  ASSERT_NE(first, nullptr);
  // The second tap comes one frame later, while the first list is still opening.
  s->onButtonFlg = MainScene::BUTTON_MOKUHYOU;
  tick();
  EXPECT_EQ(scene->popups().jissekiPop, first);
  int lists = 0;
  // Counts lists among the scene's children as well, because a second one could be on display
  // without being held in the popup slot.
  for (int i = 0; i < scene->numChildren(); ++i) lists += dynamic_cast<JissekiPop*>(scene->getChildAt(i).get()) ? 1 : 0;
  EXPECT_EQ(lists, 1);
  EXPECT_LT(scene->getChildIndex(first.get()), scene->getChildIndex(s->layerPopDummy.get()));

  ASSERT_TRUE(tickUntil([&] { return first->currentFrame() == JissekiPop::SHOWN_FRAME; }));
  tapOn(child(first->pop, "closeButton"));
  // The tap starts the closing run, during which the list must not take input: at least one of the
  // two mouse flags has to be off.
  EXPECT_GE(first->currentFrame(), JissekiPop::CLOSE_FRAME);
  EXPECT_FALSE(first->pop->mouseChildren && first->pop->mouseEnabled);
  ASSERT_TRUE(tickUntil([&] { return scene->popups().jissekiPop == nullptr; }, 40));
  // The test still holds the list, so it can check that the scene let go of it as a child and did
  // not just empty the slot.
  EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(JissekiPopTest, TheBubbleSharesTheSelectedAchievement) {
  s->achievements().jissekiFlg[11] = 2;
  auto list = openList();
  ASSERT_NE(list, nullptr);
  tapOn(list->jissekiMC[11]);
  auto bubble = childClip(list->pop, "fukidashi");
  // The bubble plays in after a selection; the tap waits for its last frame.
  ASSERT_TRUE(tickUntil([&] { return bubble->currentFrame() == bubble->totalFrames(); }));
  tapOn(bubble);
  auto composer = scene->popups().sharePop;
  ASSERT_NE(composer, nullptr);
  const std::string named = "「" + rig.app.main->_tables->getJissekiData(11, 1) + "」";
  // Keeps the subtraction below from wrapping round when the text is shorter than the name in its
  // brackets.
  ASSERT_GE(composer->str.size(), named.size());
  // The text has to end with the achievement's name; what comes before it is left open.
  EXPECT_EQ(composer->str.substr(composer->str.size() - named.size()), named);
  EXPECT_NE(composer->photoBitmapData, nullptr);
  EXPECT_EQ(scene->popups().jissekiPop, list);
  EXPECT_GT(scene->getChildIndex(composer.get()), scene->getChildIndex(list.get()));
}

TEST_F(JissekiPopTest, TheDecorationKeepsHopping) {
  auto list = openList();
  ASSERT_NE(list, nullptr);
  for (const char* name : {"chara1", "chara2"}) {
    auto holder = childClip(list->pop, name);
    int wraps = 0;
    int last = holder->currentFrame();
    for (int i = 0; i < 80; ++i) {
      tick();
      // A clip that loops drops to a lower frame number when it starts over, so each drop counts
      // as one hop finished.
      if (holder->currentFrame() < last) ++wraps;
      last = holder->currentFrame();
    }
    // A hop is 24 frames: in 80 frames each character has started over at least twice, and is
    // hopping still.
    EXPECT_GE(wraps, 2) << name;
    EXPECT_TRUE(holder->isPlaying()) << name;
  }
}

}  // namespace
}  // namespace mellowcap
