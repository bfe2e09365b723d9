#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DisplayTestKit.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

std::shared_ptr<const Timeline> frames(int n, std::map<std::string, int> labels = {}) {
  art::SymbolBuilder b("T", n);
  for (auto& [l, f] : labels) b.label(l, f);
  return b.build();
}

// A clip that records every frame script it runs.
struct Recorder : Clip {
  std::vector<int> seen;
  void watch(int from, int to) {
    for (int f = from; f <= to; ++f) addFrameScript(f, [this, f] { seen.push_back(f); });
  }
};

}  // namespace

TEST(Clip, ScriptsRunOnArrivalByPlayJumpAndLabel) {
  auto c = std::make_shared<Recorder>();
  c->setTimeline(frames(5, {{"stay", 4}}));
  c->watch(1, 5);
  c->enterFirstFrame();
  c->advanceFrame();                // plays into 2
  c->gotoAndStop(5);                // jump
  c->gotoAndStop(5);                // already there: no arrival
  c->gotoAndPlay(std::string("stay"));
  c->advanceFrame();                // 5
  c->advanceFrame();                // wraps to 1
  c->stop();
  c->gotoAndStop(99);               // clamped to the last frame
  c->gotoAndStop(std::string("nope"));  // unknown label: ignored
  EXPECT_EQ(c->seen, (std::vector<int>{1, 2, 5, 4, 5, 1, 5}));
  EXPECT_EQ(c->currentFrame(), 5);
  EXPECT_FALSE(c->isPlaying());
}

TEST(Clip, AJumpToFrameOneRunsItsScriptWhenTheClipNeverEnteredIt) {
  // A clip stands at frame 1 before it has entered it: the first jump there is an arrival,
  // the next one is not.
  for (const bool play : {false, true}) {
    SCOPED_TRACE(play ? "gotoAndPlay" : "gotoAndStop");
    auto c = std::make_shared<Recorder>();
    c->setTimeline(frames(3));
    c->watch(1, 3);
    ASSERT_EQ(c->currentFrame(), 1);
    for (int i = 0; i < 2; ++i) play ? c->gotoAndPlay(1) : c->gotoAndStop(1);
    EXPECT_EQ(c->seen, (std::vector<int>{1}));
    EXPECT_EQ(c->isPlaying(), play);
  }
}

TEST(Clip, FrameOneScriptRunsBeforeTheOwnersFirstCall) {
  struct Effect : Clip {
    Effect() {
      addFrameScript(1, [this] { gotoAndStop(2); });
      addFrameScript(2, [this] { stop(); });
    }
  };
  art::SymbolBuilder("EffectT", 6).define();
  auto e = art::Library::shared().make<Effect>("EffectT");
  EXPECT_EQ(e->currentFrame(), 2);
  EXPECT_FALSE(e->isPlaying());
  e->advanceFrame();
  EXPECT_EQ(e->currentFrame(), 2);
  e->gotoAndPlay(3);
  e->advanceFrame();
  EXPECT_EQ(e->currentFrame(), 4);
}

TEST(Clip, LastFrameScriptMayRemoveItsClipDuringTheAdvance) {
  auto stage = std::make_shared<Stage>();
  auto a = std::make_shared<Clip>();
  auto b = std::make_shared<Recorder>();
  auto c = std::make_shared<Recorder>();
  a->setTimeline(frames(2));
  b->setTimeline(frames(3));
  c->setTimeline(frames(3));
  b->watch(1, 3);
  c->watch(1, 3);
  stage->addChild(a);
  a->addChild(b);
  a->addChild(c);
  b->addFrameScript(3, [&] { a->removeChild(b.get()); });
  stage->advanceClips();
  stage->advanceClips();
  EXPECT_EQ(b->parent(), nullptr);
  stage->advanceClips();
  EXPECT_EQ(b->currentFrame(), 3);  // no longer advanced
  EXPECT_EQ(c->seen, (std::vector<int>{2, 3, 1}));
}

