/*
 * Draws a mushroom for a rank with cairo in layers, each covering part of the one before. lookOf
 * turns the rank into colours, shape, pattern and grandeur, formOf turns that look into measures,
 * and the paint functions take both and keep no state between calls. Coordinates put the origin
 * between the feet with y growing downwards, so the parts of a mushroom mostly have negative y.
 * paintBody fixes the order: flames or gills, stem, face, cap, then crown or embers, and last the
 * sparkles outside the stretch. Random details come from sequences seeded by the rank, so the
 * order and number of draws are part of the picture.
 */
#include "art/MushroomPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "art/Palette.h"

namespace mellowcap {

namespace {

constexpr double kOutlineWidth = 2.6;
constexpr uint32_t kStemOutline = 0x9A6B3E;
constexpr uint32_t kBlush = 0xFF8FA3;
constexpr uint32_t kSpot = 0xFFF8EC;
constexpr uint32_t kGold = 0xF5C542;
constexpr uint32_t kEmberYellow = 0xFFD54A;
constexpr uint32_t kEmberOutline = 0xA8431C;

// The measures of a tier's mushroom before the cap's growth within the tier.
struct TierForm {
  double capW, capH, stemW, stemH;
};

// Rows are indexed by Look::tier, and lookOf casts that same number to CapShape, so the order here
// must match the enum's. Moving a row alone would give one shape another shape's proportions.
constexpr TierForm kForms[MushroomPainter::TIER_COUNT] = {
    {84, 42, 40, 40},  // round button
    {74, 52, 36, 42},  // bell
    {92, 28, 32, 46},  // flat parasol
    {74, 58, 40, 36},  // tall cone
    {88, 42, 40, 40},  // frilly
    {84, 46, 40, 40},  // starry
    {82, 50, 40, 40},  // crystal
    {92, 44, 42, 38},  // cloud puff
    {80, 36, 40, 40},  // ember (the flames rise above)
    {86, 40, 40, 40},  // royal crown (the crown sits on top)
};

// The mushroom's measures for one look.
struct Form {
  double w, h, sw, sh, rim;  // cap width and height, stem width and height, rim line (negative)
};

Form formOf(const MushroomPainter::Look& look) {
  const TierForm& t = kForms[look.tier];
  // Only the cap grows, by up to a tenth: an 84 by 42 cap ends its tier at 92.4 by 46.2. Stem
  // measures stay fixed, so the face, which is placed from them, does not move within a tier.
  const double grow = 1 + 0.1 * look.grandeur;
  Form f;
  f.w = t.capW * grow;
  f.h = t.capH * grow;
  f.sw = t.stemW;
  f.sh = t.stemH;
  // The rim lies 6 below the stem's top, so the cap overlaps the stem and hides the join. A stem
  // of 40 puts its top at -40 and the rim at -34.
  f.rim = -t.stemH + 6;
  return f;
}

// A small repeatable random sequence, so that each rank always gets the same pattern.
class Dice {
 public:
  // The cast comes before the multiplication so that the arithmetic is unsigned and wraps, which
  // is well defined; a signed overflow would not be.
  explicit Dice(int seed) : state_(static_cast<uint32_t>(seed) * 2654435761u + 12345u) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, the weaker bits of this kind of generator being the low
    // ones. Dividing by 2^24 gives a value from 0 up to but not including 1.
    return (state_ >> 8) / static_cast<double>(1u << 24);
  }
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  uint32_t state_;
};

// Points spread over the cap (x across, y up from the rim), kept apart from each other.
std::vector<std::pair<double, double>> scatter(Dice& dice, const Form& f, int count, double gap) {
  std::vector<std::pair<double, double>> points;
  for (int tries = 0; tries < count * 40 && static_cast<int>(points.size()) < count; ++tries) {
    const double v = dice.range(0.12, 0.86);
    // Half the width of an ellipse at height v, pulled in by 8% to stay off the edge. For w = 84
    // and v = 0.6 the root is 0.8, so x ranges over about 42 * 0.8 * 0.92 = 30.9 on either side.
    const double halfWidth = f.w / 2 * std::sqrt(std::max(0.0, 1 - v * v)) * 0.92;
    const double x = dice.range(-halfWidth, halfWidth);
    const double y = f.rim - v * f.h;
    bool clear = true;
    for (const auto& [px, py] : points) {
      if (std::hypot(px - x, py - y) < gap) clear = false;
    }
    if (clear) points.emplace_back(x, y);
  }
  return points;
}

// The cap's rounded rim corners and underside, from the right rim corner back to the left one.
void undersideToLeft(cairo_t* cr, const Form& f, double drop) {
  const double r = f.rim;
  cairo_curve_to(cr, f.w / 2, r - 2, f.w / 2 + 1, r + 2, f.w / 2 - 5, r + 4);
  cairo_curve_to(cr, f.w * 0.2, r + 4 + drop, -f.w * 0.2, r + 4 + drop, -f.w / 2 + 5, r + 4);
  cairo_curve_to(cr, -f.w / 2 - 1, r + 2, -f.w / 2, r - 2, -f.w / 2, r - 6);
  cairo_close_path(cr);
}

// A dome from the left rim over the top to the right rim; `shoulder` 1 is square, lower is rounder.
void domePath(cairo_t* cr, const Form& f, double h, double shoulder) {
  const double r = f.rim;
  // A cubic curve with both control points raised by k rises only 0.75 * k at its middle, so
  // dividing by 0.75 puts the top exactly at rim - h. With h = 42, k is 48 and the dome rises 36
  // from rim - 6, which is rim - 42. `shoulder` moves the control points sideways only and leaves
  // the height alone.
  const double k = (h - 6) / 0.75;
  cairo_move_to(cr, -f.w / 2, r - 6);
  cairo_curve_to(cr, -f.w / 2 * shoulder, r - 6 - k, f.w / 2 * shoulder, r - 6 - k, f.w / 2, r - 6);
  undersideToLeft(cr, f, 4);
}

void bellPath(cairo_t* cr, const Form& f) {
  const double r = f.rim, w = f.w, h = f.h;
  cairo_move_to(cr, -w / 2, r - 6);
  cairo_curve_to(cr, -w * 0.45, r - 9, -w * 0.38, r - 12, -w * 0.36, r - h * 0.4);
  cairo_curve_to(cr, -w * 0.34, r - h * 0.95, -w * 0.18, r - h, 0, r - h);
  cairo_curve_to(cr, w * 0.18, r - h, w * 0.34, r - h * 0.95, w * 0.36, r - h * 0.4);
  cairo_curve_to(cr, w * 0.38, r - 12, w * 0.45, r - 9, w / 2, r - 6);
  undersideToLeft(cr, f, 3);
}

void parasolPath(cairo_t* cr, const Form& f) {
  const double r = f.rim, w = f.w, h = f.h;
  cairo_move_to(cr, -w / 2, r - 6);
  cairo_curve_to(cr, -w / 2, r - h * 0.7, -w * 0.25, r - h, -7, r - h);
  // The small knob on top: control points 9 above its ends lift the curve by 0.75 * 9, so it
  // stands 6.75 above rim - h.
  cairo_curve_to(cr, -6, r - h - 9, 6, r - h - 9, 7, r - h);
  cairo_curve_to(cr, w * 0.25, r - h, w / 2, r - h * 0.7, w / 2, r - 6);
  undersideToLeft(cr, f, 2);
}

void conePath(cairo_t* cr, const Form& f) {
  const double r = f.rim, w = f.w, h = f.h;
  cairo_move_to(cr, -w / 2, r - 6);
  cairo_curve_to(cr, -w * 0.38, r - h * 0.42, -w * 0.1, r - h * 0.8, -3, r - h + 1.5);
  cairo_curve_to(cr, -1.5, r - h - 1.5, 1.5, r - h - 1.5, 3, r - h + 1.5);
  cairo_curve_to(cr, w * 0.1, r - h * 0.8, w * 0.38, r - h * 0.42, w / 2, r - 6);
  undersideToLeft(cr, f, 3);
}

// The factor 2.99 splits the tier into three nearly equal parts and keeps grandeur 1 from making a
// tenth frill: steps 0 to 6 give 7, steps 7 to 12 give 8 and steps 13 to 19 give 9. Both
// frillyPath and the ruffle in paintCap use this count, so the two rows match.
int frillCount(const MushroomPainter::Look& look) { return 7 + static_cast<int>(look.grandeur * 2.99); }

void frillyPath(cairo_t* cr, const Form& f, const MushroomPainter::Look& look) {
  const double r = f.rim, w = f.w, h = f.h;
  const double k = (h - 6) / 0.75;
  cairo_move_to(cr, -w / 2, r - 4);
  cairo_curve_to(cr, -w / 2 * 0.92, r - 4 - k, w / 2 * 0.92, r - 4 - k, w / 2, r - 4);
  // Scalloped frills along the rim, right to left.
  const int n = frillCount(look);
  const double step = w / n;
  for (int i = 0; i < n; ++i) {
    const double x0 = w / 2 - i * step, x1 = x0 - step;
    // The two outer corners stay at rim - 4 to meet the dome's ends, while the joins between
    // frills sit 2 lower. y1 of one frill must equal y0 of the next, or the edge would step at the
    // join.
    const double y0 = r - 4 + (i == 0 ? 0 : 2), y1 = r - 4 + (i == n - 1 ? 0 : 2);
    cairo_curve_to(cr, x0 - step * 0.05, y0 + 9, x1 + step * 0.05, y1 + 9, x1, y1);
  }
  cairo_close_path(cr);
}

void starryPath(cairo_t* cr, const Form& f) {
  const double r = f.rim;
  const int samples = 72;
  for (int i = 0; i <= samples; ++i) {
    const double theta = std::numbers::pi + std::numbers::pi * i / samples;  // left rim, over the top, to the right rim
    // Over this half turn the cosine peaks three times, at 198, 270 and 342 degrees, which gives
    // one point at the top and one on each side.
    const double point = (1 + std::cos(5 * (theta - 1.5 * std::numbers::pi))) / 2;  // 1 at each star point
    // Squaring narrows the points and widens the hollows between them. The radius runs from 0.92
    // to 1.14 of the plain dome, so a starry cap rises above rim - h: with h = 46 the top is 6 +
    // 40 * 1.14 = 51.6 above the rim.
    const double bump = 0.92 + 0.22 * point * point;
    const double x = f.w / 2 * bump * std::cos(theta);
    const double y = r - 6 + (f.h - 6) * bump * std::sin(theta);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  undersideToLeft(cr, f, 4);
}

// The gem's outline points, left rim to right rim.
std::vector<std::pair<double, double>> crystalPoints(const Form& f) {
  const double r = f.rim, w = f.w, h = f.h;
  // The first seven points run over the top and the last two form the flat underside.
  // paintCrystalFacets relies on that split and order.
  return {{-w * 0.5, r - 2},       {-w * 0.45, r - h * 0.42}, {-w * 0.25, r - h * 0.86},
          {0, r - h},              {w * 0.25, r - h * 0.86},  {w * 0.45, r - h * 0.42},
          {w * 0.5, r - 2},        {w * 0.28, r + 6},         {-w * 0.28, r + 6}};
}

void crystalPath(cairo_t* cr, const Form& f) {
  const auto points = crystalPoints(f);
  cairo_move_to(cr, points[0].first, points[0].second);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].first, points[i].second);
  cairo_close_path(cr);
}

