/*
 * Draws animal figures and portraits straight onto a cairo context, built from ellipses and
 * curves. A customer number picks a row of kAnimals for colours and sizes, and motionOf turns a
 * pose and a phase into a Motion, the set of offsets and angles that the part painters read.
 * paintFigure then works from back to front around the feet, while paintPortrait reuses the head,
 * spine and owl painters with a resting Motion. Nothing is remembered between calls; the context
 * is the only shared state, and both public methods save and restore it. Cairo does not save the
 * path, so hand-built shapes begin with cairo_new_path.
 */
#include "art/CustomerPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

#include "art/Palette.h"

namespace mellowcap {

namespace {

// The default outline width. paintHead also takes half of it off the frog's domes, so the two stay
// matched when it changes.
constexpr double kLine = 2.6;
constexpr uint32_t kBlush = 0xFF9DB0;
constexpr uint32_t kEye = 0x3A2412;

// The values follow the customer numbers, but painting branches on the kind stored in the table
// row. The order of kAnimals is therefore what ties a number to an animal.
enum class Kind { Squirrel = 1, Frog, Hedgehog, Rabbit, Owl };

struct Animal {
  Kind kind;
  // The inner colour serves different parts: the ear linings of the rabbit and squirrel, the
  // hedgehog's spines and the owl's beak.
  uint32_t fur, furShade, belly, outline, inner;
  double headR, headY;            // head radius and centre height above the feet (negative)
  double bodyRx, bodyRy, bodyY;   // body ellipse
};

// In the order of the customers' numbers.
const Animal kAnimals[CustomerPainter::CUSTOMER_COUNT] = {
    {Kind::Squirrel, 0xE58A45, 0xC46A2C, 0xFFE6C8, 0x6E3417, 0xFFCFA8, 23, -53, 17, 17, -20},
    {Kind::Frog, 0x84CC5C, 0x5EA63E, 0xE9F6CF, 0x2F5E22, 0xB8E49A, 25, -47, 19, 17, -19},
    {Kind::Hedgehog, 0xF6D8B8, 0xE2BC96, 0xFBE7D2, 0x4A3A2E, 0x8A6E58, 22, -42, 21, 16, -19},
    {Kind::Rabbit, 0xFFF9F2, 0xE9DCD2, 0xFFFFFF, 0x8C6A5A, 0xFFB3C1, 24, -54, 17, 17, -20},
    {Kind::Owl, 0x8E9BD6, 0x6E7BBE, 0xECE8FA, 0x3E3F73, 0xF5C542, 30, -40, 30, 38, -40},
};

// The pose at one moment of a loop.
struct Motion {
  // The defaults describe a figure at rest, and paintPortrait relies on that by passing a default
  // Motion.
  double bob = 0;        // vertical offset of the whole figure (negative: up)
  double lean = 0;       // rotation about the feet
  double stretch = 1;    // vertical breathe about the feet
  double liftLeft = 0, liftRight = 0;
  double swing = 0;      // arms or wings, -1..1
  double sway = 0;       // tail and ears
  double look = 0;       // the face's shift toward where it walks
  bool blink = false;
};

// Both poses are driven by one sine wave that is zero at the start and end of the loop, so the
// last frame runs into the first without a jump. For a walk at phase 0.25 the wave is 1: the left
// foot is up by 5, the right is down and the figure is raised by 3.
Motion motionOf(CustomerPainter::Pose pose, double phase) {
  // Subtracting the floor wraps phases on either side of the range: 1.25 becomes 0.25 and -0.25
  // becomes 0.75.
  const double p = phase - std::floor(phase);
  const double wave = std::sin(2 * std::numbers::pi * p);
  Motion m;
  if (pose == CustomerPainter::Pose::Walk) {
    // Clamping the wave and its negative at zero gives each foot one half of the loop, so the two
    // are never raised together.
    m.liftLeft = std::max(0.0, wave) * 5;
    m.liftRight = std::max(0.0, -wave) * 5;
    // The absolute value lifts the body on both halves of the wave, giving two rises a loop, one
    // for each step.
    m.bob = -std::fabs(wave) * 3;
    m.lean = 0.05;
    m.swing = wave;
    m.sway = wave * 0.12;
    m.look = 3;
  } else {
    m.stretch = 1 + 0.025 * wave;
    m.swing = wave * 0.25;
    m.sway = wave * 0.15;
    // The eyes are shut for 6 percent of the loop. The end is excluded, so p = 0.94 is open again.
    m.blink = p >= 0.88 && p < 0.94;
  }
  return m;
}

void fillAndOutline(cairo_t* cr, uint32_t fill, uint32_t outline, double width = kLine) {
  Palette::fillAndOutline(cr, fill, outline, width);
}

// A fur fill lit from the upper left.
void furSource(cairo_t* cr, const Animal& a, double cx, double cy, double r) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.15);
  Palette::addStop(p, 0, Palette::lighten(a.fur, 0.25));
  Palette::addStop(p, 0.6, a.fur);
  Palette::addStop(p, 1, a.furShade);
  cairo_set_source(cr, p);
  // The context holds its own reference once the source is set. This drops the creator's
  // reference, which would otherwise leak.
  cairo_pattern_destroy(p);
}

