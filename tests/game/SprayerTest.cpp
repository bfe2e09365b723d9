/*
 * Sets the sprayer's state, plays presses and releases through the scene's flags or calls the
 * sprayer's update methods directly, and then reads charges, pieces, texts and clip frames. A use
 * needs a charge, a tile free of pieces and merges, and no fever phase. The use that takes the
 * last charge starts the refill clock, which the button then shows as a countdown.
 */
#include "game/clips/ChildDisplay.h"
#include "game/clips/DummyMC.h"
#include "platform/display/TextField.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

class SprayerTest : public CorePlayTest {
 protected:
  // Clips are looked up by name in the footer at each call, so a test reads the current display
  // and not a kept copy.
  MainScene::ClipPtr button() const { return childClip(scene->footer, "kirifukiButton"); }
  MainScene::ClipPtr bubble() const { return childClip(scene->footer, "kirifukiFukidashi"); }
  MainScene::ClipPtr bubbleInner() const { return childClip(scene->footer, "kirifukiFukidashi.fukidashi"); }
  // A missing parent or field reads as empty text, so a check against a real text fails on it
  // without a crash.
  std::string text(const MainScene::ClipPtr& parent, const char* name) const {
    auto field = parent ? parent->getChild<platform::TextField>(name) : nullptr;
    return field ? field->text() : "";
  }
  bool shown(const MainScene::ClipPtr& parent, const char* name) const {
    auto o = parent ? parent->getChildByName(name) : nullptr;
    return o && o->visible;
  }
  // Press and release go in separate frames, because the pressed look belongs to the first and the
  // return to the second. A release value of 1 means the finger lifted on the button.
  void press() {
    s->onKirifukiButtonDownFlg = 1;
    loop();
    s->onKirifukiButtonUpFlg = 1;
    loop();
  }
};

TEST_F(SprayerTest, TheLastChargeSpawnsAndStartsTheFifteenMinuteRefill) {
  scene->sprayer().kirifuki = 1;
  const int uses = scene->achievements().kirifukiUseJisseki;
  press();
  EXPECT_EQ(scene->sprayer().kirifuki, 0);
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(scene->sprayer().kirifukiKaifukuFlg, 1);
  EXPECT_EQ(scene->sprayer().kirifukiKaifukuTimeMax, 900);
  // The clock counts up and the text shows what is left: 900 - 0 is 15:00, and one second later
  // 900 - 1 = 899 is 14:59.
  EXPECT_EQ(scene->sprayer().kirifukiKaifukuTime, 0);
  EXPECT_EQ(button()->currentFrame(), 3);  // the release leaves the empty look
  EXPECT_TRUE(shown(button(), "kirifukiKaifukuTimeText"));
  EXPECT_EQ(text(button(), "kirifukiKaifukuTimeText"), "15:00");
  EXPECT_EQ(scene->achievements().kirifukiUseJisseki, uses + 1);
  EXPECT_EQ(text(scene->footer, "kirifukiText"), "0");

  // Empty: a press does nothing at all.
  press();
  // A press on the empty sprayer must neither take the count below zero nor count as a use.
  EXPECT_EQ(scene->sprayer().kirifuki, 0);
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(scene->achievements().kirifukiUseJisseki, uses + 1);

  // One played second later the countdown shows 14:59.
  loop(24);
  EXPECT_EQ(text(button(), "kirifukiKaifukuTimeText"), "14:59");
}

