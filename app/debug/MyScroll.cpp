/*
 * Turns pointer events into movement of a container's y and brings it back into the range that
 * checkMySize measures. The handlers record the press state, the last drag step and the speed;
 * play_loop, which works only after _start, turns these into the glide, the spring, the hiding of
 * rows and the position of the depth meter. MIN_Y and MAX_Y are positions of the container itself,
 * so MAX_Y shows the top of the content and MIN_Y its end. The listeners hold a plain pointer to
 * this object, which is why the destructor calls _remove.
 */
#include "app/debug/MyScroll.h"

#include <cmath>

#include "app/IFScene.h"
#include "app/Utility.h"
#include "app/debug/DepthManager.h"
#include "app/debug/DummySprite.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace mellowcap {

using platform::PointerEventType;

MyScroll::MyScroll(std::shared_ptr<platform::Container> container) : TargetContainer(std::move(container)) {
  if (!TargetContainer) return;
  // 1. The hit area, and the scene the container belongs to.
  tgHitArea = std::make_shared<DummySprite>();
  // The walk starts at the container itself, so a container that is an IFScene counts as its own
  // scene.
  for (platform::DisplayObject* o = TargetContainer.get(); o; o = o->parent()) {
    if (dynamic_cast<IFScene*>(o)) {
      scene = o;
      break;
    }
  }
  // 2. Listeners: the scene ends a press, the container drives it, the stage's edge ends it.
  if (scene) {
    listen(*scene, PointerEventType::Release, &MyScroll::_noTouch);
    listen(*scene, PointerEventType::RollOut, &MyScroll::_noTouch);
  }
  listenToDrags(*TargetContainer);
  listenToStage();
  // 3.
  checkMySize();
}

MyScroll::~MyScroll() { _remove(); }

// The handler's id is kept with a weak reference: a registration does not keep the object alive,
// and _remove skips objects that are already gone.
void MyScroll::listen(platform::DisplayObject& object, PointerEventType type,
                      void (MyScroll::*handler)(platform::PointerEvent&)) {
  const uint64_t id = object.addEventListener(type, [this, handler](platform::PointerEvent& e) { (this->*handler)(e); });
  std::weak_ptr<platform::DisplayObject> weak;
  try {
    weak = object.shared_from_this();
  } catch (const std::bad_weak_ptr&) {
  }
  registrations_.push_back(Registration{weak, id});
}

void MyScroll::listenToDrags(platform::DisplayObject& object) {
  listen(object, PointerEventType::Press, &MyScroll::_tapDown);
  listen(object, PointerEventType::Move, &MyScroll::_move);
  listen(object, PointerEventType::Release, &MyScroll::_noTouch);
  listen(object, PointerEventType::RollOut, &MyScroll::_noTouch);
}

void MyScroll::listenToStage() {
  // A container not yet on the stage gets its stage listener at its first press.
  if (stage_ || !TargetContainer) return;
  stage_ = TargetContainer->stage();
  if (stage_) listen(*stage_, PointerEventType::RollOut, &MyScroll::_mouseLeave);
}

void MyScroll::checkMySize() {
  if (!TargetContainer || !tgHitArea) return;
  // 1. The content's bounds without the hit area; the hit area covers them again.
  if (tgHitArea->parent()) tgHitArea->_remove();
  // Measured while the hit area is out of the container; otherwise its old rectangle would count
  // as content and the bounds could not shrink.
  const platform::Rect b = TargetContainer->contentBounds();
  const double height = std::max(b.empty ? 0.0 : b.height, MIN_HIT_SIZE);
  tgHitArea->_start(*TargetContainer, b.empty ? 0 : b.x, b.empty ? 0 : b.y, b.empty ? 0 : b.width, height, 0);
  // 2-3. The limits from the content's edges in the parent's space.
  const double y0 = TargetContainer->y;
  // The matrix includes the container's scale, so the two distances below are in the same space as
  // its y.
  const platform::Rect inParent = TargetContainer->localMatrix().apply(b);
  const double over = Utility::_abs2pt(b.empty ? y0 : inParent.y, y0);
  const double under = Utility::_abs2pt(b.empty ? y0 : inParent.bottom(), y0);
  MIN_Y = y0 - under;
  MAX_Y = y0 + over;
  // 4. A mask frames the content: its bottom edge on the mask's bottom, its top on the top.
  if (TargetContainer->mask()) {
    const platform::Rect m = TargetContainer->maskBoundsInParent();
    VIEW_AREA_MIN_Y = m.y;
    VIEW_AREA_MAX_Y = m.bottom();
    // With the container at 100, content 1000 high from its origin and a mask from 100 to 500,
    // under is 1000 and over is 0. MIN_Y becomes -500, MAX_Y 100 and DISTANCE 600. Content 300
    // high would give MIN_Y 200, above MAX_Y, and is then fixed at y0.
    MIN_Y = m.bottom() - under;
    MAX_Y = m.y + over;
  }
  // 5. Content shorter than its frame cannot move.
  if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = y0;
  // 6.
  DISTANCE = MAX_Y - MIN_Y;
}