// Expects the part's path to be built already. The centre and radius only place the gradient and
// need not match the path exactly, as with the oval heads.
void furAndOutline(cairo_t* cr, const Animal& a, double cx, double cy, double r) {
  furSource(cr, a, cx, cy, r);
  Palette::fillSourceAndOutline(cr, a.outline, kLine);
}

// ---- Parts drawn about the head's centre ------------------------------------------------------

void paintEars(cairo_t* cr, const Animal& a, const Motion& m) {
  const double r = a.headR;
  switch (a.kind) {
    case Kind::Rabbit:
      for (int side : {-1, 1}) {
        // The right ear flops a little.
        const double tilt = side * 0.16 + (side > 0 ? 0.12 : 0) + m.sway * 0.5;
        // At rest the tilt is -0.16 on the left and 0.28 on the right. Sway is added with the same
        // sign to both, so the ears swing together instead of opening and closing.
        cairo_save(cr);
        cairo_translate(cr, side * 9, -r + 4);
        cairo_rotate(cr, tilt);
        cairo_new_path(cr);
        Palette::ellipsePath(cr, 0, -17, 7.5, 19);
        furAndOutline(cr, a, 0, -17, 18);
        Palette::fillEllipse(cr, 0, -16, 3.8, 13, a.inner);
        cairo_restore(cr);
      }
      break;
    case Kind::Squirrel:
      for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 13, -r + 6);
        cairo_rotate(cr, side * 0.28 + m.sway * 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, -8, 4);
        cairo_curve_to(cr, -8, -8, -3, -16, 0, -20);
        cairo_curve_to(cr, 3, -16, 8, -8, 8, 4);
        cairo_close_path(cr);
        furAndOutline(cr, a, 0, -6, 14);
        cairo_new_path(cr);
        cairo_move_to(cr, -4, 2);
        cairo_curve_to(cr, -4, -6, -1.5, -11, 0, -13);
        cairo_curve_to(cr, 1.5, -11, 4, -6, 4, 2);
        cairo_close_path(cr);
        Palette::setSource(cr, a.inner);
        cairo_fill(cr);
        // Ear tufts.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -19);
        cairo_curve_to(cr, -2, -24, 1, -27, 3, -28);
        cairo_curve_to(cr, 2, -25, 3, -23, 1, -19);
        cairo_close_path(cr);
        fillAndOutline(cr, a.furShade, a.outline, 1.6);
        cairo_restore(cr);
      }
      break;
    case Kind::Frog:
      // The eyes sit on two domes atop the wide head.
      for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // paintHead repeats this centre and radius when it refills the domes, and places the eyes
        // close to the same centre. Change them together.
        Palette::ellipsePath(cr, side * r * 0.5, -r * 0.62, 9.5, 9.5);
        furAndOutline(cr, a, side * r * 0.5, -r * 0.62, 10);
      }
      break;
    case Kind::Owl:
      for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * r * 0.3, -r * 0.86);
        cairo_curve_to(cr, side * r * 0.55, -r * 1.0, side * r * 0.75, -r * 1.12, side * r * 0.86, -r * 1.22);
        cairo_curve_to(cr, side * r * 0.86, -r * 1.0, side * r * 0.82, -r * 0.8, side * r * 0.7, -r * 0.62);
        cairo_close_path(cr);
        fillAndOutline(cr, a.furShade, a.outline);
      }
      break;
    case Kind::Hedgehog:
      for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // The centre lies just inside the head's oval (0.72 squared plus 0.62 / 0.94 squared is
        // about 0.95), so the head later hides roughly the inner half.
        Palette::ellipsePath(cr, side * r * 0.72, -r * 0.62, 5.5, 5);
        fillAndOutline(cr, a.furShade, a.outline, 2);
      }
      break;
  }
}

