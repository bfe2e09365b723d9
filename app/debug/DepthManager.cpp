/*
 * Links a scroll bar and two optional buttons to the content of a MyScroll, in both directions.
 * Pointer input arrives through the click manager and becomes a fraction for OrderDepth, which
 * moves the content and calls back into synchroDepth to place the bar. The listeners capture this
 * object, so _remove must run before it is destroyed.
 */
#include "app/debug/DepthManager.h"

#include <algorithm>

#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/debug/MyScroll.h"
#include "platform/display/Container.h"

namespace mellowcap {

MyClickManager* DepthManager::taps() {
  Main* main = Main::getInstance();
  return main ? main->myClickManager.get() : nullptr;
}

DepthManager::DepthManager(MyScroll& scroll, std::shared_ptr<platform::DisplayObject> bar,
                           std::shared_ptr<platform::DisplayObject> track)
    : myMonitor(&scroll), myBar(std::move(bar)), depthEventArea(std::move(track)) {
  if (!myBar || !depthEventArea) return;
  // The bar's centre runs between the track's ends, half a bar in from each.
  const platform::Rect t = depthEventArea->boundsInParent();
  // A track from 100 to 500 and a bar 40 high give MIN_Y 120, MAX_Y 480 and DISTANCE 360. The
  // limits are applied to the bar's y, so bar and track need the same parent space.
  const double half = myBar->height() / 2;
  MIN_Y = t.y + half;
  MAX_Y = t.bottom() - half;
  DISTANCE = MAX_Y - MIN_Y;
  myBar->mouseEnabled = false;
  if (auto* registry = taps()) {
    registry->addEventListenerMove(depthEventArea, [this](platform::PointerEvent& e) { _barMove(e); });
  }
}

void DepthManager::addUpDownBtn(const std::shared_ptr<platform::DisplayObject>& up,
                                const std::shared_ptr<platform::DisplayObject>& down) {
  myUEbtn = up;
  mySHITAbtn = down;
  auto* registry = taps();
  if (!registry) return;
  registry->addEventListener(myUEbtn, [this](platform::PointerEvent&) { _scrollUp(); });
  registry->setDownMeido(myUEbtn, 0);
  registry->addEventListener(mySHITAbtn, [this](platform::PointerEvent&) { _scrollDown(); });
  registry->setDownMeido(mySHITAbtn, 0);
}

void DepthManager::_scrollUp() {
  // Fraction 1 is the top of the content, so going up adds; 0.98 ends at 1.
  if (myMonitor) myMonitor->OrderDepth(std::clamp(myMonitor->getNowPercent() + 0.05, 0.0, 1.0));
}

void DepthManager::_scrollDown() {
  if (myMonitor) myMonitor->OrderDepth(std::clamp(myMonitor->getNowPercent() - 0.05, 0.0, 1.0));
}

void DepthManager::_barMove(platform::PointerEvent& e) {
  if (!myBar || !myMonitor || DISTANCE == 0) return;
  // The pointer in the space of the parent of the object under it.
  const platform::DisplayObject* under = e.target ? e.target.get() : depthEventArea.get();
  const platform::DisplayObject* space = under->parent() ? under->parent() : under;
  myBar->y = checkLimit(space->globalToLocal(e.stagePoint()).y);
  myMonitor->OrderDepth((MAX_Y - myBar->y) / DISTANCE);
}

void DepthManager::synchroDepth(double fraction) {
  if (!myBar || fraction == memento) return;
  memento = fraction;
  // Content dragged past a limit gives a fraction outside 0 to 1; checkLimit then holds the bar at
  // the track's end.
  myBar->y = checkLimit(MAX_Y - DISTANCE * fraction);
}

// clamp needs its low bound first, and MIN_Y exceeds MAX_Y when the bar is taller than the track.
double DepthManager::checkLimit(double y) const { return std::clamp(y, std::min(MIN_Y, MAX_Y), std::max(MIN_Y, MAX_Y)); }

void DepthManager::_remove() {
  if (auto* registry = taps()) {
    for (const auto& o : {myUEbtn, mySHITAbtn, depthEventArea}) {
      if (o) registry->removeEventListener(o.get());
    }
  }
  // With these cleared, the handlers and synchroDepth return early.
  myMonitor = nullptr;
  myBar = depthEventArea = myUEbtn = mySHITAbtn = nullptr;
}

}  // namespace mellowcap