struct Puff {
  double x, y, r;
};

std::vector<Puff> cloudPuffs(const Form& f) {
  const double r = f.rim, w = f.w, h = f.h;
  return {{-w * 0.33, r - h * 0.22, w * 0.17}, {-w * 0.14, r - h * 0.56, w * 0.22},
          {w * 0.12, r - h * 0.62, w * 0.23},  {w * 0.33, r - h * 0.25, w * 0.17},
          {0, r - h * 0.3, w * 0.24}};
}

void cloudPath(cairo_t* cr, const Form& f) {
  for (const Puff& p : cloudPuffs(f)) {
    // Without a new sub-path, cairo would draw a line from the end of one disc to the start of the
    // next, and it would show in the outline. The discs all turn the same way, so under the
    // default winding rule their overlaps stay filled.
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x, p.y, p.r, 0, 2 * std::numbers::pi);
  }
  Palette::roundedRectPath(cr, -f.w * 0.45, f.rim - f.h * 0.34, f.w * 0.9, f.h * 0.34 + 5, 9);
}

void crownCapPath(cairo_t* cr, const Form& f) { domePath(cr, f, f.h, 0.95); }

// The cap's outline as the current path.
void capPath(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  using S = MushroomPainter::CapShape;
  cairo_new_path(cr);
  switch (look.shape) {
    case S::Button: domePath(cr, f, f.h, 1.0); break;
    case S::Bell: bellPath(cr, f); break;
    case S::Parasol: parasolPath(cr, f); break;
    case S::Cone: conePath(cr, f); break;
    case S::Frilly: frillyPath(cr, f, look); break;
    case S::Starry: starryPath(cr, f); break;
    case S::Crystal: crystalPath(cr, f); break;
    case S::Cloud: cloudPath(cr, f); break;
    case S::Ember: domePath(cr, f, f.h, 0.9); break;
    case S::Crown: crownCapPath(cr, f); break;
  }
}