// x is the distance of each eye from the middle, mirrored for the two sides. A blink replaces the
// eye with a lid line of the same width that sags by 0.45 of ry, or about 1.7 for an ry of 3.8.
void paintEyes(cairo_t* cr, double x, double y, double rx, double ry, bool blink) {
  for (int side : {-1, 1}) {
    const double ex = side * x;
    if (blink) {
      cairo_new_path(cr);
      cairo_move_to(cr, ex - rx, y);
      cairo_curve_to(cr, ex - rx * 0.4, y + ry * 0.6, ex + rx * 0.4, y + ry * 0.6, ex + rx, y);
      Palette::setSource(cr, kEye);
      cairo_set_line_width(cr, 1.8);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      continue;
    }
    Palette::fillEllipse(cr, ex, y, rx, ry, kEye);
    // The offset is not multiplied by side, so both glints fall on the same side of their eyes, as
    // from one light.
    Palette::fillCircle(cr, ex + rx * 0.3, y - ry * 0.35, rx * 0.38, Palette::WHITE);
  }
}

// Draws two small arcs that meet at x 0. The mouth is four times half wide: a half of 2 runs from
// -4 to 4 and sags by 1.5.
void paintSmile(cairo_t* cr, double y, double half, uint32_t colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, -half * 2, y);
  cairo_curve_to(cr, -half * 1.8, y + half, -half * 0.2, y + half, 0, y);
  cairo_curve_to(cr, half * 0.2, y + half, half * 1.8, y + half, half * 2, y);
  Palette::setSource(cr, colour);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void paintBlush(cairo_t* cr, double x, double y, double alpha = 0.6) {
  for (int side : {-1, 1}) {
    Palette::fillEllipse(cr, side * x, y, 4.5, 2.6, kBlush, alpha);
  }
}

