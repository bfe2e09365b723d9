// The tutorials after the opening: the merge and sprayer tutorials a new player meets first, the
// chain of later ones with its common gate, and the input gates that keep other controls quiet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Pro.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/Moji.h"
#include "game/clips/Yubi1.h"
#include "game/clips/Yubi2.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/GameSave.h"
#include "game/main_scene/MainScene.h"
#include "game/clips/TutorialHaikei1.h"
#include "game/popups/FeverKaihouPop.h"
#include "game/popups/HouchiBonusPop.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/Opening2Pop.h"
#include "game/popups/KinokoKaihouKakuninPop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "game/popups/OrderFriendPop.h"
#include "game/popups/OrderHousyuuPop.h"
#include "game/popups/OrderPop.h"
#include "game/popups/ReviewPop1.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/popups/OrderKaihouPop.h"
#include "game/popups/SpoKaihouPop.h"
#include "game/popups/TutorialPop.h"
#include "platform/display/TextField.h"
#include "platform/events/AppEvents.h"
#include "services/BaseClass.h"
#include "store/MySqlLite.h"
#include "store/Value.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;
using testing::MainSceneRig;

// A null object takes no taps. A container needs both switches, since with mouseChildren off its
// inner parts no longer get the touch.
bool takesTaps(const std::shared_ptr<platform::DisplayObject>& o) {
  // A piece takes the touch on its box alone, so only its own switch counts.
  if (std::dynamic_pointer_cast<Kinoko>(o)) return o->mouseEnabled;
  auto c = std::dynamic_pointer_cast<platform::Container>(o);
  return o && o->mouseEnabled && (!c || c->mouseChildren);
}

// The middle of a piece's touch box on the stage.
platform::Point touchPoint(const std::shared_ptr<Kinoko>& piece) {
  const auto box = piece->getChildByName("dummyMC")->getBounds(nullptr);
  return {box.x + box.width / 2, box.y + box.height / 2};
}

// The twelve HUD buttons in the order the gates switch them.
std::vector<std::shared_ptr<platform::DisplayObject>> hudButtons(MainScene& s) {
  // The order is relied on by index: kSprayer and the button lists of the gate test count
  // positions in this vector, so an inserted button shifts them all.
  return {childClip(s.header, "menuButton"),     childClip(s.header, "jisyaButton"),
          childClip(s.header, "helpButton"),     s.feverButton,
          s.feverDougaButton,                    s.zukanButton,
          s.kinokoSyutsugenButton,               childClip(s.footer, "kirifukiButton"),
          childClip(s.footer, "mokuhyouButton"), childClip(s.footer, "orderButton"),
          childClip(s.footer, "rankHyoujiButton"), s.spoButton};
}
// Counted from zero in hudButtons: menu 0, help 2, feverButton 3, zukanButton 5,
// kinokoSyutsugenButton 6, kirifukiButton 7.
constexpr int kSprayer = 7;

// A game saved with the finished tutorials `bits`, entered through the scene controller and
// played on its own frame events.
class FirstTutorialsTest : public ::testing::Test {
 protected:
  // A throwaway scene is shaped and written out as the save, and loadOK marks that a save exists.
  // The real scene then starts from stored data, as it would for a returning player.
  void enterWith(int bits) {
    MainScene game;
    game.tutorials().tutorialEvent = bits;
    GameSave::write(game, rig.app.main->so->data);
    rig.put("loadOK", Value(int32_t{1}));
    scene = rig.enter();
    ASSERT_NE(scene, nullptr);
  }
  Tutorials& t() { return scene->tutorials(); }
  template <class F>
  bool until(F done, int limit = 400) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // result comes from a last test after the loop, which also counts a success on the final
    // frame.
    for (int i = 0; i < limit && !done(); ++i) rig.frames(1);
    return done();
  }
  // The popup is dereferenced unchecked, so callers make sure that tutorialPop is set, often in
  // the same condition before an &&.
  int page() const { return scene->tutorials().tutorialPop->pop->currentFrame(); }
  // The player's finger drags a piece onto another tile's piece.
  void dragPiece(const std::shared_ptr<Kinoko>& from, const std::shared_ptr<Kinoko>& to) {
    // Both points are taken before the press, so the path does not depend on anything that moves
    // during the drag. Frames run between the steps to let the scene handle each finger position
    // on its own.
    const auto a = touchPoint(from);
    const auto b = touchPoint(to);
    rig.app.driver->press(a.x, a.y);
    rig.frames(2);
    rig.app.driver->move((a.x + b.x) / 2, (a.y + b.y) / 2);
    rig.frames(2);
    rig.app.driver->move(b.x, b.y);
    rig.frames(2);
    rig.app.driver->release(b.x, b.y);
  }
  bool okShown() { return child(t().tutorialPop->pop, "okButton")->visible; }

  MainSceneRig rig;
  std::shared_ptr<MainScene> scene;
};

