/*
 * Checks the rules behind the money and income display, the spawn badge and the opening of the
 * board, on a scene built directly and never entered. The first fixture gives the scene only a
 * header of named text fields and no tables; the second adds the shipped data tables and a button
 * with its badge. Tests set wallet, board or book values, call setMoney(), setSpec() or
 * readMapData(), then compare both the state and the texts. State persists between calls within a
 * test, and several checks rely on that, such as the best income and the last good amount of
 * money.
 */
#include "game/main_scene/MainScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/MyUtil.h"
#include "app/Tables.h"
#include "app/TextManager.h"
#include "game/figures/Kinoko.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/Files.h"

namespace mellowcap {
namespace {

using platform::Clip;
using platform::TextField;

// The header with the money and income texts the layout places in it.
std::shared_ptr<Clip> makeHeader() {
  // The tests look these fields up by name, so the names must match the layout's exactly.
  auto header = std::make_shared<Clip>();
  for (const char* name : {"money1Text", "money2Text", "money3Text", "moneyPointText", "spec1Text",
                           "spec2Text", "spec3Text", "specPointText", "spec4Text"}) {
    auto field = std::make_shared<TextField>();
    field->name = name;
    header->addChild(field);
  }
  return header;
}

// Carries no art, only a timeline length, which is enough to read back the frame it was sent to.
std::shared_ptr<Clip> makeBlinkingClip(int frames) {
  auto clip = std::make_shared<Clip>();
  auto timeline = std::make_shared<platform::Timeline>();
  timeline->totalFrames = frames;
  clip->setTimeline(timeline);
  return clip;
}

// A bare scene that reads the given tables.
class StateWithTables : public MainScene {
 public:
  // Returns null until a test sets the pointer, so the plain fixture also covers a scene without
  // tables.
  Tables* tables() const override { return tablesForTest; }
  Tables* tablesForTest = nullptr;
};

class MainSceneStateTest : public ::testing::Test {
 protected:
  void SetUp() override { state.header = makeHeader(); }
  std::shared_ptr<TextField> text(const char* name) {
    return state.header->getChild<TextField>(name);
  }
  StateWithTables state;
};

TEST_F(MainSceneStateTest, NewSceneStartsAsANewGame) {
  EXPECT_EQ(state.wallet().money, 0);
  EXPECT_EQ(state.book().bookRank, 1);
  EXPECT_EQ(state.sprayer().kirifuki, MainSceneConst::KIRIFUKI_MAX);
  EXPECT_EQ(state.board().kinokoMaxRank, 1);
  EXPECT_EQ(state.board().pageNoMax, 1);
  EXPECT_EQ(state.achievements().kinokoHasseiJisseki, 3);
  // Achievements are numbered from 1, so 48 of them need 49 entries and entry 0 goes unused.
  EXPECT_EQ(state.achievements().jissekiFlg.size(), 49u);
  EXPECT_EQ(state.hud().bikkuriFrame, 1);
  // The grid starts with empty pointers; a test that needs pieces has to put them there.
  EXPECT_EQ(state.board().kinoko[1][1], nullptr);
}

TEST_F(MainSceneStateTest, MoneyShowsSplitIntoWholeFractionAndUnit) {
  struct Row {
    double money;
    const char* whole;
    const char* fraction;
    const char* unit;
    double wholeX;
    bool partsShown;
  };
  const Row rows[] = {
      {0, "0", "000", "", -45, false},
      {999, "999", "000", "", -45, false},
      {1234, "1", "234", "A", -73, true},
      {2.98e+16, "29", "800", "E", -73, true},
      {1e+200, "999", "999", "ZZ", -73, true},  // capped first
  };
  // Each unit letter stands for another factor of 1000: 1234 is 1.234 A, and 2.98e+16 is 29.8
  // times 1e+15, the fifth step, so 29, 800 and E. Below 1000 the point, fraction and unit are
  // hidden and the whole part moves from -73 to -45, though the fraction's text is still set to
  // 000.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.money);
    state.wallet().money = r.money;
    state.setMoney();
    EXPECT_EQ(text("money1Text")->text(), r.whole);
    EXPECT_EQ(text("money2Text")->text(), r.fraction);
    EXPECT_EQ(text("money3Text")->text(), r.unit);
    EXPECT_EQ(text("money1Text")->x, r.wholeX);
    EXPECT_EQ(text("money2Text")->visible, r.partsShown);
    EXPECT_EQ(text("money3Text")->visible, r.partsShown);
    EXPECT_EQ(text("moneyPointText")->visible, r.partsShown);
  }
}

TEST_F(MainSceneStateTest, MoneyStaysWithinItsCapAndNeverTurnsNaN) {
  state.wallet().money = 1e+300;
  state.setMoney();
  EXPECT_EQ(state.wallet().money, MainSceneConst::MONEY_MAX);

  state.wallet().money = 5000;
  // This call matters: it records 5000 as the last good amount, which the next one falls back on.
  state.setMoney();
  // NaN spreads through every later sum, so setMoney() has to drop it and not merely display it.
  state.wallet().money += std::nan("");  // a broken amount added somewhere
  state.setMoney();
  EXPECT_EQ(state.wallet().money, 5000);
  EXPECT_EQ(text("money1Text")->text(), "5");

  // Infinity is treated as too large and capped, unlike NaN, which restores the earlier amount.
  state.wallet().money = INFINITY;
  state.setMoney();
  EXPECT_EQ(state.wallet().money, MainSceneConst::MONEY_MAX);
}

TEST_F(MainSceneStateTest, IncomeOfAnEmptyBoardShowsZeroAndKeepsTheBest) {
  state.wallet().specHiScore = 500;
  // A stale value that must vanish: the income is worked out anew from the board, not added to
  // what was there.
  state.wallet().spec = 123;
  state.setSpec();
  EXPECT_EQ(state.wallet().spec, 0);
  EXPECT_EQ(state.wallet().specHiScore, 500);  // never decreases
  EXPECT_EQ(text("spec1Text")->text(), "0");
  EXPECT_EQ(text("spec1Text")->x, -39);
  EXPECT_EQ(text("spec4Text")->x, 13);
  EXPECT_FALSE(text("spec2Text")->visible);
  EXPECT_FALSE(text("specPointText")->visible);
}

TEST_F(MainSceneStateTest, DisplaySettersWorkWithoutTheLayoutArt) {
  MainScene bare;  // no header, no buttons, no tables
  bare.wallet().money = 1e+300;
  bare.setMoney();
  bare.setSpec();
  // The cap belongs to the state, so it applies even when there is no text field to write to.
  EXPECT_EQ(bare.wallet().money, MainSceneConst::MONEY_MAX);
  EXPECT_FALSE(bare.board().isNextKaihouReady());
}

TEST_F(MainSceneStateTest, BadgeBlinksInStepAndNeverTakesInput) {
  auto badge = makeBlinkingClip(MainSceneConst::BIKKURI_FRAME_MAX);
  badge->visible = false;
  // A frame other than 1 shows that the badge joins the shared phase and does not start from its
  // own beginning.
  state.hud().bikkuriFrame = 40;
  state.bikkuriVisible(badge, true);
  EXPECT_TRUE(badge->visible);
  EXPECT_EQ(badge->currentFrame(), 40);
  EXPECT_TRUE(badge->isPlaying());
  // Both flags must be off, so that neither the badge nor anything inside it can be the target of
  // a press.
  EXPECT_FALSE(badge->mouseEnabled);
  EXPECT_FALSE(badge->mouseChildren);

  state.bikkuriVisible(badge, false);
  EXPECT_FALSE(badge->visible);
  EXPECT_FALSE(badge->isPlaying());

  // Only has to return without touching the null clip.
  state.bikkuriVisible(nullptr, true);  // a button without its badge
}

// The shipped data files, loaded the way the game loads them.
class MainSceneStateTablesTest : public MainSceneStateTest {
 protected:
  void SetUp() override {
    MainSceneStateTest::SetUp();
    // The environment variable wins over the directory compiled into the test.
    const char* dir = std::getenv("MELLOWCAP_APP_DIR");
    platform::Files::setCurrent(std::make_shared<platform::Files>(dir ? dir : MELLOWCAP_BINARY_DIR,
                                                                  "/tmp/mellowcap-state-unused"));
    // The order matters: the current Files is set before the manager adds its files, and the loop
    // is pumped before Tables is built on the manager.
    manager_ = std::make_shared<TextManager>();
    for (const char* file : Tables::DATA_FILES) manager_->addFile(file);
    loop_.pump();
    tables_ = std::make_unique<Tables>(manager_);
    state.tablesForTest = tables_.get();
    state.kinokoSyutsugenButton = std::make_shared<Clip>();
    badge = makeBlinkingClip(MainSceneConst::BIKKURI_FRAME_MAX);
    badge->name = "bikkuri";
    state.kinokoSyutsugenButton->addChild(badge);
  }
  // The current Files is shared by the whole process, so it is cleared for the tests that follow.
  void TearDown() override { platform::Files::setCurrent(nullptr); }
  // Column 3 of a mushroom's row is its price.
  double price(int rank) { return MyUtil::toNumber(tables_->getKinokoData(rank, 3)); }

