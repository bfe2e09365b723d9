/*
 * Builds small display trees on a Stage, feeds pointer positions into it and checks which object
 * takes the input and which listeners hear of it. Positions are in stage coordinates, while a
 * child's box is placed relative to its parent. Some tests ask inputTargetAt directly; others send
 * press, move and release and read the outcome from a Log or a counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/DisplayTestKit.h"

using namespace platform;

namespace {

using testkit::box;

// Each line reads "who listened:event target", which tells a bubbled event from a direct one. The
// listeners keep a pointer to the Log, so it must stay alive and in place while events are sent.
struct Log {
  std::vector<std::string> lines;
  void listen(DisplayObject& o, PointerEventType t, const std::string& tag) {
    o.addEventListener(t, [this, tag](PointerEvent& e) {
      // The target can be null, as when the pointer leaves the stage; that is written as "-".
      lines.push_back(tag + ":" + (e.target ? e.target->name : std::string("-")));
    });
  }
};

// A stage holding `outer`, which holds `inner`.
std::shared_ptr<Stage> stageOf(const std::shared_ptr<Container>& outer, const std::shared_ptr<Container>& inner) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(outer);
  outer->addChild(inner);
  return stage;
}

}  // namespace

TEST(Pointer, PressReachesDeepestAndBubbles) {
  auto outer = box("outer", 0, 0, 300, 300);
  auto inner = box("inner", 10, 10, 50, 50);
  auto stage = stageOf(outer, inner);
  Log log;
  log.listen(*outer, PointerEventType::Press, "outer");
  log.listen(*inner, PointerEventType::Press, "inner");
  log.listen(*stage, PointerEventType::Press, "stage");
  stage->pointerDown(20, 20);
  // The target stays "inner" all the way up; only the listening object changes.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"inner:inner", "outer:inner", "stage:inner"}));

  struct Case {
    bool innerMouseEnabled, outerMouseChildren, innerVisible;
    std::string expectedTarget;
  } cases[] = {
      {true, true, true, "inner"},
      {false, true, true, "outer"},   // the point passes through inner to outer's own drawing
      {true, false, true, "outer"},   // outer takes the whole area
      {true, true, false, "outer"},   // a hidden object takes no input
  };
  for (const auto& c : cases) {
    // All three flags are set in every round, so no case depends on the one before.
    inner->mouseEnabled = c.innerMouseEnabled;
    outer->mouseChildren = c.outerMouseChildren;
    inner->visible = c.innerVisible;
    EXPECT_EQ(stage->inputTargetAt(20, 20)->name, c.expectedTarget);
  }
  inner->visible = true;
  outer->mouseChildren = true;
  inner->mouseEnabled = true;
  // Outside every box the stage itself is the target, not null.
  EXPECT_EQ(stage->inputTargetAt(500, 500).get(), stage.get());
}

TEST(Pointer, HiddenHitAreaBoxDefinesTheButton) {
  auto stage = std::make_shared<Stage>();
  auto button = box("button", 100, 100, 200, 100);  // drawn art 200 × 100
  auto hit = box("dummy", 0, 0, 50, 50);            // the touch region
  button->addChild(hit);
  button->setHitArea(hit);
  // Hidden on purpose: the box takes no input of its own, yet must go on marking out the button's
  // region.
  hit->visible = false;
  stage->addChild(button);
  int clicks = 0;
  button->addEventListener(PointerEventType::Click, [&](PointerEvent&) { ++clicks; });
  // In the button's own coordinates this is (20, 20), inside the 50 by 50 box. The later point
  // (250, 150) becomes (150, 50), on the 200 by 100 art but outside the box, so the click goes to
  // the stage.
  stage->pointerDown(120, 120);
  stage->pointerUp(120, 120);
  EXPECT_EQ(clicks, 1);
  stage->pointerDown(250, 150);  // drawn art outside the box
  stage->pointerUp(250, 150);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(stage->inputTargetAt(250, 150).get(), stage.get());
}

TEST(Pointer, ClickNeedsPressAndReleaseOnTheSameObject) {
  auto stage = std::make_shared<Stage>();
  auto a = box("a", 0, 0, 100, 100);
  auto b = box("b", 200, 0, 100, 100);
  stage->addChild(a);
  stage->addChild(b);
  Log log;
  log.listen(*a, PointerEventType::Click, "a");
  log.listen(*b, PointerEventType::Click, "b");
  stage->pointerDown(50, 50);
  // Released over b, so neither object gets a click: a lacks the release and b the press.
  stage->pointerUp(250, 50);
  EXPECT_TRUE(log.lines.empty());
}

TEST(Pointer, RollOutReachesOneObjectAlone) {
  auto parent = box("parent", 0, 0, 400, 400);
  auto child = box("child", 0, 0, 100, 100);
  auto stage = stageOf(parent, child);
  Log log;
  log.listen(*parent, PointerEventType::RollOut, "parent-out");
  log.listen(*child, PointerEventType::RollOut, "child-out");
  log.listen(*child, PointerEventType::RollOver, "child-over");
  stage->pointerMove(50, 50);
  stage->pointerMove(300, 300);  // leaves the child, still inside the parent
  // On RollOut the target is the object the pointer moved to, here the parent. No "parent-out"
  // line appears, so the event does not bubble.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"child-over:child", "child-out:parent"}));
  log.lines.clear();
  stage->pointerLeave();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"parent-out:-"}));
}

TEST(Pointer, DrawingOfChildrenWithInputOffBelongsToTheirContainer) {
  auto stage = std::make_shared<Stage>();
  // The container draws nothing itself, so it can only be hit through the picture it holds.
  auto piece = std::make_shared<Container>();
  piece->name = "piece";
  auto picture = box("picture", 0, 0, 100, 100);  // the piece's only drawing, input off
  picture->mouseEnabled = false;
  picture->mouseChildren = false;
  piece->addChild(picture);
  auto button = box("button", 200, 0, 100, 100);
  auto overlay = box("overlay", 200, 0, 100, 100);  // an effect over the button, input off
  overlay->mouseEnabled = false;
  overlay->mouseChildren = false;
  stage->addChild(piece);
  stage->addChild(button);
  // Added last and so on top; with its input off it must let the point through to the button.
  stage->addChild(overlay);
  EXPECT_EQ(stage->inputTargetAt(50, 50)->name, "piece");
  EXPECT_EQ(stage->inputTargetAt(250, 50)->name, "button");  // the effect does not shadow it
}

TEST(Pointer, HitAreaTakesInputAgainOnceItsOwnerIsGone) {
  auto stage = std::make_shared<Stage>();
  auto pad = box("pad", 0, 0, 100, 100);
  stage->addChild(pad);
  {
    // Never added to the stage: holding pad as its hit area is enough to take input away from pad.
    // The button dies at the end of this block, which must release pad.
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
  // Only the first claim ends here. A plain flag cleared by any owner would free pad while second
  // still uses it.
  first->setHitArea(nullptr);
  EXPECT_TRUE(pad->isHitAreaOfSomething());
  second->setHitArea(nullptr);
  EXPECT_FALSE(pad->isHitAreaOfSomething());
}

TEST(Pointer, ZeroScaledArtInsideAButtonCatchesNothing) {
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
  // Scale 0 leaves no way to map a stage point back into the badge, while 1e-9 can be inverted but
  // yields enormous coordinates. Neither may count as a hit on the dot.
  for (double s : {0.0, 1e-9}) {
    badge->scaleX = badge->scaleY = s;
    // This point is far outside the button, which covers 100 to 200 across and 100 to 160 down, so
    // only a false hit on the badge could make the button the target.
    EXPECT_EQ(stage->inputTargetAt(500, 900).get(), stage.get()) << s;
    EXPECT_EQ(stage->inputTargetAt(150, 130).get(), button.get()) << s;
    EXPECT_FALSE(badge->hitTestPoint(500, 900, true)) << s;
    EXPECT_FALSE(button->hitTestPoint(500, 900, true)) << s;
  }
  badge->scaleX = badge->scaleY = 1;
  // At full scale the point is (5, 0) in the badge, within the dot's radius of 12. The button is
  // the target because its mouseChildren is off.
  EXPECT_EQ(stage->inputTargetAt(195, 100).get(), button.get());
  // The counterpart to the checks above: the badge can be hit, so the misses came from its scale.
  EXPECT_TRUE(badge->hitTestPoint(195, 100, true));
}