TEST_F(FirstTutorialsTest, MergeTutorialPlacesThreePiecesShowsTheDragTwiceAndEndsWithTheNewKindShow) {
  enterWith(MainScene::TUTORIAL_OPENING);
  // The board is emptied, the first message stands for three seconds, then goes.
  for (int y = 1; y <= 5; ++y) {
    // The board is indexed row first and from 1, so the piece at column x and row y is
    // kinoko[y][x].
    for (int x = 1; x <= 5; ++x) EXPECT_EQ(scene->board().kinoko[y][x]->rank, 0);
  }
  ASSERT_TRUE(t().tutorialPop);
  EXPECT_EQ(page(), Tutorials::PAGE_MERGE_FIRST);
  EXPECT_EQ(t().tutorialPop->y, -128);
  EXPECT_FALSE(okShown());
  for (const auto& button : hudButtons(*scene)) EXPECT_FALSE(takesTaps(button));
  EXPECT_FALSE(scene->isGameTimeRunning());
  // At 24 frames a second the three seconds are 72 frames; 80 leaves a small margin.
  ASSERT_TRUE(until([&] { return t().tutorialMerge == 2; }, 80));

  // Three rank-1 mushrooms, half a second apart, on (3,2), (3,3) and (4,4) in (row, column).
  ASSERT_TRUE(until([&] { return !t().tutorialPop; }, 30));
  // These pairs are (column, row), the reverse of the board's index order: {2, 3} is kinoko[3][2].
  const std::pair<int, int> tiles[] = {{2, 3}, {3, 3}, {4, 4}};
  for (const auto& [x, y] : tiles) {
    int frames = 0;
    // The frames are counted afresh for each tile. Half a second is 12 frames, and 11 is accepted
    // because the wait may already have begun in the frame before the count.
    while (scene->board().kinoko[y][x]->rank == 0 && frames < 20) {
      rig.frames(1);
      ++frames;
    }
    EXPECT_EQ(scene->board().kinoko[y][x]->rank, 1);
    EXPECT_TRUE(scene->board().kinoko[y][x]->visible);
    EXPECT_GE(frames, 11) << x << "," << y;
  }
  // The drag message and the finger, which flies from (4,4) to (3,3) twice.
  ASSERT_TRUE(until([&] { return t().tutorialMerge == 3; }, 3));
  ASSERT_TRUE(t().tutorialPop);
  EXPECT_EQ(page(), Tutorials::PAGE_MERGE_DRAG);
  ASSERT_TRUE(t().yubi1);
  // These are references to the board's own slots, not copies of the pointers, so they show
  // whatever piece the tile holds at the time of use.
  const auto& from = scene->board().kinoko[4][4];
  const auto& to = scene->board().kinoko[3][3];
  // The finger starts at an offset of (40, 20) from the piece, and the same offset is expected at
  // its goal.
  EXPECT_DOUBLE_EQ(t().yubi1->x, from->x + 40);
  EXPECT_DOUBLE_EQ(t().yubi1->y, from->y + 20);
  int arrivals = 0;
  for (int i = 0; i < 300 && t().tutorialMerge < 7; ++i) {
    const int step = t().tutorialMerge;
    rig.frames(1);
    // An arrival is the frame in which step 3 turns to 4 or step 5 to 6. The position is read in
    // that very frame, before the finger can be sent back or removed.
    if ((step == 3 || step == 5) && t().tutorialMerge == step + 1) {
      ++arrivals;
      EXPECT_NEAR(t().yubi1->x, to->x + 40, 1);
      EXPECT_NEAR(t().yubi1->y, to->y + 20, 1);
    }
  }
  EXPECT_EQ(arrivals, 2);
  EXPECT_EQ(t().tutorialMerge, 7);
  EXPECT_EQ(t().yubi1, nullptr);
  // The pieces take the player's drag; the HUD stays deaf.
  EXPECT_TRUE(takesTaps(from));
  for (const auto& button : hudButtons(*scene)) EXPECT_FALSE(takesTaps(button));

  // The merge: the third piece dragged next to the other two makes rank 2, a new kind. The
  // message ends at once when the show stands, the tutorial when the show has gone.
  dragPiece(from, to);
  ASSERT_TRUE(until([&] { return scene->popups().newKinokoEnsyutsu != nullptr; }, 200));
  ASSERT_TRUE(until([&] {
    // The show must stand at its resting frame before it is answered, and the two frames after
    // that give the tutorial time to drop its message.
    return scene->popups().newKinokoEnsyutsu->currentFrame() == NewKinokoEnsyutsu::SHOWN_FRAME;
  }));
  rig.frames(2);
  EXPECT_EQ(t().tutorialPop, nullptr);
  // The bit must still be clear here: a player who leaves during the show has not finished the
  // tutorial.
  EXPECT_EQ(t().tutorialEvent & MainScene::TUTORIAL_MERGE, 0);
  // Setting the code takes the place of a tap on the show's OK button.
  scene->popups().newKinokoEnsyutsu->onButtonFlg = NewKinokoEnsyutsu::BUTTON_OK;
  ASSERT_TRUE(until([&] { return (t().tutorialEvent & MainScene::TUTORIAL_MERGE) != 0; }, 60));
  EXPECT_TRUE(takesTaps(childClip(scene->header, "menuButton")));
  // The sprayer tutorial follows at once.
  ASSERT_TRUE(until([&] { return t().tutorialKirifuki == 2; }, 5));
}

TEST_F(FirstTutorialsTest, MergeTutorialWithoutANewKindEndsByTheMergeItself) {
  // A player who reached rank 2 before leaving the tutorial half-way.
  MainScene game;
  game.tutorials().tutorialEvent = MainScene::TUTORIAL_OPENING;
  // Rank 2 is already known in this save, so merging to it brings no new-kind show, and the
  // tutorial needs its other way to end.
  game.board().kinokoMaxRank = 2;
  GameSave::write(game, rig.app.main->so->data);
  rig.put("loadOK", Value(int32_t{1}));
  scene = rig.enter();
  ASSERT_TRUE(until([&] { return t().tutorialMerge == 7; }, 500));
  const auto& from = scene->board().kinoko[4][4];
  const auto& to = scene->board().kinoko[3][3];
  dragPiece(from, to);
  ASSERT_TRUE(until([&] { return (t().tutorialEvent & MainScene::TUTORIAL_MERGE) != 0; }, 200));
  EXPECT_EQ(scene->popups().newKinokoEnsyutsu, nullptr);
  // Its message closes with its run.
  ASSERT_TRUE(t().tutorialPop);
  // The message is still there but past its closing frame: the bit is set without waiting for the
  // popup to be released.
  EXPECT_GE(t().tutorialPop->currentFrame(), TutorialPop::CLOSE_FRAME);
}

