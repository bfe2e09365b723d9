/*
 * Drives FrameLoop and AppEvents by hand and compares what ran with what should have run. Time
 * stands still on a VirtualClock until a test advances it, and due timers and posted events wait
 * for pump or runFrame. Handlers append to locals captured by reference, so one comparison shows
 * order, repeats and absences alike.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/events/FrameLoop.h"

using platform::FrameLoop;
using platform::VirtualClock;

TEST(FrameLoop, RunsStepsInOrderAndListenersInRegistrationOrder) {
  VirtualClock clock;
  FrameLoop loop(clock);
  std::vector<std::string> seen;
  // Only the addresses of these ints matter: they are the listener keys.
  int a = 0, b = 0;
  loop.setAdvanceStep([&] { seen.push_back("advance"); });
  loop.addFrameListener(&a, [&] { seen.push_back("a"); });
  loop.addFrameListener(&b, [&] { seen.push_back("b"); });
  loop.addFrameListener(&a, [&] { seen.push_back("a2"); });  // same key: still one listener, same place
  loop.setTimeout(0, [&] { seen.push_back("timer"); });
  loop.post([&] { seen.push_back("event"); });
  loop.setRenderStep([&] { seen.push_back("render"); });
  loop.runFrame();
  // "a2" stands before "b" because adding under a known key swaps the callback and keeps its
  // place.
  EXPECT_EQ(seen, (std::vector<std::string>{"advance", "a2", "b", "timer", "event", "render"}));
}

TEST(FrameLoop, RemovingDuringDispatchIsSafe) {
  VirtualClock clock;
  FrameLoop loop(clock);
  int a = 0, b = 0, c = 0;
  std::vector<int> seen;
  loop.addFrameListener(&a, [&] {
    seen.push_back(1);
    // The callback still uses its captures after removing itself, so the loop must keep it alive
    // until it returns.
    loop.removeFrameListener(&a);
    loop.removeFrameListener(&b);
    loop.addFrameListener(&c, [&] { seen.push_back(3); });
  });
  loop.addFrameListener(&b, [&] { seen.push_back(2); });
  loop.runFrame();
  loop.runFrame();
  // One 3 after two frames shows that c waited for the second frame; joining the first would give
  // 1, 3, 3.
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

TEST(FrameLoop, TimersAndEventsFlowWithoutFrames) {
  VirtualClock clock;
  FrameLoop loop(clock);
  int fired = 0;
  // The amounts 10, 1 and 100 make the sum name who ran: 101 is the event plus the 1000 ms timer.
  const auto id = loop.setTimeout(5000, [&] { fired += 10; });
  loop.setTimeout(1000, [&] { fired += 1; });
  loop.post([&] { fired += 100; });
  loop.setFrameRate(0);
  clock.advance(1000);
  loop.pump();
  EXPECT_EQ(fired, 101);
  loop.clearTimeout(id);
  clock.advance(10000);
  loop.pump();
  EXPECT_EQ(fired, 101);
  EXPECT_EQ(loop.framesRun(), 0u);
}

#include "platform/events/AppEvents.h"

TEST(AppEventsTest, ClosingSendsTheApplicationToTheBackgroundFirst) {
  using platform::AppEvents;
  struct Case {
    bool deactivatedBefore;
    std::vector<std::string> expected;
  } cases[] = {
      {false, {"deactivate", "exiting"}},  // closed while in front: saved like a phone going away
      {true, {"exiting"}},                 // already in the background: no second deactivate
  };
  for (const auto& c : cases) {
    AppEvents events;
    std::vector<std::string> seen;
    int key = 0;
    // Raised before the listeners exist, so this first deactivate leaves no entry in seen.
    if (c.deactivatedBefore) events.raise(AppEvents::Type::Deactivate);
    events.add(AppEvents::Type::Deactivate, &key, [&] { seen.push_back("deactivate"); });
    events.add(AppEvents::Type::Exiting, &key, [&] { seen.push_back("exiting"); });
    events.close();
    EXPECT_EQ(seen, c.expected);
    EXPECT_FALSE(events.active());
  }
}

TEST(FrameLoop, TimersSetWhileTimersFireWaitForTheNextPass) {
  VirtualClock clock;
  FrameLoop loop(clock);
  int fired = 0;
  // A zero-delay timer that re-arms itself (a poll every frame) must not spin one pass forever.
  std::function<void()> rearm = [&] {
    // The bound turns an endless pass into a failed check: fired would reach 1000 instead of 1.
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
  // Captured by reference, because the id is only assigned after the callback that cancels it has
  // been created.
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

TEST(AppEventsTest, AppEventListenerRemovedDuringTheEventDoesNotRun) {
  // A deactivate handler that closes a popup: the popup's own handler goes with it.
  using platform::AppEvents;
  AppEvents events;
  std::vector<std::string> ran;
  int popupKey = 0, sceneKey = 0, lateKey = 0;
  // Shared with the popup's handler, so a wrong call after the close would show up as "popup after
  // close".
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
  // In the second raise "scene" adds lateKey again while it is already listed, and it still runs
  // once.
  EXPECT_EQ(ran, (std::vector<std::string>{"scene", "scene", "late"}));
}
