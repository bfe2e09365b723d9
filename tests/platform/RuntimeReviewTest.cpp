// Lifetime, timing and script cases of the runtime core that the game meets in play: objects that
// outlive their parents, hit areas that outlive their owners, timers that re-arm themselves,
// handlers that go away mid-event, and hand-written headless scripts with typos.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/events/AppEvents.h"
#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/render/Renderer.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/Runtime.h"
#include "platform/DisplayTestKit.h"

using namespace platform;

using testkit::box;

TEST(RuntimeReview, ChildOutlivingItsParentForgetsIt) {
  // A game field may keep a button after the popup holding it is gone.
  auto kept = box("kept", 0, 0, 10, 10);
  {
    auto popup = std::make_shared<Clip>();
    popup->addChild(kept);
  }
  ASSERT_EQ(kept->parent(), nullptr);
  EXPECT_EQ(kept->stage(), nullptr);
  auto stage = std::make_shared<Stage>();
  stage->addChild(kept);
  EXPECT_EQ(kept->parent(), stage.get());
  EXPECT_EQ(stage->numChildren(), 1);
  EXPECT_EQ(stage->inputTargetAt(5, 5).get(), kept.get());
}

TEST(RuntimeReview, HitAreaTakesInputAgainOnceItsOwnerIsGone) {
  auto stage = std::make_shared<Stage>();
  auto pad = box("pad", 0, 0, 100, 100);
  stage->addChild(pad);
  {
    auto button = std::make_shared<Container>();
    button->setHitArea(pad);
    EXPECT_TRUE(pad->isHitAreaOfSomething());
    EXPECT_EQ(stage->inputTargetAt(50, 50).get(), stage.get());
  }
  EXPECT_FALSE(pad->isHitAreaOfSomething());
  EXPECT_EQ(stage->inputTargetAt(50, 50).get(), pad.get());

  // Handing the area on to a second owner: the first one letting go does not take it away.
  auto first = std::make_shared<Container>();
  auto second = std::make_shared<Container>();
  first->setHitArea(pad);
  second->setHitArea(pad);
  first->setHitArea(nullptr);
  EXPECT_TRUE(pad->isHitAreaOfSomething());
  second->setHitArea(nullptr);
  EXPECT_FALSE(pad->isHitAreaOfSomething());
}

TEST(RuntimeReview, ZeroScaledArtInsideAButtonCatchesNothing) {
  // A button taken as a whole (mouseChildren off) whose badge pops in from scale 0.
  auto stage = std::make_shared<Stage>();
  auto button = box("button", 100, 100, 100, 60);
  button->mouseChildren = false;
  auto badge = std::make_shared<Container>();
  auto dot = std::make_shared<Shape>();
  dot->circle(0, 0, 12, Fill::solid(0xFF0000));
  badge->addChild(dot);
  badge->x = 90;
  button->addChild(badge);
  stage->addChild(button);
  for (double s : {0.0, 1e-9}) {
    badge->scaleX = badge->scaleY = s;
    EXPECT_EQ(stage->inputTargetAt(500, 900).get(), stage.get()) << s;
    EXPECT_EQ(stage->inputTargetAt(150, 130).get(), button.get()) << s;
    EXPECT_FALSE(badge->hitTestPoint(500, 900, true)) << s;
    EXPECT_FALSE(button->hitTestPoint(500, 900, true)) << s;
  }
  badge->scaleX = badge->scaleY = 1;
  EXPECT_EQ(stage->inputTargetAt(195, 100).get(), button.get());
  EXPECT_TRUE(badge->hitTestPoint(195, 100, true));
}

TEST(RuntimeReview, TimersSetWhileTimersFireWaitForTheNextPass) {
  VirtualClock clock;
  FrameLoop loop(clock);
  int fired = 0;
  // A zero-delay timer that re-arms itself (a poll every frame) must not spin one pass forever.
  std::function<void()> rearm = [&] {
    if (++fired < 1000) loop.setTimeout(0, rearm);
  };
  loop.setTimeout(0, rearm);
  loop.pump();
  EXPECT_EQ(fired, 1);
  loop.runFrame();
  EXPECT_EQ(fired, 2);

  // A due timer cancelled by one that fires before it in the same pass stays cancelled, and
  // timers due together keep their order.
  std::vector<std::string> order;
  uint64_t later = 0;
  loop.setTimeout(10, [&] { order.push_back("a"); });
  loop.setTimeout(10, [&] {
    order.push_back("b");
    loop.clearTimeout(later);
  });
  later = loop.setTimeout(10, [&] { order.push_back("never"); });
  loop.setTimeout(20, [&] { order.push_back("c"); });
  clock.advance(25);
  loop.pump();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RuntimeReview, AppEventListenerRemovedDuringTheEventDoesNotRun) {
  // A deactivate handler that closes a popup: the popup's own handler goes with it.
  AppEvents events;
  std::vector<std::string> ran;
  int popupKey = 0, sceneKey = 0, lateKey = 0;
  auto popupAlive = std::make_shared<bool>(true);
  events.add(AppEvents::Type::Deactivate, &sceneKey, [&] {
    ran.push_back("scene");
    events.remove(AppEvents::Type::Deactivate, &popupKey);
    *popupAlive = false;
    events.add(AppEvents::Type::Deactivate, &lateKey, [&] { ran.push_back("late"); });
  });
  events.add(AppEvents::Type::Deactivate, &popupKey, [&, popupAlive] {
    ran.push_back(*popupAlive ? "popup" : "popup after close");
  });
  events.raise(AppEvents::Type::Deactivate);
  EXPECT_EQ(ran, (std::vector<std::string>{"scene"}));
  events.raise(AppEvents::Type::Deactivate);
  EXPECT_EQ(ran, (std::vector<std::string>{"scene", "scene", "late"}));
}