TEST_F(FirstTutorialsTest, SprayerTutorialTakesOnlyTheSprayerThenTwoPagesAndFreshPauseStamps) {
  enterWith(MainScene::TUTORIAL_OPENING | MainScene::TUTORIAL_MERGE);
  ASSERT_TRUE(until([&] { return t().tutorialKirifuki == 2; }, 5));
  ASSERT_TRUE(t().tutorialPop);
  EXPECT_EQ(page(), Tutorials::PAGE_KIRIFUKI_FIRST);
  EXPECT_FALSE(okShown());
  ASSERT_TRUE(t().moji);
  ASSERT_TRUE(t().yubi2);
  EXPECT_DOUBLE_EQ(t().moji->x, 320);
  EXPECT_DOUBLE_EQ(t().moji->y, 779 + scene->saShita);
  EXPECT_DOUBLE_EQ(t().yubi2->x, 357);
  EXPECT_DOUBLE_EQ(t().yubi2->y, 846 + scene->saShita);
  const auto buttons = hudButtons(*scene);
  // Exactly one of the twelve may answer, so the check runs over all of them and names the index
  // on failure.
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(takesTaps(buttons[i]), i == kSprayer) << i;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) EXPECT_FALSE(takesTaps(scene->board().kinoko[y][x]));
  }
  // Another control switched on meanwhile is off again the next frame.
  Tutility::toEnabled(childClip(scene->header, "menuButton"), true);
  // The gate is applied again on every frame of this step, so one frame is enough to undo the
  // switch made from outside.
  rig.frames(1);
  EXPECT_FALSE(takesTaps(childClip(scene->header, "menuButton")));

  // A suspension in the middle changes nothing of the tutorial.
  rig.app.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  rig.app.runtime->appEvents().raise(platform::AppEvents::Type::Activate);
  rig.frames(1);
  EXPECT_EQ(t().tutorialKirifuki, 2);
  EXPECT_FALSE(takesTaps(childClip(scene->header, "menuButton")));
  // This is read after the suspension above, so it holds whatever stamp existed while the tutorial
  // was running and serves as the base for the later comparison.
  const double stampBefore = BaseClass::getFromDB("chudanTimeMoney", Value()).toNumber();

  // The player sprays until the board is full.
  for (int i = 0; i < 40 && scene->board().getMapAki() > 0; ++i) {
    // The board has 25 tiles, so 40 tries leave room for taps that add no piece. The loop stops as
    // soon as no tile is free.
    ASSERT_TRUE(rig.app.driver->tap("footer.kirifukiButton"));
    rig.frames(3);
  }
  ASSERT_EQ(scene->board().getMapAki(), 0);
  rig.frames(1);
  EXPECT_EQ(t().moji, nullptr);
  EXPECT_EQ(t().yubi2, nullptr);
  // The pointer is tested before page(), because between two messages there is a time with no
  // popup at all.
  ASSERT_TRUE(until([&] { return t().tutorialPop && page() == Tutorials::PAGE_KIRIFUKI_SECOND; }, 40));
  EXPECT_TRUE(okShown());
  // The tap waits until the popup has finished opening, and the second page below is treated the
  // same way.
  ASSERT_TRUE(until([&] { return t().tutorialPop->currentFrame() == TutorialPop::SHOWN_FRAME; }, 20));
  ASSERT_TRUE(rig.app.driver->tap("tutorialPop.pop.okButton"));
  ASSERT_TRUE(until([&] { return t().tutorialPop && page() == Tutorials::PAGE_KIRIFUKI_THIRD; }, 40));
  EXPECT_TRUE(okShown());
  ASSERT_TRUE(until([&] { return t().tutorialPop->currentFrame() == TutorialPop::SHOWN_FRAME; }, 20));
  ASSERT_TRUE(rig.app.driver->tap("tutorialPop.pop.okButton"));
  ASSERT_TRUE(until([&] { return (t().tutorialEvent & MainScene::TUTORIAL_KIRIFUKI) != 0; }, 40));
  // Both pause permissions are on once the tutorial is finished, which is what lets the suspension
  // at the end of this test write a new stamp.
  EXPECT_EQ(rig.app.main->pro->getChudanOK_money(), 1);
  EXPECT_EQ(rig.app.main->pro->getChudanOK_other(), 1);
  EXPECT_TRUE(takesTaps(childClip(scene->header, "menuButton")));

  // The touch-judgement message comes right after, its only condition the common one.
  ASSERT_TRUE(until([&] { return t().tutorialPop != nullptr; }, 5));
  EXPECT_EQ(page(), Tutorials::PAGE_HANTEI);
  EXPECT_EQ(t().tutorialPop->y, 0);

  // From now on a suspension stamps a fresh pause time.
  rig.app.driver->waitMs(5000);
  rig.app.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  EXPECT_GT(BaseClass::getFromDB("chudanTimeMoney", Value()).toNumber(), stampBefore);
  rig.app.runtime->appEvents().raise(platform::AppEvents::Type::Activate);
}

TEST_F(FirstTutorialsTest, ATutorialLeftHalfWayStartsAgainInTheNextScene) {
  enterWith(MainScene::TUTORIAL_OPENING | MainScene::TUTORIAL_MERGE);
  ASSERT_TRUE(until([&] { return t().tutorialKirifuki == 2; }, 5));
  // Holding the old scene keeps it alive, so the new one cannot take its address and the
  // comparison really tells them apart.
  auto first = scene;
  scene = rig.enter();
  ASSERT_NE(scene, first);
  EXPECT_EQ(t().tutorialEvent, MainScene::TUTORIAL_OPENING | MainScene::TUTORIAL_MERGE);
  // The finished bits come through unchanged while the step, which had stood at 2, is reached
  // again from the start with its first message.
  EXPECT_EQ(t().tutorialKirifuki, 2);
  ASSERT_TRUE(t().tutorialPop);
  EXPECT_EQ(page(), Tutorials::PAGE_KIRIFUKI_FIRST);
}