// The caller must have moved the origin to the head's centre. Ears go down first, then the head,
// then the face on top.
void paintHead(cairo_t* cr, const Animal& a, const Motion& m) {
  const double r = a.headR;
  paintEars(cr, a, m);
  if (a.kind == Kind::Owl) return;  // the owl's head is its body

  cairo_new_path(cr);
  if (a.kind == Kind::Frog) {
    Palette::ellipsePath(cr, 0, 0, r * 1.1, r * 0.78);
  } else {
    Palette::ellipsePath(cr, 0, 0, r, r * 0.94);
  }
  furAndOutline(cr, a, 0, 0, r);
  if (a.kind == Kind::Frog) {
    // The domes' fill over the head's outline joins them to the head.
    for (int side : {-1, 1}) {
      cairo_new_path(cr);
      // A stroke lies half inside its path, so taking off kLine / 2 keeps the dome's own outline
      // while covering the head's outline where it crosses. The gradient has the same centre and
      // radius as in paintEars, so the refill shows no seam.
      Palette::ellipsePath(cr, side * r * 0.5, -r * 0.62, 9.5 - kLine / 2, 9.5 - kLine / 2);
      furSource(cr, a, side * r * 0.5, -r * 0.62, 10);
      cairo_fill(cr);
    }
  }

  cairo_save(cr);
  // Only the features move, not the head's outline, which makes the head seem to turn. In a walk
  // paintFigure has already moved the head by 1.5, so the face ends up 4.5 forward.
  cairo_translate(cr, m.look, 0);
  switch (a.kind) {
    case Kind::Rabbit:
      paintBlush(cr, r * 0.55, r * 0.28);
      paintEyes(cr, r * 0.36, 0, 3, 3.8, m.blink);
      Palette::fillEllipse(cr, 0, r * 0.2, 2.6, 1.9, 0xF28AA0);
      paintSmile(cr, r * 0.28, 2, a.outline);
      break;
    case Kind::Squirrel:
      Palette::fillEllipse(cr, 0, r * 0.3, r * 0.5, r * 0.38, a.belly);
      paintBlush(cr, r * 0.6, r * 0.25);
      paintEyes(cr, r * 0.36, -r * 0.05, 3, 3.8, m.blink);
      Palette::fillEllipse(cr, 0, r * 0.16, 2.4, 1.8, 0x5A2A12);
      paintSmile(cr, r * 0.26, 2, a.outline);
      break;
    case Kind::Frog:
      paintBlush(cr, r * 0.72, r * 0.2, 0.85);
      paintEyes(cr, r * 0.5, -r * 0.64, 3.6, 4.3, m.blink);
      for (int side : {-1, 1}) {
        Palette::fillEllipse(cr, side * 2.6, -r * 0.05, 1.1, 0.9, a.outline);
      }
      // A wide frog's smile.
      cairo_new_path(cr);
      cairo_move_to(cr, -r * 0.42, r * 0.12);
      cairo_curve_to(cr, -r * 0.2, r * 0.42, r * 0.2, r * 0.42, r * 0.42, r * 0.12);
      Palette::setSource(cr, a.outline);
      cairo_set_line_width(cr, 1.8);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      break;
    case Kind::Hedgehog: {
      paintBlush(cr, r * 0.56, r * 0.32);
      paintEyes(cr, r * 0.34, r * 0.02, 2.8, 3.4, m.blink);
      // A little pointed snout with a dark nose.
      Palette::fillEllipse(cr, 0, r * 0.34, 6, 4.5, a.belly);
      Palette::fillEllipse(cr, 0, r * 0.26, 2.8, 2.2, 0x2E221A);
      paintSmile(cr, r * 0.42, 1.8, a.outline);
      break;
    }
    case Kind::Owl:
      break;
  }
  cairo_restore(cr);
}

// ---- The whole figure, feet at the origin ----------------------------------------------------