// A script that takes its own clip's container off the stage and drops a sibling still to come,
// the last references to both, walks on safely: the sibling is skipped, and both are released
// once the advance is over.
TEST(Clip, ClipsRemovedAndReleasedDuringTheAdvanceLiveUntilItEnds) {
  auto stage = std::make_shared<Stage>();
  std::weak_ptr<Clip> holder, sibling;
  std::shared_ptr<Recorder> last = std::make_shared<Recorder>();
  {
    auto a = std::make_shared<Clip>();
    auto b = std::make_shared<Recorder>();
    auto c = std::make_shared<Recorder>();
    a->setTimeline(frames(2));
    for (auto* r : {b.get(), c.get(), last.get()}) {
      r->setTimeline(frames(3));
      r->watch(1, 3);
    }
    stage->addChild(a);
    a->addChild(b);
    a->addChild(c);
    a->addChild(last);
    Clip* inA = a.get();
    Stage* on = stage.get();
    b->addFrameScript(2, [inA, on] {
      inA->removeChildAt(1);
      on->removeChild(inA);
    });
    holder = a;
    sibling = c;
  }
  stage->advanceClips();
  EXPECT_TRUE(holder.expired());
  EXPECT_TRUE(sibling.expired());
  // The child after the dropped one still belonged to the walked clip and advanced.
  EXPECT_EQ(last->seen, (std::vector<int>{2}));
}

// A script that moves a clip still to come into a box of its own and drops the box: the moved
// clip lives until the advance ends and is skipped; outside an advance a removed clip goes at
// once.
TEST(Clip, AClipMovedAwayAndReleasedDuringTheAdvanceLivesUntilItEnds) {
  auto stage = std::make_shared<Stage>();
  std::weak_ptr<DisplayObject> moved;
  auto mover = std::make_shared<Clip>();
  auto checker = std::make_shared<Recorder>();
  {
    auto going = std::make_shared<Recorder>();
    going->setTimeline(frames(3));
    going->watch(1, 3);
    moved = going;
    stage->addChild(going);
  }
  mover->setTimeline(frames(2));
  checker->setTimeline(frames(3));
  stage->addChildAt(mover, 0);
  stage->addChild(checker);
  Stage* on = stage.get();
  mover->addFrameScript(2, [on] {
    auto box = std::make_shared<Container>();
    box->addChild(on->getChildAt(1));
  });
  bool aliveLater = false;
  checker->addFrameScript(2, [&] { aliveLater = !moved.expired(); });
  stage->advanceClips();
  EXPECT_TRUE(aliveLater);
  EXPECT_TRUE(moved.expired());

  std::weak_ptr<DisplayObject> removed = checker;
  checker.reset();
  stage->removeChildAt(1);
  EXPECT_TRUE(removed.expired());
}

TEST(Clip, NestedTimelinesAdvanceExactlyOneFramePerTick) {
  art::SymbolBuilder inner("InnerT", 4);
  inner.define();
  art::SymbolBuilder outer("OuterT", 10);
  outer.child("kid", "InnerT").at(5, 6).key(10, [](ChildState& s) { s.x = 95; });
  outer.define();
  auto stage = std::make_shared<Stage>();
  auto o = art::Library::shared().createClip("OuterT");
  ASSERT_TRUE(o);
  stage->addChild(o);
  auto kid = o->getChild<Clip>("kid");
  ASSERT_TRUE(kid);
  for (int i = 0; i < 3; ++i) stage->advanceClips();
  EXPECT_EQ(o->currentFrame(), 4);
  EXPECT_EQ(kid->currentFrame(), 4);
  EXPECT_DOUBLE_EQ(kid->x, 5 + 90.0 * 3 / 9);
  EXPECT_EQ(o->getChild<Clip>("kid"), kid);  // the same instance across frames
}

TEST(Library, UnknownNamesGiveNull) {
  EXPECT_EQ(art::Library::shared().create("NoSuchThing"), nullptr);
  EXPECT_EQ(art::Library::shared().picture("no_picture"), nullptr);
}

