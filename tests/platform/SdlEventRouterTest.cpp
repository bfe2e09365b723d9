/*
 * Feeds hand-built SDL events to the router and compares, as lines of text, what then reaches the
 * stage and the application. The builders fill in the few fields that matter, and a recorder turns
 * the callbacks into lines in the order they arrive. The pointer cases share a fixture and map
 * through a client area, while the focus and closing cases build a fresh runtime for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/SdlEventRouter.h"

using namespace platform;

namespace {

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// state is SDL's mask of the buttons held during the move. Zero means none is held, which reads as
// hovering or, after a press, as a release that was never seen.
SDL_Event motion(int x, int y, Uint32 state) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// What the stage and the application saw, one line per event.
struct Seen {
  std::vector<std::string> lines;
  // The listeners keep this, so the recorder has to stay in place while the stage sends events.
  // Coordinates lose their fraction, which keeps the lines simple to compare.
  void pointer(Stage& stage) {
    const std::pair<PointerEventType, const char*> kinds[] = {{PointerEventType::Press, "press"},
                                                              {PointerEventType::Move, "move"},
                                                              {PointerEventType::Release, "release"},
                                                              {PointerEventType::Click, "click"},
                                                              {PointerEventType::RollOut, "out"}};
    for (const auto& [type, name] : kinds) {
      std::string n = name;
      stage.addEventListener(type, [this, n](PointerEvent& e) {
        lines.push_back(n + " " + std::to_string(static_cast<int>(e.stageX)) + "," +
                        std::to_string(static_cast<int>(e.stageY)));
      });
    }
  }
  // The recorder's address is the listener key. Exiting is recorded too, so an unexpected exit
  // would show up as an extra line.
  void app(AppEvents& events) {
    events.add(AppEvents::Type::Activate, this, [this] { lines.push_back("activate"); });
    events.add(AppEvents::Type::Deactivate, this, [this] { lines.push_back("deactivate"); });
    events.add(AppEvents::Type::Exiting, this, [this] { lines.push_back("exiting"); });
  }
};

// A stage that records its pointer events, and a router over it drawing into a client area.
class SdlEventRouterPointer : public ::testing::Test {
 protected:
  void SetUp() override { seen.pointer(rt.stage()); }
  // Each test calls this first, because pointer coordinates are mapped through the viewport set
  // here.
  void client(int w, int h, double pixelsPerPoint = 1.0) {
    router.setViewport(SdlViewport::fit(rt.viewRect(), w, h), pixelsPerPoint);
  }
  Runtime rt;
  Seen seen;
  SdlEventRouter router{rt};
};

}  // namespace

// The scale is 400 / 640 = 0.625, so x 400 becomes (400 - 200) / 0.625 = 320 and y 350 becomes
// 560. The left release at 200,700 is the stage's bottom left corner, 0,1120.
TEST_F(SdlEventRouterPointer, LeftButtonIsTheTouchPointMappedThroughTheLetterbox) {
  client(800, 700);  // the stage is drawn at 400 × 700 from x 200

  router.handle(motion(400, 350, 0));  // hovering: no touch yet
  router.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 350));  // not the finger
  router.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 350));
  router.handle(motion(300, 350, SDL_BUTTON_LMASK));
  // Letting go of the other button must not end the touch, so no release at 160,560 is expected.
  router.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 300, 350));
  router.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 700));
  router.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 700));  // a second release: nothing
  router.handle(motion(250, 100, 0));
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"press 320,560", "move 160,560", "release 0,1120",
                                                  "click 0,1120"}));
  EXPECT_FALSE(router.pointerDown());
}

TEST_F(SdlEventRouterPointer, HighDensityCoordinatesAreScaledToPixels) {
  client(640, 1120, 2.0);  // a 320 × 560 window drawn at 640 × 1120 pixels
  // 160 and 350 points become 320 and 700 pixels, which the viewport then maps one to one.
  router.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 160, 350));
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"press 320,700"}));
}

TEST_F(SdlEventRouterPointer, LeavingTheWindowRollsOutAndAMissedReleaseEndsTheTouch) {
  client(640, 1120);
  router.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  // A leave event has no position, so the roll-out is reported at the last known one, 10,20. The
  // touch itself goes on.
  router.handle(window(SDL_WINDOWEVENT_LEAVE));
  // The button came up outside the window: the next move knows it is no longer held.
  router.handle(motion(30, 40, 0));
  EXPECT_FALSE(router.pointerDown());
  // A press whose release was never seen is ended before the next one starts.
  router.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60));
  // The overdue release and its click land at 50,60, where the pointer last was, not at the new
  // press.
  router.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 70, 80));
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"press 10,20", "out 10,20", "release 30,40", "click 30,40",
                                                  "press 50,60", "release 50,60", "click 50,60", "press 70,80"}));
}

// What counts is the change of state, not the number of events. The window starts out active, so a
// first focus gain raises nothing; losing focus after minimising adds no second deactivate, and a
// restore without focus does not activate yet.
TEST(SdlEventRouter, FocusAndMinimisingRaiseOneDeactivateAndOneActivate) {
  struct Case {
    const char* name;
    std::vector<Uint8> events;
    std::vector<std::string> expected;
  } cases[] = {
      {"focus lost and back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {"deactivate", "activate"}},
      {"minimised: focus goes too",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_FOCUS_GAINED},
       {"deactivate", "activate"}},
      {"restored but not yet focused", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
       {"deactivate"}},
      {"repeated events", {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST,
                           SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED},
       {"deactivate", "activate"}},
      {"exposed and resized", {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    Seen seen;
    seen.app(rt.appEvents());
    SdlEventRouter router(rt);
    for (Uint8 e : c.events) router.handle(window(e));
    EXPECT_EQ(seen.lines, c.expected);
    EXPECT_FALSE(router.closing());
  }
}

TEST(SdlEventRouter, ClosingTheWindowOrASystemQuitMarksClosing) {
  for (Uint32 type : {Uint32(SDL_WINDOWEVENT), Uint32(SDL_QUIT)}) {
    Runtime rt;
    SdlEventRouter router(rt);
    // The braces set the union's first member, type, which is all a quit event needs here.
    const SDL_Event e = type == SDL_QUIT ? SDL_Event{SDL_QUIT} : window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(router.closing());
    router.handle(e);
    EXPECT_TRUE(router.closing());
  }
}
