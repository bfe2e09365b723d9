#include "platform/display/ScrollBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

// A text of twenty lines in a box that shows about four, with its bar beside it.
struct ScrollScene {
  ScrollScene() {
    field->wordWrap = true;
    field->multiline = true;
    field->setBoxSize(300, 120);
    std::string text;
    for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\n";
    field->setText(text);
    bar->x = 310;
    bar->setTarget(field);
    stage->addChild(field);
    stage->addChild(bar);
  }
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<TextField> field = std::make_shared<TextField>();
  std::shared_ptr<ScrollBar> bar = std::make_shared<ScrollBar>(16, 200);
};

TEST(ScrollBar, TheKnobDragsTheTextAndTheTrackPages) {
  ScrollScene s;
  const int max = s.field->maxScrollV();
  ASSERT_GT(max, 10);
  EXPECT_LT(s.bar->knobLength(), 100);
  // A drag of the knob to the bottom shows the last lines, and back to the top the first.
  s.stage->pointerDown(318, s.bar->knobTop() + 5);
  EXPECT_TRUE(s.bar->dragging());
  s.stage->pointerMove(318, 400);
  EXPECT_EQ(s.field->scrollV(), max);
  s.stage->pointerMove(318, -50);
  EXPECT_EQ(s.field->scrollV(), 1);
  s.stage->pointerUp(318, -50);
  EXPECT_FALSE(s.bar->dragging());
  // A press on the track below the knob pages down; scrolling never leaves 1..max.
  s.stage->pointerDown(318, 190);
  s.stage->pointerUp(318, 190);
  EXPECT_GT(s.field->scrollV(), 1);
  s.field->setScrollV(1000);
  EXPECT_EQ(s.field->scrollV(), max);
  s.field->setScrollV(-3);
  EXPECT_EQ(s.field->scrollV(), 1);
}

TEST(ScrollBar, AShortTextDoesNotScroll) {
  ScrollScene s;
  s.field->setText("one line");
  s.bar->update();
  EXPECT_EQ(s.field->maxScrollV(), 1);
  EXPECT_DOUBLE_EQ(s.bar->knobLength(), 200);
}

}  // namespace
}  // namespace platform