void MyScroll::_tapDown(platform::PointerEvent& e) {
  listenToStage();
  // A press that arrives while one is already waiting keeps the first start point. A fresh press
  // clears the speed, which stops a running glide.
  if (mouseDownFlg == 1) return;
  zeroFlg = 0;
  movementY = 0;
  loopMovementY = 0;
  click_Y = def_click_Y = e.stageY;
  mouseDownFlg = 1;
}

void MyScroll::_move(platform::PointerEvent& e) {
  if (mouseDownFlg == 1) {
    // The difference is cut to whole pixels first, so 10.9 still counts as a tap and 11 starts the
    // drag.
    if (std::fabs(std::trunc(def_click_Y - e.stageY)) <= DRAG_THRESHOLD) return;
    mouseDownFlg = 3;
  }
  if (mouseDownFlg == 3) dragStep(e.stageY);
}

void MyScroll::dragStep(double stageY) {
  // click_Y is still the press point at the first step, so the content catches up with the finger:
  // from 300 to 288 it moves up 12 and the speed becomes -12.
  movementY = click_Y - stageY;
  TargetContainer->y -= movementY;
  click_Y = def_click_Y = stageY;
  if (zeroFlg == 0) loopMovementY = -movementY;
}

// Release changes only the state; the next play_loop sees it and starts the glide or the spring.
void MyScroll::_noTouch(platform::PointerEvent&) { mouseDownFlg = 0; }
void MyScroll::_mouseLeave(platform::PointerEvent&) { mouseDownFlg = 0; }

void MyScroll::play_loop() {
  if (!startFlg || !TargetContainer) return;
  double& y = TargetContainer->y;
  // 1. Released past a limit: spring back.
  if (mouseDownFlg == 0 && zeroFlg == 0) {
    if (y < MIN_Y) {
      // With MAX_Y 100 and y at 140 the other branch gives -40 / 8 = -5; GLIDE below makes it
      // -4.6, so y goes to 135.4 in the same frame.
      loopMovementY = (MIN_Y - y) / SPRING;
      zeroFlg = 1;
    } else if (y > MAX_Y) {
      loopMovementY = (MAX_Y - y) / SPRING;
      zeroFlg = 2;
    }
  }
  // 2. The glide or the spring.
  if (mouseDownFlg == 0 && loopMovementY != 0) {
    loopMovementY *= GLIDE;
    // movementY still holds the last drag step. When that is under one pixel the spring flag is
    // dropped, so the next frame measures the remaining way again; otherwise the first spring
    // speed just decays.
    if (std::fabs(std::trunc(movementY)) == 0) {
      movementY = 0;
      zeroFlg = 0;
    }
    // Multiplying by 0.92 never reaches zero, so a small step ends the motion. A free glide that
    // starts at 12 ends in its 50th frame.
    if (std::fabs(loopMovementY) < STOP_STEP) {
      loopMovementY = 0;
      zeroFlg = 0;
    }
    y += loopMovementY;
    // The spring stops on the limit exactly, or its remaining speed would carry the content beyond
    // it.
    if (zeroFlg == 2 && y <= MAX_Y) {
      y = MAX_Y;
      loopMovementY = 0;
      zeroFlg = 0;
    }
    if (zeroFlg == 1 && y >= MIN_Y) {
      y = MIN_Y;
      loopMovementY = 0;
      zeroFlg = 0;
    }
  }
  // 3.
  _visibleCheck();
  // 4.
  if (depthManager && DISTANCE != 0) depthManager->synchroDepth((y - MIN_Y) / DISTANCE);
}