void paintSquirrelTail(cairo_t* cr, const Animal& a, const Motion& m) {
  struct Puff {
    double x, y, r;
  };
  // Overlapping circles climb from the tail's root near the feet and curl back over at the top, at
  // about y -88.
  const Puff puffs[] = {{16, -12, 9}, {26, -22, 11}, {33, -37, 13}, {34, -54, 14}, {27, -70, 13}, {15, -78, 10}, {8, -72, 7}};
  cairo_save(cr);
  // Moving to (10, -12), rotating and moving back makes the tail swing about its root instead of
  // the feet.
  cairo_translate(cr, 10, -12);
  cairo_rotate(cr, m.sway);
  cairo_translate(cr, -10, 12);
  auto puffPath = [&](double grow) {
    cairo_new_path(cr);
    for (const Puff& p : puffs) Palette::ellipsePath(cr, p.x, p.y, p.r + grow, p.r + grow);
  };
  puffPath(0);
  Palette::setSource(cr, a.outline);
  // The stroke puts kLine on each side of every circle. The fill that follows hides the inner
  // halves and the lines where circles overlap, leaving one outline around the whole tail, so the
  // stroke must come first.
  cairo_set_line_width(cr, kLine * 2);
  cairo_stroke(cr);
  puffPath(0);
  Palette::setLinearSource(cr, 40, -80, 10, -10, Palette::lighten(a.fur, 0.2), a.furShade);
  cairo_fill(cr);
  // The tail's lighter curl.
  cairo_new_path(cr);
  cairo_move_to(cr, 22, -18);
  cairo_curve_to(cr, 34, -34, 36, -56, 24, -68);
  Palette::setSource(cr, Palette::lighten(a.fur, 0.45), 0.8);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void paintSpines(cairo_t* cr, const Animal& a) {
  // A round coat of soft spines behind the head and body: the hedgehog is a spiky ball.
  const double cx = 0, cy = -30, rx = 42, ry = 32;
  const int spikes = 26;
  cairo_new_path(cr);
  // Even points lie on the full oval and odd ones at 0.8 of it, so 52 points make 26 tips. Along x
  // the tips reach 42 and the valleys 33.6.
  for (int i = 0; i < spikes * 2; ++i) {
    const double t = 2 * std::numbers::pi * i / (spikes * 2);
    const double rr = (i % 2 == 0) ? 1.0 : 0.8;
    // After cairo_new_path there is no current point, so the first call here acts as a move.
    cairo_line_to(cr, cx + rx * rr * std::cos(t), cy + ry * rr * std::sin(t));
  }
  cairo_close_path(cr);
  cairo_pattern_t* fill = cairo_pattern_create_radial(cx, cy - 8, 10, cx, cy, rx);
  Palette::addStop(fill, 0, Palette::lighten(a.inner, 0.2));
  Palette::addStop(fill, 1, Palette::darken(a.inner, 0.25));
  cairo_set_source(cr, fill);
  cairo_pattern_destroy(fill);
  // Keeps the path for the outline; a plain cairo_fill would clear it and leave nothing to stroke.
  cairo_fill_preserve(cr);
  Palette::setSource(cr, a.outline);
  cairo_set_line_width(cr, kLine);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // A few lighter spine lines over the top.
  for (int i = 0; i < 9; ++i) {
    // The angle runs from pi to 2 pi, which is the upper half because y grows downwards: i = 0 is
    // the left, 4 the top and 8 the right.
    const double t = std::numbers::pi * 1.0 + std::numbers::pi * 1.0 * i / 8;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + rx * 0.6 * std::cos(t), cy + ry * 0.6 * std::sin(t));
    cairo_line_to(cr, cx + rx * 0.86 * std::cos(t), cy + ry * 0.86 * std::sin(t));
    Palette::setSource(cr, Palette::lighten(a.inner, 0.45), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// The squirrel hugs a walnut to its belly.
void paintWalnut(cairo_t* cr, const Animal& a) {
  const double y = a.bodyY - 2;
  cairo_new_path(cr);
  Palette::ellipsePath(cr, 0, y, 8, 7);
  fillAndOutline(cr, 0xB07A45, a.outline, 1.8);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, y - 6);
  cairo_line_to(cr, 0, y + 6);
  cairo_move_to(cr, -4, y - 3);
  cairo_curve_to(cr, -2, y - 1, -4, y + 1, -3, y + 4);
  cairo_move_to(cr, 4, y - 3);
  cairo_curve_to(cr, 2, y - 1, 4, y + 1, 3, y + 4);
  Palette::setSource(cr, 0x7A4E28);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void paintFeet(cairo_t* cr, const Animal& a, const Motion& m) {
  const uint32_t colour = a.kind == Kind::Owl ? 0xF2A23A : (a.kind == Kind::Hedgehog ? a.furShade : a.furShade);
  const double lifts[2] = {m.liftLeft, m.liftRight};
  for (int i = 0; i < 2; ++i) {
    const int side = i == 0 ? -1 : 1;
    cairo_new_path(cr);
    // Lift is subtracted because up is negative. At the height of a left step the left foot is at
    // (-7.2, -9) and the right at (10.8, -4).
    Palette::ellipsePath(cr, side * 9 + m.look * 0.6, -4 - lifts[i], 8, 5);
    fillAndOutline(cr, colour, a.outline);
  }
}

void paintArms(cairo_t* cr, const Animal& a, const Motion& m) {
  const double y = a.bodyY - a.bodyRy * 0.25;
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, side * a.bodyRx * 0.92, y);
    // Multiplying both terms by side mirrors the arms, so they swing in and out together. The
    // angle goes from 0.05 at swing -1 to 0.95 at swing 1, turning the arms in toward the belly.
    cairo_rotate(cr, side * 0.5 + m.swing * 0.45 * side);
    cairo_new_path(cr);
    Palette::ellipsePath(cr, 0, 5, 5.5, 9);
    furAndOutline(cr, a, 0, 5, 9);
    cairo_restore(cr);
  }
}

// Paints body and face in one go, measured from the feet. paintPortrait has to shift the origin by
// the body's height to centre it.
void paintOwl(cairo_t* cr, const Animal& a, const Motion& m) {
  const double cy = a.bodyY;
  // Wings behind the body's sides.
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, side * a.bodyRx * 0.86, cy + 2);
    // The two side factors cancel in the swing term, so both wings turn the same way. At swing 1
    // the left is at 0.04 and the right at 0.40.
    cairo_rotate(cr, side * (0.18 + 0.22 * m.swing * side));
    cairo_new_path(cr);
    Palette::ellipsePath(cr, 0, 8, 9, 21);
    fillAndOutline(cr, a.furShade, a.outline);
    cairo_restore(cr);
  }
  paintEars(cr, a, m);
  cairo_new_path(cr);
  Palette::ellipsePath(cr, 0, cy, a.bodyRx, a.bodyRy);
  furAndOutline(cr, a, 0, cy, a.bodyRy);
  // Belly with feather chevrons.
  Palette::fillEllipse(cr, 0, cy + 14, a.bodyRx * 0.62, a.bodyRy * 0.5, a.belly);
  for (int row = 0; row < 2; ++row) {
    for (int col = -1; col <= 1; ++col) {
      // The second row is shifted by 2 in total: the first has x -8, 0 and 8, the second -6, 2 and
      // 10.
      const double x = col * 8 + (row % 2) * 4 - 2 * row;
      const double y = cy + 10 + row * 8;
      cairo_new_path(cr);
      cairo_move_to(cr, x - 3, y);
      cairo_line_to(cr, x, y + 2.5);
      cairo_line_to(cr, x + 3, y);
      Palette::setSource(cr, a.furShade);
      cairo_set_line_width(cr, 1.5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, m.look, 0);
  // Face discs, big eyes and a small beak.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    Palette::ellipsePath(cr, side * 11, cy - 15, 12, 11.5);
    Palette::fillAndOutline(cr, Palette::lighten(a.belly, 0.4), a.furShade, 1.6);
  }
  // The eyes come after the face discs and before the glasses, so the faint white of the lenses
  // lies over them.
  paintEyes(cr, 11, cy - 15, 4.6, 5, m.blink);
  // The forest's learned doctor wears round glasses.
  cairo_new_path(cr);
  Palette::ellipsePath(cr, -11, cy - 15, 8, 8);
  Palette::ellipsePath(cr, 11, cy - 15, 8, 8);
  Palette::setSource(cr, Palette::WHITE, 0.18);
  Palette::fillSourceAndOutline(cr, 0x8A5A2B, 1.6);
  // The bridge sets no colour or width and strokes with what the lens outline left in the context.
  // Keep it directly after the lenses.
  cairo_new_path(cr);
  cairo_move_to(cr, -3.5, cy - 16);
  cairo_curve_to(cr, -1.5, cy - 18, 1.5, cy - 18, 3.5, cy - 16);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -3.5, cy - 8);
  cairo_line_to(cr, 3.5, cy - 8);
  cairo_line_to(cr, 0, cy - 2);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillAndOutline(cr, a.inner, a.outline, 1.6);
  paintBlush(cr, 20, cy - 5);
  cairo_restore(cr);
}

