#include <gtest/gtest.h>

#include "platform/shell/SdlViewport.h"

using platform::Rect;
using platform::SdlViewport;

TEST(SdlViewport, FitsTheViewWithItsAspectAndCentresIt) {
  struct Case {
    int clientW, clientH;
    int x, y, w, h;
  } cases[] = {
      {640, 1120, 0, 0, 640, 1120},   // exact
      {320, 560, 0, 0, 320, 560},     // half size
      {800, 700, 200, 0, 400, 700},   // landscape window: bars left and right
      {640, 1400, 0, 140, 640, 1120}, // taller window: bars above and below
      {497, 870, 0, 0, 497, 870},     // rounded width fills the window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.clientW) + "x" + std::to_string(c.clientH));
    const auto v = SdlViewport::fit(Rect::of(0, 0, 640, 1120), c.clientW, c.clientH);
    EXPECT_EQ(v.x(), c.x);
    EXPECT_EQ(v.y(), c.y);
    EXPECT_EQ(v.width(), c.w);
    EXPECT_EQ(v.height(), c.h);
    EXPECT_LE(v.x() + v.width(), c.clientW);
    EXPECT_LE(v.y() + v.height(), c.clientH);
  }
}

TEST(SdlViewport, MapsClientPixelsToStageUnitsThroughTheBars) {
  // A taller visible area than the stage: it starts above the stage's top.
  const auto v = SdlViewport::fit(Rect::of(0, -75, 640, 1270), 1270, 1270);
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v.x(), 315);
  EXPECT_EQ(v.width(), 640);
  auto p = v.toStage(315, 0);
  EXPECT_DOUBLE_EQ(p.x, 0);
  EXPECT_DOUBLE_EQ(p.y, -75);
  p = v.toStage(315 + 320, 75 + 700);
  EXPECT_DOUBLE_EQ(p.x, 320);
  EXPECT_DOUBLE_EQ(p.y, 700);
  // In the left bar: beyond the stage's left edge, not clamped onto it.
  EXPECT_LT(v.toStage(10, 500).x, 0);

  // Scaled down, the mapping and its inverse agree.
  const auto s = SdlViewport::fit(Rect::of(0, 0, 640, 1120), 800, 700);
  const auto c = s.toClient(320, 700);
  const auto back = s.toStage(c.x, c.y);
  EXPECT_NEAR(back.x, 320, 1e-9);
  EXPECT_NEAR(back.y, 700, 1e-9);
  EXPECT_NEAR(c.x, 400, 1e-9);
  EXPECT_NEAR(c.y, 437.5, 1e-9);
}

TEST(SdlViewport, EmptyAreaOrViewDrawsNothing) {
  EXPECT_TRUE(SdlViewport::fit(Rect::of(0, 0, 640, 1120), 0, 500).empty());
  EXPECT_TRUE(SdlViewport::fit(Rect::of(0, 0, 640, 1120), 500, -1).empty());
  EXPECT_TRUE(SdlViewport::fit(Rect{}, 500, 500).empty());
  EXPECT_TRUE(SdlViewport::fit(Rect::of(0, 0, 0, 1120), 500, 500).empty());
  const auto v = SdlViewport::fit(Rect::of(0, 0, 640, 1120), 0, 0);
  const auto p = v.toStage(100, 100);  // no division by zero
  EXPECT_DOUBLE_EQ(p.x, 0);
  EXPECT_DOUBLE_EQ(p.y, 0);
}

TEST(SdlViewport, DefaultWindowIsAbout85PercentOfTheUsableHeight) {
  int w = 0, h = 0;
  SdlViewport::defaultWindowSize(Rect::of(0, 0, 640, 1120), 1920, 1040, w, h);
  EXPECT_EQ(h, 884);
  EXPECT_EQ(w, 505);  // 884 × 640 / 1120
  // A narrow portrait display: the width decides.
  SdlViewport::defaultWindowSize(Rect::of(0, 0, 640, 1120), 400, 2000, w, h);
  EXPECT_EQ(w, 340);
  EXPECT_EQ(h, 595);
}
