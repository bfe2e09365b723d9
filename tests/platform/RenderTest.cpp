#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/display/Bitmap.h"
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

uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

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
  EXPECT_NEAR(static_cast<int>(shot->getPixel32(50, 50) & 0xff), 64, 2);  // white at 25 % over black
}

TEST(Render, DrawRegionIntoBitmapHasItsSizeAndTransparentCorners) {
  auto clip = std::make_shared<Container>();
  auto s = std::make_shared<Shape>();
  s->circle(50, 50, 40, Fill::solid(0x4E7A3A));
  clip->addChild(s);
  clip->x = 999;  // the clip's own placement is not part of the picture
  auto pic = Renderer::drawToBitmap(*clip, Matrix::scale(0.48, 0.48), 48, 48);
  EXPECT_EQ(pic->width(), 48);
  EXPECT_EQ(pic->height(), 48);
  EXPECT_EQ(pic->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(pic->getPixel32(47, 47) >> 24, 0u);
  EXPECT_EQ(pic->getPixel32(24, 24), 0xFF4E7A3Au);
}

TEST(Render, BitmapsAndTextDraw) {
  Stage stage;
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
  EXPECT_NE(t.htmlText().find("COLOR=\"#FF0000\""), std::string::npos);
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
  EXPECT_GE(t.numLines(), 3);
  EXPECT_DOUBLE_EQ(t.boxWidth(), 104);
  EXPECT_NEAR(t.boxHeight(), t.textHeight() + 4, 0.01);
}

TEST(Headless, ScriptRunsEndToEndAndWritesAPng) {
  Runtime rt;
  auto game = testkit::startDemoStage(rt);
  HeadlessDriver driver(rt);
  const std::string png = std::string(MELLOWCAP_BINARY_DIR) + "/headless-demo.png";
  const std::string tree = std::string(MELLOWCAP_BINARY_DIR) + "/headless-demo.txt";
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
