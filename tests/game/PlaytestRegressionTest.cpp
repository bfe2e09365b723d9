// Faults found by playing the game, each pinned where it was seen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/main_scene/MainScene.h"
#include "game/pieces/Kinoko.h"
#include "platform/display/TextField.h"
#include "platform/shell/HeadlessDriver.h"
#include "store/Value.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

// Where a one-line field's glyphs stand in its parent: the box keeps a 2-unit gutter each side.
struct Ink {
  double left = 0;
  double right = 0;
};

Ink inkOf(const platform::TextField& field) {
  const double w = field.textWidth();
  const double room = field.boxWidth() - 4 - w;
  double start = field.x + 2;
  switch (field.defaultTextFormat.align) {
    case platform::TextFormat::Align::Left:
      break;
    case platform::TextFormat::Align::Center:
      if (room > 0) start += room / 2;
      break;
    case platform::TextFormat::Align::Right:
      if (room > 0) start += room;
      break;
  }
  return {start, start + w};
}

class PlaytestRegressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    scene->_chudan();
  }

  // The shown fields of one header row, left to right: each text fits its box (the box clips
  // what runs past it) and none runs into the next.
  void expectRowReadable(const std::vector<std::string>& names, const std::string& what) {
    double lastRight = -1e9;
    std::string lastName;
    for (const auto& name : names) {
      auto field = scene->header->getChild<platform::TextField>(name);
      ASSERT_NE(field, nullptr) << name;
      if (!field->visible || field->text().empty()) continue;
      EXPECT_LE(field->textWidth(), field->boxWidth() - 4)
          << what << ": \"" << field->text() << "\" is cut off in " << name;
      const Ink ink = inkOf(*field);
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
TEST_F(PlaytestRegressionTest, TheHeaderShowsEveryDigitAndUnitOfTheMoney) {
  const std::vector<std::string> row{"money1Text", "moneyPointText", "money2Text", "money3Text"};
  for (double money : {999.0, 123456.0, 1.23e45, 9.99e99, 5.55e120, 8.88888e149, 9.99999e158}) {
    scene->money = money;
    scene->setMoney();
    std::ostringstream what;
    what << "money " << money;
    expectRowReadable(row, what.str());
  }
}

TEST_F(PlaytestRegressionTest, TheHeaderShowsEveryDigitAndUnitOfTheIncome) {
  const std::vector<std::string> row{"spec1Text", "specPointText", "spec2Text", "spec3Text", "spec4Text"};
  struct Board {
    int rank;
    int tiles;  // how many open tiles hold it
  };
  for (const Board board : {Board{1, 1}, Board{20, 1}, Board{60, 1}, Board{120, 3}, Board{200, 1}, Board{200, 12}}) {
    int placed = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) {
        auto& piece = scene->kinoko[y][x];
        if (!piece) continue;
        const bool take = scene->map[y][x] > 0 && placed < board.tiles;
        piece->rank = take ? board.rank : 0;
        if (take) ++placed;
      }
    }
    scene->setSpec();
    expectRowReadable(row, "rank " + std::to_string(board.rank) + " on " + std::to_string(placed) + " tiles");
  }
}

// The fever-video offer rests under the fever button; resting, it stood shown though empty and
// took every tap in the middle of a ready fever button, which then only answered at its rim.
TEST(PlaytestFeverButtonTest, AReadyFeverButtonStartsTheFeverWhereverItIsTapped) {
  MainSceneRig rig;
  rig.put("loadOK", Value(int32_t{1}));
  rig.put("kinokoMaxRank", Value(int32_t{3}));
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  rig.seconds(2);
  ASSERT_TRUE(scene->feverButton && scene->feverButton->visible);
  ASSERT_EQ(scene->fever().feverEvent, 0);
  EXPECT_FALSE(scene->feverDougaButton->visible) << "the empty video offer stands over the fever button";
  EXPECT_TRUE(rig.app.driver->tap("feverButton"));
  rig.frames(2);
  EXPECT_NE(scene->fever().feverEvent, 0);
}

}  // namespace
}  // namespace mellowcap