  // Must come before loop_, which is built with a reference to it; members are initialised in the
  // order they are declared.
  platform::VirtualClock clock_;
  platform::FrameLoop loop_{clock_};
  std::shared_ptr<TextManager> manager_;
  std::unique_ptr<Tables> tables_;
  std::shared_ptr<Clip> badge;
};

TEST_F(MainSceneStateTablesTest, SpawnBadgeShowsWhenTheNextLevelIsGrownAndPaidFor) {
  struct Row {
    int pageNoMax;
    int kinokoMaxRank;
    double money;
    bool shown;
  };
  // The rank on offer is pageNoMax + 1. The badge needs kinokoMaxRank to have reached it and money
  // of at least its price: with pageNoMax 1, exactly price(2) is enough and one less is not.
  const Row rows[] = {
      {1, 2, price(2), true},
      {1, 2, price(2) - 1, false},  // not enough money
      {1, 1, price(2), false},      // the next rank not grown yet
      {12, 30, price(13), true},    // a price in exponent form
      {199, 200, price(200), true},
      {200, 200, MainSceneConst::MONEY_MAX, false},  // everything unlocked: no price is read
  };
  // With a price of 0 from an unread table, the row that is one short would prove nothing.
  ASSERT_GT(price(2), 0);
  for (const Row& r : rows) {
    SCOPED_TRACE("pageNoMax " + std::to_string(r.pageNoMax) + ", money " + std::to_string(r.money));
    state.board().pageNoMax = r.pageNoMax;
    state.board().kinokoMaxRank = r.kinokoMaxRank;
    state.wallet().money = r.money;
    // No separate refresh is needed: setMoney() also updates the badge.
    state.setMoney();
    EXPECT_EQ(badge->visible, r.shown);
    EXPECT_EQ(state.board().isNextKaihouReady(), r.shown);
  }
}

TEST_F(MainSceneStateTablesTest, BookRanksOpenTheBoardTileByTileAndNeverCloseOne) {
  // Indexed by book rank: entry 1 is 20, the experience needed from rank 1. Entries 0 and 24 are
  // fillers that the checks below never use.
  const int kNextExp[25] = {0,    20,   40,   48,   57,   171,  239,   334,   467,   653,   914,   1279, 1790,
                            2506, 3007, 3608, 4329, 5194, 6232, 7478, 8973, 10767, 12920, 15504, 0};
  // The tile each book rank from 2 to 14 opens (row, column).
  const int kOpened[15][2] = {{0, 0}, {0, 0}, {3, 1}, {2, 1}, {4, 1}, {1, 3}, {5, 3}, {1, 2},
                              {5, 4}, {1, 4}, {5, 2}, {1, 1}, {5, 5}, {1, 5}, {5, 1}};
  MainSceneState::Grid<int> before{};
  for (int b = 1; b <= MainSceneConst::BOOK_RANK_MAX; ++b) {
    SCOPED_TRACE("book rank " + std::to_string(b));
    state.book().bookRank = b;
    // A marker no table row holds: at the last book rank readMapData() must leave it alone, while
    // at the others it is overwritten.
    state.book().nextExp = -1;
    state.board().readMapData();
    int open = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) {
        open += state.board().map[y][x];
        EXPECT_GE(state.board().map[y][x], before[y][x]) << "closes " << y << "," << x;
        // From rank 15 on the board is full, so only ranks 2 to 14 have a tile to name. Rank 1 is
        // left out because it opens twelve at once.
        if (b >= 2 && b <= 14 && state.board().map[y][x] > before[y][x]) {
          EXPECT_EQ(y, kOpened[b][0]);
          EXPECT_EQ(x, kOpened[b][1]);
        }
      }
    }
    // Rank 1 has 12 tiles open, rank 14 has 25, and later ranks stay there. Together with the
    // check that none closes, this means exactly one new tile for each rank from 2 to 14.
    EXPECT_EQ(open, std::min(25, 11 + b));
    EXPECT_EQ(state.book().nextExp, b < MainSceneConst::BOOK_RANK_MAX ? kNextExp[b] : -1);
    if (b == 1) {  // rows 2 to 4, columns 2 to 5
      EXPECT_EQ(state.board().map[2][2] + state.board().map[4][5], 2);
      EXPECT_EQ(state.board().map[1][2] + state.board().map[5][5] + state.board().map[3][1], 0);
    }
    before = state.board().map;
  }
  EXPECT_EQ(state.board().map[0][0], 0);  // row 0 and column 0 stay empty
}