TEST(RuntimeReview, HeadlessScriptRejectsNumbersThatAreNotWholeNumbers) {
  Runtime rt;
  HeadlessDriver driver(rt);
  struct Bad {
    const char* script;
    const char* expected;
  } bad[] = {
      {"frames 3x\n", "line 1"},       {"frames 1\nframes 2.5\n", "line 2"}, {"frames nan\n", "line 1"},
      {"frames inf\n", "line 1"},      {"frames 1e12\n", "line 1"},          {"wait-ms 1e30\n", "line 1"},
      {"wait-ms 15min\n", "line 1"},   {"press 10 20y\n", "line 1"},         {"move nan 3\n", "line 1"},
      {"\nrelease 1 inf\n", "line 2"},
  };
  std::string error;
  for (const auto& b : bad) {
    error.clear();
    EXPECT_FALSE(driver.runScript(b.script, error)) << b.script;
    EXPECT_NE(error.find(b.expected), std::string::npos) << b.script << " -> " << error;
  }
  EXPECT_EQ(rt.loop().framesRun(), 1u);  // only the one good line before "frames 2.5"
  EXPECT_TRUE(driver.runScript("frames 2\nwait-ms 900000\npress 320.5 560\nrelease 320.5 560\n", error)) << error;
  EXPECT_EQ(rt.loop().framesRun(), 3u);
}

TEST(RuntimeReview, TypewriterWrapperRoundTripsThroughHtmlText) {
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
  EXPECT_EQ(field.htmlText(), again);
}

namespace {
// Left and right ink columns of the rows from y0 to y1 of a picture (-1, -1 when blank).
std::pair<int, int> inkColumns(const BitmapData& pic, int y0, int y1) {
  int left = -1, right = -1;
  for (int x = 0; x < pic.width(); ++x) {
    for (int y = y0; y < y1; ++y) {
      if ((pic.getPixel32(x, y) >> 24) > 128) {
        if (left < 0) left = x;
        right = x;
        break;
      }
    }
  }
  return {left, right};
}
}  // namespace

TEST(RuntimeReview, AlignedTextWithoutWordWrapStaysOnItsLines) {
  TextFormat f;
  f.size = 26;
  f.align = TextFormat::Align::Center;
  TextField field;
  field.defaultTextFormat = f;
  field.setBoxSize(100, 40);
  const std::string longLine = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D";
  field.setText(longLine);
  EXPECT_EQ(field.numLines(), 1);
  EXPECT_GT(field.textWidth(), 150);  // seven full-width characters of 26
  field.setHtmlText("<P ALIGN=\"RIGHT\">" + longLine + "</P>");
  EXPECT_EQ(field.numLines(), 1);
  EXPECT_GT(field.textWidth(), 150);

  // Short lines still sit where their alignment puts them in the box, each line on its own.
  struct Case {
    TextFormat::Align align;
    double expectedCentre;  // of each line's ink, in a 300-wide box
  } cases[] = {{TextFormat::Align::Center, 150}, {TextFormat::Align::Right, -1}, {TextFormat::Align::Left, -2}};
  for (const auto& c : cases) {
    TextField t;
    TextFormat tf = f;
    tf.align = c.align;
    t.defaultTextFormat = tf;
    t.setBoxSize(300, 80);
    t.setText("\xE3\x81\x82\r\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86");
    auto pic = BitmapData::draw(300, 80, [&](cairo_t* cr) { t.render(cr); });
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

TEST(RuntimeReview, PictureTooLargeForTheDeviceSpoilsNothingElse) {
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
  EXPECT_EQ(shot->getPixel32(50, 50), 0xFF00FF00u);
  auto region = Renderer::drawToBitmap(stage, Matrix{}, 10, 10);
  EXPECT_EQ(region->getPixel32(5, 5), 0xFF00FF00u);
}

TEST(RuntimeReview, ProgramStartsUnderStrictInitialisationOrderChecks) {
  // The art modules register with the library while the program is still being initialised; in
  // the sanitizer build this run fails when one of them touches the library before it exists.
  const std::string dir = MELLOWCAP_BINARY_DIR;
  const std::string exe = dir + "/mellowcap";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << exe << " is not built";
  const std::string out = dir + "/review-init-order.txt";
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0:check_initialization_order=1:strict_init_order=1 '" + exe +
                          "' --headless --frames 2 --storage '" + dir + "/review-init-order-storage' > '" + out +
                          "' 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ifstream f(out);
  std::stringstream text;
  text << f.rdbuf();
  EXPECT_EQ(rc, 0) << text.str();
}
