/*
 * Paints round achievement medals with cairo. The achievement number selects a table entry, whose
 * medal gives the metal and the star count and whose kind gives the field colour and the picture.
 * paint then works from back to front: rim and field, the picture clipped to the field, a shine,
 * and the stars. The picture functions share one cairo context and leave their source, line width,
 * caps and joins changed, so paint wraps them in a save and restore. Positions are offsets from
 * the medal's centre with y growing downwards, so increasing angles turn clockwise.
 */
#include "art/AchievementIconPainter.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

#include "art/MushroomPainter.h"
#include "art/Palette.h"

namespace mellowcap {

namespace {

// Radii and offsets are fixed numbers added to this centre, so another ICON_SIZE would move the
// medal without scaling it.
constexpr double kC = AchievementIconPainter::ICON_SIZE / 2.0;  // the medal's centre
constexpr uint32_t kInkColour = Palette::TEXT_ON_PAPER;

using Kind = AchievementIconPainter::Kind;
using Medal = AchievementIconPainter::Medal;

// The order of the entries is the achievement numbering, so inserting one in the middle would
// shift the medals of all later achievements.
struct Entry {
  Kind kind;
  Medal medal;
};

// Achievement n is entry n - 1: what it counts and which of its steps it is.
constexpr Entry kEntries[AchievementIconPainter::ICON_COUNT] = {
    {Kind::PlayTime, Medal::Bronze},       {Kind::PlayTime, Medal::Silver},
    {Kind::SnailFed, Medal::Bronze},       {Kind::SnailTakenBack, Medal::Bronze},
    {Kind::Merges, Medal::Bronze},         {Kind::Merges, Medal::Silver},
    {Kind::Orders, Medal::Bronze},         {Kind::Orders, Medal::Silver},
    {Kind::WaterDrops, Medal::Bronze},     {Kind::WaterDrops, Medal::Silver},
    {Kind::SprayerUses, Medal::Bronze},    {Kind::SprayerUses, Medal::Silver},
    {Kind::Spawns, Medal::Bronze},         {Kind::Spawns, Medal::Silver},
    {Kind::Fevers, Medal::Bronze},         {Kind::Fevers, Medal::Silver},
    {Kind::CharacterTaps, Medal::Bronze},  {Kind::ComboSteps, Medal::Silver},
    {Kind::LongestCombo, Medal::Gold},     {Kind::TimeAway, Medal::Silver},
    {Kind::FullBoard, Medal::Gold},        {Kind::AllFriends, Medal::Gold},
    {Kind::UnlockHalf, Medal::Gold},       {Kind::RewardedVideos, Medal::Bronze},
    {Kind::PlayTime, Medal::Gold},         {Kind::SnailFed, Medal::Silver},
    {Kind::SnailTakenBack, Medal::Silver}, {Kind::Merges, Medal::Gold},
    {Kind::Orders, Medal::Gold},           {Kind::WaterDrops, Medal::Gold},
    {Kind::SprayerUses, Medal::Gold},      {Kind::Spawns, Medal::Gold},
    {Kind::Fevers, Medal::Gold},           {Kind::CharacterTaps, Medal::Silver},
    {Kind::UnlockAll, Medal::Gold},        {Kind::RewardedVideos, Medal::Gold},
};

// Colours are 0xRRGGBB. The light tone starts the rim's gradient and tints the stars, the middle
// tone carries the rim, and the dark one draws the outlines.
struct Metal {
  uint32_t light, mid, dark;
};

Metal metalOf(Medal medal) {
  switch (medal) {
    case Medal::Bronze: return {0xF2C08A, 0xC98447, 0x7E4A1E};
    case Medal::Silver: return {0xFFFFFF, 0xC4CCD6, 0x6E7886};
    case Medal::Gold: return {0xFFF3A6, 0xF5C542, 0x9A6A08};
  }
  // Reached only by a value outside the three cases, which then gets silver's colours.
  return {0xFFFFFF, 0xC4CCD6, 0x6E7886};
}

// The medal's inner field, by kind.
uint32_t fieldOf(Kind kind) {
  switch (kind) {
    case Kind::PlayTime: return 0xCFE8F7;
    case Kind::SnailFed: return 0xD8EDB8;
    case Kind::SnailTakenBack: return 0xF7E3C0;
    case Kind::Merges: return 0xFBD3DF;
    case Kind::Orders: return 0xFCE2C0;
    case Kind::WaterDrops: return 0xCDEFF5;
    case Kind::SprayerUses: return 0xD3F0E6;
    case Kind::Spawns: return 0xDFF2C8;
    case Kind::Fevers: return 0xFFD6E8;
    case Kind::CharacterTaps: return 0xE5DCF7;
    case Kind::ComboSteps: return 0xFFF0B8;
    case Kind::LongestCombo: return 0xFFDDB0;
    // This field is dark so that the pale moon and the white letters drawn by moon stand out.
    case Kind::TimeAway: return 0x3E4E80;
    case Kind::FullBoard: return 0xF0D6B5;
    case Kind::AllFriends: return 0xFFD3DA;
    case Kind::UnlockHalf: return 0xFFF1C4;
    case Kind::RewardedVideos: return 0xCFE3FA;
    case Kind::UnlockAll: return 0xE8D4FA;
  }
  // The fallback for a value that no case names.
  return Palette::PANEL_PAPER;
}

void fillStroke(cairo_t* cr, uint32_t fill, uint32_t line, double width = 1.6) {
  Palette::fillAndOutline(cr, fill, line, width);
}

void circle(cairo_t* cr, double x, double y, double r) {
  // Without a new sub-path cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
}

// A small mushroom of the family standing with its feet at (x, y).
void miniMushroom(cairo_t* cr, double x, double y, double scale, int rank) {
  cairo_save(cr);
  // The translation comes before the scale so that x and y stay in medal units; the other way
  // round, the position would shrink with the mushroom.
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  MushroomPainter::paintBody(cr, rank);
  cairo_restore(cr);
}

void medal(cairo_t* cr, Medal medal, Kind kind) {
  const Metal m = metalOf(medal);
  // Rim.
  cairo_new_path(cr);
  circle(cr, kC, kC, 22);
  // The gradient runs from the upper left to the lower right, so the metal seems lit from the
  // upper left.
  cairo_pattern_t* rim = cairo_pattern_create_linear(kC - 16, kC - 22, kC + 16, kC + 22);
  Palette::addStop(rim, 0, m.light);
  Palette::addStop(rim, 0.5, m.mid);
  Palette::addStop(rim, 1, Palette::mix(m.mid, m.dark, 0.5));
  cairo_set_source(cr, rim);
  // cairo_set_source holds its own reference, so the pattern can be released here and still serve
  // the fill that follows.
  cairo_pattern_destroy(rim);
  Palette::fillSourceAndOutline(cr, m.dark, 1.6);
  // Field.
  cairo_new_path(cr);
  circle(cr, kC, kC, 18);
  const uint32_t field = fieldOf(kind);
  // The inner circle sits up and to the left of the centre, which places the bright spot there.
  // The outer radius of 19 is a little more than the field's 18, so the gradient covers the whole
  // disc.
  cairo_pattern_t* inner = cairo_pattern_create_radial(kC - 5, kC - 7, 2, kC, kC, 19);
  Palette::addStop(inner, 0, Palette::lighten(field, 0.5));
  Palette::addStop(inner, 1, field);
  cairo_set_source(cr, inner);
  cairo_pattern_destroy(inner);
  // The path must survive the fill, because the same circle is stroked as the field's border.
  cairo_fill_preserve(cr);
  Palette::setSource(cr, m.dark, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// One to three stars on the rim's bottom tell the step.
void medalStars(cairo_t* cr, Medal medal) {
  const Metal m = metalOf(medal);
  // The enumerator's own number is the star count, so renumbering Medal would change the drawing.
  const int count = static_cast<int>(medal);
  for (int i = 0; i < count; ++i) {
    // π/2 points straight down, and the offset centres the row on it: two stars sit at -0.18 and
    // +0.18 radians, three at -0.36, 0 and +0.36. At radius 19 neighbours are about 6.8 apart,
    // which leaves a narrow gap between stars of radius 3.3.
    const double a = std::numbers::pi / 2 + (i - (count - 1) / 2.0) * 0.36;
    const double x = kC + 19 * std::cos(a), y = kC + 19 * std::sin(a);
    cairo_new_path(cr);
    Palette::starPath(cr, x, y, 3.3, 1.5, 5);
    fillStroke(cr, Palette::lighten(m.light, 0.3), m.dark, 0.9);
  }
}

// ---- Pictures, centred on the medal ----------------------------------------------------------

void clock(cairo_t* cr) {
  cairo_new_path(cr);
  circle(cr, kC, kC - 1, 11);
  fillStroke(cr, Palette::WHITE, kInkColour);
  for (int i = 0; i < 12; i += 3) {
    // Steps of three hours give the marks at 12, 3, 6 and 9. Sine for x and minus cosine for y put
    // angle 0 at the top and run clockwise: i = 3 gives π/2, the mark on the right.
    const double a = i * std::numbers::pi / 6;
    cairo_new_path(cr);
    cairo_move_to(cr, kC + 8.2 * std::sin(a), kC - 1 - 8.2 * std::cos(a));
    cairo_line_to(cr, kC + 9.6 * std::sin(a), kC - 1 - 9.6 * std::cos(a));
    Palette::setSource(cr, kInkColour);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  // One line through the centre makes both hands, the long one straight up and the short one to
  // the lower right, so the clock shows about four. The red dot drawn last covers the joint.
  cairo_move_to(cr, kC, kC - 8);
  cairo_line_to(cr, kC, kC - 1);
  cairo_line_to(cr, kC + 5, kC + 2);
  Palette::setSource(cr, kInkColour);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  Palette::fillCircle(cr, kC, kC - 1, 1.5, Palette::BADGE_RED);
}

// The snail is built round its own origin, facing right. The scale also applies to the line
// widths, so at s = 0.7 a line of 1.3 comes out as 0.91.
void snail(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Body with eye stalks.
  cairo_new_path(cr);
  cairo_move_to(cr, -12, 6);
  cairo_curve_to(cr, -12, 2, 4, 2, 8, -2);
  cairo_curve_to(cr, 10, -8, 15, -8, 15, -2);
  cairo_curve_to(cr, 15, 4, 10, 6, 6, 6);
  cairo_close_path(cr);
  fillStroke(cr, 0xF4D58A, 0x8A5A2B);
  for (double ex : {10.5, 14.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, ex - 1, -6);
    // The term (ex - 12) × 0.6 spreads the stalks: the one at 10.5 leans left to 9.6, the one at
    // 14 leans right to 15.2.
    cairo_line_to(cr, ex + (ex - 12) * 0.6, -12);
    Palette::setSource(cr, 0x8A5A2B);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    Palette::fillCircle(cr, ex + (ex - 12) * 0.6, -12.5, 1.5, kInkColour);
  }
  // Shell with its spiral.
  cairo_new_path(cr);
  // The shell is painted after the body and so covers the part of the back it sits on.
  circle(cr, -2, -3, 9);
  fillStroke(cr, 0xE08A4A, 0x7E3E1A);
  cairo_new_path(cr);
  // The angle grows to 16.8 radians, about 2.7 turns, while the radius shrinks from 7.5 to about
  // 0.7. Dividing by 44 and not by 40 keeps the spiral from closing to a point. The first
  // cairo_line_to has no current point and acts as a move.
  for (int i = 0; i <= 40; ++i) {
    const double a = i * 0.42;
    const double r = 7.5 * (1 - i / 44.0);
    cairo_line_to(cr, -2 + r * std::cos(a + std::numbers::pi), -3 + r * std::sin(a + std::numbers::pi));
  }
  Palette::setSource(cr, 0xFFE0B8);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void snailFed(cairo_t* cr) {
  snail(cr, kC + 1, kC + 4, 0.95);
  // Painted after the snail, so the mushroom lies in front where the two overlap.
  miniMushroom(cr, kC + 11, kC - 4, 0.14, 3);
}

void curvedArrow(cairo_t* cr, double cx, double cy, double r, double from, double to, uint32_t colour) {
  cairo_new_path(cr);
  // cairo_arc_negative runs towards smaller angles, which is counter-clockwise on the screen, so
  // from should be the larger of the two angles.
  cairo_arc_negative(cr, cx, cy, r, from, to);
  Palette::setSource(cr, colour);
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Head at the end, pointing along the arc (counter-clockwise).
  const double ex = cx + r * std::cos(to), ey = cy + r * std::sin(to);
  const double tx = std::sin(to), ty = -std::cos(to);  // tangent toward decreasing angle
  const double nx = std::cos(to), ny = std::sin(to);
  cairo_new_path(cr);
  // The tip lies 5 units past the end of the arc along the tangent, and the base is 8 units wide
  // across the line. The fill reuses the colour set for the stroke.
  cairo_move_to(cr, ex + tx * 5, ey + ty * 5);
  cairo_line_to(cr, ex + nx * 4, ey + ny * 4);
  cairo_line_to(cr, ex - nx * 4, ey - ny * 4);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void snailTakenBack(cairo_t* cr) {
  snail(cr, kC - 4, kC + 7, 0.7);
  miniMushroom(cr, kC + 8, kC + 3, 0.13, 45);
  // From -0.3 to -2.9 the arc passes over the top from right to left, and its head points down
  // towards the snail.
  curvedArrow(cr, kC + 1, kC - 1, 9, -0.3, -2.9, 0x2F7D36);
}

void merges(cairo_t* cr) {
  miniMushroom(cr, kC - 8.5, kC + 12, 0.12, 1);
  miniMushroom(cr, kC + 8.5, kC + 12, 0.12, 1);
  // Two mushrooms of rank 1 stand below and a larger one of rank 2 above them; it is painted last
  // and covers them where they meet.
  miniMushroom(cr, kC, kC + 3, 0.17, 2);
  Palette::setSource(cr, Palette::MONEY_GOLD);
  Palette::sparkle(cr, kC + 9, kC - 9, 4);
  Palette::setSource(cr, Palette::WHITE);
  Palette::sparkle(cr, kC - 9, kC - 6, 3);
}

void basket(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc_negative(cr, kC, kC - 2, 9, std::numbers::pi, 0);
  Palette::setSource(cr, 0x8A5A2B);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The basket narrows from 26 units at the rim to 18 at the base.
  cairo_move_to(cr, kC - 13, kC - 2);
  cairo_line_to(cr, kC + 13, kC - 2);
  cairo_line_to(cr, kC + 9, kC + 11);
  cairo_line_to(cr, kC - 9, kC + 11);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillStroke(cr, 0xE0A45E, 0x8A5A2B);
  for (int i = -1; i <= 1; ++i) {
    cairo_new_path(cr);
    // The slats start 6 units apart and end 4.5 apart, so they lean inwards with the basket's
    // sides.
    cairo_move_to(cr, kC + i * 6, kC);
    cairo_line_to(cr, kC + i * 4.5, kC + 9);
    Palette::setSource(cr, 0xB5783A);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // A tick for the order done.
  cairo_new_path(cr);
  cairo_move_to(cr, kC - 6, kC - 9);
  cairo_line_to(cr, kC - 1, kC - 4);
  cairo_line_to(cr, kC + 9, kC - 14);
  Palette::setSource(cr, Palette::WHITE);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The tick is stroked twice on one path: white at width 5, then green at 2.8, which leaves a
  // white edge of 1.1 on either side. The path has to be preserved for the second stroke.
  cairo_stroke_preserve(cr);
  Palette::setSource(cr, Palette::BUTTON_POSITIVE);
  cairo_set_line_width(cr, 2.8);
  cairo_stroke(cr);
}

// Builds only the path and leaves the painting to the caller. The point (x, y) is not the middle
// of the widest part: the tip is 12s above it, the bottom 13s below, and the drop is widest, 9s to
// each side, at y + 4s. The left curves mirror the right ones, so a change on one side needs the
// same on the other.
void dropPath(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - 12 * s);
  cairo_curve_to(cr, x + 3 * s, y - 6 * s, x + 9 * s, y - 1 * s, x + 9 * s, y + 4 * s);
  cairo_curve_to(cr, x + 9 * s, y + 9.5 * s, x + 5 * s, y + 13 * s, x, y + 13 * s);
  cairo_curve_to(cr, x - 5 * s, y + 13 * s, x - 9 * s, y + 9.5 * s, x - 9 * s, y + 4 * s);
  cairo_curve_to(cr, x - 9 * s, y - 1 * s, x - 3 * s, y - 6 * s, x, y - 12 * s);
  cairo_close_path(cr);
}

void waterDrop(cairo_t* cr) {
  dropPath(cr, kC, kC - 1, 1);
  // fillSourceAndOutline fills with the current source, so the gradient has to be set just before
  // it.
  Palette::setLinearSource(cr, kC - 8, kC - 12, kC + 8, kC + 12, 0xA8E0FF, 0x3A8FD8);
  Palette::fillSourceAndOutline(cr, 0x1E5A96, 1.6);
  cairo_new_path(cr);
  Palette::ellipsePath(cr, kC - 3.5, kC + 3, 2, 4, 0.5);
  Palette::setSource(cr, Palette::WHITE, 0.8);
  cairo_fill(cr);
}

void sprayer(cairo_t* cr) {
  // Bottle.
  cairo_new_path(cr);
  Palette::roundedRectPath(cr, kC - 6, kC - 3, 13, 16, 3.5);
  fillStroke(cr, 0x7FD0C2, 0x2E7D6E);
  cairo_new_path(cr);
  Palette::roundedRectPath(cr, kC - 3.5, kC + 1, 8, 8, 2);
  Palette::setSource(cr, Palette::WHITE, 0.55);
  cairo_fill(cr);
  // Head, nozzle and trigger.
  cairo_new_path(cr);
  cairo_move_to(cr, kC - 5, kC - 3);
  cairo_line_to(cr, kC - 3, kC - 10);
  cairo_line_to(cr, kC + 7, kC - 10);
  cairo_line_to(cr, kC + 7, kC - 6);
  cairo_line_to(cr, kC + 4, kC - 3);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillStroke(cr, Palette::BUTTON_NEUTRAL, Palette::BUTTON_NEUTRAL_BORDER, 1.4);
  cairo_new_path(cr);
  // The nozzle points left, towards the side where the mist is drawn.
  cairo_move_to(cr, kC - 3, kC - 8);
  cairo_line_to(cr, kC - 8, kC - 8);
  Palette::setSource(cr, Palette::BUTTON_NEUTRAL_BORDER);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Mist.
  const double mist[][3] = {{-12, -12, 1.6}, {-13, -7, 1.3}, {-15, -10, 1.1}, {-11, -4, 1.0}, {-15, -14, 0.9}};
  // Each row gives the offset in x and y from the centre and the radius of one droplet.
  for (const auto& d : mist) {
    Palette::fillCircle(cr, kC + d[0], kC + d[1], d[2], 0x3A8FD8);
  }
}

void spawn(cairo_t* cr) {
  // A mushroom popping out of a soil mound.
  cairo_new_path(cr);
  Palette::ellipsePath(cr, kC, kC + 11, 12, 4.5);
  fillStroke(cr, 0x8A5A2B, 0x5A3418, 1.2);
  // Painted after the mound, with the feet one unit above its centre, so the mushroom stands in
  // front of the soil.
  miniMushroom(cr, kC, kC + 10, 0.19, 6);
  // The sign of side mirrors the two ray marks. The second cairo_move_to starts a separate line,
  // so a single stroke draws both.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, kC + side * 11, kC - 6);
    cairo_line_to(cr, kC + side * 14, kC - 9);
    cairo_move_to(cr, kC + side * 12, kC + 0);
    cairo_line_to(cr, kC + side * 15.5, kC - 1);
    Palette::setSource(cr, Palette::MONEY_GOLD);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void flame(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, kC, kC + 13);
  cairo_curve_to(cr, kC - 11, kC + 13, kC - 12, kC + 2, kC - 7, kC - 5);
  cairo_curve_to(cr, kC - 6, kC - 1, kC - 3, kC, kC - 3, kC);
  cairo_curve_to(cr, kC - 5, kC - 8, kC - 1, kC - 13, kC + 2, kC - 15);
  cairo_curve_to(cr, kC + 1, kC - 9, kC + 11, kC - 5, kC + 10, kC + 4);
  cairo_curve_to(cr, kC + 10, kC + 10, kC + 6, kC + 13, kC, kC + 13);
  cairo_close_path(cr);
  // Both x values are 0, so the colour changes only with height; the ends match the flame's tip at
  // kC - 15 and its base at kC + 13.
  Palette::setLinearSource(cr, 0, kC - 15, 0, kC + 13, Palette::FEVER_ORANGE, Palette::FEVER_MAGENTA);
  Palette::fillSourceAndOutline(cr, 0x9A2060, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, kC, kC + 11);
  cairo_curve_to(cr, kC - 5, kC + 11, kC - 6, kC + 4, kC - 2, kC - 1);
  cairo_curve_to(cr, kC - 1, kC + 3, kC + 3, kC + 2, kC + 3, kC - 1);
  cairo_curve_to(cr, kC + 6, kC + 3, kC + 6, kC + 11, kC, kC + 11);
  cairo_close_path(cr);
  // The inner flame is filled without an outline, so it reads as a glow inside the outer one.
  Palette::setSource(cr, 0xFFF0A0);
  cairo_fill(cr);
}

void tap(cairo_t* cr) {
  // A finger tapping a small mushroom character, with ripples.
  miniMushroom(cr, kC - 4, kC + 12, 0.17, 21);
  cairo_new_path(cr);
  // Angles between π and 2π lie above the centre, so both ripples arch upwards. The new sub-path
  // between them prevents a line from the first arc to the second.
  cairo_arc(cr, kC - 4, kC - 4, 5, std::numbers::pi * 1.1, std::numbers::pi * 1.9);
  cairo_new_sub_path(cr);
  cairo_arc(cr, kC - 4, kC - 4, 8.5, std::numbers::pi * 1.15, std::numbers::pi * 1.85);
  Palette::setSource(cr, Palette::WHITE);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, kC + 5, kC - 4);
  // A negative angle turns counter-clockwise: the fingertip at local y -3 moves to the upper left,
  // and the hand at the other end swings to the lower right.
  cairo_rotate(cr, -0.5);
  cairo_new_path(cr);
  Palette::roundedRectPath(cr, -2.8, -3, 5.6, 14, 2.8);
  fillStroke(cr, 0xFFE0C4, 0x8C5A3A, 1.3);
  cairo_new_path(cr);
  // The hand is painted after the finger and hides its lower end.
  Palette::roundedRectPath(cr, -4.5, 7, 11, 9, 3.5);
  fillStroke(cr, 0xFFE0C4, 0x8C5A3A, 1.3);
  cairo_restore(cr);
}

void chain(cairo_t* cr) {
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    // The links are moved 5 units up-left and 5 down-right of the centre and turned by 45 degrees,
    // so they lie along one diagonal. Their centres are about 14 apart and each is 18 long, so the
    // ends overlap and the second link lies on top.
    cairo_translate(cr, kC - 5 + i * 10, kC - 5 + i * 10);
    cairo_rotate(cr, std::numbers::pi / 4);
    cairo_new_path(cr);
    Palette::roundedRectPath(cr, -9, -4.5, 18, 9, 4.5);
    Palette::setSource(cr, 0x9A6A08);
    cairo_set_line_width(cr, 5);
    // The dark stroke of 5 under the gold one of 2.6 leaves a dark edge of 1.2 on both sides of
    // the link.
    cairo_stroke_preserve(cr);
    Palette::setSource(cr, Palette::MONEY_GOLD);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  Palette::setSource(cr, Palette::WHITE);
  Palette::sparkle(cr, kC + 9, kC - 9, 3.5);
}

void lightning(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, kC + 3, kC - 15);
  cairo_line_to(cr, kC - 8, kC + 2);
  cairo_line_to(cr, kC - 1, kC + 2);
  cairo_line_to(cr, kC - 4, kC + 15);
  cairo_line_to(cr, kC + 8, kC - 3);
  cairo_line_to(cr, kC + 1, kC - 3);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The gradient spans the bolt from its top point to its bottom point, light above and orange
  // below.
  Palette::setLinearSource(cr, 0, kC - 15, 0, kC + 15, 0xFFF3A6, Palette::FEVER_ORANGE);
  Palette::fillSourceAndOutline(cr, 0xA8431C, 1.6);
}

// The letter fills a square with sides of 2s round (x, y). The line width does not depend on s, so
// smaller letters look bolder.
void zLetter(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - s, y - s);
  cairo_line_to(cr, x + s, y - s);
  cairo_line_to(cr, x - s, y + s);
  cairo_line_to(cr, x + s, y + s);
  Palette::setSource(cr, Palette::WHITE);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void moon(cairo_t* cr) {
  // A crescent: the full moon with a bite taken out by a second circle.
  cairo_push_group(cr);
  Palette::fillCircle(cr, kC - 3, kC + 2, 11, 0xFFE98A);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_new_path(cr);
  // The bite is shifted to the upper right, so the crescent is thickest at the lower left and
  // opens towards the letters.
  circle(cr, kC + 3, kC - 3, 9.5);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  zLetter(cr, kC + 7, kC - 8, 2.4);
  zLetter(cr, kC + 12, kC - 14, 1.6);
  Palette::setSource(cr, Palette::WHITE, 0.9);
  Palette::sparkle(cr, kC - 10, kC - 10, 2.2);
  Palette::sparkle(cr, kC + 10, kC + 8, 1.8);
}

void fullBoard(cairo_t* cr) {
  const double cell = 5.2, gap = 0.9;
  // Five cells and four gaps make 5 × 5.2 + 4 × 0.9 = 29.6 units, so the board starts 14.8 left of
  // and above the centre.
  const double origin = kC - (5 * cell + 4 * gap) / 2;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      const double x = origin + col * (cell + gap), y = origin + row * (cell + gap);
      cairo_new_path(cr);
      Palette::roundedRectPath(cr, x, y, cell, cell, 1.2);
      Palette::setSource(cr, 0x8A5A2B);
      cairo_fill(cr);
      // The cell's index times 47 sets the hue, which keeps neighbours apart: row 1, column 2 has
      // index 7 and hue 329.
      Palette::fillCircle(cr, x + cell / 2, y + cell / 2, 1.8, Palette::hsl((row * 5 + col) * 47, 0.75, 0.62));
    }
  }
}

// Only the path is built. The notch is at y - 4s and the tip at y + 9s; the control points pull
// the two lobes outwards, but the curve stays inside them. The second curve mirrors the first.
void heartPath(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + 9 * s);
  cairo_curve_to(cr, x - 14 * s, y, x - 8 * s, y - 11 * s, x, y - 4 * s);
  cairo_curve_to(cr, x + 8 * s, y - 11 * s, x + 14 * s, y, x, y + 9 * s);
  cairo_close_path(cr);
}

void heart(cairo_t* cr) {
  heartPath(cr, kC, kC + 1, 1.1);
  fillStroke(cr, 0xFF6F8E, 0xB02A4A);
  Palette::fillCircle(cr, kC - 5, kC - 3, 2, Palette::WHITE, 0.8);
  // Five little hearts round it, one for each friend.
  for (int i = 0; i < 5; ++i) {
    // The hearts form a fan over the top and not a full ring: i = 2 is straight up, and the others
    // follow at steps of 0.62 radians, out to 1.24 on each side.
    const double a = -std::numbers::pi / 2 + (i - 2) * 0.62;
    heartPath(cr, kC + 14 * std::cos(a), kC + 1 + 14 * std::sin(a) + 2, 0.22);
    Palette::setSource(cr, 0xFF6F8E);
    cairo_fill(cr);
  }
}

void padlock(cairo_t* cr) {
  // An open padlock: the shackle lifted to one side.
  cairo_new_path(cr);
  // From π to 2π the arc passes over the top. Its right leg comes down at kC + 10, beside the
  // body, whose right edge is at kC + 6, and this makes the lock look open.
  cairo_arc(cr, kC + 4, kC - 5, 6, std::numbers::pi, 2 * std::numbers::pi);
  cairo_line_to(cr, kC + 10, kC - 1);
  cairo_move_to(cr, kC - 2, kC - 5);
  cairo_line_to(cr, kC - 2, kC - 3);
  Palette::setSource(cr, 0x6E7886);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_new_path(cr);
  Palette::roundedRectPath(cr, kC - 10, kC - 1, 16, 13, 3);
  Palette::setLinearSource(cr, 0, kC - 1, 0, kC + 12, 0xFFE27A, 0xE0A420);
  Palette::fillSourceAndOutline(cr, 0x8A5A08, 1.5);
  cairo_new_path(cr);
  // Circle and slot share one path. The fill affects only the circle, since a single line encloses
  // no area; the stroke then draws the slot and thickens the circle.
  circle(cr, kC - 2, kC + 4.5, 1.8);
  cairo_move_to(cr, kC - 2, kC + 5);
  cairo_line_to(cr, kC - 2, kC + 8.5);
  Palette::setSource(cr, 0x8A5A08);
  cairo_set_line_width(cr, 1.6);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void video(cairo_t* cr) {
  cairo_new_path(cr);
  Palette::roundedRectPath(cr, kC - 13, kC - 9, 26, 18, 4);
  fillStroke(cr, Palette::BUTTON_VIDEO, Palette::BUTTON_VIDEO_BORDER);
  cairo_new_path(cr);
  cairo_move_to(cr, kC - 3.5, kC - 5);
  cairo_line_to(cr, kC + 5.5, kC);
  cairo_line_to(cr, kC - 3.5, kC + 5);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Palette::setSource(cr, Palette::WHITE);
  cairo_set_line_width(cr, 1.5);
  // Stroking the filled triangle in the same white with round joins softens its corners.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void crownTop(cairo_t* cr) {
  // This picture is a single mushroom of rank 200, at the largest scale used for the medals.
  miniMushroom(cr, kC, kC + 13, 0.2, 200);
}

}  // namespace

AchievementIconPainter::Kind AchievementIconPainter::kindOf(int achievement) {
  // A number outside 1 to ICON_COUNT gets a default here and in medalOf, whereas paint draws
  // nothing for it.
  if (achievement < 1 || achievement > ICON_COUNT) return Kind::PlayTime;
  return kEntries[achievement - 1].kind;
}

AchievementIconPainter::Medal AchievementIconPainter::medalOf(int achievement) {
  if (achievement < 1 || achievement > ICON_COUNT) return Medal::Bronze;
  return kEntries[achievement - 1].medal;
}

void AchievementIconPainter::paint(cairo_t* cr, int achievement) {
  if (achievement < 1 || achievement > ICON_COUNT) return;
  const Entry e = kEntries[achievement - 1];
  cairo_save(cr);
  medal(cr, e.medal, e.kind);
  // The picture stays inside the field.
  cairo_save(cr);
  cairo_new_path(cr);
  // 17.4 is the field's radius of 18 less half of its 1.2 border line, so a picture that reaches
  // too far is cut at the border's inner edge.
  circle(cr, kC, kC, 17.4);
  cairo_clip(cr);
  // A kind without a case here would leave its field empty.
  switch (e.kind) {
    case Kind::PlayTime: clock(cr); break;
    case Kind::SnailFed: snailFed(cr); break;
    case Kind::SnailTakenBack: snailTakenBack(cr); break;
    case Kind::Merges: merges(cr); break;
    case Kind::Orders: basket(cr); break;
    case Kind::WaterDrops: waterDrop(cr); break;
    case Kind::SprayerUses: sprayer(cr); break;
    case Kind::Spawns: spawn(cr); break;
    case Kind::Fevers: flame(cr); break;
    case Kind::CharacterTaps: tap(cr); break;
    case Kind::ComboSteps: chain(cr); break;
    case Kind::LongestCombo: lightning(cr); break;
    case Kind::TimeAway: moon(cr); break;
    case Kind::FullBoard: fullBoard(cr); break;
    case Kind::AllFriends: heart(cr); break;
    case Kind::UnlockHalf: padlock(cr); break;
    case Kind::RewardedVideos: video(cr); break;
    case Kind::UnlockAll: crownTop(cr); break;
  }
  // A cairo clip can only be narrowed, so restoring is what lifts it. It also undoes the line
  // settings the picture left behind.
  cairo_restore(cr);
  // A soft shine over the medal's upper half.
  cairo_new_path(cr);
  Palette::ellipsePath(cr, kC - 6, kC - 11, 7, 3, -0.5);
  Palette::setSource(cr, Palette::WHITE, 0.35);
  cairo_fill(cr);
  // The stars come after the clip is lifted, because at radius 19 they reach outside it, and after
  // the shine so that they stay on top.
  medalStars(cr, e.medal);
  cairo_restore(cr);
}

}  // namespace mellowcap
