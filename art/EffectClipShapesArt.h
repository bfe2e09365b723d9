#pragma once
#include <cstdint>

#include "platform/display/Shape.h"

namespace mellowcap {

// The drawing pieces that the effect clips share: soft white-to-gold glows, small stars, glints,
// water drops and the sprayer ticket.
class EffectClipShapesArt {
 public:
  static constexpr uint32_t GLOW_GOLD = 0xFFE27A;
  static constexpr uint32_t GLOW_CREAM = 0xFFF6C8;

  // A soft glow disc of radius `r`: white at the centre fading through cream to clear gold.
  static void glow(platform::Shape& s, double r, double alpha = 0.85);
  // A small five-pointed star with a white rim.
  static void smallStar(platform::Shape& s, double r, uint32_t fill = GLOW_GOLD);
  // A four-pointed glint.
  static void glint(platform::Shape& s, double r, double alpha = 0.95);
  // A water drop, point up, centred on its middle, with a shine.
  static void waterDrop(platform::Shape& s, double size);
  // A sprayer ticket: a cream stub with a blue drop and a punched edge, 52 × 32 round the origin.
  static void sprayerTicket(platform::Shape& s);
};

}  // namespace mellowcap