// ---- The chain, on a scene whose loop the test drives ------------------------------------

class TutorialChainTest : public CorePlayTest {
 protected:
  Tutorials& t() { return s->tutorials(); }
  // Every tutorial done but `open`.
  void leaveOpen(int open) {
    // The complement clears just the given bits. With TANI and ORDER open, for example, both can
    // start and all the others count as done.
    t().tutorialEvent = MainScene::TUTORIAL_END & ~open;
    // The scene entered for this case has run its frames under the cover already.
    for (int* step : {&t().tutorialTani, &t().tutorialFever, &t().tutorialOrder, &t().tutorialSpo, &t().tutorialGomi,
                      &t().tutorialHantei}) {
      *step = 0;
    }
    // Popups left from the frames under the cover are released too, since an open one would hold
    // the chain back.
    MainScene::releaseClip(t().tutorialPop);
    MainScene::releaseClip(t().orderKaihouPop);
    MainScene::releaseClip(t().spoKaihouPop);
    MainScene::releaseClip(s->popups().feverKaihouPop);
    // These values lie below every threshold in the chain: best rank 1 is under 3, 6 and 8, and no
    // money is under 1,000,000. A test then raises just what it needs.
    s->board().kinokoMaxRank = 1;
    s->board().pageNoMax = 1;
    s->wallet().money = 0;
  }
  // Every open tile holds a piece of a distinct rank, or `same` of them rank 1.
  void fillBoard(int same) {
    int r = 10;
    for (int y = 1; y <= 5; ++y) {
      // fillBoard(3) puts rank 1 on the first three tiles of row 1 and ranks 10 to 31 on the other
      // 22. fillBoard(0) gives 10 to 34, so no two pieces are alike.
      for (int x = 1; x <= 5; ++x) put(x, y, same-- > 0 ? 1 : r++);
    }
    s->gomiCancelButton->gotoAndStop(2);
  }
  // Counts the chain's tutorials that have left step 0. The unlock tutorial has a step of its own
  // and is not among them.
  int started() {
    const int steps[] = {t().tutorialTani, t().tutorialFever, t().tutorialOrder,
                         t().tutorialSpo,  t().tutorialGomi,  t().tutorialHantei};
    int n = 0;
    for (int step : steps) n += step > 0 ? 1 : 0;
    return n;
  }
};

