/*
 * Draws small vector pieces into the Shape it is handed, each around the local origin, so a caller
 * places one by moving the child that holds it. Nothing is kept between calls. Later calls paint
 * over earlier ones, so shadows go in first and shines last. Outlines scale with the size passed
 * in while stroke widths stay fixed; the ticket has fixed measures throughout.
 */
#include "art/EffectClipShapesArt.h"

#include "art/ArtKit.h"
#include "art/Palette.h"

namespace mellowcap {

using platform::Fill;
using platform::Shape;
using platform::Stroke;

void EffectClipShapesArt::glow(Shape& s, double r, double alpha) {
  // With alpha 0.8 the centre gets 0.8 and the cream stop 0.56; the rim stays at 0 so that no edge
  // shows.
  s.circle(0, 0, r, Fill::radial(0, 0, r, {{0, 0xFFFFFF, alpha}, {0.45, GLOW_CREAM, alpha * 0.7}, {1, GLOW_GOLD, 0}}));
}

void EffectClipShapesArt::smallStar(Shape& s, double r, uint32_t fill) {
  s.polygon(ArtKit::star(r, r * 0.45, 5), Fill::solid(fill), Stroke{1.5, 0xFFFFFF, 0.9});
}

void EffectClipShapesArt::glint(Shape& s, double r, double alpha) {
  const double w = r * 0.18;
  s.polygon({{0, -r}, {w, -w}, {r, 0}, {w, w}, {0, r}, {-w, w}, {-r, 0}, {-w, -w}}, Fill::solid(0xFFFFFF, alpha));
}

void EffectClipShapesArt::waterDrop(Shape& s, double size) {
  const double w = size * 0.62;
  // A size of 10 puts the tip at y -10 and the bottom at 6; the second curve mirrors the first.
  s.moveTo(0, -size).curveTo(w, -size * 0.3, w * 1.15, size * 0.25, 0, size * 0.6)
      .curveTo(-w * 1.15, size * 0.25, -w, -size * 0.3, 0, -size)
      .closePath();
  s.endPath(Fill::linear(0, -size, 0, size * 0.6, {{0, 0xBFE6FF, 1}, {1, Palette::BUTTON_VIDEO, 1}}),
            Stroke{3, Palette::BUTTON_VIDEO_BORDER});
  s.ellipse(-size * 0.22, -size * 0.05, size * 0.14, size * 0.24, Fill::solid(0xFFFFFF, 0.85));
}

void EffectClipShapesArt::sprayerTicket(Shape& s) {
  s.roundRect(-26, -16 + 3, 52, 32, 6, Fill::solid(0x000000, 0.2));
  s.roundRect(-26, -16, 52, 32, 6, Fill::solid(Palette::PANEL_PAPER), Stroke{3, Palette::BUTTON_VIDEO_BORDER});
  s.line(-12, -14, -12, 14, Stroke{2, Palette::BUTTON_VIDEO_BORDER, 0.5});
  s.circle(-26, 0, 4, Fill::solid(Palette::BUTTON_VIDEO_BORDER));
  s.moveTo(6, -10).curveTo(13, -2, 15, 4, 6, 10).curveTo(-3, 4, -1, -2, 6, -10).closePath();
  s.endPath(Fill::solid(Palette::BUTTON_VIDEO));
}

}  // namespace mellowcap