// Shapes made of several overlapping parts get their outline by a wide stroke under the fill.
bool outlinedUnderFill(const MushroomPainter::Look& look) { return look.shape == MushroomPainter::CapShape::Cloud; }

void stemPath(cairo_t* cr, const Form& f) {
  const double top = f.sw * 0.38, bottom = f.sw * 0.5, h = f.sh;
  cairo_new_path(cr);
  cairo_move_to(cr, -top, -h);
  cairo_curve_to(cr, -top - 3, -h * 0.5, -bottom, -h * 0.3, -bottom, -8);
  cairo_curve_to(cr, -bottom, -1, -bottom + 5, 1, -bottom + 11, 1);
  cairo_line_to(cr, bottom - 11, 1);
  cairo_curve_to(cr, bottom - 5, 1, bottom, -1, bottom, -8);
  cairo_curve_to(cr, bottom, -h * 0.3, top + 3, -h * 0.5, top, -h);
  cairo_close_path(cr);
}

void paintStem(cairo_t* cr, const Form& f) {
  stemPath(cr, f);
  cairo_pattern_t* fill = cairo_pattern_create_linear(-f.sw / 2, 0, f.sw / 2, 0);
  Palette::addStop(fill, 0, Palette::STEM_CREAM);
  Palette::addStop(fill, 0.55, Palette::lighten(Palette::STEM_CREAM, 0.3));
  Palette::addStop(fill, 1, Palette::STEM_SHADE);
  cairo_set_source(cr, fill);
  // cairo_set_source holds its own reference, so releasing ours straight away is correct and
  // leaves nothing to free later. The other gradients here follow the same pattern.
  cairo_pattern_destroy(fill);
  cairo_fill_preserve(cr);
  // The cap's shadow on the stem's top.
  cairo_save(cr);
  // The clip keeps the shade inside the stem, and restoring removes it again so the outline is
  // stroked at full width. The path must be preserved here because cairo does not save it with the
  // graphics state, and the final stroke still needs it.
  cairo_clip_preserve(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, f.rim, 0, f.rim + 12);
  Palette::addStop(shade, 0, 0x8A5A2B, 0.35);
  Palette::addStop(shade, 1, 0x8A5A2B, 0);
  cairo_set_source(cr, shade);
  cairo_pattern_destroy(shade);
  cairo_paint(cr);
  cairo_restore(cr);
  Palette::setSource(cr, kStemOutline);
  cairo_set_line_width(cr, kOutlineWidth * 0.9);
  cairo_stroke(cr);
}

