#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Container.h"

namespace platform {

class Shape;
class TextField;

// A vertical scroll bar for a text field: a track and a knob whose length shows how much of the
// text the field's box holds. Dragging the knob scrolls the text line by line; a press on the
// track pages towards it. The bar follows the field's scrolling (`update`).
class ScrollBar : public Container {
 public:
  ScrollBar(double width = 16, double height = 200);
  ~ScrollBar() override;
  std::string className() const override { return "ScrollBar"; }

  void setTarget(std::shared_ptr<TextField> field);
  const std::shared_ptr<TextField>& target() const { return target_; }
  // Redraws the knob for the field's present scrolling.
  void update();
  // The knob's place and length along the track, in the bar's units.
  double knobTop() const { return knobTop_; }
  double knobLength() const { return knobLength_; }
  bool dragging() const { return dragging_; }

  uint32_t trackColor = 0xE9DCC3;
  uint32_t knobColor = 0x8A5A2B;

 private:
  void press(double stageY);
  void drag(double stageY);
  void endDrag();
  void scrollToKnob(double top);
  double localY(double stageY) const;

  double width_, height_;
  std::shared_ptr<TextField> target_;
  std::shared_ptr<Shape> track_;
  std::shared_ptr<Shape> knob_;
  double knobTop_ = 0;
  double knobLength_ = 0;
  bool dragging_ = false;
  double grab_ = 0;
  uint64_t moveListener_ = 0;
  uint64_t releaseListener_ = 0;
};

}  // namespace platform
