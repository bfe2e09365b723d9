#include "art/DigitPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/Palette.h"

namespace mellowcap {

namespace {

// Every digit's skeleton lies in a box 0.56 wide and 1 high (y down), centred on x 0.28.
constexpr double kGlyphWidth = 0.56;

struct Style {
  int width, height;
  double weight;        // stroke width as a share of the glyph's height
  double outline;       // outline width in units, each side
  uint32_t fillTop, fillBottom, outlineColour;
  double shine;         // alpha of the highlight along the strokes, 0 for none
  double shadow;        // drop of the shadow in units, 0 for none
  double slant;         // x shift per unit of height (negative leans right)
};

Style styleOf(DigitPainter::Set set) {
  switch (set) {
    case DigitPainter::Set::NewKinokoRank:
      return {56, 72, 0.2, 4.5, 0xFFF0A0, 0xF0A41E, 0x6E3410, 0.55, 3, 0};
    case DigitPainter::Set::BookRank:
      return {18, 24, 0.21, 2.2, Palette::WHITE, 0xFFE9C4, Palette::TEXT_OUTLINE, 0, 0, 0};
    case DigitPainter::Set::KinokoRank:
      return {22, 30, 0.19, 2.2, 0x6B4A2E, Palette::TEXT_ON_PAPER, Palette::PANEL_PAPER, 0.2, 0, 0};
    case DigitPainter::Set::ComboNum:
      return {30, 38, 0.22, 3.5, 0xFFF06A, 0xFF7A1A, 0x7A2A0C, 0.5, 2, -0.14};
  }
  return styleOf(DigitPainter::Set::BookRank);
}

// Adds the digit's skeleton to the current path, in glyph units.
void skeleton(cairo_t* cr, int digit) {
  switch (digit) {
    case 0:
      Palette::ellipsePath(cr, 0.28, 0.5, 0.23, 0.43);
      break;
    case 1:
      cairo_move_to(cr, 0.12, 0.22);
      cairo_line_to(cr, 0.32, 0.07);
      cairo_line_to(cr, 0.32, 0.93);
      break;
    case 2:
      cairo_move_to(cr, 0.07, 0.27);
      cairo_curve_to(cr, 0.09, 0.04, 0.5, 0.02, 0.5, 0.29);
      cairo_curve_to(cr, 0.5, 0.47, 0.3, 0.6, 0.06, 0.93);
      cairo_line_to(cr, 0.52, 0.93);
      break;
    case 3:
      cairo_move_to(cr, 0.07, 0.17);
      cairo_curve_to(cr, 0.2, 0.02, 0.5, 0.05, 0.48, 0.27);
      cairo_curve_to(cr, 0.47, 0.42, 0.32, 0.47, 0.22, 0.47);
      cairo_curve_to(cr, 0.4, 0.47, 0.53, 0.56, 0.52, 0.7);
      cairo_curve_to(cr, 0.51, 0.93, 0.2, 1.0, 0.05, 0.83);
      break;
    case 4:
      cairo_move_to(cr, 0.4, 0.93);
      cairo_line_to(cr, 0.4, 0.07);
      cairo_line_to(cr, 0.04, 0.66);
      cairo_line_to(cr, 0.54, 0.66);
      break;
    case 5:
      cairo_move_to(cr, 0.48, 0.07);
      cairo_line_to(cr, 0.13, 0.07);
      cairo_line_to(cr, 0.1, 0.44);
      cairo_curve_to(cr, 0.22, 0.36, 0.53, 0.37, 0.52, 0.64);
      cairo_curve_to(cr, 0.51, 0.93, 0.2, 0.99, 0.05, 0.83);
      break;
    case 6:
    case 9: {
      // A nine is a six turned about the glyph's centre.
      cairo_save(cr);
      if (digit == 9) {
        cairo_translate(cr, kGlyphWidth, 1);
        cairo_scale(cr, -1, -1);
      }
      cairo_move_to(cr, 0.45, 0.1);
      cairo_curve_to(cr, 0.3, 0.0, 0.06, 0.08, 0.06, 0.55);
      cairo_curve_to(cr, 0.06, 0.85, 0.15, 0.94, 0.29, 0.94);
      cairo_curve_to(cr, 0.45, 0.94, 0.52, 0.82, 0.52, 0.7);
      cairo_curve_to(cr, 0.52, 0.56, 0.41, 0.46, 0.29, 0.46);
      cairo_curve_to(cr, 0.16, 0.46, 0.07, 0.55, 0.06, 0.63);
      cairo_restore(cr);
      break;
    }
    case 7:
      cairo_move_to(cr, 0.05, 0.07);
      cairo_line_to(cr, 0.52, 0.07);
      cairo_curve_to(cr, 0.4, 0.3, 0.27, 0.6, 0.25, 0.93);
      break;
    case 8:
      Palette::ellipsePath(cr, 0.28, 0.27, 0.19, 0.2);
      Palette::ellipsePath(cr, 0.28, 0.7, 0.235, 0.235);
      break;
    default:
      break;
  }
}

}  // namespace

DigitPainter::Size DigitPainter::sizeOf(Set set) {
  const Style s = styleOf(set);
  return {s.width, s.height};
}

void DigitPainter::paint(cairo_t* cr, Set set, int digit) {
  if (digit < 0 || digit > 9) return;
  const Style s = styleOf(set);
  // The glyph's height, so that skeleton, stroke, outline, slant and shadow fit the box.
  const double pad = 2 * s.outline + 2;
  const double glyph = std::min((s.height - pad - s.shadow) / (1 + s.weight),
                                (s.width - pad) / (kGlyphWidth + s.weight + std::fabs(s.slant)));
  const double stroke = s.weight * glyph;
  const double glyphW = kGlyphWidth * glyph;
  const double x0 = (s.width - glyphW) / 2;
  const double y0 = (s.height - s.shadow - glyph) / 2;

  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The path is built in glyph units under this transform and stroked in picture units.
  auto buildPath = [&](double dx, double dy) {
    cairo_save(cr);
    cairo_new_path(cr);
    // Slant about the glyph's middle row, so a slanted digit stays centred.
    cairo_matrix_t m;
    cairo_matrix_init(&m, glyph, 0, s.slant * glyph, glyph, x0 + dx - s.slant * glyph / 2, y0 + dy);
    cairo_transform(cr, &m);
    skeleton(cr, digit);
    cairo_restore(cr);
  };

  if (s.shadow > 0) {
    buildPath(0, s.shadow);
    Palette::setSource(cr, Palette::BLACK, 0.3);
    cairo_set_line_width(cr, stroke + 2 * s.outline);
    cairo_stroke(cr);
  }
  buildPath(0, 0);
  Palette::setSource(cr, s.outlineColour);
  cairo_set_line_width(cr, stroke + 2 * s.outline);
  cairo_stroke_preserve(cr);
  Palette::setLinearSource(cr, 0, y0, 0, y0 + glyph, s.fillTop, s.fillBottom);
  cairo_set_line_width(cr, stroke);
  cairo_stroke(cr);
  if (s.shine > 0) {
    const double shift = stroke * 0.16;
    buildPath(-shift, -shift);
    Palette::setSource(cr, Palette::WHITE, s.shine);
    cairo_set_line_width(cr, stroke * 0.3);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace mellowcap