void paintGills(cairo_t* cr, const Form& f) {
  // The parasol shows its gills under the wide brim.
  cairo_save(cr);
  cairo_new_path(cr);
  Palette::ellipsePath(cr, 0, f.rim + 3, f.w * 0.46, 7);
  Palette::setSource(cr, Palette::STEM_SHADE);
  cairo_fill_preserve(cr);
  // From here on drawing stays inside the ellipse, so only the inner half of the outline shows and
  // the ribs, which run to rim + 12, are cut at its edge. The ellipse reaches rim + 10 while the
  // parasol's underside ends at rim + 5.5, so once the stem and cap are painted over it only a
  // thin crescent remains.
  cairo_clip_preserve(cr);
  Palette::setSource(cr, kStemOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.2);
  for (int i = -6; i <= 6; ++i) {
    cairo_move_to(cr, 0, f.rim + 3);
    cairo_line_to(cr, i * f.w * 0.075, f.rim + 12);
  }
  Palette::setSource(cr, kStemOutline, 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Only sets the source; the caller still has to fill. Beyond its ends the gradient continues with
// its end colours, which covers caps that rise above rim - h.
void capFill(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, f.rim - f.h, 0, f.rim + 6);
  Palette::addStop(fill, 0, look.capLight);
  Palette::addStop(fill, 0.55, look.cap);
  Palette::addStop(fill, 1, look.capDark);
  cairo_set_source(cr, fill);
  cairo_pattern_destroy(fill);
}

void paintPattern(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  using P = MushroomPainter::Pattern;
  Dice dice(look.rank);
  const double g = look.grandeur;
  switch (look.pattern) {
    case P::Spots: {
      const int count = 3 + static_cast<int>(g * 3.99);
      // scatter finishes all its draws before the loop starts, and the radii come from the draws
      // that follow. The spacing shrinks from 15 towards 13 as the spots grow in number, leaving
      // room for them.
      for (const auto& [x, y] : scatter(dice, f, count, 15 - g * 2)) {
        const double rr = dice.range(3.6, 6.4) * (1 + 0.15 * g);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, rr, 0, 2 * std::numbers::pi);
        Palette::setSource(cr, kSpot, 0.95);
        cairo_fill_preserve(cr);
        Palette::setSource(cr, look.capDark, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
      break;
    }
    case P::Rings: {
      const int bands = 2 + (g >= 0.5 ? 1 : 0);
      cairo_set_line_width(cr, 4.2);
      for (int i = 0; i < bands; ++i) {
        const double k = 0.38 + 0.27 * i;
        cairo_new_path(cr);
        // These are whole ellipses centred just under the rim; the clip set by paintCap cuts off
        // their lower parts and leaves arches. The scales are 0.38 and 0.65, with 0.92 added in
        // the tier's second half.
        Palette::ellipsePath(cr, 0, f.rim + 3, f.w / 2 * k, f.h * k);
        Palette::setSource(cr, look.accent, 0.9);
        cairo_stroke(cr);
      }
      // Small dots on the top band make the grander rings.
      if (g >= 0.25) {
        const int dots = 3 + static_cast<int>(g * 3);
        for (int i = 0; i < dots; ++i) {
          // Dividing by dots + 1 leaves out both ends of the half turn, so no dot lands on the rim
          // line. Three dots stand at 225, 270 and 315 degrees.
          const double a = std::numbers::pi + std::numbers::pi * (i + 1) / (dots + 1);
          const double k = 0.38 + 0.27 * bands - 0.13;
          Palette::fillCircle(cr, f.w / 2 * k * std::cos(a), f.rim + 3 + f.h * k * std::sin(a), 2, kSpot);
        }
      }
      break;
    }
    case P::Stripes: {
      const int count = 5 + static_cast<int>(g * 2.99);
      const double top = f.rim - f.h - 14;
      const double span = f.w * 1.2;
      // A stripe takes 1 / 2.2 of its share of the span, so the gaps at the lower end are a little
      // wider than the stripes. Five stripes over 1.2 * w have a pitch of 0.24 * w and a width of
      // about 0.11 * w.
      const double width = span / count / 2.2;
      cairo_set_line_width(cr, width);
      for (int i = 0; i < count; ++i) {
        const double x = -span / 2 + (i + 0.5) * span / count;
        cairo_new_path(cr);
        // All stripes start from one point 14 above the cap and end below the rim. Both ends rely
        // on the clip to hide them, which makes the stripes seem to fan out from the tip.
        cairo_move_to(cr, 0, top);
        cairo_curve_to(cr, x * 0.5, f.rim - f.h * 0.5, x, f.rim - 4, x * 1.05, f.rim + 8);
        Palette::setSource(cr, look.accent, 0.85);
        cairo_stroke(cr);
      }
      break;
    }
    case P::Freckles: {
      const int count = 10 + static_cast<int>(g * 9);
      for (const auto& [x, y] : scatter(dice, f, count, 7)) {
        // Drawn in its own statement because the radius below also draws from the dice, and the
        // order in which function arguments are evaluated is not fixed in C++.
        const bool light = dice.next() < 0.35;
        Palette::fillCircle(cr, x, y, dice.range(1.5, 2.6), light ? kSpot : look.outline, light ? 0.9 : 0.45);
      }
      break;
    }
  }
}

void paintCrystalFacets(cairo_t* cr, const Form& f) {
  const auto points = crystalPoints(f);
  const double cx = -f.w * 0.06, cy = f.rim - f.h * 0.52;
  // Joins neighbouring points among the first seven to an off-centre hub, making six facets that
  // alternate between lighter and darker. The underside is left out.
  for (size_t i = 0; i + 1 < 7; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, points[i].first, points[i].second);
    cairo_line_to(cr, points[i + 1].first, points[i + 1].second);
    cairo_close_path(cr);
    if (i % 2 == 0) {
      Palette::setSource(cr, Palette::WHITE, 0.22);
    } else {
      Palette::setSource(cr, Palette::BLACK, 0.07);
    }
    cairo_fill(cr);
  }
}

void paintGloss(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  const double gx = -f.w * 0.2, gy = f.rim - f.h * 0.68;
  cairo_new_path(cr);
  Palette::ellipsePath(cr, gx, gy, f.w * 0.11, f.h * 0.1 + 1, -0.55);
  Palette::setSource(cr, Palette::WHITE, 0.45 + 0.2 * look.grandeur);
  cairo_fill(cr);
  Palette::fillCircle(cr, gx + f.w * 0.13, gy - f.h * 0.1, 2.2, Palette::WHITE, 0.6);
}

void paintCap(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  cairo_save(cr);
  // Mitred joins keep the gem's corners sharp; the other shapes want soft ones.
  cairo_set_line_join(cr, look.shape == MushroomPainter::CapShape::Crystal ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
  capPath(cr, look, f);
  if (outlinedUnderFill(look)) {
    Palette::setSource(cr, look.outline);
    // The fill that follows covers the inner half of this stroke, so a double width of 5.2 leaves
    // 2.6 visible outside. Stroking after the fill would show the arcs where the puffs overlap.
    cairo_set_line_width(cr, kOutlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  capFill(cr, look, f);
  cairo_fill_preserve(cr);

  cairo_save(cr);
  // Uses up the path, and from here the facets, pattern, shade and gloss can run past the edge
  // without showing. Their order matters: the rim shade also darkens the pattern, and the gloss
  // lies on top of both.
  cairo_clip(cr);
  if (look.shape == MushroomPainter::CapShape::Crystal) paintCrystalFacets(cr, f);
  paintPattern(cr, look, f);
  // The rim darkens a little where the cap curls under.
  cairo_pattern_t* rimShade = cairo_pattern_create_linear(0, f.rim - 10, 0, f.rim + 8);
  Palette::addStop(rimShade, 0, look.outline, 0);
  Palette::addStop(rimShade, 1, look.outline, 0.3);
  cairo_set_source(cr, rimShade);
  cairo_pattern_destroy(rimShade);
  cairo_paint(cr);
  paintGloss(cr, look, f);
  cairo_restore(cr);

  if (!outlinedUnderFill(look)) {
    // The path has to be built again since the clip and the pattern consumed it. This happens
    // after the restore because the clip would otherwise cut away the outer half of the outline.
    capPath(cr, look, f);
    Palette::setSource(cr, look.outline);
    cairo_set_line_width(cr, kOutlineWidth);
    cairo_stroke(cr);
  }
  if (look.shape == MushroomPainter::CapShape::Frilly) {
    // A second ruffle just above the frills.
    const int n = frillCount(look);
    const double step = f.w * 0.86 / n;
    cairo_new_path(cr);
    cairo_move_to(cr, -f.w * 0.43, f.rim - 3);
    for (int i = 0; i < n; ++i) {
      const double x0 = -f.w * 0.43 + i * step;
      cairo_curve_to(cr, x0 + step * 0.1, f.rim + 2, x0 + step * 0.9, f.rim + 2, x0 + step, f.rim - 3);
    }
    Palette::setSource(cr, Palette::lighten(look.cap, 0.55), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Flame tongues rising from an ember cap: tip x, height above the cap's top, half width at the
// base and how far the tip leans.
struct Tongue {
  double x, rise, half, lean;
};

std::vector<Tongue> tonguesOf(const MushroomPainter::Look& look, const Form& f) {
  // Tongues grow up to 1.3 times within the tier, the middle one from 18 to 23.4 above the cap,
  // and a second pair joins at the outer edge from step 10.
  const double lift = 1 + 0.3 * look.grandeur;
  std::vector<Tongue> t = {{0, 18 * lift, f.w * 0.2, 3},
                           {-f.w * 0.25, 11 * lift, f.w * 0.15, -4},
                           {f.w * 0.25, 11 * lift, f.w * 0.15, 4}};
  if (look.grandeur >= 0.5) {
    t.push_back({-f.w * 0.4, 5 * lift, f.w * 0.1, -4});
    t.push_back({f.w * 0.4, 5 * lift, f.w * 0.1, 4});
  }
  return t;
}

// Each tongue as a sub-path, scaled about its base by `k` (the bright core is a smaller tongue).
void tonguePaths(cairo_t* cr, const std::vector<Tongue>& tongues, const Form& f, double k) {
  const double top = f.rim - f.h;
  for (const Tongue& t : tongues) {
    // The base sits where the dome is at this x, a little inside it.
    const double u = std::clamp(t.x / (f.w / 2), -0.95, 0.95);
    // The root follows the dome's height at this x, and the added 10 sinks the base into the cap,
    // which is painted later and hides it. For w = 80, h = 36 and rim = -34, the middle tongue
    // starts at -34 - 6 - 30 + 10 = -60. The clamp above keeps the root real for a tongue placed
    // beyond the rim.
    const double base = f.rim - 6 - (f.h - 6) * std::sqrt(1 - u * u) + 10;
    // Scaling is measured from the base, so a smaller tongue keeps its foot and only lowers its
    // tip. A base of -60 and a full tip of -88 give -60 - 28 * 0.6 = -76.8 for the core.
    const double tipY = base - (base - (top - t.rise)) * k;
    const double half = t.half * k;
    const double tipX = t.x + t.lean * k;
    const double tall = base - tipY;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, t.x - half, base);
    cairo_curve_to(cr, t.x - half * 1.25, base - tall * 0.5, tipX - half * 0.1, tipY + tall * 0.35, tipX, tipY);
    cairo_curve_to(cr, tipX + half * 0.35, tipY + tall * 0.4, t.x + half * 1.25, base - tall * 0.45, t.x + half, base);
    cairo_close_path(cr);
  }
}

void paintFlames(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  const auto tongues = tonguesOf(look, f);
  const double top = f.rim - f.h;
  cairo_save(cr);
  // A warm glow behind the flames.
  cairo_new_path(cr);
  cairo_arc(cr, 0, top + 12, f.w * 0.38, 0, 2 * std::numbers::pi);
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, top + 12, 4, 0, top + 12, f.w * 0.38);
  Palette::addStop(glow, 0, kEmberYellow, 0.55);
  Palette::addStop(glow, 1, kEmberYellow, 0);
  cairo_set_source(cr, glow);
  cairo_pattern_destroy(glow);
  cairo_fill(cr);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  tonguePaths(cr, tongues, f, 1);
  Palette::setSource(cr, kEmberOutline);
  cairo_set_line_width(cr, kOutlineWidth * 2);
  // Stroking all tongues before filling them merges them into one flame, since the fill hides the
  // outlines where they overlap.
  cairo_stroke_preserve(cr);
  Palette::setLinearSource(cr, 0, top - 26, 0, top + 12, kEmberYellow, Palette::FEVER_ORANGE);
  cairo_fill(cr);
  // The bright core, tinted by the cap so each ember glows its own way.
  cairo_new_path(cr);
  tonguePaths(cr, tongues, f, 0.6);
  Palette::setSource(cr, Palette::mix(0xFFF4C0, look.capLight, 0.25));
  cairo_fill(cr);
  cairo_restore(cr);
}

void paintEmbers(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  Dice dice(look.rank * 31);
  const int count = 3 + static_cast<int>(look.grandeur * 3);
  for (int i = 0; i < count; ++i) {
    const double x = dice.range(-f.w * 0.55, f.w * 0.55);
    const double y = f.rim - f.h - dice.range(-6, 18);
    // Leaves the middle free for the flames, so `count` is an upper limit and fewer embers may
    // appear. A skipped ember uses two draws and a painted one three, so moving this test would
    // change every later ember.
    if (std::fabs(x) < f.w * 0.3) continue;
    Palette::fillCircle(cr, x, y, dice.range(1.4, 2.4), kEmberYellow, 0.9);
  }
}

void paintCrown(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  const double cw = f.w * (0.4 + 0.06 * look.grandeur);
  const double ch = 16 + 6 * look.grandeur;
  // The base sits 7 below the cap's highest point so that the crown bites into the dome. At the
  // tier's first rank the cap's top is -74, the base -67 and the middle tip -67 - 19.2 = -86.2.
  const double by = f.rim - f.h + 7;
  const double tipX[3] = {-cw / 2 - 2, 0, cw / 2 + 2};
  const double tipY[3] = {by - ch, by - ch * 1.2, by - ch};
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -cw / 2, by);
  cairo_line_to(cr, tipX[0], tipY[0]);
  cairo_line_to(cr, -cw / 4, by - ch * 0.5);
  cairo_line_to(cr, tipX[1], tipY[1]);
  cairo_line_to(cr, cw / 4, by - ch * 0.5);
  cairo_line_to(cr, tipX[2], tipY[2]);
  cairo_line_to(cr, cw / 2, by);
  cairo_curve_to(cr, cw / 4, by + 3, -cw / 4, by + 3, -cw / 2, by);
  cairo_close_path(cr);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, by - ch * 1.2, 0, by + 3);
  Palette::addStop(gold, 0, Palette::lighten(kGold, 0.55));
  Palette::addStop(gold, 0.6, kGold);
  Palette::addStop(gold, 1, Palette::darken(kGold, 0.15));
  cairo_set_source(cr, gold);
  cairo_pattern_destroy(gold);
  cairo_fill_preserve(cr);
  Palette::setSource(cr, Palette::GOLD_DARK);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, tipX[i], tipY[i], 2.8, 0, 2 * std::numbers::pi);
    Palette::fillAndOutline(cr, Palette::lighten(kGold, 0.4), Palette::GOLD_DARK, 1.4);
  }
  // The jewel takes the cap's accent, so every crown is its own.
  cairo_new_path(cr);
  Palette::ellipsePath(cr, 0, by - ch * 0.32, 3.6, 4.2);
  // The hue is computed here as half a turn from the cap's and does not read look.accent, so
  // changing the accent leaves the jewel as it is.
  Palette::fillAndOutline(cr, Palette::hsl(look.hue + 180, 0.75, 0.55), Palette::GOLD_DARK, 1.2);
  Palette::fillCircle(cr, -1.2, by - ch * 0.32 - 1.6, 1.1, Palette::WHITE, 0.9);
  cairo_restore(cr);
}

void paintFace(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  // Everything on the face is placed from the stem: a 40 by 40 stem has its eyes at x = -8 and 8,
  // y = -19, and its mouth at y = -13.5. The cheeks are painted first so that the eyes stay on
  // top.
  const double eyeY = -f.sh * 0.5 + 1;
  const double eyeX = f.sw * 0.2;
  const double mouthY = eyeY + 5.5;
  if (look.blush) {
    for (int side : {-1, 1}) {
      Palette::fillEllipse(cr, side * f.sw * 0.33, mouthY, 4.2, 2.4, kBlush, 0.6);
    }
  }
  for (int side : {-1, 1}) {
    const double x = side * eyeX;
    cairo_new_path(cr);
    if (look.sparkleEyes) {
      Palette::ellipsePath(cr, x, eyeY, 3.3, 4.1);
    } else {
      Palette::ellipsePath(cr, x, eyeY, 2.3, 2.9);
    }
    Palette::setSource(cr, Palette::TEXT_ON_PAPER);
    cairo_fill(cr);
    Palette::setSource(cr, Palette::WHITE);
    if (look.sparkleEyes) {
      cairo_new_path(cr);
      cairo_arc(cr, x + 1, eyeY - 1.6, 1.4, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_arc(cr, x - 1.1, eyeY + 1.6, 0.75, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
    } else {
      cairo_new_path(cr);
      cairo_arc(cr, x + 0.7, eyeY - 1, 0.8, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
    }
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -3, mouthY);
  cairo_curve_to(cr, -1.6, mouthY + 2.8, 1.6, mouthY + 2.8, 3, mouthY);
  Palette::setSource(cr, Palette::TEXT_ON_PAPER);
  cairo_set_line_width(cr, 1.6);
  // This setting is not restored here and lasts until paintBody's inner restore, so paintCap
  // strokes its open lines, such as the second ruffle, with round ends too.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Little lights around the grander mushrooms: stars for the starry, glints for crystal and
// above, gold for the last steps of every tier.
void paintSparkles(cairo_t* cr, const MushroomPainter::Look& look, const Form& f) {
  using S = MushroomPainter::CapShape;
  Dice dice(look.rank * 17 + 3);
  int count = 0;
  // Tiers 5 to 7 get two lights and tiers 8 and 9 three; steps 15 and up add one in any tier. That
  // makes four at most, one high and one low on each side, and a fifth would share a high place
  // with the first.
  if (look.tier >= static_cast<int>(S::Starry)) count += 1 + look.tier / 4;
  if (look.step >= 15) count += 1;
  for (int i = 0; i < count; ++i) {
    const double side = (i % 2 == 0) ? -1 : 1;
    const double size = dice.range(3.5, 5.5);
    // Kept inside the picture, clear of its edge.
    const double reachX = MushroomPainter::PICTURE_SIZE / 2.0 - size * 1.3 - 3;
    const double reachY = MushroomPainter::FOOT_Y - size * 1.3 - 3;
    // Each side's lights take turns high and low, so that two never meet; the low ones keep
    // clear of the cap's edge.
    const bool high = (i / 2) % 2 == 0;
    const double out = high ? dice.range(f.w * 0.42, f.w * 0.55) : f.w * 0.5 + size * 0.8;
    const double x = side * std::min(reachX, out);
    const double band = high ? dice.range(f.h * 0.75, f.h + 14) : dice.range(f.h * 0.2, f.h * 0.5);
    const double y = std::max(-reachY, f.rim - band);
    if (look.shape == S::Starry) {
      cairo_new_path(cr);
      Palette::starPath(cr, x, y, size * 1.1, size * 0.5, 5, dice.range(-0.3, 0.3));
      Palette::fillAndOutline(cr, kGold, Palette::GOLD_DARK, 1);
    } else {
      Palette::setSource(cr, look.step >= 15 ? kGold : Palette::WHITE, 0.95);
      Palette::sparkle(cr, x, y, size);
    }
  }
}

}  // namespace

MushroomPainter::Look MushroomPainter::lookOf(int rank) {
  Look look{};
  // Clamping first keeps the tier within 0 to 9, which the kForms lookup and the cast to CapShape
  // depend on. Rank 47, for example, gives tier 2, step 6, Stripes, grandeur 6 / 19 and hue 4 + 72
  // + 324 = 400, wrapped to 40.
  look.rank = std::clamp(rank, 1, RANK_MAX);
  look.tier = (look.rank - 1) / TIER_SIZE;
  look.step = (look.rank - 1) % TIER_SIZE;
  look.shape = static_cast<CapShape>(look.tier);
  look.pattern = static_cast<Pattern>(look.step % 4);
  look.grandeur = look.step / static_cast<double>(TIER_SIZE - 1);
  // Three laps of the wheel over a tier: each step moves 54 degrees, and no two ranks of a
  // tier share a hue.
  look.hue = std::fmod(4 + look.tier * 36 + look.step * 54, 360);
  // Yellows and greens read darker than they are; lift the rest a little less.
  const double lightness = 0.6 + 0.04 * std::cos((look.hue - 60) * std::numbers::pi / 180);
  look.cap = Palette::hsl(look.hue, 0.72, lightness);
  look.capLight = Palette::hsl(look.hue, 0.8, std::min(0.86, lightness + 0.18));
  look.capDark = Palette::hsl(look.hue, 0.62, lightness - 0.16);
  look.outline = Palette::hsl(look.hue, 0.5, 0.26);
  look.accent = Palette::hsl(look.hue + 40, 0.85, 0.85);
  look.blush = look.tier >= 3;
  look.sparkleEyes = look.tier >= 7;
  return look;
}

void MushroomPainter::paint(cairo_t* cr, int rank) {
  cairo_save(cr);
  // Moves the origin to the feet, which paintShadow and paintBody both expect. The shadow goes
  // first so that the mushroom stands over it.
  cairo_translate(cr, FOOT_X, FOOT_Y);
  paintShadow(cr, rank);
  paintBody(cr, rank, 1.0);
  cairo_restore(cr);
}

void MushroomPainter::paintShadow(cairo_t* cr, int rank) {
  const Form f = formOf(lookOf(rank));
  // The stem sets the shadow's width when the cap is narrow: the first cone has 74 * 0.4 = 29.6
  // against 40 * 0.8 = 32, so 32 is used.
  const double rx = std::max(f.w * 0.4, f.sw * 0.8);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, 0, 1);
  // Under this scale the unit circle and its radial gradient both become an ellipse rx wide and 6
  // high on each side of the centre, fading to nothing exactly at its edge. The gradient must be
  // set while the scale is in force.
  cairo_scale(cr, rx, 6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_pattern_t* shadow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  Palette::addStop(shadow, 0, Palette::BLACK, 0.28);
  Palette::addStop(shadow, 0.7, Palette::BLACK, 0.16);
  Palette::addStop(shadow, 1, Palette::BLACK, 0);
  cairo_set_source(cr, shadow);
  cairo_pattern_destroy(shadow);
  cairo_fill(cr);
  cairo_restore(cr);
}

void MushroomPainter::paintBody(cairo_t* cr, int rank, double stretch) {
  const Look look = lookOf(rank);
  const Form f = formOf(look);
  const double s = std::clamp(stretch, 0.5, 1.5);
  cairo_save(cr);
  cairo_save(cr);
  // Width and depth both count towards volume, so each shrinks by the square root of the stretch:
  // at 1.03 the body is about 0.985 wide. Scaling about the origin keeps the feet in place.
  cairo_scale(cr, 1 / std::sqrt(s), s);
  if (look.shape == CapShape::Ember) paintFlames(cr, look, f);
  if (look.shape == CapShape::Parasol) paintGills(cr, f);
  paintStem(cr, f);
  // The face goes on before the cap, so a cap that reaches low would cover it rather than be drawn
  // over.
  paintFace(cr, look, f);
  paintCap(cr, look, f);
  if (look.shape == CapShape::Crown) paintCrown(cr, look, f);
  if (look.shape == CapShape::Ember) paintEmbers(cr, look, f);
  cairo_restore(cr);
  // The lights around it do not breathe.
  paintSparkles(cr, look, f);
  cairo_restore(cr);
}

double MushroomPainter::breatheStretch(int frame) {
  // The second remainder makes zero and negative frames wrap as well, because % keeps the sign in
  // C++: frame 0 gives -1, then 23, the last frame of the loop. Frame 25 gives 0, the same as
  // frame 1.
  const int n = ((frame - 1) % BREATHE_FRAMES + BREATHE_FRAMES) % BREATHE_FRAMES;
  const double phase = n / static_cast<double>(BREATHE_FRAMES);
  const double wave = (1 - std::cos(2 * std::numbers::pi * phase)) / 2;  // 0 at frame 1, 1 at the middle
  // Frame 1 yields 0.97, frame 7 passes through 1.0 and frame 13 reaches 1.03. The cosine is flat
  // at both ends, so the motion slows there and the loop closes without a jerk.
  return BREATHE_SQUASH + (BREATHE_STRETCH - BREATHE_SQUASH) * wave;
}

}  // namespace mellowcap
