/*
 * Turns a text field's line counts into a knob and pointer input back into scrolling. Scrolling
 * sets the field first and then calls update, which reads the field again, so the knob shows where
 * the text stands rather than where the pointer is. A drag runs on stage listeners added at the
 * press and taken off at release or destruction.
 */
#include "platform/display/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {

ScrollBar::ScrollBar(double width, double height)
    : width_(width), height_(height), track_(std::make_shared<Shape>()), knob_(std::make_shared<Shape>()) {
  addChild(track_);
  addChild(knob_);
  addEventListener(PointerEventType::Press, [this](PointerEvent& e) { press(e.stageY); });
  update();
}

ScrollBar::~ScrollBar() { endDrag(); }

void ScrollBar::setTarget(std::shared_ptr<TextField> field) {
  target_ = std::move(field);
  update();
}

double ScrollBar::localY(double stageY) const { return globalToLocal({0, stageY}).y; }

void ScrollBar::update() {
  const int lines = target_ ? target_->numLines() : 1;
  const int maxScroll = target_ ? target_->maxScrollV() : 1;
  // With 40 lines and a last scroll position of 31, 10 lines show; a bar 200 high gets a knob of
  // 50, and position 16 puts its top at 150 * 15 / 30 = 75.
  const int shown = std::max(1, lines - maxScroll + 1);
  // The clamp needs a bar at least twice as high as it is wide.
  knobLength_ = std::clamp(height_ * shown / std::max(1, lines), width_ * 2, height_);
  const double room = height_ - knobLength_;
  // Without a target maxScroll is 1, so this test guards the null pointer as well as the division.
  knobTop_ = maxScroll > 1 ? room * (target_->scrollV() - 1) / (maxScroll - 1) : 0;
  track_->clear();
  track_->roundRect(0, 0, width_, height_, width_ / 2, Fill::solid(trackColor));
  knob_->clear();
  knob_->roundRect(0, knobTop_, width_, knobLength_, width_ / 2, Fill::solid(knobColor));
}

void ScrollBar::scrollToKnob(double top) {
  if (!target_) return;
  const int maxScroll = target_->maxScrollV();
  const double room = height_ - knobLength_;
  const double t = room > 0 ? std::clamp(top / room, 0.0, 1.0) : 0;
  // Scroll positions count from 1. Rounding to a whole line makes the knob snap: in the example
  // above, a top of 77 goes back to 75.
  target_->setScrollV(1 + static_cast<int>(std::lround(t * (maxScroll - 1))));
  update();
}

void ScrollBar::press(double stageY) {
  const double y = localY(stageY);
  if (y >= knobTop_ && y <= knobTop_ + knobLength_) {
    // The knob: follow the pointer until it is released anywhere.
    dragging_ = true;
    // Keeping the grabbed point under the pointer stops the knob from jumping at the first move.
    grab_ = y - knobTop_;
    if (Stage* s = stage()) {
      moveListener_ = s->addEventListener(PointerEventType::Move, [this](PointerEvent& e) { drag(e.stageY); });
      releaseListener_ = s->addEventListener(PointerEventType::Release, [this](PointerEvent&) { endDrag(); });
    }
    return;
  }
  // The track: a page towards the press.
  if (!target_) return;
  // This is one less than the lines shown, so a line of the old page stays in view: 40 - 31 = 9 of
  // 10.
  const int page = std::max(1, target_->numLines() - target_->maxScrollV());
  target_->setScrollV(target_->scrollV() + (y < knobTop_ ? -page : page));
  update();
}

void ScrollBar::drag(double stageY) {
  if (!dragging_) return;
  scrollToKnob(localY(stageY) - grab_);
}

void ScrollBar::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  if (Stage* s = stage()) {
    s->removeEventListener(moveListener_);
    s->removeEventListener(releaseListener_);
  }
  moveListener_ = releaseListener_ = 0;
}

}  // namespace platform
