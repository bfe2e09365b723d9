#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "app/Utility.h"
#include "app/debug/DepthManager.h"
#include "app/debug/DummySprite.h"
#include "app/debug/MyScroll.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace mellowcap {
namespace {

constexpr double kMaskTop = 100;
constexpr double kMaskHeight = 400;
constexpr double kRowHeight = 50;

// A masked list of rows on a stage, scrolled by a MyScroll.
class MyScrollTest : public ::testing::Test {
 protected:
  void build(int rows) {
    stage = std::make_shared<platform::Stage>();
    container = std::make_shared<platform::Clip>();
    container->x = 20;
    container->y = kMaskTop;
    mask = std::make_shared<platform::Shape>();
    mask->rect(0, 0, 600, kMaskHeight, platform::Fill::solid(0xFFFFFF));
    mask->x = 20;
    mask->y = kMaskTop;
    stage->addChild(container);
    stage->addChild(mask);
    container->setMask(mask);
    scroll = std::make_unique<MyScroll>(container);
    for (int i = 0; i < rows; ++i) {
      auto row = std::make_shared<platform::Clip>();
      auto look = std::make_shared<platform::Shape>();
      look->rect(0, 0, 600, kRowHeight, platform::Fill::solid(0xFFEEDD));
      row->addChild(look);
      row->y = i * kRowHeight;
      container->addChild(row);
      this->rows.push_back(row);
      scroll->checkMySize();
    }
    scroll->_start();
  }
  void drag(double fromY, double toY, double step) {
    stage->pointerDown(300, fromY);
    for (double y = fromY; step < 0 ? y > toY : y < toY; y += step) stage->pointerMove(300, y + step);
    stage->pointerUp(300, toY);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scroll->play_loop();
  }

  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<platform::Clip> container;
  std::shared_ptr<platform::Shape> mask;
  std::unique_ptr<MyScroll> scroll;
  std::vector<std::shared_ptr<platform::Clip>> rows;
};

TEST(UtilityTest, DistanceOnOneAxis) {
  EXPECT_EQ(Utility::_abs2pt(3, -2), 5);
  EXPECT_EQ(Utility::_abs2pt(-2, 3), 5);
}

TEST_F(MyScrollTest, LimitsFrameTheContentInTheMask) {
  build(20);  // 1000 high in a 400 high mask
  EXPECT_DOUBLE_EQ(scroll->MAX_Y, kMaskTop);
  EXPECT_DOUBLE_EQ(scroll->MIN_Y, kMaskTop + kMaskHeight - 20 * kRowHeight);
  EXPECT_DOUBLE_EQ(scroll->DISTANCE, 600);
  EXPECT_DOUBLE_EQ(scroll->VIEW_AREA_MIN_Y, kMaskTop);
  EXPECT_DOUBLE_EQ(scroll->VIEW_AREA_MAX_Y, kMaskTop + kMaskHeight);
  EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1);
  // The hit area covers the rows, hidden, as the container's input area.
  ASSERT_TRUE(scroll->tgHitArea);
  EXPECT_EQ(container->hitArea(), scroll->tgHitArea);
  EXPECT_FALSE(scroll->tgHitArea->visible);
}

struct DragCase {
  const char* what;
  int rows;
  double from, to, step;
  int frames;
  double expectedY;  // NaN: only compared against the limits
  bool moving;       // still gliding after the frames
};

