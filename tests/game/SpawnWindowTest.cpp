/*
 * Plays the spawn window frame by frame: a test opens it over a prepared board and wallet, writes
 * a button code into a popup's flag, runs a frame, then reads the window's parts, the board, the
 * wallet and the popups that follow. Buying runs from the window to a question and on to the news
 * of the unlocked rank, each held in its own slot of the scene's popups. The top being chosen
 * lives in the window and reaches the board at the close. A test that opens a second window first
 * ends the one before and lets frames run until its slot is empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "app/Tables.h"
#include "game/popups/EndingEnsyutsu.h"
#include "game/popups/Ending2Ensyutsu.h"
#include "game/popups/SharePop.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "game/main_scene/SpawnWindow.h"
#include "game/popups/KinokoKaihouKakuninPop.h"
#include "game/popups/KinokoKaihouKanryouPop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "platform/display/TextField.h"
#include "platform/shell/HeadlessDriver.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;
using Pop = KinokoSyutsugenPop;

// The accessors return references to the scene's own slots, so a later call sees a new popup, or
// null once the scene has let go of it. They must be called again after a frame has run, not kept
// as raw pointers.
class SpawnWindowTest : public CorePlayTest {
 protected:
  std::shared_ptr<Pop>& window() { return s->popups().kinokoSyutsugenPop; }
  std::shared_ptr<KinokoKaihouKakuninPop>& question() { return s->popups().kinokoKaihouKakuninPop; }
  std::shared_ptr<KinokoKaihouKanryouPop>& news() { return s->popups().kinokoKaihouKanryouPop; }

  // The spawn button opens the window over a game with `unlocked` ranks, the window at `top`,
  // `grown` the best rank and `money` to spend; frames run until it stands.
  void open(int unlocked, int top, int grown, double money) {
    // The unlocked and best ranks go in before the top, so the top is applied to a board that
    // already has them. Everything is in place before the button flag, because the frame that
    // handles the flag builds the window from these values.
    s->board().pageNoMax = unlocked;
    s->board().kinokoMaxRank = grown;
    s->board().changeSyutsugenKinoko(top);
    s->wallet().money = money;
    s->onButtonFlg = MainScene::BUTTON_KINOKO_SYUTSUGEN;
    tick();
    ASSERT_NE(window(), nullptr);
    // An ASSERT in a helper returns from the helper only. The calling test goes on, so the first
    // failure reported is the one to read.
    ASSERT_TRUE(tickUntil([&] { return window()->currentFrame() == Pop::SHOWN_FRAME; }));
  }
  // Writes the code straight into the window, past hit testing and mouseEnabled. A press on a
  // greyed button therefore arrives too, which lets a test check that the window itself refuses
  // it. One frame then handles the code.
  void press(int code) {
    window()->onButtonFlg = code;
    tick();
  }
  // Pictures are taken only when the environment names a folder; an ordinary run writes none.
  void shot(const std::string& name) {
    if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) rig.app.driver->screenshot(std::string(dir) + "/" + name);
  }
  // The path starts at the window's pop and steps into children at each dot, as in
  // kinokoRank1.kinokoRankText.
  std::shared_ptr<platform::DisplayObject> part(const std::string& path) { return window()->pop->getChildByPath(path); }
  std::string text(const std::string& path) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(part(path));
    return field ? field->text() : "<none>";
  }
  // A missing part counts as hidden. Only the part's own flag is read, so a hidden parent does not
  // make its children count as hidden.
  bool shown(const std::string& path) {
    auto p = part(path);
    return p && p->visible;
  }
  double thumb() { return part("scrollCurrentPosition")->x; }
  int buttonFrame(const char* name) { return window()->pop->getChildByPath<platform::Clip>(name)->currentFrame(); }
  // The digits a range group shows, as the number they read.
  std::string range(int group) {
    std::string digits;
    for (int d = 1; d <= 3; ++d) {
      // Holder 1 is the leftmost digit. Frames count from 1 and digit 0 sits on frame 1, hence the
      // minus one: 103 is read from frames 2, 1 and 4. Hidden holders are skipped, so 99 comes out
      // as two digits.
      auto holder = window()->pop->getChild<BookRankMC>("kinokoRankHani" + std::to_string(group) + "_" + std::to_string(d));
      if (holder && holder->visible && holder->rank) digits += std::to_string(holder->rank->currentFrame - 1);
    }
    return digits;
  }
};

// Placing and reading the thumb must be inverse to each other, or the window would change its top
// just by drawing it.
TEST(SpawnWindowThumbTest, EveryPlacedTopReadsBackAsItself) {
  for (int unlocked = 1; unlocked <= MainScene::KINOKO_MAX; ++unlocked) {
    // The top is the highest rank on show, so it can't go below the number of slots, nor below the
    // unlocked ranks when these are fewer: with three unlocked, 3 is the only top.
    const int lowest = unlocked <= Pop::SLOT_MAX ? unlocked : Pop::SLOT_MAX;
    for (int top = lowest; top <= unlocked; ++top) {
      const double x = Pop::thumbX(top, unlocked);
      EXPECT_GE(x, Pop::SCROLL_CURRENT_POSITION_X_MIN);
      EXPECT_LE(x, Pop::SCROLL_CURRENT_POSITION_X_MAX);
      // The last argument is the current top, which can come back as the answer. Here it is -1, no
      // possible top, so falling back on it would fail the check.
      EXPECT_EQ(Pop::topOfThumb(x, unlocked, -1), top) << "top " << top << " of " << unlocked;
    }
  }
}

// Placing and reading divide the same 252 units differently. Six tops are placed 50.4 apart, while
// reading gives 5 and 10 just the two end points and splits the rest into four stretches of 63 for
// the tops 6 to 9. Each placed spot still falls in its own stretch: -75.6 lies between -126 and
// -63 and reads as 6.
TEST(SpawnWindowThumbTest, TenRanksCutTheBarIntoEqualStretches) {
  const double placed[] = {-126, -75.6, -25.2, 25.2, 75.6, 126};
  for (int top = 5; top <= 10; ++top) EXPECT_NEAR(Pop::thumbX(top, 10), placed[top - 5], 1e-9) << top;
  // The pairs sit on both sides of each border. A border belongs to the lower top, so -63 is still
  // 6 and -62.9 is 7. Positions past the ends read as the end tops.
  const struct {
    double x;
    int top;
  } read[] = {{-200, 5}, {-126, 5}, {-125.9, 6}, {-63, 6}, {-62.9, 7}, {0, 7},   {0.1, 8},
              {63, 8},   {63.1, 9}, {125.9, 9},  {126, 10}, {300, 10}};
  for (const auto& row : read) EXPECT_EQ(Pop::topOfThumb(row.x, 10, -1), row.top) << row.x;
  // Six ranks: only the ends change the top; between them it stays.
  EXPECT_EQ(Pop::topOfThumb(-126, 6, 6), 5);
  EXPECT_EQ(Pop::topOfThumb(126, 6, 5), 6);
  // With six ranks the tops are 5 and 6, and both are used up by the ends. At 10 the current top
  // comes back as it was given.
  EXPECT_EQ(Pop::topOfThumb(10, 6, 5), 5);
  EXPECT_EQ(Pop::topOfThumb(10, 6, 6), 6);
  // Five or fewer: the one top there is.
  EXPECT_EQ(Pop::thumbX(3, 3), -126);
  // The current top passed in, 1, has no say here, and neither has the position: 40 reads as 5
  // just as the left end reads as 3.
  EXPECT_EQ(Pop::topOfThumb(-126, 3, 1), 3);
  EXPECT_EQ(Pop::topOfThumb(40, 5, 1), 5);
}

TEST_F(SpawnWindowTest, TheSlotsAndRangeFollowTheTop) {
  // A top of 103 shows the five ranks 99 to 103, so slot k holds rank 98 + k. The range crosses
  // from two digits to three, which tests the hidden digit as well.
  open(150, 103, 150, 0);
  EXPECT_EQ(window()->nextPage, 103);
  EXPECT_EQ(range(1), "99");
  EXPECT_EQ(range(2), "103");
  // Slots stand 101 apart around x = 1. With three ranks the same spacing around the same middle
  // gives -100, 1 and 102.
  const double centred[] = {-201, -100, 1, 102, 203};
  for (int k = 1; k <= 5; ++k) {
    const std::string label = "kinokoRank" + std::to_string(k);
    EXPECT_TRUE(shown("chara" + std::to_string(k)));
    EXPECT_EQ(part("chara" + std::to_string(k))->x, centred[k - 1]);
    EXPECT_EQ(part(label)->x, centred[k - 1]);
    EXPECT_EQ(text(label + ".kinokoRankText"), std::to_string(98 + k));
  }
  EXPECT_EQ(text("kinokoRankMaxText"), "150");
  EXPECT_NEAR(thumb(), Pop::thumbX(103, 150), 1e-9);
  window()->endAtOnce();
  // Two frames let the scene drop the ended window, so that the next open() starts from an empty
  // slot.
  tick(2);

  // Three ranks: three slots kept in the middle, one digit a group, nothing to step or drag.
  open(3, 3, 3, 0);
  const double three[] = {-100, 1, 102};
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(part("chara" + std::to_string(k))->x, three[k - 1]);
  EXPECT_FALSE(shown("chara4"));
  EXPECT_FALSE(shown("kinokoRank5"));
  EXPECT_EQ(range(1), "1");
  EXPECT_EQ(range(2), "3");
  EXPECT_EQ(thumb(), -126);
  sounds().clear();
  press(Pop::BUTTON_PLUS_DOWN);
  EXPECT_FALSE(played("se_button"));
  EXPECT_EQ(window()->plusButtonDownFlg, 0);  // let go in the same frame
  press(Pop::BUTTON_MINUS_DOWN);
  // The finger's position is set before the code, since the frame run by press() reads it there.
  window()->onScrollBarX = 600;
  press(Pop::BUTTON_SCROLL_DOWN);
  // The top follows the thumb one frame after a drag, so a wrong follow would show only now.
  tick();
  EXPECT_EQ(window()->nextPage, 3);
  EXPECT_EQ(thumb(), -126);
  shot("spawn-3.png");
}

// Ranks run far enough past the start that the held button never meets the end in the first part;
// the second part has just two steps to go and does.
TEST_F(SpawnWindowTest, AHeldPlusStepsAtThePressThenEveryFourFramesAndLetsGoAtTheTop) {
  open(100, 6, 100, 0);
  sounds().clear();
  press(Pop::BUTTON_PLUS_DOWN);
  EXPECT_TRUE(played("se_button"));
  EXPECT_EQ(window()->nextPage, 7);
  EXPECT_EQ(buttonFrame("plusButton"), 2);
  std::vector<int> tops;
  sounds().clear();
  // The press already stepped to 7. The repeats come 3, 7 and 11 frames after it, so the first
  // wait is one frame shorter than the listed values might suggest: the frame of the press counts
  // as one of the four.
  for (int i = 0; i < 11; ++i) {
    tick();
    tops.push_back(window()->nextPage);
  }
  EXPECT_EQ(tops, (std::vector<int>{7, 7, 8, 8, 8, 8, 9, 9, 9, 9, 10}));
  EXPECT_FALSE(played("se_button"));  // held steps are silent
  // The window follows the steps at its next frame: slots and thumb.
  press(Pop::BUTTON_PLUS_UP);
  EXPECT_EQ(range(2), "10");
  EXPECT_NEAR(thumb(), Pop::thumbX(10, 100), 1e-9);
  EXPECT_EQ(window()->plusButtonDownFlg, 0);
  EXPECT_EQ(buttonFrame("plusButton"), 1);
  window()->endAtOnce();
  tick(2);

  // Seven ranks from 5: 6 at the press, 7 three frames later, and the next frame lets go
  // while the finger is still down.
  open(7, 5, 7, 0);
  // No release is sent in this part, so what lifts the button is the window reaching its limit.
  press(Pop::BUTTON_PLUS_DOWN);
  EXPECT_EQ(window()->nextPage, 6);
  tick(3);
  EXPECT_EQ(window()->nextPage, 7);
  EXPECT_EQ(window()->plusButtonDownFlg, 1);
  tick();
  EXPECT_EQ(window()->plusButtonDownFlg, 0);
  EXPECT_EQ(buttonFrame("plusButton"), 1);

  // Minus stops at 5: a press there plays nothing and lets go at once.
  press(Pop::BUTTON_MINUS_DOWN);
  // From 7 the press gives 6 and the repeat three frames later 5. Eight frames also leave room for
  // the window to let go by itself.
  tick(8);
  EXPECT_EQ(window()->nextPage, 5);
  sounds().clear();
  press(Pop::BUTTON_MINUS_DOWN);
  EXPECT_FALSE(played("se_button"));
  EXPECT_EQ(window()->minusButtonDownFlg, 0);
}

TEST_F(SpawnWindowTest, TheBarJumpsTheThumbToTheFingerAndTheWindowFollows) {
  open(10, 10, 10, 0);
  // The finger is given in stage coordinates. The thumb goes to that value less POP_STAGE_X, held
  // between -126 and 126, so a finger exactly on POP_STAGE_X puts it at 0.
  window()->onScrollBarX = Pop::POP_STAGE_X;
  press(Pop::BUTTON_SCROLL_DOWN);
  EXPECT_EQ(thumb(), 0);
  tick();
  // With ten ranks a thumb at 0 reads as top 7, whose own place is -25.2. The next check would
  // therefore notice a thumb that snapped to its top.
  EXPECT_EQ(window()->nextPage, 7);
  EXPECT_EQ(thumb(), 0);  // it stays where it was dragged
  // 100 and 900 lie beyond the two ends of the bar: the thumb stops at the end and the top becomes
  // the lowest or the highest.
  window()->onScrollBarX = 100;
  press(Pop::BUTTON_SCROLL_MOVE);
  EXPECT_EQ(thumb(), -126);
  tick();
  EXPECT_EQ(window()->nextPage, 5);
  window()->onScrollBarX = 900;
  press(Pop::BUTTON_SCROLL_MOVE);
  EXPECT_EQ(thumb(), 126);
  tick();
  EXPECT_EQ(window()->nextPage, 10);
}

TEST_F(SpawnWindowTest, TheNextRankCardKnowsOnlyWhatHasGrown) {
  // Rank 13 grown and affordable: its picture, name and price; the buy button awake.
  open(12, 12, 30, 1e30);
  EXPECT_TRUE(shown("newKinoko"));
  EXPECT_EQ(part("newChara")->x, -196);
  EXPECT_EQ(text("newKinokoRankText"), "13");
  EXPECT_NE(text("newKinokoNameText"), "？？？");
  // Frame 1 is the awake look and frame 2 the greyed one. The look and mouseEnabled are checked
  // together because they have to change together.
  EXPECT_EQ(buttonFrame("okButton"), 1);
  EXPECT_TRUE(part("okButton")->mouseEnabled);
  EXPECT_FALSE(shown("rankMaxMC"));
  shot("spawn-12.png");
  // Money falls short: greyed, and income arriving under the window wakes it again.
  s->wallet().money = 0;
  tick();
  EXPECT_EQ(buttonFrame("okButton"), 2);
  EXPECT_FALSE(part("okButton")->mouseEnabled);
  s->wallet().money = 1e30;
  tick();
  EXPECT_EQ(buttonFrame("okButton"), 1);
  window()->endAtOnce();
  tick(2);

  // Never grown (also an imported save whose unlocked ranks outrun its best): its shape only.
  open(40, 40, 20, 1e300);
  // Rank 41 is next but the best grown is 20. Money is far more than enough, so the missing growth
  // alone keeps the card blank and the button greyed.
  EXPECT_FALSE(shown("newKinoko"));
  EXPECT_EQ(part("newChara")->x, -182);
  EXPECT_EQ(text("newKinokoNameText"), "？？？");
  EXPECT_EQ(text("newKinokoSpec1Text"), "???");
  EXPECT_EQ(text("newKinokoPrice1Text"), "???");
  EXPECT_FALSE(shown("newKinokoPrice2Text"));
  EXPECT_FALSE(shown("newKinokoSpec3Text"));
  EXPECT_EQ(buttonFrame("okButton"), 2);
  // The press skips the greyed button's mouse check, so the window's own rule has to refuse it.
  press(Pop::BUTTON_KAIHOU);
  EXPECT_EQ(question(), nullptr);
  shot("spawn-unknown.png");
  window()->endAtOnce();
  tick(2);

  // All 200: the card goes and the crown comes.
  open(200, 200, 200, 0);
  EXPECT_TRUE(shown("rankMaxMC"));
  // With no next rank the buy button is hidden, not just greyed.
  for (const char* name : {"newChara", "newKinoko", "okButton", "priceWaku", "newKinokoPrice1Text"}) EXPECT_FALSE(shown(name)) << name;
  shot("spawn-200.png");
}

TEST_F(SpawnWindowTest, ClosingAppliesTheTopAndShowsOrHidesTheJumpToTheTop) {
  auto& toTop = s->kinokoSyutsugenRankMaxButton;
  ASSERT_NE(toTop, nullptr);
  open(30, 30, 30, 0);
  toTop->gotoAndStop(2);
  press(Pop::BUTTON_MINUS_DOWN);
  press(Pop::BUTTON_MINUS_UP);
  EXPECT_EQ(s->board().pageNo, 30);  // nothing applies before the close
  sounds().clear();
  // The step down left 29 as the window's top. The close hands it to the board, and since 29 is
  // below the 30 unlocked, the jump to the top has somewhere to go.
  press(Pop::BUTTON_CLOSE);
  EXPECT_TRUE(played("se_closeButton"));
  EXPECT_EQ(s->board().pageNo, 29);
  EXPECT_TRUE(toTop->visible);
  EXPECT_TRUE(toTop->mouseEnabled);
  // The window stays in its slot while it plays out. Its children stop taking taps at once, so a
  // second tap can't act on a closing window.
  EXPECT_FALSE(window()->pop->mouseChildren);
  ASSERT_TRUE(tickUntil([&] { return window() == nullptr; }));

  // Closed at the top: the jump goes.
  open(30, 29, 30, 0);
  // Opened one below the top and stepped up, so the button has to be hidden by this close and not
  // by how the window was opened.
  press(Pop::BUTTON_PLUS_DOWN);
  press(Pop::BUTTON_PLUS_UP);
  press(Pop::BUTTON_CLOSE);
  EXPECT_EQ(s->board().pageNo, 30);
  EXPECT_FALSE(toTop->visible);
  EXPECT_FALSE(toTop->mouseEnabled);
}

TEST(SpawnWindowAnalyticsTest, TheFirstTenEveryFifthToFiftyThenEveryTenthAreReported) {
  // The lists meet at the borders of the rule: 10 and 50 are reported, while 55 and 65 are not,
  // because past 50 multiples of five no longer count.
  for (int rank : {2, 3, 9, 10, 15, 20, 45, 50, 60, 70, 190, 200}) EXPECT_TRUE(SpawnWindow::reportsUnlock(rank)) << rank;
  for (int rank : {11, 12, 13, 14, 16, 49, 51, 55, 59, 65, 199}) EXPECT_FALSE(SpawnWindow::reportsUnlock(rank)) << rank;
}

TEST_F(SpawnWindowTest, BuyingAsksPaysUnlocksAndTheWindowAtTheTopFollows) {
  open(12, 12, 30, 1e30);
  // Both values are taken before the purchase, because afterwards the wallet is lower and the
  // board's next rank is 14.
  const double before = s->wallet().money;
  const double price = s->board().kaihouPrice(13);
  press(Pop::BUTTON_KAIHOU);
  ASSERT_NE(question(), nullptr);
  // A second tap while the question stands asks nothing more.
  const auto asked = question();
  press(Pop::BUTTON_KAIHOU);
  EXPECT_EQ(question(), asked);
  // The question's dimmer covers the window: a tap on its close reaches the question.
  ASSERT_TRUE(tickUntil([&] { return question()->currentFrame() == KinokoKaihouKakuninPop::SHOWN_FRAME; }));
  // This tap goes through the driver at the button's stage position, not through press(), so the
  // display tree decides who receives it.
  const auto closeAt = part("closeButton")->localToGlobal({0, 0});
  rig.app.driver->press(closeAt.x, closeAt.y);
  rig.app.driver->release(closeAt.x, closeAt.y);
  EXPECT_NE(window()->onButtonFlg, Pop::BUTTON_CLOSE);

  sounds().clear();
  // The single frame after yes pays, unlocks, moves the window, brings the news and starts the
  // question's closing; the checks below all read that one frame.
  question()->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_YES;
  tick();
  EXPECT_TRUE(played("se_button"));
  EXPECT_EQ(s->board().pageNoMax, 13);
  EXPECT_DOUBLE_EQ(s->wallet().money, before - price);
  // The window stood at the old top, 12, so it moves on with the new one.
  EXPECT_EQ(window()->nextPage, 13);
  EXPECT_EQ(range(2), "13");
  EXPECT_EQ(text("newKinokoRankText"), "14");
  ASSERT_NE(news(), nullptr);
  EXPECT_EQ(news()->kinokoRank, 13);
  // The question jumps to its closing part and has played one frame of it by the end of the tick.
  EXPECT_EQ(question()->currentFrame(), KinokoKaihouKakuninPop::CLOSE_FRAME + 1);
  EXPECT_FALSE(question()->pop->mouseChildren);

  // The news: OK sleeps for three seconds, the greeting pops up at two, share works at once.
  auto ok = news()->pop->getChildByPath<platform::Clip>("okButton");
  auto bubble = news()->pop->getChildByPath<platform::Clip>("fukidashi");
  ASSERT_TRUE(tickUntil([&] { return news()->currentFrame() == KinokoKaihouKanryouPop::SHOWN_FRAME; }));
  EXPECT_FALSE(ok->mouseEnabled);
  sounds().clear();
  // At 24 frames a second, two seconds are 48 frames. After 47 the bubble still rests and after 49
  // it has started; 24 more make 73, just past the 72 of OK's three seconds.
  tick(47);
  EXPECT_EQ(bubble->currentFrame(), 1);
  tick(2);
  EXPECT_TRUE(played("se_chara"));
  EXPECT_GT(bubble->currentFrame(), 1);
  EXPECT_FALSE(ok->mouseEnabled);
  tick(24);
  EXPECT_TRUE(ok->mouseEnabled);
  news()->onButtonFlg = KinokoKaihouKanryouPop::BUTTON_SHARE;
  tick();
  EXPECT_NE(s->popups().sharePop, nullptr);
  // Sharing leaves the news standing. The share popup is ended here so that OK is pressed with the
  // news alone.
  s->popups().sharePop->endAtOnce();
  sounds().clear();
  news()->onButtonFlg = KinokoKaihouKanryouPop::BUTTON_OK;
  tick();
  EXPECT_TRUE(played("se_button"));
  ASSERT_TRUE(tickUntil([&] { return news() == nullptr && question() == nullptr; }));
  // Back in the window, which offers the next rank.
  EXPECT_NE(window(), nullptr);
  EXPECT_TRUE(window()->pop->mouseChildren);
}

TEST_F(SpawnWindowTest, AWindowBelowTheTopKeepsItsLevelAndItsThumbMovesLeft) {
  open(12, 9, 30, 1e30);
  // Tops are spread evenly over the bar, so one more rank squeezes them: 9 of 12 sits at 18, 9 of
  // 13 at 0.
  const double thumbBefore = thumb();
  press(Pop::BUTTON_KAIHOU);
  question()->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_YES;
  tick();
  EXPECT_EQ(s->board().pageNoMax, 13);
  EXPECT_EQ(window()->nextPage, 9);
  EXPECT_LT(thumb(), thumbBefore);
}

TEST_F(SpawnWindowTest, NoPaysNothingAndYesRechecksTheRule) {
  open(12, 12, 30, 1e30);
  const double before = s->wallet().money;
  press(Pop::BUTTON_KAIHOU);
  sounds().clear();
  question()->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_NO;
  tick();
  EXPECT_TRUE(played("se_closeButton"));
  EXPECT_EQ(s->board().pageNoMax, 12);
  EXPECT_EQ(s->wallet().money, before);
  EXPECT_EQ(window()->nextPage, 12);
  // The slot must be empty before asking again, since a press while a question stands brings no
  // new one.
  ASSERT_TRUE(tickUntil([&] { return question() == nullptr; }));

  // The money went elsewhere after the question was asked: yes closes it as no.
  press(Pop::BUTTON_KAIHOU);
  ASSERT_NE(question(), nullptr);
  // The price was affordable when the question came up, so only a second check at yes can stop the
  // purchase and keep the wallet from going below zero.
  s->wallet().money = 1;
  question()->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_YES;
  tick();
  EXPECT_EQ(s->board().pageNoMax, 12);
  EXPECT_EQ(s->wallet().money, 1);
  EXPECT_EQ(news(), nullptr);
  EXPECT_FALSE(question()->pop->mouseChildren);
  ASSERT_TRUE(tickUntil([&] { return question() == nullptr; }));

  // The window went first (released under the question): yes still pays, with no window.
  s->wallet().money = 1e30;
  press(Pop::BUTTON_KAIHOU);
  ASSERT_NE(question(), nullptr);
  window()->endAtOnce();
  tick(2);
  ASSERT_EQ(window(), nullptr);
  // Paying and unlocking must not reach through the window's slot, which is null by now.
  question()->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_YES;
  tick();
  EXPECT_EQ(s->board().pageNoMax, 13);
  EXPECT_NE(news(), nullptr);
}

TEST_F(SpawnWindowTest, UnlockingNinetyNineAndTwoHundredReachTheirAchievements) {
  // Best rank 150 makes rank 99 count as grown, and the huge sum covers its price, so the purchase
  // goes through.
  open(98, 98, 150, 1e300);
  press(Pop::BUTTON_KAIHOU);
  question()->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_YES;
  tick();
  EXPECT_EQ(s->achievements().kinokoKaihouJisseki, 1);
  EXPECT_EQ(s->achievements().jissekiFlg[MainScene::JISSEKI_NO_KINOKO_KAIHOU], 1);
  // The second achievement belongs to rank 200 and must not come along with the first.
  EXPECT_EQ(s->achievements().kinokoKaihouJisseki2, 0);
  news()->endAtOnce();
  window()->endAtOnce();
  // News and window are ended by hand, but the question is still playing its close; 40 frames let
  // it finish before the next open().
  tick(40);

  open(199, 199, 200, 1e300);
  press(Pop::BUTTON_KAIHOU);
  question()->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_YES;
  tick();
  EXPECT_EQ(s->board().pageNoMax, 200);
  EXPECT_EQ(s->achievements().kinokoKaihouJisseki2, 1);
  EXPECT_EQ(s->achievements().jissekiFlg[MainScene::JISSEKI_NO_KINOKO_KAIHOU2], 1);
  // The window that made the purchase switches to the crown by itself, without being opened again.
  EXPECT_TRUE(shown("rankMaxMC"));
  EXPECT_FALSE(shown("okButton"));
}

TEST_F(SpawnWindowTest, TheNewsOfTheNinetyNinthAndOfTheLastLevelLeadsIntoTheirEndings) {
  struct Case {
    int unlocked;
    bool ending1, ending2;
  };
  for (const Case c : {Case{12, false, false}, Case{98, true, false}, Case{199, false, true}}) {
    // Names a failing case by the rank bought, one above the unlocked count.
    SCOPED_TRACE(c.unlocked + 1);
    open(c.unlocked, c.unlocked, 200, 1e300);
    press(Pop::BUTTON_KAIHOU);
    question()->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_YES;
    tick();
    ASSERT_NE(news(), nullptr);
    // The endings hang on the OK of the news, not on the purchase itself.
    news()->onButtonFlg = KinokoKaihouKanryouPop::BUTTON_OK;
    tick();
    EXPECT_EQ(s->popups().endingEnsyutsu != nullptr, c.ending1);
    EXPECT_EQ(s->popups().ending2Ensyutsu != nullptr, c.ending2);
    EXPECT_EQ(s->popups().ending2Event == 1, c.ending2);
    // The ending stands over the window it was bought in, where the player can read and OK it.
    const platform::DisplayObject* ending = s->popups().ending2Ensyutsu.get();
    // No case starts both endings, so the pointer ends on the one that stands, or stays null for
    // rank 13, where there is no order to compare.
    if (s->popups().endingEnsyutsu) ending = s->popups().endingEnsyutsu.get();
    if (ending) {
      // A higher child index is drawn later, and so on top.
      EXPECT_GT(scene->getChildIndex(ending), scene->getChildIndex(window().get()));
    }
    // The cases share one scene, so each has to clear away its ending, its event number, its news
    // and its window, or the next case would find them.
    if (s->popups().endingEnsyutsu) s->popups().endingEnsyutsu->endAtOnce();
    if (s->popups().ending2Ensyutsu) s->popups().ending2Ensyutsu->endAtOnce();
    s->popups().ending2Event = 0;
    if (news()) news()->endAtOnce();
    window()->endAtOnce();
    tick(40);
  }
}

TEST_F(SpawnWindowTest, APriceTheDataCannotGiveMeansTheRankCannotBeBought) {
  s->board().pageNoMax = 12;
  s->board().kinokoMaxRank = 30;
  s->wallet().money = 1e300;
  // Shows that rank 13 can be bought with the real data, so the refusals below come from the
  // damaged price alone.
  ASSERT_TRUE(s->board().isNextKaihouReady());
  // The kind data as a damaged file would give it.
  auto& price = const_cast<std::string&>(rig.app.main->_tables->getKinokoData(13, 3));
  const std::string kept = price;
  price = "many";
  // Text that is no number gives NaN, not 0, so the rank does not become free.
  EXPECT_TRUE(std::isnan(s->board().kaihouPrice(13)));
  EXPECT_FALSE(s->board().isNextKaihouReady());
  s->wallet().setMoney();
  // Money is far above any real price here, so only the unreadable price can keep the badge away.
  EXPECT_FALSE(s->kinokoSyutsugenButton->getChildByName("bikkuri")->visible);
  open(12, 12, 30, 1e300);
  EXPECT_EQ(buttonFrame("okButton"), 2);
  EXPECT_EQ(text("newKinokoPrice1Text"), "???");
  press(Pop::BUTTON_KAIHOU);
  EXPECT_EQ(question(), nullptr);
  price = kept;
}

TEST_F(SpawnWindowTest, LeavingTheSceneReleasesTheWindowAndItsPopups) {
  open(12, 12, 30, 1e30);
  press(Pop::BUTTON_KAIHOU);
  question()->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_YES;
  tick();
  // These copies keep the popups alive after the scene empties its slots, so each can still be
  // asked whether it let go of its services.
  const auto held = window();
  const auto asked = question();
  const auto told = news();
  scene->_delete();
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(news(), nullptr);
  EXPECT_FALSE(held->holdsServices());
  EXPECT_FALSE(asked->holdsServices());
  EXPECT_FALSE(told->holdsServices());
}

}  // namespace
}  // namespace mellowcap
