#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/art/SymbolBuilder.h"
#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// The drawing pieces and motions that the effect clips share: soft white-to-gold glows, small
// stars, outlined label type and the opening pop.
class EffectClipShapesArt {
 public:
  static constexpr uint32_t GLOW_GOLD = 0xFFE27A;
  static constexpr uint32_t GLOW_CREAM = 0xFFF6C8;

  // The points of a star centred on the origin, its first point up (turned by `rotation`, in
  // radians).
  static std::vector<platform::Point> star(double outer, double inner, int points, double rotation = 0);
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
  // Bold centred type with a 3-unit outline.
  static platform::TextFormat labelFormat(double size, uint32_t fill, uint32_t outline);
  // The opening run of a label: scale 0.6 → 1.06 → 1.0 with alpha 0 → 1 over 7 frames from
  // `from` (the track is clear before it).
  static platform::art::TrackBuilder& popIn(platform::art::TrackBuilder& track, int from);
  // A key change that sets the scale.
  static std::function<void(platform::ChildState&)> scaledTo(double sx, double sy);
  // The closing run: scale 1.0 → 0.8 with alpha 1 → 0 from `from` to `to`.
  static platform::art::TrackBuilder& popOut(platform::art::TrackBuilder& track, int from, int to);
};

}  // namespace mellowcap