TEST_F(TutorialChainTest, EachTutorialStartsAtItsMomentWithItsMessageOrNotice) {
  struct Case {
    const char* name;
    int open;
    std::function<void()> shape;
    int Tutorials::*step;  // the tutorial that starts, or null for none
    int page;              // its message, or 0 for a notice
    double y;
  };
  // Most moments come as a pair on both sides of a limit, such as 999,999 and 1,000,000 in money
  // or best rank 5 and 6, so a limit moved by one shows up here.
  const Case cases[] = {
      {"money 999,999", MainScene::TUTORIAL_TANI, [this] { s->wallet().money = 999999; }, nullptr, 0, 0},
      {"money 1,000,000", MainScene::TUTORIAL_TANI, [this] { s->wallet().money = 1e6; },
       &Tutorials::tutorialTani, Tutorials::PAGE_TANI, -10},
      {"best rank 5", MainScene::TUTORIAL_ORDER, [this] { s->board().kinokoMaxRank = 5; }, nullptr, 0, 0},
      {"best rank 6", MainScene::TUTORIAL_ORDER, [this] { s->board().kinokoMaxRank = 6; },
       &Tutorials::tutorialOrder, 0, 0},
      {"best rank 3", MainScene::TUTORIAL_FEVER, [this] { s->board().kinokoMaxRank = 3; }, &Tutorials::tutorialFever, 0, 0},
      {"best rank 8", MainScene::TUTORIAL_SPO, [this] { s->board().kinokoMaxRank = 8; },
       &Tutorials::tutorialSpo, 0, 0},
      {"full board, no three alike", MainScene::TUTORIAL_GOMI, [this] { fillBoard(0); },
       &Tutorials::tutorialGomi, Tutorials::PAGE_GOMI, -10},
      {"full board, three alike, best 5", MainScene::TUTORIAL_GOMI,
       [this] {
         fillBoard(3);
         s->board().kinokoMaxRank = 5;
       },
       nullptr, 0, 0},
      {"full board, three alike, best 6", MainScene::TUTORIAL_GOMI | MainScene::TUTORIAL_ORDER,
       [this] {
         fillBoard(3);
         // Best rank 6 is also the moment of the orders tutorial. Its bit is set as done, so the
         // full board alone can start something.
         t().tutorialEvent |= MainScene::TUTORIAL_ORDER;
         s->board().kinokoMaxRank = 6;
       },
       &Tutorials::tutorialGomi, Tutorials::PAGE_GOMI, -10},
      {"board with a free tile", MainScene::TUTORIAL_GOMI,
       [this] {
         fillBoard(0);
         // Clearing one tile of the board filled in the case above is enough to take the moment
         // away.
         put(5, 5, 0);
       },
       nullptr, 0, 0},
      {"touch judgement", MainScene::TUTORIAL_HANTEI, [] {}, &Tutorials::tutorialHantei,
       Tutorials::PAGE_HANTEI, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is set up again for each case, which gives a fresh scene. The shapes capture the
    // fixture and read s when called, so they act on the new scene although the table was built
    // earlier.
    SetUp();
    leaveOpen(c.open);
    c.shape();
    loop();
    if (!c.step) {
      EXPECT_EQ(started(), 0);
      EXPECT_FALSE(t().tutorialPop);
      continue;
    }
    // The start takes two frames: the first moves the step to 1, the second opens the message or
    // notice and moves it to 2.
    EXPECT_EQ(t().*c.step, 1);
    loop();
    EXPECT_EQ(t().*c.step, 2);
    if (c.page > 0) {
      ASSERT_TRUE(t().tutorialPop);
      EXPECT_EQ(t().tutorialPop->pop->currentFrame(), c.page);
      EXPECT_DOUBLE_EQ(t().tutorialPop->y, c.y);
      EXPECT_TRUE(child(t().tutorialPop->pop, "okButton")->visible);
    } else {
      EXPECT_TRUE(t().orderKaihouPop || t().spoKaihouPop || s->popups().feverKaihouPop);
    }
    // OK closes it; once released the bit is set.
    if (t().tutorialPop) t().tutorialPop->onOKButton();
    if (t().orderKaihouPop) t().orderKaihouPop->onOKButton();
    if (t().spoKaihouPop) t().spoKaihouPop->onOKButton();
    if (s->popups().feverKaihouPop) s->popups().feverKaihouPop->onButtonFlg = 1;
    // By the frame in which the bit appears the popup must be gone, as the checks below demand; a
    // bit set at the start of the closing would fail them.
    ASSERT_TRUE(tickUntil([&] { return (t().tutorialEvent & c.open) == c.open; }, 40));
    EXPECT_FALSE(t().tutorialPop);
    EXPECT_FALSE(t().orderKaihouPop);
    EXPECT_FALSE(t().spoKaihouPop);
    EXPECT_FALSE(s->popups().feverKaihouPop);
  }
}

TEST_F(TutorialChainTest, NothingStartsWhileTheGameIsBusy) {
  // Each entry puts the scene into one busy state. The touch-judgement tutorial is left open
  // because it needs nothing beyond the common gate, so if it stays at 0, the blocker is the
  // reason.
  const std::pair<const char*, std::function<void()>> blockers[] = {
      {"the new-kind sequence", [this] { s->popups().newKinokoEvent = 2; }},
      {"the units tutorial mid-way",
       [this] {
         // An unset bit together with a step above 0 is what a tutorial in progress looks like.
         t().tutorialEvent &= ~MainScene::TUTORIAL_TANI;
         t().tutorialTani = 1;
       }},
      {"an opening replay", [this] { rig.app.main->pro->setPlayOpening(1); }},
      {"an orders notice", [this] {
         s->popups().openPopup(t().orderKaihouPop, "", s->layerPopDummy,
                                 [this](OrderKaihouPop& p) { p._start(s); });
       }},
      {"the order offer",
       [this] { s->popups().openPopup(s->popups().orderPop, "", s->layerPopDummy, [this](OrderPop& p) { p._start(s); }); }},
      {"the new friend",
       [this] {
         s->popups().openPopup(s->popups().orderFriendPop, "", s->layerPopDummy,
                               [this](OrderFriendPop& p) { p._start(s, 1); });
       }},
      {"the order reward",
       [this] {
         s->popups().openPopup(s->popups().orderHousyuuPop, "", s->layerPopDummy,
                               [this](OrderHousyuuPop& p) { p._start(s); });
       }},
      {"the reward mushroom on its way",
       [this] {
         // A place on the board goes with the event, so the running sequence has a target tile.
         s->orders().orderHousyuuKinokoPlaceX = 3;
         s->orders().orderHousyuuKinokoPlaceY = 3;
         s->orders().orderHousyuuKinokoEvent = 1;
       }},
      {"the snail's give-back",
       [this] {
         s->kinokoGomi1->rank = 5;
         s->snail().gomiCancelEvent = 1;
       }},
      {"the last-kind notice",
       [this] {
         s->popups().openPopup(s->popups().kinoko200Pop, "", s->layerPopDummy, [this](Kinoko200Pop& p) { p._start(s); });
       }},
      {"the spawn window", [this] {
         // The window is opened through its button code and needs a tick to be handled before the
         // loop is examined.
         s->onButtonFlg = MainScene::BUTTON_KINOKO_SYUTSUGEN;
         tick();
       }},
  };
  for (const auto& [name, block] : blockers) {
    SCOPED_TRACE(name);
    SetUp();
    leaveOpen(MainScene::TUTORIAL_HANTEI);
    block();
    loop();
    EXPECT_EQ(t().tutorialHantei, 0);
    // This flag is kept in pro and not in the scene, so it is cleared by hand before the next
    // blocker.
    rig.app.main->pro->setPlayOpening(0);
  }
}

// ---- The unlock tutorial over the spawn window ----------------------------------------------------

class UnlockTutorialTest : public TutorialChainTest {
 protected:
  // Best rank 2 with one unlocked page makes rank 2 the next one to buy. The price must be above
  // zero, since the cases take shares of it and 0.999 of nothing would still be affordable.
  void SetUp() override {
    TutorialChainTest::SetUp();
    leaveOpen(MainScene::TUTORIAL_KAIHOU);
    s->board().kinokoMaxRank = 2;
    price = s->board().kaihouPrice(2);
    ASSERT_GT(price, 0);
  }
  // Returned by reference, so each call sees the popup's slot as it is now, including null after
  // the release.
  std::shared_ptr<KinokoSyutsugenPop>& window() { return s->popups().kinokoSyutsugenPop; }
  // The spawn button, as the player taps it.
  void openWindow() {
    s->onButtonFlg = MainScene::BUTTON_KINOKO_SYUTSUGEN;
    tick();
    ASSERT_TRUE(window());
  }
  void windowCode(int code) {
    // The code is set directly and one tick handles it. The window must be open, as the pointer is
    // not checked.
    window()->onButtonFlg = code;
    tick();
  }
  // The message stands over the fully open window.
  void untilMessage() {
    ASSERT_TRUE(tickUntil([&] { return t().tutorialKaihou == 2; }, 40));
    ASSERT_TRUE(t().tutorialPop);
  }
  bool menuTakesTaps() { return takesTaps(childClip(s->header, "menuButton")); }
  int dimmingLayers() {
    // The whole scene tree is searched, not just the tutorial's own pointer, so a dimming that
    // lost its pointer but stayed on the stage is counted as well. The function is named because
    // it calls itself for inner containers.
    std::function<int(const platform::Container&)> count = [&](const platform::Container& c) {
      int n = 0;
      for (const auto& child : c.children()) {
        if (std::dynamic_pointer_cast<TutorialHaikei1>(child)) ++n;
        if (auto inner = std::dynamic_pointer_cast<platform::Container>(child)) n += count(*inner);
      }
      return n;
    };
    return count(*s);
  }
  double price = 0;
};

TEST_F(UnlockTutorialTest, StartsOnlyOverTheOpenWindowWithTheNextRankAffordable) {
  struct Case {
    const char* name;
    double money;  // as a share of the price
    bool window;
    std::function<void()> block;
    bool starts;
  };
  const Case cases[] = {
      {"money just below the price", 0.999, true, {}, false},
      {"money at the price", 1, true, {}, true},
      {"money at the price, window closed", 1, false, {}, false},
      {"money at the price, a review question open", 1, true,
       [this] { s->popups().openPopup(s->popups().reviewPop1, "", s->layerPopDummy, [this](ReviewPop1& p) { p._start(s); }); },
       false},
      {"money at the price, the order offer open", 1, true,
       [this] { s->popups().openPopup(s->popups().orderPop, "", s->layerPopDummy, [this](OrderPop& p) { p._start(s); }); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    s->wallet().money = price * c.money;
    // The other popup is opened before the spawn window, so it already stands when the tutorial is
    // considered for the first time.
    if (c.block) c.block();
    if (c.window) openWindow();
    loop();
    // Step 1 is reached while the window is still opening. The header is silenced from here on,
    // before any message can be seen.
    EXPECT_EQ(t().tutorialKaihou, c.starts ? 1 : 0);
    // Started, the header's menu, in-house-ad and help buttons go deaf until the tutorial ends.
    EXPECT_EQ(menuTakesTaps(), !c.starts);
    EXPECT_EQ(takesTaps(childClip(s->header, "helpButton")), !c.starts);
    // The footer stays open to taps even in the cases that start, because this gate covers the
    // header's three buttons and no others.
    EXPECT_TRUE(takesTaps(childClip(s->footer, "mokuhyouButton")));
  }
}

TEST_F(UnlockTutorialTest, TheMessageWaitsForTheFullyOpenWindowAndTheFirstUnlockEndsIt) {
  s->wallet().money = price * 3;
  openWindow();
  loop();
  ASSERT_EQ(t().tutorialKaihou, 1);
  EXPECT_FALSE(t().tutorialPop);
  EXPECT_FALSE(t().tutorialHaikei1);
  // The message is still missing in the tick that brings the window to its shown frame and comes
  // in the next one.
  ASSERT_TRUE(tickUntil([&] { return window()->currentFrame() == KinokoSyutsugenPop::SHOWN_FRAME; }, 40));
  EXPECT_FALSE(t().tutorialPop);
  tick();
  ASSERT_EQ(t().tutorialKaihou, 2);
  ASSERT_TRUE(t().tutorialPop);
  EXPECT_EQ(t().tutorialPop->pop->currentFrame(), Tutorials::PAGE_KAIHOU);
  EXPECT_DOUBLE_EQ(t().tutorialPop->x, 0);
  EXPECT_DOUBLE_EQ(t().tutorialPop->y, -84);
  EXPECT_FALSE(child(t().tutorialPop->pop, "okButton")->visible);
  // The dimming lies over the window, the message over the dimming, both below the popup layer.
  ASSERT_TRUE(t().tutorialHaikei1);
  EXPECT_DOUBLE_EQ(t().tutorialHaikei1->x, 0);
  EXPECT_DOUBLE_EQ(t().tutorialHaikei1->y, 0);
  // A higher child index is drawn further in front, so the comparisons read from back to front:
  // window, dimming, message, popup layer.
  const int dim = s->getChildIndex(t().tutorialHaikei1.get());
  EXPECT_GT(dim, s->getChildIndex(window().get()));
  EXPECT_LT(dim, s->getChildIndex(t().tutorialPop.get()));
  EXPECT_LT(s->getChildIndex(t().tutorialPop.get()), s->getChildIndex(s->layerPopDummy.get()));
  EXPECT_GE(t().tutorialHaikei1->currentFrame(), TutorialHaikei1::OPEN_FRAME);
  EXPECT_FALSE(menuTakesTaps());

  // The unlock button and the question's yes buy the next rank through the dimming.
  ASSERT_TRUE(tickUntil([&] { return t().tutorialHaikei1->currentFrame() == TutorialHaikei1::SHOWN_FRAME; }, 20));
  // The purchase takes two codes: the first opens the question, the second answers it and raises
  // pageNoMax from 1 to 2.
  windowCode(KinokoSyutsugenPop::BUTTON_KAIHOU);
  ASSERT_TRUE(s->popups().kinokoKaihouKakuninPop);
  s->popups().kinokoKaihouKakuninPop->onButtonFlg = KinokoKaihouKakuninPop::BUTTON_YES;
  tick();
  ASSERT_EQ(s->board().pageNoMax, 2);
  // The tutorial notices the purchase one tick after it was made, so the finished bit is checked
  // only now.
  tick();
  EXPECT_NE(t().tutorialEvent & MainScene::TUTORIAL_KAIHOU, 0);
  EXPECT_TRUE(menuTakesTaps());
  ASSERT_TRUE(t().tutorialPop);
  EXPECT_GE(t().tutorialPop->currentFrame(), TutorialPop::CLOSE_FRAME);
  EXPECT_GE(t().tutorialHaikei1->currentFrame(), TutorialHaikei1::CLOSE_FRAME);
  // The message goes; the dimming rests faded out at its last frame while the scene lasts.
  ASSERT_TRUE(tickUntil([&] { return !t().tutorialPop; }, 40));
  // The ticks after the message has gone show that the dimming is left in place at its last frame
  // and not released late.
  tick(20);
  ASSERT_TRUE(t().tutorialHaikei1);
  EXPECT_EQ(t().tutorialHaikei1->currentFrame(), TutorialHaikei1::LAST_FRAME);
  EXPECT_EQ(dimmingLayers(), 1);
}

TEST_F(UnlockTutorialTest, ClosedUnboughtItWaitsForTheWindowToGoAndEachRetryKeepsOneDimming) {
  s->wallet().money = price * 3;
  // Three rounds are needed because the dimming outlives each attempt: a retry that added a new
  // one without replacing the old would make the count grow.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    openWindow();
    untilMessage();
    ASSERT_TRUE(tickUntil([&] { return window()->currentFrame() == KinokoSyutsugenPop::SHOWN_FRAME; }, 20));
    windowCode(KinokoSyutsugenPop::BUTTON_CLOSE);
    // The close plays the message and the dimming out with the window ...
    ASSERT_TRUE(t().tutorialPop);
    EXPECT_GE(t().tutorialPop->currentFrame(), TutorialPop::CLOSE_FRAME);
    EXPECT_GE(t().tutorialHaikei1->currentFrame(), TutorialHaikei1::CLOSE_FRAME);
    // ... but the tutorial stays at its message until the window is released.
    while (window()) {
      // If the step fell back while the window was still playing out, the tutorial could start
      // again over a closing window, so both step and gate must hold in each of these ticks.
      EXPECT_EQ(t().tutorialKaihou, 2);
      EXPECT_FALSE(menuTakesTaps());
      tick();
      ASSERT_LT(window() ? window()->currentFrame() : 0, 40);
    }
    // The release is noticed one tick later. Then the step returns to 0 with the bit unset, which
    // allows the next attempt.
    tick();
    EXPECT_EQ(t().tutorialKaihou, 0);
    EXPECT_EQ(t().tutorialEvent & MainScene::TUTORIAL_KAIHOU, 0);
    EXPECT_TRUE(menuTakesTaps());
    EXPECT_EQ(dimmingLayers(), 1);
  }
  EXPECT_TRUE(tickUntil([&] { return !t().tutorialPop; }, 20));
}

TEST_F(UnlockTutorialTest, AWindowShutBeforeItFullyOpenedLeavesNoDeafButtons) {
  s->wallet().money = price * 3;
  openWindow();
  loop();
  ASSERT_EQ(t().tutorialKaihou, 1);
  // This makes sure the case is really the early one: at the shown frame the message would be
  // about to open.
  ASSERT_LT(window()->currentFrame(), KinokoSyutsugenPop::SHOWN_FRAME);
  windowCode(KinokoSyutsugenPop::BUTTON_CLOSE);
  ASSERT_TRUE(tickUntil([&] { return !window(); }, 40));
  tick();
  EXPECT_EQ(t().tutorialKaihou, 0);
  EXPECT_FALSE(t().tutorialPop);
  // Neither clip was ever made, because step 2 was not reached; only the silenced header has to be
  // undone.
  EXPECT_FALSE(t().tutorialHaikei1);
  EXPECT_TRUE(menuTakesTaps());
}

TEST_F(UnlockTutorialTest, TheOtherTutorialsWaitForTheWindowToClose) {
  // Judgement needs nothing but a free chain; units and the fever notice have their moments too.
  leaveOpen(MainScene::TUTORIAL_HANTEI | MainScene::TUTORIAL_TANI | MainScene::TUTORIAL_FEVER);
  // Two million passes the limit of the units message and best rank 3 that of the fever notice, so
  // all three open tutorials have their moment and just the window holds them.
  s->wallet().money = 2e6;
  s->board().kinokoMaxRank = 3;
  openWindow();
  tick(40);
  EXPECT_EQ(started(), 0);
  EXPECT_FALSE(t().tutorialPop);
  EXPECT_FALSE(s->popups().feverKaihouPop);
  windowCode(KinokoSyutsugenPop::BUTTON_CLOSE);
  ASSERT_TRUE(tickUntil([&] { return !window(); }, 40));
  tick();
  // With several ready at once, the units message is the first to start after the window has gone.
  EXPECT_EQ(t().tutorialTani, 1);
}

TEST_F(TutorialChainTest, OneStartAFrameInTheChainsOrder) {
  // Money and best rank reached together: the units message first, then the orders notice,
  // then the dropper's.
  leaveOpen(MainScene::TUTORIAL_TANI | MainScene::TUTORIAL_ORDER | MainScene::TUTORIAL_SPO);
  s->wallet().money = 2e6;
  // Best rank 8 lies above both limits, 6 for the orders and 8 for the dropper, so three tutorials
  // are ready in the same frame.
  s->board().kinokoMaxRank = 8;
  loop();
  EXPECT_EQ(t().tutorialTani, 1);
  EXPECT_EQ(t().tutorialOrder, 0);
  // Further frames do not let the next one in: it waits for the units message to be closed, not
  // merely for its turn.
  loop(5);
  EXPECT_EQ(t().tutorialOrder, 0);
  // Game time stands while the units message waits.
  EXPECT_FALSE(s->isGameTimeRunning());
  t().tutorialPop->onOKButton();
  ASSERT_TRUE(tickUntil([&] { return t().tutorialOrder == 2; }, 40));
  EXPECT_TRUE(t().orderKaihouPop);
  EXPECT_EQ(t().tutorialSpo, 0);
  t().orderKaihouPop->onOKButton();
  // By the time the dropper's notice stands, the orders bit must be set, so the two never overlap.
  ASSERT_TRUE(tickUntil([&] { return t().spoKaihouPop != nullptr; }, 40));
  EXPECT_NE(t().tutorialEvent & MainScene::TUTORIAL_ORDER, 0);
}

TEST_F(UnlockTutorialTest, TheChapterTwoNoticeWaitsForTheSpawnWindowAndTheIdleBonus) {
  // All tutorials are finished and opening2Flg is still 0, which leaves the two open windows as
  // the reason for the notice to wait.
  t().tutorialEvent = MainScene::TUTORIAL_END;
  t().opening2Flg = 0;
  s->board().pageNoMax = 99;
  rig.app.main->pro->setTitleSceneToMainScene(0);
  s->popups().openPopup(s->popups().houchiBonusPop, "", s->layerEnsyutsuDummy,
                        [this](HouchiBonusPop& p) { p._start(s); });
  tick(10);
  EXPECT_FALSE(t().opening2Pop);
  // The bonus goes and the player opens the spawn window in that frame.
  MainScene::releaseClip(s->popups().houchiBonusPop);
  openWindow();
  tick(40);
  EXPECT_FALSE(t().opening2Pop);
  windowCode(KinokoSyutsugenPop::BUTTON_CLOSE);
  ASSERT_TRUE(tickUntil([&] { return t().opening2Pop != nullptr; }, 40));
  EXPECT_FALSE(window());
  EXPECT_EQ(t().opening2Flg, 1);
}

TEST_F(TutorialChainTest, EveryMessageHoldsThreeLinesClearOfItsOk) {
  for (int page = 1; page <= TutorialPop::PAGE_MAX; ++page) {
    SCOPED_TRACE(page);
    // The popup of the previous page is released first, so each page is measured on a new panel.
    MainScene::releaseClip(t().tutorialPop);
    s->popups().openPopup(t().tutorialPop, "", s->layerPopDummy, [&](TutorialPop& p) { p._start(s); });
    auto& panel = t().tutorialPop->pop;
    panel->gotoAndStop(page);
    auto body = panel->getChild<platform::TextField>("body" + std::to_string(page));
    ASSERT_TRUE(body);
    // Another line is added after a carriage return, so the box is tested with one line more than
    // the stored text has.
    body->setText(body->text() + "\rもう いちぎょう");
    EXPECT_GE(body->numLines(), 3);
    EXPECT_LE(body->textHeight(), body->boxHeight());
    // Bounds are taken in the panel's own coordinates, the same space as the position of the text,
    // so the two can be compared directly.
    const auto ok = child(panel, "okButton")->getBounds(panel.get());
    EXPECT_LE(body->y + body->boxHeight(), ok.y);
    // The card holds the button.
    EXPECT_LE(ok.y + ok.height, child(panel, "card")->getBounds(panel.get()).bottom());
  }
}

// ---- The input gates -------------------------------------------------------------------------

TEST_F(TutorialChainTest, EachGateSilencesItsControlsAndLetsThemBack) {
  struct Gate {
    const char* name;
    void (Tutorials::*op)(bool);
    bool pieces;
    std::vector<int> buttons;  // indexes into the HUD buttons it switches
  };
  // The sprayer's list below is this one without 7, its own button, which has to keep working.
  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const Gate gates[] = {
      {"merge", &Tutorials::tutorialMergeMouseEnabled, false, all},
      {"sprayer", &Tutorials::tutorialKirifukiMouseEnabled, true, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}},
      {"unlock", &Tutorials::tutorialKaihouMouseEnabled, false, {0, 1, 2}},
      {"units", &Tutorials::tutorialTaniMouseEnabled, true, all},
      {"snail", &Tutorials::tutorialGomiMouseEnabled, true, all},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    SetUp();
    // The dropper's button is put on frame 1, since an opened gate gives it back on that frame
    // only and the last check expects all the buttons.
    s->spoButton->gotoAndStop(1);
    const auto buttons = hudButtons(*s);
    // Everything is switched on first, so whatever is deaf after the gate closes was silenced by
    // the gate itself.
    for (const auto& b : buttons) Tutility::toEnabled(b, true);
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) Tutility::toEnabled(s->board().kinoko[y][x], true);
    }
    (t().*g.op)(false);
    for (size_t i = 0; i < buttons.size(); ++i) {
      // Buttons outside the gate's list must still take taps, so a gate that reaches too far fails
      // just as one that misses a button does.
      const bool gated = std::find(g.buttons.begin(), g.buttons.end(), static_cast<int>(i)) != g.buttons.end();
      EXPECT_EQ(takesTaps(buttons[i]), !gated) << i;
    }
    // One piece in the middle stands for the board. The merge and unlock gates leave it free, the
    // other three silence it.
    EXPECT_EQ(takesTaps(s->board().kinoko[3][3]), !g.pieces);
    (t().*g.op)(true);
    for (const auto& b : buttons) EXPECT_TRUE(takesTaps(b));
    EXPECT_TRUE(takesTaps(s->board().kinoko[3][3]));
  }
}

TEST_F(TutorialChainTest, AnOpenedGateLeavesTheFeverButtonInItsWaitAndTheDropperUnlessReady) {
  const auto menu = childClip(s->header, "menuButton");
  for (int frame : {1, 2, 3}) {
    SCOPED_TRACE(frame);
    // Any interval above zero puts the fever button into its wait, and opening the gate must not
    // cut that short.
    s->fever().feverInterval = 100;
    s->spoButton->gotoAndStop(frame);
    t().tutorialMergeMouseEnabled(false);
    t().tutorialMergeMouseEnabled(true);
    EXPECT_TRUE(takesTaps(menu));
    EXPECT_FALSE(takesTaps(s->feverButton));
    // On frames 2 and 3 the dropper stays deaf after the gate has opened, while the menu button,
    // which has no such state, comes back each time.
    EXPECT_EQ(takesTaps(s->spoButton), frame == 1);
  }
  // With the wait over, opening the gate once more is enough to give the fever button back.
  s->fever().feverInterval = 0;
  t().tutorialMergeMouseEnabled(true);
  EXPECT_TRUE(takesTaps(s->feverButton));
}

}  // namespace
}  // namespace mellowcap
