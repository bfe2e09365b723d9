/*
 * Walks a sprite along a straight line to a target: start fixes the line and its length, then step
 * is called until it returns true.
 */
#include "game/main_scene/Flight.h"

#include <cmath>

#include "platform/display/DisplayObject.h"

namespace mellowcap {

void Flight::start(const platform::DisplayObject& sprite, double endX, double endY, Rule r) {
  rule = r;
  startPoint = {sprite.x, sprite.y};
  endPoint = {endX, endY};
  chukeiPoint = {(sprite.x + endX) / 2, (sprite.y + endY) / 2};
  dis = disMax = std::hypot(endX - sprite.x, endY - sprite.y);
}

bool Flight::step(platform::DisplayObject& sprite) {
  double d = rule.step > 0 ? dis - rule.step : dis * rule.factor;
  // NaN, as in a flight never started, also becomes 0, so it counts as arrived and the sprite
  // stays put.
  if (!(d > 0)) d = 0;
  dis = d;
  if (d > 0 && disMax > 0) {
    const double t = d / disMax;
    const double a = t * t, b = 2 * t * (1 - t), c = (1 - t) * (1 - t);
    sprite.x = a * startPoint.x + b * chukeiPoint.x + c * endPoint.x;
    sprite.y = a * startPoint.y + b * chukeiPoint.y + c * endPoint.y;
  }
  return d < 1;
}

}  // namespace mellowcap
