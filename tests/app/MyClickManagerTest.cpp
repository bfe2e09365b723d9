/*
 * Feeds pointer events to a small stage and checks which handlers the click registry calls, how
 * the pressed object looks and which entries the registry keeps. button() makes the target,
 * Fixture joins a stage, a registry and a log of tags, and drive() turns letters into events.
 * Tests register handlers that write their tag to the log, drive the pointer and compare the log
 * with what they expect. Each works on a fresh Fixture, so no entry or tag carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/IFScene.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

using namespace mellowcap;
using platform::PointerEvent;

namespace {

// The 100 by 100 square gives the clip an area to hit. At 0, 0 it contains the (50, 50) that
// drive() presses and leaves (400, 400) outside. More than one frame is needed where the pressed
// look is a frame and not a tint.
std::shared_ptr<platform::Clip> button(const std::string& name, double x, double y, int frames = 1) {
  auto c = std::make_shared<platform::Clip>();
  c->setTimeline(platform::art::SymbolBuilder("B", frames).build());
  c->name = name;
  c->x = x;
  c->y = y;
  auto s = std::make_shared<platform::Shape>();
  s->rect(0, 0, 100, 100, platform::Fill::solid(0x808080));
  c->addChild(s);
  return c;
}

struct Fixture {
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  // The common press look, added to the normal brightness: a held button goes from 1.0 to 0.7.
  MyClickManager registry{-0.3};
  std::vector<std::string> calls;
  // The handler holds a pointer to this Fixture and its own copy of the tag. A Fixture must
  // therefore not be copied or moved once handlers are registered, or they would write to the old
  // object's log.
  MyClick::Handler record(const std::string& tag) {
    return [this, tag](PointerEvent&) { calls.push_back(tag); };
  }
};

// Drives the pointer through a sequence: d = press inside, u = release inside, o = move out
// (leave), i = move back in, m = move inside, U = release outside.
void drive(platform::Stage& stage, const std::string& seq) {
  // The stage remembers the pointer between calls, so a test can drive "d", look at the pressed
  // state and drive "u" later. A letter that is not in the switch does nothing.
  for (char c : seq) {
    switch (c) {
      case 'd': stage.pointerDown(50, 50); break;
      case 'u': stage.pointerUp(50, 50); break;
      case 'o': stage.pointerMove(400, 400); break;
      case 'i': stage.pointerMove(50, 50); break;
      case 'm': stage.pointerMove(60, 60); break;
      case 'U': stage.pointerUp(400, 400); break;
    }
  }
}

}  // namespace

// Take "doiu" on a tap: the press darkens the button, moving out ends the press and restores 1.0,
// and coming back in does not revive it, so the release calls nothing. A handler registered with
// addEventListenerUP differs: "u" alone calls it.
TEST(MyClickManager, StateTableOfEventSequences) {
  // A kind names a set of registrations made before the sequence runs, not an event.
  enum Kind { Tap, Press, PressRelease, PressReleaseMoveLeave, ReleaseOnly, TapThenPress };
  struct Case {
    const char* what;
    Kind kind;
    const char* seq;
    std::vector<std::string> expected;
    double brightnessAfter;  // red multiplier after the sequence
  } cases[] = {
      {"tap", Tap, "du", {"release"}, 1.0},
      {"tap, pressed look while held", Tap, "d", {}, 0.7},
      {"tap: leave ends the press", Tap, "doiu", {}, 1.0},
      {"press", Press, "du", {"press"}, 1.0},
      {"press-release", PressRelease, "du", {"press", "release"}, 1.0},
      {"press, drag and leave", PressReleaseMoveLeave, "dmo", {"press", "move", "leave"}, 1.0},
      {"move while idle does nothing", PressReleaseMoveLeave, "mi", {}, 1.0},
      {"release path needs no press", ReleaseOnly, "u", {"release"}, 1.0},
      {"tap then press registration: releases call nothing", TapThenPress, "du", {"press"}, 1.0},
  };
  for (const auto& c : cases) {
    Fixture f;
    auto b = button("b", 0, 0);
    f.stage->addChild(b);
    switch (c.kind) {
      case Tap: f.registry.addEventListener(b, f.record("release")); break;
      case Press: f.registry.addEventListenerDown(b, f.record("press")); break;
      case PressRelease: f.registry.addEventListenerDownUp(b, f.record("press"), f.record("release")); break;
      case PressReleaseMoveLeave:
        f.registry.addEventListenerDownUp(b, f.record("press"), f.record("release"));
        f.registry.addEventListenerMove(b, f.record("move"));
        f.registry.addEventListenerOut(b, f.record("leave"));
        break;
      case ReleaseOnly: f.registry.addEventListenerUP(b, f.record("release")); break;
      case TapThenPress:
        f.registry.addEventListener(b, f.record("release"));
        // A press registered on the same object takes the call away from the earlier tap, so "du"
        // logs "press" and no "release".
        f.registry.addEventListenerDown(b, f.record("press"));
        break;
    }
    drive(*f.stage, c.seq);
    EXPECT_EQ(f.calls, c.expected) << c.what;
    // Compared with a tolerance because 0.7 and -0.3 have no exact binary form.
    EXPECT_NEAR(b->colorTransform.redMultiplier, c.brightnessAfter, 1e-9) << c.what;
  }
}

TEST(MyClickManager, SecondRegistrationOfAKindReplacesTheHandler) {
  Fixture f;
  auto b = button("b", 0, 0);
  f.stage->addChild(b);
  f.registry.addEventListener(b, f.record("first"));
  f.registry.addEventListener(b, f.record("second"));
  drive(*f.stage, "du");
  EXPECT_EQ(f.calls, std::vector<std::string>{"second"});
}

TEST(MyClickManager, ClickFlagOffAndAlphaZero) {
  Fixture f;
  auto b = button("b", 0, 0);
  f.stage->addChild(b);
  f.registry.addEventListener(b, f.record("tap"));
  f.registry.setClickFlg(b, false);
  drive(*f.stage, "d");
  EXPECT_EQ(b->colorTransform.redMultiplier, 1.0);
  drive(*f.stage, "u");
  EXPECT_TRUE(f.calls.empty());
  // The entry and its handler outlived the time the flag was off, so there is no need to register
  // again.
  f.registry.setClickFlg(b, true);
  // Alpha 0 takes away the press look but not the input: the tap below is still called. Hiding a
  // button this way does not disable it; setClickFlg does.
  b->alpha = 0;
  drive(*f.stage, "d");
  EXPECT_EQ(b->colorTransform.redMultiplier, 1.0);  // no look on an invisible object
  drive(*f.stage, "u");
  EXPECT_EQ(f.calls, std::vector<std::string>{"tap"});
}

TEST(MyClickManager, ScenesAreNeverTinted) {
  // Empty steps are enough, because what counts is that the container is also an IFScene.
  struct Scene : platform::Container, IFScene {
    void _start() override {}
    void play_loop() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
  };
  Fixture f;
  auto scene = std::make_shared<Scene>();
  auto s = std::make_shared<platform::Shape>();
  s->rect(0, 0, 640, 1120, platform::Fill::solid(0));
  scene->addChild(s);
  f.stage->addChild(scene);
  f.registry.addEventListenerDownUp(scene, f.record("press"), f.record("release"));
  drive(*f.stage, "d");
  // An ordinary button would be at 0.7 here.
  EXPECT_EQ(scene->colorTransform.redMultiplier, 1.0);
  drive(*f.stage, "u");
  EXPECT_EQ(f.calls, (std::vector<std::string>{"press", "release"}));
}

TEST(MyClickManager, KeysReadThroughTheHitObject) {
  Fixture f;
  auto piece = button("piece", 0, 0);
  auto inner = button("inner", 0, 0);  // an inner part that takes input
  piece->addChild(inner);
  f.stage->addChild(piece);
  f.registry.setKey(piece, 7);
  // -1 is neither of the expected keys, so a later 0 proves that the handler ran.
  int seen = -1;
  f.registry.addEventListenerDown(piece, [&](PointerEvent& e) { seen = f.registry.getKey(e); });
  drive(*f.stage, "du");
  // The inner clip covers the piece and is what the press hits. It has no key, so getKey() gives 0
  // even though the listener sits on the piece with key 7.
  EXPECT_EQ(seen, 0);
  Tutility::toEnabled(inner, false);  // the inner part ignores input: the piece is hit
  drive(*f.stage, "du");
  EXPECT_EQ(seen, 7);
}

TEST(MyClickManager, RemoveAllFollowsTheTreeAtTheMomentOfTheCall) {
  Fixture f;
  auto panel = std::make_shared<platform::Container>();
  auto inside = button("inside", 0, 0);
  auto movedOut = button("movedOut", 200, 0);
  panel->addChild(inside);
  panel->addChild(movedOut);
  f.stage->addChild(panel);
  f.registry.addEventListener(panel, f.record("panel"));
  f.registry.addEventListener(inside, f.record("inside"));
  f.registry.addEventListener(movedOut, f.record("movedOut"));
  f.registry.setKey(inside, 3);
  f.stage->addChild(movedOut);  // taken out before the call
  f.registry.removeEventListenerAll(panel);
  EXPECT_FALSE(f.registry.hitCheck(panel.get()));
  EXPECT_FALSE(f.registry.hitCheck(inside.get()));
  EXPECT_TRUE(f.registry.hitCheck(movedOut.get()));
  // This point lies in movedOut, which spans 200 to 300 across. The fixed points of drive() would
  // miss it.
  f.stage->pointerDown(250, 50);
  f.stage->pointerUp(250, 50);
  EXPECT_EQ(f.calls, std::vector<std::string>{"movedOut"});
  f.registry.removeEventListenerAll(panel);  // nothing left below: unchanged
  EXPECT_EQ(f.registry.myClickArr.size(), 1u);
  // The key 3 set earlier does not come back, and a move registration brings no press look, so
  // meido is 0 and not -0.3.
  f.registry.addEventListenerMove(inside, f.record("move"));  // a fresh entry
  EXPECT_EQ(f.registry.myClickArr.back()->key, 0);
  EXPECT_EQ(f.registry.myClickArr.back()->meido, 0);
}

TEST(MyClickManager, TwoFrameTapShowsFrameTwoWhilePressed) {
  Fixture f;
  auto b = button("b", 0, 0, 2);
  f.stage->addChild(b);
  f.registry.addEventListener2(b, f.record("tap"));
  EXPECT_EQ(b->currentFrame(), 1);
  drive(*f.stage, "d");
  EXPECT_EQ(b->currentFrame(), 2);
  drive(*f.stage, "o");
  EXPECT_EQ(b->currentFrame(), 1);
  // The leave ended the first press, so a new one has to be made before there is anything to
  // cancel.
  drive(*f.stage, "id");
  // True means that a press was held and has been dropped, which also brings frame 1 back. The
  // second call finds no press and gives false.
  EXPECT_TRUE(f.registry.downCancel(b));
  EXPECT_EQ(b->currentFrame(), 1);
  EXPECT_FALSE(f.registry.downCancel(b));
}

TEST(MyClickManager, EntriesNeverDangle) {
  Fixture f;
  std::weak_ptr<platform::Clip> weak;
  {
    auto b = button("b", 0, 0);
    weak = b;
    f.registry.addEventListener(b, f.record("tap"));
  }
  EXPECT_FALSE(weak.expired());  // the registry keeps its object alive
  // The temporary from lock() keeps the clip alive until the end of this statement, so the raw
  // pointer stays valid while the registry lets go of its own reference. After that no owner is
  // left.
  f.registry.removeEventListener(weak.lock().get());
  EXPECT_TRUE(weak.expired());
}

TEST(MyClickManager, RemoveAllDropsTheContainersOwnEntryAndItsNextRegistrationStartsFresh) {
  Fixture f;
  auto panel = button("panel", 0, 0);
  f.stage->addChild(panel);
  f.registry.addEventListener(panel, f.record("first"));
  f.registry.setKey(panel, 4);
  // Gives this entry a look of its own, which must not show up in the entry made after the
  // removal.
  f.registry.setDownMeido(panel, 0.5);
  f.registry.removeEventListenerAll(panel);
  EXPECT_FALSE(f.registry.hitCheck(panel.get()));
  drive(*f.stage, "du");
  EXPECT_TRUE(f.calls.empty());

  f.registry.addEventListener(panel, f.record("again"));
  // Stops the test if the list is not exactly one long, since back() on an empty vector is
  // undefined.
  ASSERT_EQ(f.registry.myClickArr.size(), 1u);
  const MyClick& entry = *f.registry.myClickArr.back();
  EXPECT_EQ(entry.key, 0);
  EXPECT_EQ(entry.defMeido, 0);
  EXPECT_EQ(entry.meido, -0.3);  // the common press look of the kind
  drive(*f.stage, "du");
  EXPECT_EQ(f.calls, std::vector<std::string>{"again"});
}
