/*
 * Checks what a running main scene shows in its header, rank labels, fever border, combo labels
 * and achievement toast. Each fixture enters the scene through MainSceneRig and calls _chudan(),
 * so no frame loop changes anything between steps. A test then writes state straight into the
 * scene, such as a book rank, a piece's rank, the map or the wallet, calls the setter concerned
 * and reads the display objects back. Where a loop pass is needed, the test calls play_loop() by
 * hand. The header tests measure text widths instead, to show that every row stays readable.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Tables.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/FeverEf.h"
#include "game/clips/JissekiOshirase.h"
#include "game/clips/RankHyouji.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Kinoko.h"
#include "platform/display/TextField.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

class MainSceneHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    scene->_chudan();
  }
  // Column 3 of an achievement's row is its target count, read from the loaded tables so that the
  // tests follow the data.
  int target(int no) { return MyUtil::toInt(rig.app.main->_tables->getJissekiData(no, 3)); }
  // Gives 0 for a digit that is absent, hidden or without its picture. A shown digit zero gives 1,
  // so the two cannot be confused.
  static int shown(const std::shared_ptr<BookRankMC>& digit) {
    return digit && digit->visible && digit->rank ? digit->rank->currentFrame : 0;
  }
  std::shared_ptr<BookRankMC> headerDigit(const char* name) { return scene->header->getChild<BookRankMC>(name); }
  // Counts the filled slots of feverEf; an empty slot holds null.
  int effects() const {
    int n = 0;
    for (const auto& e : scene->fever().feverEf) n += e ? 1 : 0;
    return n;
  }

  // Declared before the scene, so the test's own reference to the scene goes first at tear-down
  // and the rig after it.
  MainSceneRig rig;
  std::shared_ptr<MainScene> scene;
};

TEST_F(MainSceneHudTest, BookRankDigitsAndTheLastRankSign) {
  struct Case {
    int rank, first, second;
    double firstX;
  };
  // Digit d is picture d + 1; 0 in `second` means the units holder is hidden.
  for (const Case c : {Case{1, 2, 0, -92.5}, Case{9, 10, 0, -92.5}, Case{10, 2, 1, -100}, Case{23, 3, 4, -100}}) {
    scene->book().bookRank = c.rank;
    scene->setBookRankMC();
    EXPECT_EQ(shown(headerDigit("bookRank1")), c.first) << c.rank;
    // A lone digit stands at -92.5; with two, the first moves left to -100. Rank 23 gives pictures
    // 3 and 4, rank 10 gives 2 and 1.
    EXPECT_DOUBLE_EQ(headerDigit("bookRank1")->x, c.firstX) << c.rank;
    EXPECT_EQ(shown(headerDigit("bookRank2")), c.second) << c.rank;
    EXPECT_FALSE(scene->header->getChildByName("bookRankMax")->visible);
  }
  // At 24 the sign replaces the number, so both digit holders must be hidden, though rank 23 has
  // just shown them.
  scene->book().bookRank = 24;
  scene->setBookRankMC();
  EXPECT_TRUE(scene->header->getChildByName("bookRankMax")->visible);
  EXPECT_FALSE(headerDigit("bookRank1")->visible);
  EXPECT_FALSE(headerDigit("bookRank2")->visible);
}

TEST_F(MainSceneHudTest, RankLabelsShowOneToThreeDigitsAndMarkTheBestRank) {
  auto& piece = scene->board().kinoko[3][3];
  // Frame 2 marks a rank at or above this value: 44 stays on frame 1, while 45, 105 and 200 get
  // frame 2.
  scene->board().kinokoMaxRank = 45;
  struct Case {
    int rank, frame, d1, d2, d3;
  };
  // Digits fill the label from the left: 105 gives pictures 2, 1 and 6. Rank 0 comes last on
  // purpose of order: it follows the three digits of 200, so the second and third must be hidden
  // again, leaving one zero.
  for (const Case c : {Case{7, 1, 8, 0, 0}, Case{44, 1, 5, 5, 0}, Case{45, 2, 5, 6, 0}, Case{105, 2, 2, 1, 6},
                       Case{200, 2, 3, 1, 1}, Case{0, 1, 1, 0, 0}}) {
    piece->rank = c.rank;
    scene->setRankHyouji(piece);
    const auto& label = piece->rankHyouji();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->currentFrame(), c.frame) << c.rank;
    EXPECT_EQ(shown(label->rank1), c.d1) << c.rank;
    EXPECT_EQ(shown(label->rank2), c.d2) << c.rank;
    EXPECT_EQ(shown(label->rank3), c.d3) << c.rank;
  }
  // The loop left rank 0 behind; a three-digit rank is needed again to see the outer digits stand
  // 16 units either side of the middle.
  piece->rank = 105;
  scene->setRankHyouji(piece);
  EXPECT_DOUBLE_EQ(piece->rankHyouji()->rank1->x, -16);
  EXPECT_DOUBLE_EQ(piece->rankHyouji()->rank3->x, 16);
}

TEST_F(MainSceneHudTest, FeverBorderRingsTheOpenTilesOnce) {
  // Book rank 1: rows 2 to 4, columns 2 to 5 open.
  scene->setFeverEf();
  // The open block is 3 rows by 4 columns: 4 above, 4 below, 3 left and 3 right make 14, with no
  // effect on the corners.
  EXPECT_EQ(effects(), 14);
  // The whole board: five beyond each side.
  for (auto& row : scene->board().map) row.fill(1);
  // The fill also sets row 0 and column 0, which are no tiles, and the ring must still stand
  // there. The 20 replace the earlier 14 and are not added to them.
  scene->setFeverEf();
  EXPECT_EQ(effects(), 20);
  // Each effect stands where its outside tile would.
  const auto& first = scene->fever().feverEf[1];
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->x, MainScene::cellPosX(1, 0));
  EXPECT_DOUBLE_EQ(first->y, MainScene::cellPosY(1, 0));
  // The border has to stay below the window layer's marker in the child order.
  EXPECT_LT(scene->getChildIndex(first.get()), scene->getChildIndex(scene->layerWindowKeyDummy.get()));
}

TEST_F(MainSceneHudTest, ComboBonusLabelsUseTenPlacesAndFreeThemAtTheirEnd) {
  // One call more than there are places: the eleventh must not raise the count.
  for (int i = 0; i < 11; ++i) scene->setComboBonus(2, 3);
  int placed = 0;
  for (const auto& label : scene->hud().comboBonus) placed += label ? 1 : 0;
  EXPECT_EQ(placed, 10);
  // A reference to the slot itself, so it reads null once the loop pass has freed the label. It
  // must not be dereferenced after play_loop().
  auto& label = scene->hud().comboBonus[1];
  label->gotoAndStop(label->totalFrames());
  scene->play_loop();
  EXPECT_EQ(scene->hud().comboBonus[1], nullptr);
}

TEST_F(MainSceneHudTest, CharacterLookUpIsCheckedByRank) {
  // Ranks 1 to 200 have a character; the numbers just outside on both sides give null.
  EXPECT_EQ(scene->setCharaMC(0), nullptr);
  EXPECT_EQ(scene->setCharaMC(201), nullptr);
  auto one = scene->setCharaMC(1);
  auto last = scene->setCharaMC(200);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_NE(one, scene->setCharaMC(1));  // a new clip each time
  // The order characters have a range of their own, ending at 5.
  EXPECT_EQ(scene->setOrderCharaMC(0), nullptr);
  EXPECT_NE(scene->setOrderCharaMC(5), nullptr);
  EXPECT_EQ(scene->setOrderCharaMC(6), nullptr);
}

TEST_F(MainSceneHudTest, AnAchievementIsReachedAtItsTargetAndOnlyOnce) {
  const int goal = target(11);
  auto badge = childClip(scene->footer, "mokuhyouButton.bikkuri");
  // One below the target changes nothing: the flag stays 0, and neither toast nor badge appears.
  scene->jissekiUpdate(11, goal - 1);
  EXPECT_EQ(scene->achievements().jissekiFlg[11], 0);
  EXPECT_EQ(scene->popups().jissekiOshirase, nullptr);
  EXPECT_FALSE(badge->visible);

  scene->jissekiUpdate(11, goal);
  // The flag is 0 before the target is reached, 1 once reached but unseen, and 2 after it was
  // seen.
  EXPECT_EQ(scene->achievements().jissekiFlg[11], 1);
  EXPECT_TRUE(badge->visible);
  const auto& toast = scene->popups().jissekiOshirase;
  ASSERT_NE(toast, nullptr);
  EXPECT_DOUBLE_EQ(toast->x, 112);
  EXPECT_DOUBLE_EQ(toast->y, 821 + scene->saShita);
  EXPECT_EQ(toast->currentFrame(), 3);
  EXPECT_EQ(toast->jissekiNameText->text(), rig.app.main->_tables->getJissekiData(11, 1));
  // The toast sits directly below the combo layer's marker in the child order.
  EXPECT_EQ(scene->getChildIndex(toast.get()) + 1, scene->getChildIndex(scene->layerComboDummy.get()));

  // Seen, then reached again by a higher count: never announced again.
  scene->achievements().jissekiFlg[11] = 2;
  // Parked on its last frame, the toast would betray a second announcement by leaving that frame.
  toast->gotoAndStop(toast->totalFrames());
  scene->jissekiUpdate(11, goal * 2);
  EXPECT_EQ(scene->achievements().jissekiFlg[11], 2);
  EXPECT_EQ(toast->currentFrame(), toast->totalFrames());
  // Numbers outside the table are passed over.
  scene->jissekiUpdate(0, 1 << 30);
  // The flag list has 49 entries with indexes 0 to 48, so 49 is the first number past its end.
  // These calls only have to return.
  scene->jissekiUpdate(49, 1 << 30);
  scene->jissekiUpdate(-3, 1 << 30);
}

TEST(MainSceneJissekiTest, SeveralAchievementsReachedAtConstructionEachAnnounceTheToastShowsTheLast) {
  MainSceneRig rig;
  auto first = rig.enter();
  // These counters are written into the first scene and reach the second through enter(), which
  // then finds the targets already met.
  first->achievements().playTime = 36000;           // achievements 1 and 2
  first->achievements().kirifukiUseJisseki = 1000;  // achievement 11
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->achievements().jissekiFlg[1], 1);
  EXPECT_EQ(scene->achievements().jissekiFlg[2], 1);
  EXPECT_EQ(scene->achievements().jissekiFlg[11], 1);
  EXPECT_EQ(scene->achievements().jissekiFlg[12], 0);
  ASSERT_NE(scene->popups().jissekiOshirase, nullptr);
  // Achievements 1, 2 and 11 share one toast, so the name left on it is that of the last one
  // announced.
  EXPECT_EQ(scene->popups().jissekiOshirase->jissekiNameText->text(), rig.app.main->_tables->getJissekiData(11, 1));
  EXPECT_TRUE(childClip(scene->footer, "mokuhyouButton.bikkuri")->visible);
  EXPECT_TRUE(scene->achievements().hasUnseenJisseki());
}

// Where a one-line field's glyphs stand in its parent: the box keeps a 2-unit gutter each side.
struct Ink {
  double left = 0;
  double right = 0;
};

// Works from the left gutter and adds the free room by alignment. In a box 100 wide at x 0, a text
// 60 wide has 36 units of room: left starts at 2, centred at 20, right at 38 and so ends at 98,
// the right gutter.
Ink inkOf(const platform::TextField& field) {
  const double w = field.textWidth();
  const double room = field.boxWidth() - 4 - w;
  double start = field.x + 2;
  switch (field.defaultTextFormat.align) {
    case platform::TextFormat::Align::Left:
      break;
    case platform::TextFormat::Align::Center:
      // Text wider than its box has negative room; it then starts at the left gutter whatever its
      // alignment.
      if (room > 0) start += room / 2;
      break;
    case platform::TextFormat::Align::Right:
      if (room > 0) start += room;
      break;
  }
  return {start, start + w};
}

class MainSceneHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    scene->_chudan();
  }

  // The shown fields of one header row, left to right: each text fits its box (the box clips
  // what runs past it) and none runs into the next.
  void expectRowReadable(const std::vector<std::string>& names, const std::string& what) {
    // Far left of any field, so the first shown one always passes the overlap check.
    double lastRight = -1e9;
    std::string lastName;
    for (const auto& name : names) {
      auto field = scene->header->getChild<platform::TextField>(name);
      // A failed ASSERT leaves only this helper; the calling test goes on with its next amount.
      ASSERT_NE(field, nullptr) << name;
      // A skipped field leaves lastRight alone, so the next shown field is compared with the last
      // one really seen.
      if (!field->visible || field->text().empty()) continue;
      EXPECT_LE(field->textWidth(), field->boxWidth() - 4)
          << what << ": \"" << field->text() << "\" is cut off in " << name;
      const Ink ink = inkOf(*field);
      // Half a unit of overlap is tolerated.
      EXPECT_LE(lastRight, ink.left + 0.5) << what << ": " << lastName << " runs into " << name;
      lastRight = ink.right;
      lastName = name;
    }
  }

  MainSceneRig rig;
  std::shared_ptr<MainScene> scene;
};

// The header cut the last digit of the money's fraction in half ("1.23C O" for 1.230O), and
// likewise the income's.
TEST_F(MainSceneHeaderTest, TheHeaderShowsEveryDigitAndUnitOfTheMoney) {
  const std::vector<std::string> row{"money1Text", "moneyPointText", "money2Text", "money3Text"};
  // The amounts vary in length and unit: 999 has no unit, 1.23e45 has one digit before the point,
  // and 8.88888e149 has three digits on both sides of it.
  for (double money : {999.0, 123456.0, 1.23e45, 9.99e99, 5.55e120, 8.88888e149, 9.99999e158}) {
    scene->wallet().money = money;
    scene->setMoney();
    std::ostringstream what;
    what << "money " << money;
    expectRowReadable(row, what.str());
  }
}

TEST_F(MainSceneHeaderTest, TheHeaderShowsEveryDigitAndUnitOfTheIncome) {
  const std::vector<std::string> row{"spec1Text", "specPointText", "spec2Text", "spec3Text", "spec4Text"};
  struct Board {
    int rank;
    int tiles;  // how many open tiles hold it
  };
  // Twelve tiles are all that book rank 1 opens, so the last case fills the open board with the
  // highest rank.
  for (const Board board : {Board{1, 1}, Board{20, 1}, Board{60, 1}, Board{120, 3}, Board{200, 1}, Board{200, 12}}) {
    int placed = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) {
        auto& piece = scene->board().kinoko[y][x];
        if (!piece) continue;
        const bool take = scene->board().map[y][x] > 0 && placed < board.tiles;
        // Pieces not taken go back to 0, or the ranks of the previous case would still add to the
        // income.
        piece->rank = take ? board.rank : 0;
        if (take) ++placed;
      }
    }
    scene->setSpec();
    expectRowReadable(row, "rank " + std::to_string(board.rank) + " on " + std::to_string(placed) + " tiles");
  }
}

}  // namespace
}  // namespace mellowcap