TEST(Clip, ATimelineChildsFrameOneSeesItsParentAndMayLeaveIt) {
  struct Guide : Clip {
    Guide() {
      addFrameScript(1, [this] {
        visible = false;
        if (parent()) parent()->removeChild(this);
      });
    }
  };
  art::Library::shared().registerClass<Guide>("GuideT");
  art::SymbolBuilder("GuideT", 1).define();
  art::SymbolBuilder layout("LayoutT", 3);
  layout.child("guide", "GuideT");
  layout.child("kept", "InnerT");
  layout.define();
  art::SymbolBuilder("InnerT", 4).define();
  auto clip = art::Library::shared().createClip("LayoutT");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->getChildByName("guide"), nullptr);  // gone after its first frame
  ASSERT_TRUE(clip->getChild<Clip>("kept"));
  clip->advanceFrame();
  EXPECT_EQ(clip->getChildByName("guide"), nullptr);  // and not put back while its track lasts
}

TEST(Clip, ChildOutlivingItsParentForgetsIt) {
  // A game field may keep a button after the popup holding it is gone.
  auto kept = testkit::box("kept", 0, 0, 10, 10);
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

TEST(Container, ChildByPathWalksChildrenOrTheShallowestVisibleDescendants) {
  // pop ─┬─ ok ── okButton           (the shallow "okButton" sits in a hidden panel)
  //      ├─ panel (hidden) ── okButton
  //      └─ deep ── inner ── cancel
  auto root = std::make_shared<Container>();
  auto pop = testkit::box("pop", 0, 0, 10, 10);
  auto ok = testkit::box("ok", 0, 0, 10, 10);
  auto okButton = testkit::box("okButton", 0, 0, 10, 10);
  auto panel = testkit::box("panel", 0, 0, 10, 10);
  auto hiddenOk = testkit::box("okButton", 0, 0, 10, 10);
  auto deep = testkit::box("deep", 0, 0, 10, 10);
  auto inner = testkit::box("inner", 0, 0, 10, 10);
  auto cancel = testkit::box("cancel", 0, 0, 10, 10);
  root->addChild(pop);
  pop->addChild(ok);
  ok->addChild(okButton);
  pop->addChild(panel);
  panel->visible = false;
  panel->addChild(hiddenOk);
  pop->addChild(deep);
  deep->addChild(inner);
  inner->addChild(cancel);

  using Step = Container::PathStep;
  struct Case {
    const char* path;
    Step step;
    std::shared_ptr<Container> expected;
  } cases[] = {
      {"pop.ok.okButton", Step::Child, okButton},
      {"pop.panel.okButton", Step::Child, hiddenOk},  // children are found hidden or not
      {"pop.okButton", Step::Child, nullptr},
      {"pop.ok.okButton.", Step::Child, okButton},  // empty names are skipped
      {"pop.ok.missing", Step::Child, nullptr},
      {"", Step::Child, nullptr},
      {"okButton", Step::VisibleDescendant, okButton},
      {"pop.cancel", Step::VisibleDescendant, cancel},
      {"deep.okButton", Step::VisibleDescendant, nullptr},
      {"panel", Step::VisibleDescendant, nullptr},  // hidden objects are not found
  };
  for (const auto& c : cases) {
    EXPECT_EQ(root->getChildByPath(c.path, c.step), c.expected) << c.path;
  }
  // A leaf on the way ends the path; the typed look-up casts the end.
  auto leaf = std::make_shared<Shape>();
  leaf->name = "dot";
  okButton->addChild(leaf);
  EXPECT_EQ(root->getChildByPath("pop.ok.okButton.dot.more"), nullptr);
  EXPECT_EQ(root->getChildByPath<Shape>("pop.ok.okButton.dot"), leaf);
  EXPECT_EQ(root->getChildByPath<Clip>("pop.ok.okButton"), nullptr);
}