TEST_F(MainSceneStateTablesTest, IncomeIsTheKindsIncomeSummedOverTheBoard) {
  for (int y = 1; y <= 5; ++y) {
    // Fresh pieces must add nothing, since the total below comes from three of the 25 alone.
    for (int x = 1; x <= 5; ++x) state.board().kinoko[y][x] = std::make_shared<Kinoko>();
  }
  state.board().kinoko[1][1]->rank = 1;  // 1 a second
  state.board().kinoko[3][2]->rank = 2;  // 3
  state.board().kinoko[5][5]->rank = 2;  // 3
  state.setSpec();
  EXPECT_EQ(state.wallet().spec, 7);
  EXPECT_EQ(text("spec1Text")->text(), "7");
  EXPECT_EQ(text("spec1Text")->x, -39);
  EXPECT_EQ(text("spec4Text")->x, 13);
  EXPECT_FALSE(text("spec3Text")->visible);

  state.board().kinoko[2][4]->rank = 25;  // "2.82E+15" a second
  state.setSpec();
  // Exact comparison is sound here: whole numbers of this size are still below 2 to the power 53,
  // so the 7 is not rounded away.
  EXPECT_EQ(state.wallet().spec, 2.82e+15 + 7);
  EXPECT_EQ(text("spec1Text")->text(), "2");
  EXPECT_EQ(text("spec2Text")->text(), "820");
  EXPECT_EQ(text("spec3Text")->text(), "E");
  // With fraction and unit shown the row needs more room, so its first field moves left from -39
  // to -60 and its last right from 13 to 53.
  EXPECT_EQ(text("spec1Text")->x, -60);
  EXPECT_EQ(text("spec4Text")->x, 53);
  EXPECT_TRUE(text("specPointText")->visible);
  EXPECT_EQ(state.wallet().specHiScore, state.wallet().spec);

  // Rank 0 takes the piece out of the sum, bringing the income back to 7, without removing it from
  // the grid.
  state.board().kinoko[2][4]->rank = 0;  // the best income stays when the board earns less
  state.setSpec();
  EXPECT_EQ(state.wallet().spec, 7);
  EXPECT_EQ(state.wallet().specHiScore, 2.82e+15 + 7);
}

TEST_F(MainSceneStateTablesTest, ShownBadgeRestartsFromTheSharedPhaseOnEveryCall) {
  state.board().pageNoMax = 1;
  state.board().kinokoMaxRank = 2;
  state.wallet().money = price(2);
  state.hud().bikkuriFrame = 10;
  state.setMoney();
  EXPECT_EQ(badge->currentFrame(), 10);
  // The badge is already visible and playing here, so a setter that acted only on a change of
  // visibility would leave it at frame 10.
  state.hud().bikkuriFrame = 33;
  state.setMoney();
  EXPECT_EQ(badge->currentFrame(), 33);
}

}  // namespace
}  // namespace mellowcap
