/*
 * Plays the book's rank-up through whole frames, from the merge that fills the meter to the end of
 * the moss cleaning. A test sets up a game one point short of a rank, fills the book, runs the
 * performance to a named frame and closes it with OK. Along the way bookRankUpEvent goes from 1
 * when the performance opens to 2 once the rank has changed, to 3 if there is moss to clean, and
 * back to 0. Helpers that read or advance the performance need it to be open, so filling the book
 * comes first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "game/clips/BookJoukaEnsyutsu.h"
#include "game/clips/Cell.h"
#include "game/clips/ChildDisplay.h"
#include "game/popups/BookRankUpEnsyutsu.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "platform/art/Library.h"
#include "platform/display/TextField.h"
#include "platform/shell/HeadlessDriver.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;
using Show = BookRankUpEnsyutsu;

// The book's rank-up over whole frames, from the point that fills the book to the last moss.
class BookRankUpTest : public CorePlayTest {
 protected:
  BookRankUpTest() { holdSpawns = true; }
  // The base SetUp runs first, then the scripted hub replaces adManager, so a test can steer the
  // interstitial and the review mode and see where ads were placed.
  void SetUp() override {
    CorePlayTest::SetUp();
    rig.app.main->adManager = hub;
  }
  // Returns the scene's own pointer by reference, so each call sees the present state. It is null
  // while no performance is open, which the waiting loops use as their signal.
  std::shared_ptr<Show>& show() { return s->popups().bookRankUpEnsyutsu; }
  // A game at book rank `rank`, one point short of the next, its board and moss as a game
  // that got there would have them.
  void atBookRank(int rank) {
    s->book().bookRank = rank;
    s->board().readMapData();
    // Patches are numbered from 1 straight through the groups, so patch must not start again with
    // each group.
    int patch = 1;
    for (int group = 1; group < MainScene::MAP_MAX_BOOK_RANK; ++group) {
      for (int j = 1; j <= MainScene::KOKE_MAX[group]; ++j, ++patch) {
        if (auto& moss = s->book().kokeVec[patch]) {
          // A group is cleaned when its rank is left behind. At rank 13, groups 1 to 12 are hidden
          // and group 13 is still to be seen.
          moss->visible = group >= rank;
          moss->alpha = 1;
        }
      }
    }
    for (int y = 1; y <= 5; ++y) {
      // Tile visibility is copied from map, so readMapData has to run before this loop.
      for (int x = 1; x <= 5; ++x) s->board().cell[y][x]->visible = s->board().map[y][x] == 1;
    }
    s->book().exp = s->book().nextExp - 1;
    s->book().setBookMeter();
  }
  // A merge in the top row whose point fills the book; frames until the performance opens.
  void fillTheBook() {
    startMergeOnOpenTiles();
    ASSERT_TRUE(tickUntil([&] { return show() != nullptr; }, 300));
  }
  // Three equal mushrooms on three open tiles in a row, merging into the middle one.
  void startMergeOnOpenTiles() {
    // Clears the board first, so that no other mushroom can take part in the merge.
    board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    for (int y = 1; y <= 5; ++y) {
      // x stops at 3 so that x + 2 stays within the five columns.
      for (int x = 1; x <= 3; ++x) {
        if (!s->board().map[y][x] || !s->board().map[y][x + 1] || !s->board().map[y][x + 2]) continue;
        for (int i = 0; i < 3; ++i) put(x + i, y, 4);
        ASSERT_EQ(scene->merge().kinokoMergeStart(x + 1, y, 1), 1);
        return;
      }
    }
    FAIL() << "no three open tiles in a row";
  }
  int openTiles() const {
    int n = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) n += s->board().map[y][x] == 1 ? 1 : 0;
    }
    return n;
  }
  std::string line(const char* name) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(show()->sh->getChildByPath(std::string("sh.") + name));
    // A missing field gives a readable text that fails the comparison, where a null pointer would
    // end the test run.
    return field ? field->text() : "<none>";
  }
  std::string music() const { return rig.app.main->soundMaster->sm->nowBGM; }
  void shot(const std::string& name) {
    // Screenshots are written only when MELLOWCAP_SHOTS names a folder.
    if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) rig.app.driver->screenshot(std::string(dir) + "/" + name);
  }
  void toFrame(int frame) {
    // Stops at the frame or past it. The null check covers a performance that is not open.
    ASSERT_TRUE(tickUntil([&] { return show() && show()->currentFrame() >= frame; }, 400));
  }
  std::shared_ptr<testing::ScriptedAdHub> hub = std::make_shared<testing::ScriptedAdHub>();
};

TEST_F(BookRankUpTest, ThirteenToFourteenOpensTheLastTileAndCleansGroupThirteen) {
  atBookRank(13);
  ASSERT_EQ(openTiles(), 24);
  sounds().clear();
  fillTheBook();
  EXPECT_TRUE(played("se_bookRankUp"));
  EXPECT_TRUE(childClip(s->header, "bookRankUpMC")->visible);
  EXPECT_EQ(s->book().bookRankUpEvent, 1);
  EXPECT_EQ(line("bookText"), "Space");
  EXPECT_EQ(line("cell1_1Text"), "24");
  EXPECT_EQ(line("cell1_2Text"), "Tiles");
  EXPECT_EQ(line("cell2_1Text"), "25");
  EXPECT_EQ(line("cell2_2Text"), "Tiles");
  // The texts are filled in from the start but stay hidden until their frame comes.
  EXPECT_FALSE(show()->sh->getChildByPath("sh.bookText")->visible);
  tick();
  EXPECT_FALSE(s->isGameTimeRunning());  // the board is held
  // Nothing changes before frame 51; then the rank, its tiles and the meter.
  toFrame(Show::COMMIT_FRAME - 1);
  // The change comes one tick after the clip reaches its frame: the rank is still 13 here and
  // reads 14 only after the tick that follows COMMIT_FRAME.
  tick();
  EXPECT_EQ(s->book().bookRank, 13);
  toFrame(Show::COMMIT_FRAME);
  tick();
  EXPECT_EQ(s->book().bookRank, 14);
  EXPECT_EQ(openTiles(), 25);
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) EXPECT_TRUE(s->board().cell[y][x]->visible) << x << "," << y;
  }
  EXPECT_EQ(s->book().exp, 0);
  EXPECT_EQ(s->book().bookRankUpEvent, 2);
  EXPECT_EQ(music(), "bgm_bookRankUpPop");
  // The reward line comes in; OK takes no taps before 161.
  toFrame(Show::TEXT2_FRAME);
  tick();
  EXPECT_TRUE(show()->sh->getChildByPath("sh.cell2_1Text")->visible);
  toFrame(Show::OK_INPUT_FRAME - 1);
  tick();
  EXPECT_FALSE(show()->ok->mouseEnabled);
  tick();
  EXPECT_TRUE(show()->ok->mouseEnabled);
  // The normal music is back as soon as OK takes taps, before it is pressed.
  EXPECT_EQ(music(), "bgm_main1");
  toFrame(Show::SHOWN_FRAME);
  tick(5);
  EXPECT_EQ(show()->currentFrame(), Show::SHOWN_FRAME);  // held for OK
  shot("book-rankup-tiles.png");

  sounds().clear();
  show()->onOKButton();
  tick();
  EXPECT_TRUE(played("se_button"));
  EXPECT_FALSE(show()->ok->mouseEnabled);
  for (const char* layer : Show::kLayers) {
    EXPECT_GE(show()->getChildByPath<platform::Clip>(layer)->currentFrame(), Show::CLOSE_FRAME) << layer;
  }
  // The moss of group 13 (its two patches) is cleaned once the performance has gone.
  ASSERT_TRUE(tickUntil([&] { return show() == nullptr; }));
  sounds().clear();
  ASSERT_TRUE(tickUntil([&] { return s->book().bookRankUpEvent == 3; }, 5));
  EXPECT_TRUE(played("se_jouka"));
  EXPECT_NE(s->book().bookJoukaEnsyutsu[1], nullptr);
  EXPECT_NE(s->book().bookJoukaEnsyutsu[2], nullptr);
  EXPECT_EQ(s->book().bookJoukaEnsyutsu[3], nullptr);
  // Keeps the patch number now, while the cleaning clip is still there, to look up the same moss
  // once the cleaning has ended.
  const int first = s->book().bookJoukaEnsyutsuKokeNo[1];
  tick(3);
  EXPECT_LT(s->book().kokeVec[first]->alpha, 1);
  ASSERT_TRUE(tickUntil([&] { return s->book().bookRankUpEvent == 0; }));
  EXPECT_FALSE(s->book().kokeVec[first]->visible);
  EXPECT_EQ(s->book().bookJoukaEnsyutsu[1], nullptr);
  tick();
  EXPECT_TRUE(scene->isGameTimeRunning());
}

TEST_F(BookRankUpTest, FourteenToFifteenGrowsTheSprayerByOneCharge) {
  atBookRank(14);
  ASSERT_EQ(s->sprayer().kirifukiMax, 40);
  fillTheBook();
  EXPECT_EQ(line("bookText"), "Sprayer");
  EXPECT_EQ(line("cell1_1Text"), "40");
  EXPECT_EQ(line("cell1_2Text"), "x");
  EXPECT_EQ(line("cell2_1Text"), "41");
  EXPECT_EQ(line("cell2_2Text"), "x");
  auto rankText = std::dynamic_pointer_cast<platform::TextField>(show()->bookRank->getChildByPath("bookRank.bookRank.rankText"));
  ASSERT_NE(rankText, nullptr);
  EXPECT_EQ(rankText->text(), "15");
  toFrame(Show::SHOWN_FRAME);
  shot("book-rankup-sprayer.png");
  show()->onOKButton();
  ASSERT_TRUE(tickUntil([&] { return show() == nullptr; }));
  tick();
  // This rank has no moss to clean, so the event goes to 0 without a cleaning clip in slot 1.
  EXPECT_EQ(s->book().bookRankUpEvent, 0);
  EXPECT_EQ(s->sprayer().kirifukiMax, 41);
  EXPECT_EQ(s->book().bookJoukaEnsyutsu[1], nullptr);
}

TEST_F(BookRankUpTest, TheLastRankEmptiesTheMeterNoMoreRankUpsComeAndFeverMusicReturns) {
  atBookRank(23);
  // With feverEvent at 5, the music to return to is bgm_main3 instead of bgm_main1.
  s->fever().feverEvent = 5;
  fillTheBook();
  toFrame(Show::COMMIT_FRAME);
  tick();
  EXPECT_EQ(s->book().bookRank, 24);
  EXPECT_EQ(s->book().exp, 0);
  // At rank 24 the meter stands at full scale although exp is 0.
  EXPECT_DOUBLE_EQ(s->header->getChildByName("meter")->scaleX, 1.0);
  toFrame(Show::OK_INPUT_FRAME);
  tick();
  EXPECT_EQ(music(), "bgm_main3");
  // Starts the rank-up music again, so the next check shows that OK brings back the fever music by
  // itself.
  rig.app.main->soundMaster->playBGM("bgm_bookRankUpPop");
  toFrame(Show::SHOWN_FRAME);
  show()->onOKButton();
  tick();
  EXPECT_EQ(music(), "bgm_main3");
  ASSERT_TRUE(tickUntil([&] { return s->book().bookRankUpEvent == 0 && show() == nullptr; }));
  s->fever().feverEvent = 0;
  EXPECT_EQ(s->sprayer().kirifukiMax, 50);
  // A point at rank 24 starts nothing.
  s->book().exp = 5;
  tick(60);
  EXPECT_EQ(show(), nullptr);
}

TEST_F(BookRankUpTest, APendingNewKindShowGoesFirst) {
  atBookRank(2);
  startMergeOnOpenTiles();
  const int full = s->book().nextExp;
  for (int f = 0; f < 200 && s->book().exp < full; ++f) {
    // Set again before each tick so that the new-kind show stays pending whatever the frame does
    // to it.
    s->popups().newKinokoEvent = 1;
    tick();
  }
  ASSERT_EQ(s->book().exp, full);
  tick(30);
  EXPECT_EQ(show(), nullptr);
  // Particle 2 carries the point, and it holds in state 4 until the other show is over.
  EXPECT_EQ(s->book().bookJoukaEvent[2], 4);  // the carrier waits
  s->popups().newKinokoEvent = 0;
  MainScene::releaseClip(s->popups().newKinokoEnsyutsu);
  tick();
  EXPECT_NE(show(), nullptr);
  EXPECT_EQ(s->book().bookRankUpEvent, 1);
}

TEST_F(BookRankUpTest, ARankWhoseMossIsGoneEndsAtOnce) {
  atBookRank(5);
  int patch = 1;
  for (int group = 1; group < MainScene::MAP_MAX_BOOK_RANK; ++group) {
    for (int j = 1; j <= MainScene::KOKE_MAX[group]; ++j, ++patch) {
      // Hiding has to follow atBookRank(5), which makes the moss of group 5 visible.
      if (group == 5) s->book().kokeVec[patch]->visible = false;
    }
  }
  fillTheBook();
  toFrame(Show::SHOWN_FRAME);
  show()->onOKButton();
  ASSERT_TRUE(tickUntil([&] { return show() == nullptr; }));
  tick();
  EXPECT_EQ(s->book().bookRankUpEvent, 0);
  EXPECT_EQ(s->book().bookJoukaEnsyutsu[1], nullptr);
  tick();
  EXPECT_TRUE(scene->isGameTimeRunning());
}

TEST_F(BookRankUpTest, TheCleaningWaitsForTheCoverAndTheStaticInterstitial) {
  atBookRank(3);
  fillTheBook();
  toFrame(Show::SHOWN_FRAME);
  hub->interShown = true;
  show()->onOKButton();
  ASSERT_TRUE(tickUntil([&] { return show() == nullptr; }));
  tick(5);
  // The performance is gone, but five more ticks leave the event at 2 while the interstitial is
  // up. One tick after it closes, the cleaning starts.
  EXPECT_EQ(s->book().bookRankUpEvent, 2);
  hub->interShown = false;
  tick();
  EXPECT_EQ(s->book().bookRankUpEvent, 3);
}

TEST_F(BookRankUpTest, TheAdSlotShowsAtSeventyAndStoreReviewClosesTheLayoutUp) {
  atBookRank(3);
  fillTheBook();
  toFrame(Show::AD_FRAME);
  tick();
  EXPECT_TRUE(show()->rectan540->visible);
  ASSERT_EQ(hub->rectanTargets.size(), 1u);
  EXPECT_EQ(hub->rectanTargets[0], show()->rectan540->getChildByName("ad"));
  toFrame(Show::SHOWN_FRAME);
  show()->onOKButton();
  tick();
  EXPECT_FALSE(hub->isShownRectan());
  EXPECT_FALSE(show()->rectan540->visible);
  ASSERT_TRUE(tickUntil([&] { return s->book().bookRankUpEvent == 0 && show() == nullptr; }));

  // The mode is switched on before the next performance opens, so that it is built with the review
  // layout.
  hub->setSinsaMode(true);
  hub->rectanTargets.clear();
  // A fresh copy gives the drawn positions to measure the shifts against: moji by 200, rogo by 150
  // and ok by -200.
  auto drawn = platform::art::Library::shared().make<Show>(Show::kSymbol);
  atBookRank(4);
  fillTheBook();
  EXPECT_DOUBLE_EQ(show()->moji->y, drawn->moji->y + 200);
  EXPECT_DOUBLE_EQ(show()->rogo->y, drawn->rogo->y + 150);
  EXPECT_DOUBLE_EQ(show()->ok->y, drawn->ok->y - 200);
  EXPECT_EQ(show()->bookRank->currentFrame(), 2);
  EXPECT_FALSE(show()->ko->visible);
  toFrame(Show::SHOWN_FRAME);
  EXPECT_TRUE(hub->rectanTargets.empty());
  EXPECT_FALSE(show()->rectan540->visible);
  shot("book-rankup-review.png");
  // The test made this copy itself and has to delete it, as it was not opened through the popups.
  drawn->_delete();
}

}  // namespace
}  // namespace mellowcap