void MyScroll::_visibleCheck() {
  if (!TargetContainer) return;
  const double y = TargetContainer->y;
  // Resting content costs nothing here; the rows are looked at again once y differs from the last
  // pass.
  if (hasMemento && y == TargetMementoY) return;
  if (VIEW_AREA_MIN_Y == 0 && VIEW_AREA_MAX_Y == 0) return;
  TargetMementoY = y;
  hasMemento = true;
  // The hit area is a child too, hence the minus one.
  if (static_cast<int>(containsMcs.size()) != TargetContainer->numChildren() - 1) {
    containsMcs.clear();
    for (const auto& child : TargetContainer->children()) {
      if (auto clip = std::dynamic_pointer_cast<platform::Clip>(child)) containsMcs.push_back(clip);
    }
  }
  for (const auto& row : containsMcs) {
    const double top = row->y + y;
    const double h = row->height();
    // For a mask from 100 to 500 and a row 60 high, a top at 30 hides the row because it ends at
    // 90. Below the mask there is one row height of slack: a top at 540 stays visible, 561 does
    // not. Adding row and container y assumes an unscaled container.
    row->visible = !(top + h < VIEW_AREA_MIN_Y || top - h > VIEW_AREA_MAX_Y);
  }
}

double MyScroll::getNowPercent() const {
  if (!TargetContainer || DISTANCE == 0) return 0;
  return std::clamp((TargetContainer->y - MIN_Y) / DISTANCE, 0.0, 1.0);
}

void MyScroll::OrderDepth(double fraction) {
  if (!TargetContainer) return;
  // The fraction is not clamped here; the callers in DepthManager keep it within 0 to 1.
  TargetContainer->y = MIN_Y + DISTANCE * fraction;
  if (depthManager) depthManager->synchroDepth(fraction);
}

void MyScroll::addRegistHandler(const std::shared_ptr<platform::DisplayObject>& clip) {
  if (!clip) return;
  for (const auto& h : handlers) {
    // A second set of listeners would run dragStep twice for one move, and the second run, with no
    // distance left, would zero the glide speed.
    if (h == clip) return;
  }
  handlers.push_back(clip);
  listenToDrags(*clip);
}

void MyScroll::toUseDepthMeter(const std::shared_ptr<platform::DisplayObject>& bar,
                               const std::shared_ptr<platform::DisplayObject>& track,
                               const std::shared_ptr<platform::DisplayObject>& upButton,
                               const std::shared_ptr<platform::DisplayObject>& downButton) {
  // The old meter goes first, so its click manager listeners are removed before it is destroyed.
  toEjectDepthMeter();
  depthManager = std::make_unique<DepthManager>(*this, bar, track);
  if (upButton && downButton) depthManager->addUpDownBtn(upButton, downButton);
}

void MyScroll::toEjectDepthMeter() {
  if (!depthManager) return;
  depthManager->_remove();
  depthManager.reset();
}

bool MyScroll::isMoving() const { return std::fabs(loopMovementY) > 5 || std::fabs(movementY) > 5; }

void MyScroll::_remove() {
  if (tgHitArea) tgHitArea->_remove();
  tgHitArea = nullptr;
  mouseDownFlg = 0;
  zeroFlg = 0;
  movementY = loopMovementY = 0;
  MIN_Y = MAX_Y = DISTANCE = 0;
  toEjectDepthMeter();
  containsMcs.clear();
  // Once these are cleared a second call finds nothing to do, so the owner may call _remove before
  // the destructor does.
  for (const auto& r : registrations_) {
    if (auto object = r.object.lock()) object->removeEventListener(r.id);
  }
  registrations_.clear();
  handlers.clear();
  stage_ = nullptr;
  scene = nullptr;
  TargetContainer = nullptr;
}

}  // namespace mellowcap
