#include "game/main_scene/MainSceneState.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace mellowcap {
namespace {

using platform::Clip;
using platform::TextField;

// The header with the money and income texts the layout places in it.
std::shared_ptr<Clip> makeHeader() {
  auto header = std::make_shared<Clip>();
  for (const char* name : {"money1Text", "money2Text", "money3Text", "moneyPointText", "spec1Text",
                           "spec2Text", "spec3Text", "specPointText", "spec4Text"}) {
    auto field = std::make_shared<TextField>();
    field->name = name;
    header->addChild(field);
  }
  return header;
}

std::shared_ptr<Clip> makeBlinkingClip(int frames) {
  auto clip = std::make_shared<Clip>();
  auto timeline = std::make_shared<platform::Timeline>();
  timeline->totalFrames = frames;
  clip->setTimeline(timeline);
  return clip;
}

// The scene state with its scene-private fields reachable.
class StatePeer : public MainSceneState {
 public:
  using MainSceneState::specHiScore;
};

class MainSceneStateTest : public ::testing::Test {
 protected:
  void SetUp() override { state.header = makeHeader(); }
  std::shared_ptr<TextField> text(const char* name) {
    return state.header->getChild<TextField>(name);
  }
  StatePeer state;
};

TEST_F(MainSceneStateTest, NewSceneStartsAsANewGame) {
  EXPECT_EQ(state.money, 0);
  EXPECT_EQ(state.bookRank, 1);
  EXPECT_EQ(state.kirifuki, MainSceneConst::KIRIFUKI_MAX);
  EXPECT_EQ(state.kinokoMaxRank, 1);
  EXPECT_EQ(state.pageNoMax, 1);
  EXPECT_EQ(state.kinokoHasseiJisseki, 3);
  EXPECT_EQ(state.orderCharaFriendPoint.size(), 6u);
  EXPECT_EQ(state.jissekiFlg.size(), 49u);
  EXPECT_TRUE(std::isnan(state.houchiMoney));
  EXPECT_EQ(state.bikkuriFrame, 1);
  EXPECT_EQ(state.menuPop, nullptr);
  EXPECT_EQ(state.kinoko[1][1], nullptr);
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
  for (const Row& r : rows) {
    SCOPED_TRACE(r.money);
    state.money = r.money;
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
  state.money = 1e+300;
  state.setMoney();
  EXPECT_EQ(state.money, MainSceneConst::MONEY_MAX);

  state.money = 5000;
  state.setMoney();
  state.money += std::nan("");  // a broken amount added somewhere
  state.setMoney();
  EXPECT_EQ(state.money, 5000);
  EXPECT_EQ(text("money1Text")->text(), "5");

  state.money = INFINITY;
  state.setMoney();
  EXPECT_EQ(state.money, MainSceneConst::MONEY_MAX);
}

TEST_F(MainSceneStateTest, IncomeOfAnEmptyBoardShowsZeroAndKeepsTheBest) {
  state.specHiScore = 500;
  state.spec = 123;
  state.setSpec();
  EXPECT_EQ(state.spec, 0);
  EXPECT_EQ(state.specHiScore, 500);  // never decreases
  EXPECT_EQ(text("spec1Text")->text(), "0");
  EXPECT_EQ(text("spec1Text")->x, -39);
  EXPECT_EQ(text("spec4Text")->x, 13);
  EXPECT_FALSE(text("spec2Text")->visible);
  EXPECT_FALSE(text("specPointText")->visible);
}

TEST_F(MainSceneStateTest, DisplaySettersWorkWithoutTheLayoutArt) {
  MainSceneState bare;  // no header, no buttons, no tables
  bare.money = 1e+300;
  bare.setMoney();
  bare.setSpec();
  EXPECT_EQ(bare.money, MainSceneConst::MONEY_MAX);
  EXPECT_FALSE(bare.isNextKaihouReady());
}

TEST_F(MainSceneStateTest, BadgeBlinksInStepAndNeverTakesInput) {
  auto badge = makeBlinkingClip(MainSceneConst::BIKKURI_FRAME_MAX);
  badge->visible = false;
  state.bikkuriFrame = 40;
  state.bikkuriVisible(badge, true);
  EXPECT_TRUE(badge->visible);
  EXPECT_EQ(badge->currentFrame(), 40);
  EXPECT_TRUE(badge->isPlaying());
  EXPECT_FALSE(badge->mouseEnabled);
  EXPECT_FALSE(badge->mouseChildren);

  state.bikkuriVisible(badge, false);
  EXPECT_FALSE(badge->visible);
  EXPECT_FALSE(badge->isPlaying());

  state.bikkuriVisible(nullptr, true);  // a button without its badge
}

}  // namespace
}  // namespace mellowcap
