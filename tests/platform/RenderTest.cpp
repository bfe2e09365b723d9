/*
 * Builds small display trees, renders them off screen and compares chosen pixels with values
 * worked out by hand, so no reference pictures are stored. The drawing tests go through
 * Renderer::renderStage or Renderer::drawToBitmap and read the result with getPixel32. The text
 * tests mostly ask a TextField for its line count, widths and HTML, and one also draws the field
 * to see where its ink falls. One test runs a Runtime from a script through HeadlessDriver and
 * checks the clock, the PNG and the error messages. Every test builds its own objects, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/Runtime.h"
#include "tests/support/DemoStage.h"

using namespace platform;

namespace {

// Drops the alpha byte, so an opaque pixel such as 0xFFC08040 compares equal to the 24-bit colour
// 0xC08040 given to a fill.
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// The shape sits inside a container, so a colour transform or alpha set on the result has to pass
// down to a child before it shows in a pixel. The square covers 0 to 100 both ways from the
// container's origin.
std::shared_ptr<Container> square(uint32_t colour) {
  auto c = std::make_shared<Container>();
  auto s = std::make_shared<Shape>();
  s->rect(0, 0, 100, 100, Fill::solid(colour));
  c->addChild(s);
  return c;
}

}  // namespace

TEST(Render, ColourTransformsReachThePixels) {
  struct Case {
    const char* what;
    ColorTransform ct;
    uint32_t expected;
  } cases[] = {
      {"identity", ColorTransform{}, 0xC08040},
      {"press brightness -0.3", ColorTransform::brightness(-0.3), 0x86592D},  // 192*0.7, 128*0.7, 64*0.7
      {"full tint 0x422100", ColorTransform::tint(0x422100, 1.0), 0x422100},
  };
  for (const auto& c : cases) {
    Stage stage;
    auto sq = square(0xC08040);
    sq->colorTransform = c.ct;
    stage.addChild(sq);
    auto shot = Renderer::renderStage(stage, Rect::of(0, 0, 200, 200), 200, 200);
    const uint32_t p = shot->getPixel32(50, 50);
    // One level either way is allowed because the products are not whole: 128 * 0.7 is 89.6, while
    // the table holds 0x59, which is 89.
    for (int shift : {16, 8, 0}) {
      EXPECT_NEAR(static_cast<int>((rgb(p) >> shift) & 0xff), static_cast<int>((c.expected >> shift) & 0xff), 1)
          << c.what;
    }
    EXPECT_EQ(rgb(shot->getPixel32(150, 150)), 0x000000u) << c.what;  // background untouched
  }
}

TEST(Render, AlphaMultipliesDownTheTree) {
  Stage stage;
  auto outer = std::make_shared<Container>();
  outer->alpha = 0.5;
  auto inner = square(0xFFFFFF);
  inner->alpha = 0.5;
  outer->addChild(inner);
  stage.addChild(outer);
  auto shot = Renderer::renderStage(stage, Rect::of(0, 0, 100, 100), 100, 100);
  // Both alphas must count: 255 * 0.5 * 0.5 is about 64, whereas applying only one of them would
  // give about 128.
  EXPECT_NEAR(static_cast<int>(shot->getPixel32(50, 50) & 0xff), 64, 2);  // white at 25 % over black
}

TEST(Render, DrawRegionIntoBitmapHasItsSizeAndTransparentCorners) {
  auto clip = std::make_shared<Container>();
  auto s = std::make_shared<Shape>();
  s->circle(50, 50, 40, Fill::solid(0x4E7A3A));
  clip->addChild(s);
  clip->x = 999;  // the clip's own placement is not part of the picture
  // The matrix alone places the drawing: at 0.48 the circle's centre 50 lands on 24 and its radius
  // 40 becomes 19.2. The corners lie about 33 pixels from that centre, so they stay clear. If the
  // clip's x of 999 were applied, the circle would fall outside the picture.
  auto pic = Renderer::drawToBitmap(*clip, Matrix::scale(0.48, 0.48), 48, 48);
  EXPECT_EQ(pic->width(), 48);
  EXPECT_EQ(pic->height(), 48);
  EXPECT_EQ(pic->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(pic->getPixel32(47, 47) >> 24, 0u);
  EXPECT_EQ(pic->getPixel32(24, 24), 0xFF4E7A3Au);
}

TEST(Render, BitmapsAndTextDraw) {
  Stage stage;
  // The painter draws nothing, so this bitmap is clear and the lit pixels counted below come from
  // the text.
  auto data = BitmapData::draw(10, 10, [](cairo_t*) {});
  auto bmp = std::make_shared<Bitmap>(data);
  stage.addChild(bmp);
  auto t = std::make_shared<TextField>();
  t->defaultTextFormat.size = 40;
  t->defaultTextFormat.color = 0xFFFFFF;
  t->setBoxSize(300, 60);
  t->setText("きのこ");
  stage.addChild(t);
  auto shot = Renderer::renderStage(stage, Rect::of(0, 0, 300, 60), 300, 60);
  int lit = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) lit += (shot->getPixel32(x, y) & 0xff) > 128;
  // A low bound out of 18000 pixels shows that glyphs were drawn without depending on their exact
  // shapes.
  EXPECT_GT(lit, 200);
}

TEST(TextFieldTest, MeasuresWithTheGameFontAndReportsItsHtml) {
  TextField t;
  t.defaultTextFormat.size = 30;
  t.setBoxSize(400, 200);
  t.setText("あ");
  const double one = t.textWidth();
  EXPECT_NEAR(one, 30, 3);
  t.setText("ああ\rあ");
  EXPECT_EQ(t.numLines(), 2);
  // The width is that of the widest line, here two characters, not the sum over the three in the
  // text.
  EXPECT_NEAR(t.textWidth(), 2 * one, 2);
  t.setText("あ");
  const std::string html = t.htmlText();
  EXPECT_NE(html.find("SIZE=\"30\""), std::string::npos) << html;
  const size_t at = html.find("あ");
  ASSERT_NE(at, std::string::npos);
  // The wrapper around the text, as a writer that learns it would see it.
  t.setHtmlText(html.substr(0, at) + "いう<br>え" + html.substr(at + std::string("あ").size()));
  EXPECT_EQ(t.text(), "いう\rえ");
  t.setHtmlText("<font color=\"#ff0000\" size=\"20\">a&lt;b</font>");
  EXPECT_EQ(t.text(), "a<b");
  // Tags and attributes are read in lower case but written back in upper case, and the colour's
  // hex digits are raised too.
  EXPECT_NE(t.htmlText().find("COLOR=\"#FF0000\""), std::string::npos);
  // The text holds a plain "<", which must be escaped again on the way out or it would read as the
  // start of a tag.
  EXPECT_NE(t.htmlText().find("a&lt;b"), std::string::npos);
}

TEST(TextFieldTest, WrapsAndAutoSizes) {
  TextField t;
  t.defaultTextFormat.size = 20;
  t.wordWrap = true;
  t.multiline = true;
  t.setBoxSize(104, 40);
  t.autoSize = TextField::AutoSize::Center;
  t.setText("ああああああああああああ");  // 12 characters of 20 in a 100-wide line
  // Five characters of 20 fit in 100, so twelve need three lines; more are accepted in case the
  // font's characters run slightly wider.
  EXPECT_GE(t.numLines(), 3);
  // With word wrap on, auto sizing leaves the width as set and fits only the height to the text.
  EXPECT_DOUBLE_EQ(t.boxWidth(), 104);
  EXPECT_NEAR(t.boxHeight(), t.textHeight() + 4, 0.01);
}

TEST(Headless, ScriptRunsEndToEndAndWritesAPng) {
  Runtime rt;
  auto game = testkit::startDemoStage(rt);
  HeadlessDriver driver(rt);
  const std::string png = std::string(MELLOWCAP_BINARY_DIR) + "/headless-demo.png";
  const std::string tree = std::string(MELLOWCAP_BINARY_DIR) + "/headless-demo.txt";
  // A picture left by an earlier run would otherwise satisfy the signature check below.
  std::remove(png.c_str());
  std::string error;
  ASSERT_TRUE(driver.runScript("frames 24\n# a comment\ntap demoButton\nframes 2\nwait-ms 900000\nscreenshot " + png +
                                   "\ndump-tree " + tree + "\n",
                               error))
      << error;
  std::ifstream f(png, std::ios::binary);
  char sig[8] = {};
  f.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  EXPECT_NE(driver.treeText().find("demoButton"), std::string::npos);
  // The multiplication comes first: 26000 / 24 is 1083, so the clock must read 901083. Cutting
  // each frame to 41 ms would give 1066 and lose time. The tap, the screenshot and the tree dump
  // add none.
  EXPECT_EQ(rt.clock().monotonicMs(), 26 * 1000 / 24 + 900000);  // 26 frames of 41⅔ ms, whole ms

  struct Bad {
    const char* script;
    const char* expected;
  } bad[] = {
      {"frames 1\nfly 3 4\n", "line 2"},
      {"press 10\n", "line 1"},
      {"frames -3\n", "line 1"},
      {"\n\ntap nothing.here\n", "line 3"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(driver.runScript(b.script, error)) << b.script;
    EXPECT_NE(error.find(b.expected), std::string::npos) << error;
  }
}

TEST(TextFieldTest, TypewriterWrapperRoundTripsThroughHtmlText) {
  TextField field;
  TextFormat f;
  f.size = 30;
  f.color = 0x663300;
  f.align = TextFormat::Align::Center;
  field.defaultTextFormat = f;
  field.setBoxSize(400, 200);
  field.setText("\xE3\x81\x82");
  const std::string html = field.htmlText();
  const size_t at = html.find("\xE3\x81\x82");
  ASSERT_NE(at, std::string::npos) << html;
  // The marker character is three bytes long in UTF-8, hence the 3; a smaller step would leave
  // broken bytes at the head of the closing tags.
  const std::string tagStart = html.substr(0, at), tagEnd = html.substr(at + 3);
  EXPECT_NE(tagStart.find("<P ALIGN=\"CENTER\">"), std::string::npos) << tagStart;
  EXPECT_NE(tagStart.find("SIZE=\"30\""), std::string::npos) << tagStart;

  field.setHtmlText(tagStart + "a &amp; b<br>\xE3\x81\x84" + tagEnd);
  EXPECT_EQ(field.text(), "a & b\r\xE3\x81\x84");
  EXPECT_EQ(field.numLines(), 2);
  // The typewriter saves a field's HTML and puts it back later.
  const std::string again = field.htmlText();
  field.setHtmlText(again);
  EXPECT_EQ(field.text(), "a & b\r\xE3\x81\x84");
  // Writing the HTML back must reproduce it exactly, or a field saved and restored repeatedly
  // would drift.
  EXPECT_EQ(field.htmlText(), again);
}

namespace {
// Left and right ink columns of the rows from y0 to y1 of a picture (-1, -1 when blank).
std::pair<int, int> inkColumns(const BitmapData& pic, int y0, int y1) {
  int left = -1, right = -1;
  for (int x = 0; x < pic.width(); ++x) {
    // Row y1 itself is not included, so neighbouring bands can share a bound without counting a
    // row twice.
    for (int y = y0; y < y1; ++y) {
      if ((pic.getPixel32(x, y) >> 24) > 128) {
        if (left < 0) left = x;
        right = x;
        // One inked row settles the column, so this leaves only the row loop. Columns run left to
        // right, so the first hit fixes the left edge and each later one moves the right edge on.
        break;
      }
    }
  }
  return {left, right};
}
}  // namespace

TEST(TextFieldTest, AlignedTextWithoutWordWrapStaysOnItsLines) {
  TextFormat f;
  f.size = 26;
  f.align = TextFormat::Align::Center;
  TextField field;
  field.defaultTextFormat = f;
  field.setBoxSize(100, 40);
  const std::string longLine = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D";
  field.setText(longLine);
  EXPECT_EQ(field.numLines(), 1);
  // Seven characters of 26 come to about 182, more than the 100-wide box, so a width over 150
  // shows the line was neither wrapped nor measured by the box.
  EXPECT_GT(field.textWidth(), 150);  // seven full-width characters of 26
  field.setHtmlText("<P ALIGN=\"RIGHT\">" + longLine + "</P>");
  EXPECT_EQ(field.numLines(), 1);
  EXPECT_GT(field.textWidth(), 150);

  // Short lines still sit where their alignment puts them in the box, each line on its own.
  struct Case {
    TextFormat::Align align;
    // Negative values are markers, not positions: -1 has the right ink edge checked and -2 the
    // left one.
    double expectedCentre;  // of each line's ink, in a 300-wide box
  } cases[] = {{TextFormat::Align::Center, 150}, {TextFormat::Align::Right, -1}, {TextFormat::Align::Left, -2}};
  for (const auto& c : cases) {
    TextField t;
    TextFormat tf = f;
    tf.align = c.align;
    t.defaultTextFormat = tf;
    t.setBoxSize(300, 80);
    // The lines differ in length so that aligning them as one block would fail. Centred, one
    // character spans about 137 to 163 and three span about 111 to 189, both around 150.
    t.setText("\xE3\x81\x82\r\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86");
    auto pic = BitmapData::draw(300, 80, [&](cairo_t* cr) { t.render(cr); });
    // The bands split the picture between the two lines of size 26, leaving out rows 32 and 33.
    const auto top = inkColumns(*pic, 0, 32), bottom = inkColumns(*pic, 34, 80);
    ASSERT_GE(top.first, 0);
    ASSERT_GE(bottom.first, 0);
    if (c.expectedCentre > 0) {
      EXPECT_NEAR((top.first + top.second) / 2.0, c.expectedCentre, 4);
      EXPECT_NEAR((bottom.first + bottom.second) / 2.0, c.expectedCentre, 4);
    } else if (c.expectedCentre == -1) {
      EXPECT_NEAR(top.second, 297, 4);
      EXPECT_NEAR(bottom.second, 297, 4);
    } else {
      EXPECT_NEAR(top.first, 3, 4);
      EXPECT_NEAR(bottom.first, 3, 4);
    }
  }
}

TEST(Render, PictureTooLargeForTheDeviceSpoilsNothingElse) {
  // Cairo's image surfaces hold at most 32767 pixels a side, so 70000 cannot be backed by one;
  // reads from it are still expected to give clear pixels, up to the last column and row.
  auto huge = std::make_shared<BitmapData>(70000, 4);
  EXPECT_EQ(huge->getPixel32(0, 0), 0u);
  EXPECT_EQ(huge->getPixel32(69999, 3), 0u);
  // Drawn under other art, it leaves the rest of the frame as it should be.
  Stage stage(100, 100);
  stage.addChild(std::make_shared<Bitmap>(huge));
  auto top = std::make_shared<Shape>();
  top->rect(0, 0, 100, 100, Fill::solid(0x00FF00));
  stage.addChild(top);
  auto shot = Renderer::renderStage(stage, Rect::of(0, 0, 100, 100), 100, 100);
  // A cairo context that has met an error ignores all later drawing, so green painted after the
  // huge bitmap shows that the frame's context was not left in that state.
  EXPECT_EQ(shot->getPixel32(50, 50), 0xFF00FF00u);
  auto region = Renderer::drawToBitmap(stage, Matrix{}, 10, 10);
  EXPECT_EQ(region->getPixel32(5, 5), 0xFF00FF00u);
}

// A mask clips its object's drawing and input to the mask's bounds and is itself never drawn;
// it follows the object when the object moves under it.
TEST(Render, AMaskClipsDrawingAndTouchesToItsBounds) {
  Stage stage;
  auto list = std::make_shared<Container>();
  auto tall = std::make_shared<Shape>();
  tall->rect(0, 0, 100, 200, Fill::solid(0xC08040));
  list->addChild(tall);
  auto mask = std::make_shared<Shape>();
  mask->rect(0, 0, 100, 100, Fill::solid(0x00FF00));
  stage.addChild(list);
  // Added after the list, the mask would cover it in green if it were drawn, so the pixel at (50,
  // 50) also proves that it is not.
  stage.addChild(mask);
  list->setMask(mask);
  EXPECT_TRUE(mask->isMaskOfSomething());
  auto shot = Renderer::renderStage(stage, Rect::of(0, 0, 200, 200), 200, 200);
  EXPECT_EQ(rgb(shot->getPixel32(50, 50)), 0xC08040u);
  EXPECT_EQ(rgb(shot->getPixel32(50, 150)), 0x000000u);  // cut off below the mask
  int pressed = 0;
  list->addEventListener(PointerEventType::Press, [&](PointerEvent&) { ++pressed; });
  // The point lies on the shape, which reaches down to 200, but below the mask's bound at 100, so
  // the press must not arrive.
  stage.pointerDown(50, 150);
  stage.pointerUp(50, 150);
  EXPECT_EQ(pressed, 0);
  stage.pointerDown(50, 50);
  stage.pointerUp(50, 50);
  EXPECT_EQ(pressed, 1);
  // Scrolled up by 100, the lower half shows in the mask.
  list->y = -100;
  shot = Renderer::renderStage(stage, Rect::of(0, 0, 200, 200), 200, 200);
  // The mask is a sibling of the list and stays at 0 to 100, so this pixel now shows the shape's
  // own row 150, which was cut off before.
  EXPECT_EQ(rgb(shot->getPixel32(50, 50)), 0xC08040u);
  // Without its mask the whole object draws, and the shape draws again.
  list->y = 0;
  list->setMask(nullptr);
  EXPECT_FALSE(mask->isMaskOfSomething());
  shot = Renderer::renderStage(stage, Rect::of(0, 0, 200, 200), 200, 200);
  EXPECT_EQ(rgb(shot->getPixel32(50, 150)), 0xC08040u);
  EXPECT_EQ(rgb(shot->getPixel32(50, 50)), 0x00FF00u);
}

// A picture painted when needed: not painted while it is only held or hidden, painted once when
// first drawn, read or painted over, and the same pixels as one painted at once.
TEST(Render, APicturePaintedWhenNeededPaintsOnceOnFirstUseAndLooksTheSame) {
  auto paintRed = [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 20, 10);
    cairo_fill(cr);
  };
  enum class Use { Drawn, Read, PaintedOver };
  for (const Use use : {Use::Drawn, Use::Read, Use::PaintedOver}) {
    SCOPED_TRACE(static_cast<int>(use));
    int painted = 0;
    // The painter holds the counter and paintRed by reference and may run late, so both are
    // declared before the picture and outlive it.
    auto lazy = BitmapData::drawWhenNeeded(40, 20, [&](cairo_t* cr) {
      ++painted;
      paintRed(cr);
    });
    Stage stage(40, 20);
    auto bitmap = std::make_shared<Bitmap>(lazy);
    bitmap->visible = false;
    stage.addChild(bitmap);
    Renderer::renderStage(stage, Rect::of(0, 0, 40, 20), 40, 20);
    // Asking for the size must not trigger the painting, nor must rendering the stage while the
    // bitmap is hidden.
    EXPECT_EQ(lazy->width(), 40);
    EXPECT_EQ(painted, 0);
    bitmap->visible = true;
    switch (use) {
      case Use::Drawn: {
        auto shot = Renderer::renderStage(stage, Rect::of(0, 0, 40, 20), 40, 20);
        EXPECT_EQ(shot->getPixel32(5, 5), 0xFFFF0000u);
        break;
      }
      case Use::Read:
        EXPECT_EQ(lazy->getPixel32(5, 5), 0xFFFF0000u);
        break;
      case Use::PaintedOver:
        // The pending painting comes first, the new one over it.
        lazy->paintOver([](cairo_t* cr) {
          cairo_set_source_rgb(cr, 0, 0, 1);
          cairo_rectangle(cr, 10, 0, 10, 10);
          cairo_fill(cr);
        });
        // Red at x 5 shows the pending painting was not dropped, and blue at x 15, where both
        // paint, shows that it ran first.
        EXPECT_EQ(lazy->getPixel32(5, 5), 0xFFFF0000u);
        EXPECT_EQ(lazy->getPixel32(15, 5), 0xFF0000FFu);
        break;
    }
    EXPECT_EQ(painted, 1);
    Renderer::renderStage(stage, Rect::of(0, 0, 40, 20), 40, 20);
    EXPECT_EQ(painted, 1);
    // After painting over, the picture no longer holds paintRed's pixels alone, so it is left out.
    // The three points are one inside the red area, one to its right and one below it, so clear
    // pixels are compared as well.
    if (use != Use::PaintedOver) {
      auto now = BitmapData::draw(40, 20, paintRed);
      for (const auto& [x, y] : {std::pair{5, 5}, std::pair{25, 5}, std::pair{5, 15}}) {
        EXPECT_EQ(lazy->getPixel32(x, y), now->getPixel32(x, y)) << x << "," << y;
      }
    }
  }
}