void paintFigure(cairo_t* cr, const Animal& a, const Motion& m) {
  // Ground shadow, still under the moving figure.
  Palette::fillEllipse(cr, 0, 0, 26, 5, Palette::BLACK, 0.2);

  cairo_save(cr);
  // Cairo applies the latest transform to the points first, so the figure is stretched, then
  // leaned about the feet, and only then moved up.
  cairo_translate(cr, 0, m.bob);
  cairo_rotate(cr, m.lean);
  // Width shrinks as height grows, by the square root, so width times width times height stays
  // constant. A stretch of 1.025 gives a width of about 0.988.
  cairo_scale(cr, 1 / std::sqrt(m.stretch), m.stretch);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  // The tail and the spines go down before the feet and body, which then cover their middle.
  if (a.kind == Kind::Squirrel) paintSquirrelTail(cr, a, m);
  if (a.kind == Kind::Hedgehog) paintSpines(cr, a);
  paintFeet(cr, a, m);
  if (a.kind == Kind::Owl) {
    paintOwl(cr, a, m);
    // This early exit has to undo the save above, or the transform would stay on the context's
    // stack.
    cairo_restore(cr);
    return;
  }
  cairo_new_path(cr);
  Palette::ellipsePath(cr, 0, a.bodyY, a.bodyRx, a.bodyRy);
  furAndOutline(cr, a, 0, a.bodyY, a.bodyRy);
  Palette::fillEllipse(cr, 0, a.bodyY + 3, a.bodyRx * 0.6, a.bodyRy * 0.62, a.belly);
  // The walnut lies over the belly but under the arms, so the squirrel seems to hold it.
  if (a.kind == Kind::Squirrel) paintWalnut(cr, a);
  paintArms(cr, a, m);
  cairo_save(cr);
  cairo_translate(cr, m.look * 0.5, a.headY);
  cairo_rotate(cr, m.sway * 0.25);
  paintHead(cr, a, m);
  cairo_restore(cr);
  cairo_restore(cr);
}

}  // namespace

