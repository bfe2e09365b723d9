#pragma once
#include <memory>

#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

enum class PointerEventType { Press, Release, Move, Click, RollOver, RollOut };

// A pointer event as a listener sees it. Press, release, move and click bubble from the target up
// through every ancestor; roll-over and roll-out concern one object's whole area and reach that
// object alone.
struct PointerEvent {
  PointerEventType type = PointerEventType::Press;
  double stageX = 0;
  double stageY = 0;
  std::shared_ptr<DisplayObject> target;
  DisplayObject* currentTarget = nullptr;
  bool propagationStopped = false;

  Point stagePoint() const { return Point{stageX, stageY}; }
  void stopPropagation() { propagationStopped = true; }
};

}  // namespace platform
