#pragma once
#include <limits>

#include "game/main_scene/MainSceneConst.h"
#include "platform/display/Geometry.h"

namespace platform {
class DisplayObject;
}

namespace mellowcap {

// The one way a sprite of the main scene moves to a point. A start stores where the sprite
// stands, the target, their midpoint (the curve's control point) and the distance; each step
// shortens the remaining distance by the flight's rule and puts the sprite on its way back from
// the target, and under one pixel the flight has arrived. What an arrival does is the owner's.
class Flight {
 public:
  // How a step shortens the remaining distance: multiplied by `factor`, or, when `step` is
  // above 0, `step` pixels taken off it.
  struct Rule {
    double factor = 1;
    double step = 0;
  };
  static constexpr Rule shrinking(double factor) { return Rule{factor, 0}; }
  static constexpr Rule stepping(double pixels) { return Rule{1, pixels}; }

  // The rules of the scene's sprite kinds.
  static constexpr Rule KINOKO{0.6, 0};               // a board piece
  static constexpr Rule KINOKO_HOUSYUU{0.9, 0};       // a board piece while an order reward lands
  static constexpr int KINOKO_GUIDE_STEPS = 12;       // the preview wobble: the whole way in 12
  static constexpr Rule KINOKO_MERGE_TEMP{0.6, 0};    // a stacked piece
  static constexpr Rule BOOK_JOUKA{0.82, 0};          // an exp particle
  static constexpr Rule CHARA{1, MainSceneConst::CHARA_MOVE};        // a lineup character
  static constexpr Rule ORDER_CHARA{1, MainSceneConst::CHARA_MOVE};  // the visiting customer
  static constexpr Rule KINOKO_GOMI{0.6, 0};          // the snail's give-back
  static constexpr Rule YUBI{0.7, 0};                 // the tutorial finger
  static constexpr Rule ORDER_ENE{0.85, 0};           // an order coin
  static constexpr Rule SPO_TICKET_MC{0.85, 0};       // the dropper's ticket

  // Starts from where the sprite stands toward (endX, endY) under `rule`.
  void start(const platform::DisplayObject& sprite, double endX, double endY, Rule rule);
  // One step under the flight's rule; places the sprite on its way. True once it is within one
  // pixel of the target (the sprite then stands where the last step put it).
  bool step(platform::DisplayObject& sprite);

  // Whether the flight heads for (x, y).
  bool headsFor(double x, double y) const { return endPoint.x == x && endPoint.y == y; }

  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  Rule rule;
  platform::Point startPoint{}, endPoint{}, chukeiPoint{};
  double dis = NaN;     // remaining
  double disMax = NaN;  // whole
};

}  // namespace mellowcap