// Each animal gets its own centre and scale in the square, after which the origin is the head's
// centre.
void CustomerPainter::paintPortrait(cairo_t* cr, int customer) {
  if (customer < 1 || customer > CUSTOMER_COUNT) return;
  const Animal& a = kAnimals[customer - 1];
  const Motion still;
  cairo_save(cr);
  // paintFigure sets this join for the full figure, but portraits do not go through it.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (a.kind) {
    case Kind::Rabbit:
      // The long ears need the room above.
      cairo_translate(cr, PORTRAIT_SIZE / 2.0, 82);
      cairo_scale(cr, 1.3, 1.3);
      break;
    case Kind::Owl:
      cairo_translate(cr, PORTRAIT_SIZE / 2.0, 64);
      cairo_scale(cr, 1.25, 1.25);
      break;
    case Kind::Hedgehog:
      // The spines spread wide.
      cairo_translate(cr, PORTRAIT_SIZE / 2.0, 58);
      cairo_scale(cr, 1.2, 1.2);
      break;
    default:
      cairo_translate(cr, PORTRAIT_SIZE / 2.0, 70);
      cairo_scale(cr, 1.4, 1.4);
      break;
  }
  if (a.kind == Kind::Owl) {
    // The owl is measured from its feet, so this brings its body's centre, at -40, to the chosen
    // point.
    cairo_translate(cr, 0, -a.bodyY);
    paintOwl(cr, a, still);
  } else {
    if (a.kind == Kind::Hedgehog) {
      cairo_save(cr);
      // Spines are measured from the feet but the head from its own centre. Shifting by 42 here
      // lines them up as in the full figure.
      cairo_translate(cr, 0, -a.headY);
      paintSpines(cr, a);
      cairo_restore(cr);
    }
    paintHead(cr, a, still);
  }
  cairo_restore(cr);
}

// The outer save also covers the ground shadow, which paintFigure draws before its own save.
void CustomerPainter::paintBody(cairo_t* cr, int customer, Pose pose, double phase) {
  if (customer < 1 || customer > CUSTOMER_COUNT) return;
  cairo_save(cr);
  paintFigure(cr, kAnimals[customer - 1], motionOf(pose, phase));
  cairo_restore(cr);
}

}  // namespace mellowcap