TEST_F(SprayerTest, AUseSpendsOneChargeAndTheButtonComesBackOnRelease) {
  scene->sprayer().kirifuki = 10;
  s->onKirifukiButtonDownFlg = 1;
  loop();
  EXPECT_EQ(scene->sprayer().kirifuki, 9);
  EXPECT_EQ(button()->currentFrame(), 2);
  EXPECT_EQ(pieces(), 1);
  s->onKirifukiButtonUpFlg = 2;  // the finger slid off the button
  loop();
  EXPECT_EQ(button()->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(button()->getChildByName("kirifukiMask")->y, 57.7);
}

TEST_F(SprayerTest, NoChargeIsSpentWhenOnlyAMergeKeepsATileFree) {
  for (int y = 1; y <= 5; ++y) {
    // Fills the board so that clearing (3, 3) leaves a single empty tile, and the merge mark then
    // takes that one too.
    for (int x = 1; x <= 5; ++x) put(x, y, 9);
  }
  put(3, 3, 0);
  s->merge().kinokoMergeEvent[3][3] = MainScene::mergeEvent(2, MainScene::MERGE_FLYING);
  scene->sprayer().kirifuki = 10;
  press();
  EXPECT_EQ(scene->sprayer().kirifuki, 10);
  // Nor while a fever phase is on, even with tiles free.
  s->merge().kinokoMergeEvent[3][3] = 0;
  scene->fever().feverEvent = 1;
  press();
  EXPECT_EQ(scene->sprayer().kirifuki, 10);
  scene->fever().feverEvent = 0;
  // The same press with merge and fever both gone does spend a charge, which shows that they were
  // what held it back.
  press();
  EXPECT_EQ(scene->sprayer().kirifuki, 9);
}

TEST_F(SprayerTest, TheSprayerStaysUsableWhileAMergeRuns) {
  board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  // The return value 1 tells that the merge really started; otherwise the press below would test
  // an idle board.
  ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
  scene->sprayer().kirifuki = 10;
  press();
  EXPECT_EQ(scene->sprayer().kirifuki, 9);
  EXPECT_TRUE(button()->mouseEnabled);
}

TEST_F(SprayerTest, TheRefillBubbleShowsTicketsWhileRefillingAndAFullBoardOtherwise) {
  // A bubble frame of 3 is a lower bound, as a popped-up bubble goes on playing. A 2 stands for
  // exactly 2 and gets a second check in the loop.
  struct Case {
    const char* name;
    int refilling, tickets, fever;
    bool full;
    int bubbleFrameAtLeast, inner;
    bool ticketText;
  };
  // A popped-up bubble plays from frame 3; a withdrawn one rests at frame 2.
  const Case cases[] = {
      {"refilling with three tickets", 1, 3, 0, false, 3, 3, true},
      {"refilling without tickets", 1, 0, 0, false, 3, 2, false},
      {"full board", 0, 0, 0, true, 3, 1, false},
      {"full board in a fever", 0, 0, 1, true, 2, 1, false},
      {"free tiles", 0, 0, 0, false, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a withdrawn bubble and writes each field and tile it depends on, so
    // nothing is left from the case before.
    bubble()->gotoAndStop(2);
    scene->sprayer().kirifukiKaifukuFlg = c.refilling;
    scene->sprayer().kirifukiTicket = c.tickets;
    scene->fever().feverEvent = c.fever;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) put(x, y, c.full ? 9 : 0);
    }
    scene->sprayer().kirifukiFukidashiUpdate();
    EXPECT_GE(bubble()->currentFrame(), c.bubbleFrameAtLeast);
    if (c.bubbleFrameAtLeast == 2) {
      EXPECT_EQ(bubble()->currentFrame(), 2);
    }
    // The inner clip picks the message: 3 for tickets in hand, 2 for a refill without tickets, 1
    // when no refill runs.
    EXPECT_EQ(bubbleInner()->currentFrame(), c.inner);
    EXPECT_EQ(shown(bubbleInner(), "kirifukiTicketText"), c.ticketText);
    if (c.ticketText) {
      EXPECT_EQ(text(bubbleInner(), "kirifukiTicketText"), "3");
    }
  }
  scene->fever().feverEvent = 0;
}

TEST_F(SprayerTest, TheRefillScreenCompletesOrShowsTheTimeLeft) {
  scene->sprayer().kirifuki = 0;
  scene->sprayer().kirifukiKaifukuFlg = 1;
  scene->sprayer().kirifukiKaifukuTimeMax = 900;
  scene->sprayer().kirifukiKaifukuTime = 1;
  // While the refill flag is on, the call only brings the countdown up to date: one second of 900
  // has passed, so 14:59 shows and no charge is added.
  scene->sprayer().kirifukiKaifukuKanryou();
  EXPECT_EQ(scene->sprayer().kirifuki, 0);
  EXPECT_EQ(text(button(), "kirifukiKaifukuTimeText"), "14:59");
  scene->sprayer().kirifukiKaifukuTime = 900;
  // With the flag off the same call completes the refill: the count goes to the maximum, the
  // button gets its normal look and the countdown disappears.
  scene->sprayer().kirifukiKaifukuFlg = 0;
  scene->sprayer().kirifukiKaifukuKanryou();
  EXPECT_EQ(scene->sprayer().kirifuki, scene->sprayer().kirifukiMax);
  EXPECT_EQ(button()->currentFrame(), 1);
  EXPECT_FALSE(shown(button(), "kirifukiKaifukuTimeText"));
}

TEST_F(SprayerTest, TheTouchJudgementMovesEveryHitBox) {
  // The setting takes effect when changeHantei() runs: 1 puts each of the 25 hit boxes at y = -15,
  // and 0 brings y back to 5 with x at 0.
  scene->hanteiCellKinoko = 1;
  scene->sprayer().changeHantei();
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) EXPECT_DOUBLE_EQ(scene->board().kinoko[y][x]->dummyMC->y, -15);
  }
  scene->hanteiCellKinoko = 0;
  scene->sprayer().changeHantei();
  EXPECT_DOUBLE_EQ(scene->board().kinoko[5][5]->dummyMC->y, 5);
  EXPECT_DOUBLE_EQ(scene->board().kinoko[5][5]->dummyMC->x, 0);
}

}  // namespace
}  // namespace mellowcap
