#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/RasterCache.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/BandedFill.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

// A full-stage backdrop like the loading cover's, with curved, stroked and translucent paths
// over it, so band edges cross gradients, antialiased curves and strokes.
std::shared_ptr<Shape> backdrop() {
  auto s = std::make_shared<Shape>();
  s->rect(-320, -560, 640, 1120,
          Fill::radial(0, -40, 560, {{0, 0x8A5A38, 1}, {0.55, 0x6B4326, 1}, {1, 0x4A2C17, 1}}));
  s->circle(30, 20, 300, Fill::linear(-270, -280, 330, 320, {{0, 0xFFE0A0, 0.6}, {1, 0x40A060, 0.9}}),
            Stroke{9.5, 0x203040, 0.8});
  s->moveTo(-300, 400).curveTo(-100, -500, 100, 900, 310, -300).endPath(Fill::none(), Stroke{3.25, 0xFFFFFF, 1});
  return s;
}

// How far two pictures of one size are apart: the largest difference of any channel, and how
// many channels differ.
struct Apart {
  int most = 0;
  long channels = 0;
};
Apart apart(const BitmapData& a, const BitmapData& b) {
  Apart out;
  cairo_surface_t* sa = a.surface();
  cairo_surface_t* sb = b.surface();
  const int stride = cairo_image_surface_get_stride(sa);
  const unsigned char* pa = cairo_image_surface_get_data(sa);
  const unsigned char* pb = cairo_image_surface_get_data(sb);
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width() * 4; ++x) {
      const int d = std::abs(pa[y * stride + x] - pb[y * stride + x]);
      out.most = std::max(out.most, d);
      out.channels += d > 0;
    }
  }
  return out;
}

// A fill painted in bands side by side is the very fill painted in one piece at the stage's
// size, faded as a group and masked. Scaled, Cairo fits a gradient to the rows it is asked for,
// so a band's gradient may round a channel one step apart, in a few pixels at most.
TEST(BandedFill, PaintsTheSamePixelsAsOneFill) {
  struct Case {
    const char* what;
    double scale;
    double alpha;
    bool masked;
    double nudge;
    int tolerance;
  };
  const Case cases[] = {
      {"the stage's size", 1, 1, false, 0, 0},
      {"faded", 1, 0.93, false, 0, 0},
      {"masked", 1, 1, true, 0, 0},
      {"scaled up", 1.5, 1, false, 0, 1},
      {"scaled down", 0.75, 1, false, 0, 1},
      {"between pixels", 1.25, 0.6, false, 0.37, 1},
  };
  RasterCache::setEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage(640, 1120);
    auto shape = backdrop();
    shape->x = 320 + c.nudge;
    shape->y = 560 + c.nudge;
    shape->alpha = c.alpha;
    stage.addChild(shape);
    if (c.masked) {
      auto window = std::make_shared<Shape>();
      window->rect(40, 100, 560, 900, Fill::solid(0xFFFFFF));
      stage.addChild(window);
      shape->setMask(window);
    }
    const int w = static_cast<int>(640 * c.scale), h = static_cast<int>(1120 * c.scale);
    BandedFill::setEnabled(true);
    const auto banded = Renderer::renderStage(stage, Rect::of(0, 0, 640, 1120), w, h, 0x102030);
    BandedFill::setEnabled(false);
    const auto whole = Renderer::renderStage(stage, Rect::of(0, 0, 640, 1120), w, h, 0x102030);
    ASSERT_EQ(banded->width(), whole->width());
    ASSERT_EQ(banded->height(), whole->height());
    const Apart d = apart(*banded, *whole);
    EXPECT_LE(d.most, c.tolerance);
    EXPECT_LT(d.channels, static_cast<long>(w) * h * 4 / 1000);
  }
  BandedFill::setEnabled(true);
  RasterCache::setEnabled(true);
}

}  // namespace
}  // namespace platform
