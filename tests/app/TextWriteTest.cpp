#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TextAutoFitter.h"
#include "app/TextWrite.h"
#include "platform/display/TextField.h"

using namespace mellowcap;

namespace {

std::shared_ptr<platform::TextField> field(double w, double h, double size = 24) {
  auto f = std::make_shared<platform::TextField>();
  f->defaultTextFormat.size = size;
  f->multiline = true;
  f->setBoxSize(w, h);
  return f;
}

// Steps until the writer ends; returns the step numbers that returned each result.
std::vector<int> run(TextWrite& w, int maxSteps = 500) {
  std::vector<int> results;
  for (int i = 0; i < maxSteps && w.isStart(); ++i) results.push_back(w.writeLoop());
  return results;
}

}  // namespace

TEST(TextWrite, LearnsTheWrapperAndLineCount) {
  auto f = field(400, 100, 24);
  TextWrite w(f);
  EXPECT_EQ(w.defFontSize, 24);
  EXPECT_NE(w.tagStart.find("SIZE=\"24\""), std::string::npos);
  EXPECT_EQ(w.tagEnd.substr(0, 7), "</FONT>");
  EXPECT_GE(w.lineMax, 3);
  EXPECT_LE(w.lineMax, 4);
}

TEST(TextWrite, TimingAtSpeedTwo) {
  struct Case {
    const char* text;
    std::vector<int> shownAt;  // steps at which the text grew
    int endStep;               // the step that returns 3
  } cases[] = {
      {"あいう", {1, 3, 5}, 2 * 3 + 5},
      {"あ\nい", {1, 4}, 4 + 1 + 5},  // the break is an output step (3); the next character follows at once
      {"あい\n", {1, 3}, 5 + 1 + 5},  // ending at a break: the end wait starts after it
  };
  for (const auto& c : cases) {
    auto f = field(400, 100);
    TextWrite w(f);
    w.setWriteSpeed(2);
    w.clearText();
    w.addText(c.text);
    w.writeStart();
    std::vector<int> grew;
    std::string last = f->htmlText();
    int end = 0;
    for (int step = 1; step <= 60 && w.isStart(); ++step) {
      const int r = w.writeLoop();
      if (f->htmlText() != last) {
        grew.push_back(step);
        last = f->htmlText();
      }
      if (r == TextWrite::PROCESS_OUTPUT_END) end = step;
    }
    EXPECT_EQ(grew, c.shownAt) << c.text;
    EXPECT_EQ(end, c.endStep) << c.text;
  }
}

TEST(TextWrite, BreaksWrapsAndScrolling) {
  auto f = field(400, 100);
  TextWrite w(f);
  w.addText("あ\n\nい");  // two breaks: one empty line between
  w.addText("う", false);
  w.writeStart();
  run(w);
  EXPECT_EQ(f->text(), "あ\r\rいう");

  // Wraps mid-word where the next character no longer fits (about 5 characters of 24 in 130).
  auto narrow = field(130, 200);
  TextWrite n(narrow);
  n.addText("abcdefghijklmnopqrstuvwxyz");
  n.writeStart();
  run(n);
  EXPECT_GE(narrow->numLines(), 3);
  EXPECT_EQ(narrow->text().find(' '), std::string::npos);

  // More lines than fit: the top lines scroll away.
  auto small = field(400, 60);
  TextWrite s(small);
  ASSERT_EQ(s.lineMax, 2);
  s.addText("一");
  s.addText("二");
  s.addText("三");
  s.writeStart();
  run(s);
  EXPECT_EQ(small->text(), "二\r三");
}

TEST(TextWrite, StartTwiceAndRestartAfterTheEnd) {
  auto f = field(400, 100);
  TextWrite w(f);
  w.addText("あ");
  w.writeStart();
  w.writeLoop();
  w.writeStart();  // changes nothing
  EXPECT_EQ(run(w).size(), 6u);  // the end wait: one step to begin it, five to finish
  w.writeStart();
  EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_WAIT_AFTER_OUTPUT);
  EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_OUTPUT_END);
  EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_NOT_STARTED);
}

TEST(TextWrite, ACharacterWiderThanTheFieldIsPlacedAnyway) {
  auto f = field(20, 200, 40);  // narrower than one character
  TextWrite w(f);
  w.setWriteSpeed(1);
  w.addText("ああ");
  w.writeStart();
  const auto results = run(w, 100);
  ASSERT_LT(results.size(), 100u);
  EXPECT_EQ(f->text(), "あ\rあ");
}

TEST(TextWrite, DataTextIsEscaped) {
  auto f = field(400, 100);
  TextWrite w(f);
  w.addText("<b>&");
  w.writeStart();
  run(w);
  EXPECT_EQ(f->text(), "<b>&");
}

TEST(TextAutoFitter, OneAndFourLinesShareTheCentre) {
  auto f = field(300, 80, 24);
  f->y = 100;
  TextAutoFitter fit(f);
  fit.setText("ひとこと");
  const double centreOne = f->y + f->boxHeight() / 2;
  fit.setText("いちぎょうめ\rにぎょうめ\rさんぎょうめ\rよんぎょうめ");
  const double centreFour = f->y + f->boxHeight() / 2;
  EXPECT_NEAR(centreOne, 140, 0.01);
  EXPECT_NEAR(centreFour, 140, 0.01);
  EXPECT_GT(f->boxHeight(), 80);
}

#include "platform/render/Renderer.h"

// Pictures of a speech line mid-text and after wrapping, for looking at.
TEST(TextWrite, PicturesMidTextAndWrapped) {
  auto f = field(420, 110, 26);
  f->defaultTextFormat.color = 0x4A2E17;
  TextWrite w(f);
  w.setWriteSpeed(2);
  w.addText("こんにちは！きのこの森へようこそ。Θここでは、みんなで大きなきのこを育てるんだよ。");
  w.writeStart();
  for (int i = 0; i < 20; ++i) w.writeLoop();
  platform::Renderer::drawToBitmap(*f, platform::Matrix{}, 420, 110)
      ->writePng(std::string(MELLOWCAP_BINARY_DIR) + "/typewriter-mid.png");
  run(w);
  EXPECT_GE(f->numLines(), 3);
  platform::Renderer::drawToBitmap(*f, platform::Matrix{}, 420, 110)
      ->writePng(std::string(MELLOWCAP_BINARY_DIR) + "/typewriter-wrapped.png");
}
