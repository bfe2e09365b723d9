#pragma once
#include <memory>

#include "platform/display/Shape.h"

namespace platform {
class Container;
}

namespace mellowcap {

// An invisible rectangle that serves as its owner's hit area: the region that takes the owner's
// pointer input even while hidden.
class DummySprite : public platform::Shape {
 public:
  std::string className() const override { return "DummySprite"; }

  // Puts itself into the owner at the child index, draws the rectangle, hides itself and becomes
  // the owner's hit area.
  void _start(platform::Container& owner, double x = -100, double y = -100, double width = 840, double height = 1160,
              int childIndex = 0);
  // Leaves its parent, clears its drawing and stops being the parent's hit area if it was.
  void _remove();
};

}  // namespace mellowcap