TEST_F(MyScrollTest, DragsFlingsAndSpringsBack) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DragCase cases[] = {
      // A press that moves 10 pixels or less never drags.
      {"below the threshold", 20, 300, 290, -5, 10, kMaskTop, false},
      // 11 pixels start the drag, and the content follows the whole way.
      {"slow drag, no glide", 20, 300, 200, -1, 0, kMaskTop - 100, false},
      // A quick last step keeps gliding, 8 % slower each frame, to the end's limit; the last step
      // still counts as a move.
      {"fling", 20, 400, 200, -40, 200, nan, true},
      // Pulled down past the top: springs back to it.
      {"past the top", 20, 150, 350, 2, 120, kMaskTop, false},
      // Pushed up past the end (12 rows: the end's limit is 100 up): springs back to it.
      {"past the end", 12, 490, 110, -2, 200, kMaskTop + kMaskHeight - 12 * kRowHeight, false},
      // A list shorter than its mask cannot move: after a drag it springs back to where it was.
      {"short list", 3, 300, 200, -2, 200, kMaskTop, false},
  };
  for (const auto& c : cases) {
    rows.clear();
    build(c.rows);
    drag(c.from, c.to, c.step);
    frames(c.frames);
    if (std::isnan(c.expectedY)) {
      // It glided on past where the finger left it, to the end; a spring stops once its step is
      // under 0.2 pixels, just short of the limit.
      EXPECT_LT(container->y, kMaskTop - (c.from - c.to)) << c.what;
      EXPECT_NEAR(container->y, scroll->MIN_Y, 2) << c.what;
    } else {
      EXPECT_NEAR(container->y, c.expectedY, 2) << c.what;
    }
    EXPECT_EQ(scroll->isMoving(), c.moving) << c.what;
    EXPECT_EQ(scroll->zeroFlg, 0) << c.what;
  }
}

TEST_F(MyScrollTest, HidesTheRowsOutsideTheMaskOnlyWhenTheListMoved) {
  build(20);
  // Scrolled by 500: rows 0-7 lie wholly above the mask, rows past the mask's bottom by more than
  // a row are hidden too.
  scroll->OrderDepth((kMaskTop - 500 - scroll->MIN_Y) / scroll->DISTANCE);
  frames(1);
  for (int i = 0; i < 20; ++i) {
    const double top = rows[i]->y + container->y;
    const bool shown = !(top + kRowHeight < kMaskTop || top - kRowHeight > kMaskTop + kMaskHeight);
    EXPECT_EQ(rows[i]->visible, shown) << "row " << i;
  }
  // Nothing moved: the pass leaves a row the owner showed alone.
  rows[0]->visible = true;
  frames(1);
  EXPECT_TRUE(rows[0]->visible);
}

TEST_F(MyScrollTest, RemoveLetsGoOfTheHitAreaAndTheListeners) {
  build(20);
  scroll->_remove();
  EXPECT_FALSE(container->hitArea());
  EXPECT_FALSE(container->hasEventListener(platform::PointerEventType::Press));
  EXPECT_FALSE(stage->hasEventListener(platform::PointerEventType::RollOut));
}

// A scroll bar on a track from 100 to 400: the knob's centre runs from 120 to 380, the top of
// the list at the top of the track; the up and down steps move the list by 5 % of its length.
TEST_F(MyScrollTest, TheScrollBarFollowsTheListAndItsStepsMoveIt) {
  build(20);
  auto track = std::make_shared<platform::Shape>();
  track->rect(0, 0, 20, 300, platform::Fill::solid(0xCCCCCC));
  track->y = 100;
  auto knob = std::make_shared<platform::Shape>();
  knob->rect(0, 0, 20, 40, platform::Fill::solid(0x333333));
  stage->addChild(track);
  stage->addChild(knob);
  scroll->toUseDepthMeter(knob, track, nullptr, nullptr);
  ASSERT_TRUE(scroll->depthManager);

  scroll->OrderDepth(1);
  EXPECT_DOUBLE_EQ(knob->y, 120);
  scroll->OrderDepth(0);
  EXPECT_DOUBLE_EQ(knob->y, 380);
  scroll->OrderDepth(0.5);
  EXPECT_DOUBLE_EQ(knob->y, 250);

  scroll->depthManager->_scrollUp();
  EXPECT_NEAR(scroll->getNowPercent(), 0.55, 1e-9);
  EXPECT_NEAR(knob->y, 380 - 260 * 0.55, 1e-9);
  scroll->depthManager->_scrollDown();
  scroll->depthManager->_scrollDown();
  EXPECT_NEAR(scroll->getNowPercent(), 0.45, 1e-9);

  // The steps stop at the ends of the list.
  scroll->OrderDepth(1);
  scroll->depthManager->_scrollUp();
  EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1);
  EXPECT_DOUBLE_EQ(knob->y, 120);
  scroll->OrderDepth(0);
  scroll->depthManager->_scrollDown();
  EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 0);
  EXPECT_DOUBLE_EQ(knob->y, 380);

  scroll->toEjectDepthMeter();
  EXPECT_FALSE(scroll->depthManager);
}

}  // namespace
}  // namespace mellowcap
