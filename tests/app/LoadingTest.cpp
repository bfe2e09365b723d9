/*
 * Follows the loading cover frame by frame as it closes, holds and opens again. The fixture puts
 * an empty container on a runtime's stage and creates the cover without adding it; the tests that
 * animate it add it themselves and move it on with frame(). A full run goes from startFadeOut() to
 * keepFadeOut() once the cover is shut, then to startFadeIn() with a callback.
 */
#include <gtest/gtest.h>

#include "app/Loading.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/events/FrameLoop.h"
#include "platform/shell/Runtime.h"

namespace mellowcap {
namespace {

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<platform::Container>();
    runtime.stage().addChild(root);
    cover = Loading::create();
  }
  void frame() { runtime.loop().runFrame(); }

  platform::Runtime runtime;
  std::shared_ptr<platform::Container> root;
  std::shared_ptr<Loading> cover;
};

TEST_F(LoadingTest, RestsHiddenOffTheStage) {
  EXPECT_EQ(cover->currentFrame(), 1);
  EXPECT_FALSE(cover->visible);
  EXPECT_EQ(cover->x, -3000);
  EXPECT_FALSE(cover->isShown());
  ASSERT_NE(cover->_in, nullptr);
}

TEST_F(LoadingTest, ClosesFullyByFrameTenHoldsAndOpensWithOneCallback) {
  root->addChild(cover);
  int called = 0;
  cover->startFadeOut();
  EXPECT_TRUE(cover->visible);
  EXPECT_EQ(cover->x, 320);
  EXPECT_EQ(cover->y, 560);
  while (cover->currentFrame() < BaseLoading::kFullFrame) {
    // The state is checked before each step, so every frame ahead of the full one must count as
    // closing.
    EXPECT_TRUE(cover->isFadingOut());
    frame();
  }
  EXPECT_TRUE(cover->isFinishedFadeOut());
  // Full: the curtain is opaque over the largest visible area (640 × 1270, 75 above and below
  // the stage) and the widest one (840 across).
  auto curtain = cover->getChildByName("curtain");
  ASSERT_NE(curtain, nullptr);
  EXPECT_EQ(curtain->alpha, 1);
  const platform::Rect bounds = curtain->getBounds(nullptr);
  // The 840 across are centred on the 640 stage, which leaves 100 on either side: -100 to 740.
  // Likewise 75 above and below 1120 give -75 to 1195.
  EXPECT_LE(bounds.x, -100);
  EXPECT_LE(bounds.y, -75);
  EXPECT_GE(bounds.x + bounds.width, 740);
  EXPECT_GE(bounds.y + bounds.height, 1195);

  cover->keepFadeOut();
  for (int i = 0; i < 5; ++i) frame();
  // Five more frames must not carry the cover past its hold frame.
  EXPECT_EQ(cover->currentFrame(), BaseLoading::kHoldFrame);

  cover->startFadeIn([&] { ++called; });
  while (cover->currentFrame() < BaseLoading::kLastFrame) frame();
  EXPECT_FALSE(cover->isShown());
  EXPECT_TRUE(cover->isFinishedFadeIn());
  frame();  // the end check comes on the frame event, also off the tree
  frame();
  // Two frames have run since the last one of the timeline, and the callback must still have come
  // only once.
  EXPECT_EQ(called, 1);
}

TEST_F(LoadingTest, FullCoverHidesEverythingBelowIt) {
  // A gauge squeezed to nothing below the cover must not keep the cover from being drawn.
  auto gauge = std::make_shared<platform::Shape>();
  gauge->rect(0, 0, 100, 10, platform::Fill::solid(0xFFFFFF));
  // A scale of 0 gives a transform that cannot be inverted. The gauge is added first, so it is
  // drawn before the cover.
  gauge->scaleX = 0;
  root->addChild(gauge);
  auto below = std::make_shared<platform::Shape>();
  // White fills the whole stage, so a sampled pixel that is still white shows a spot the cover
  // missed.
  below->rect(0, 0, 640, 1120, platform::Fill::solid(0xFFFFFF));
  root->addChild(below);
  root->addChild(cover);
  cover->startFadeOut();
  while (cover->currentFrame() < BaseLoading::kFullFrame) frame();
  cover->keepFadeOut();
  auto shot = runtime.screenshot();
  for (auto [px, py] : {std::pair{5, 5}, {320, 200}, {635, 1115}}) {
    // The mask drops the alpha byte, so only the colour is compared.
    const uint32_t pixel = shot->getPixel32(px, py) & 0xFFFFFF;
    EXPECT_NE(pixel, 0xFFFFFFu) << px << "," << py;
  }
}

TEST_F(LoadingTest, LooksFollowTheCall) {
  // The two interstitial looks share frame 2. Going back to frame 1 in between shows that the
  // later call really switches.
  cover->changeToPreInter();
  EXPECT_EQ(cover->_in->currentFrame(), 2);
  cover->changeToLoading();
  EXPECT_EQ(cover->_in->currentFrame(), 1);
  cover->changeToShowInterNow();
  EXPECT_EQ(cover->_in->currentFrame(), 2);
}

}  // namespace
}  // namespace mellowcap
