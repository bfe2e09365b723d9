/*
 * Turns packed 0xRRGGBB colours into Cairo drawing. Colours are split into channels from 0 to 1
 * for mixing and for Cairo sources, and packed again after arithmetic. The path helpers add a
 * sub-path to the context, and the fill helpers use the path up. The panel and pill painters
 * combine both inside a save and restore, so the caller's source, line width and cap survive, but
 * a path left pending does not, since Cairo does not save it. The context is the only state that
 * passes between the functions.
 */
#include "art/Palette.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mellowcap {

namespace {

// Shift 16 picks red, 8 green and 0 blue.
double channel(uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }

// Clamping before rounding keeps each channel within its own eight bits; a value above 1 would
// otherwise spill into its neighbour. A channel of 0.5 becomes 127.5 and rounds to 128.
uint32_t pack(double r, double g, double b) {
  auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

}  // namespace

Palette::ButtonColours Palette::buttonColours(Button kind) {
  switch (kind) {
    case Button::Positive: return {BUTTON_POSITIVE, BUTTON_POSITIVE_BORDER};
    case Button::Neutral: return {BUTTON_NEUTRAL, BUTTON_NEUTRAL_BORDER};
    case Button::Video: return {BUTTON_VIDEO, BUTTON_VIDEO_BORDER};
    case Button::Close: return {BUTTON_CLOSE, BUTTON_CLOSE_BORDER};
    case Button::Disabled: return {DISABLED, DISABLED_BORDER};
  }
  // Reached only by a value that is none of the enumerators, which then gets the disabled look.
  return {DISABLED, DISABLED_BORDER};
}

// With t clamped, the result never leaves the range between the two colours. For example, 0x5DBB63
// lightened by 0.12 has red 93 + 162 * 0.12 = 112.44, and comes out as 0x70C376.
uint32_t Palette::mix(uint32_t from, uint32_t to, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto lerp = [t](double a, double b) { return a + (b - a) * t; };
  return pack(lerp(channel(from, 16), channel(to, 16)), lerp(channel(from, 8), channel(to, 8)),
              lerp(channel(from, 0), channel(to, 0)));
}

uint32_t Palette::hsl(double hue, double saturation, double lightness) {
  // The inner fmod keeps the sign, so 360 is added and the remainder taken again: -30 becomes 330
  // and then 5.5. The result is at least 0 and below 6, and its whole part picks the sector below.
  const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
  const double s = std::clamp(saturation, 0.0, 1.0);
  const double l = std::clamp(lightness, 0.0, 1.0);
  // c is the spread between the strongest and weakest channel, x the middle channel and m the
  // amount added to all three to reach the lightness. Hue 120 at full saturation and lightness 0.5
  // gives c 1, x 0 and m 0, which is pure green.
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  const double m = l - c / 2;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return pack(r + m, g + m, b + m);
}

void Palette::setSource(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

void Palette::addStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

void Palette::setLinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t from, uint32_t to) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
  addStop(gradient, 0, from);
  addStop(gradient, 1, to);
  cairo_set_source(cr, gradient);
  // The context holds its own reference to the source, so ours is released here; keeping it would
  // leak a pattern on each call.
  cairo_pattern_destroy(gradient);
}

void Palette::roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // The radius is limited to half the shorter side, so corners cannot overlap: a 100 by 30 box
  // asked for 24 gets 15. Negative sizes end at 0.
  const double r = std::max(0.0, std::min({radius, w / 2, h / 2}));
  // Without a new sub-path the first arc would be joined by a line to whatever point was current.
  // The straight sides come from Cairo linking each arc to the next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

void Palette::fillAndOutline(cairo_t* cr, uint32_t fill, uint32_t outline, double width) {
  setSource(cr, fill);
  fillSourceAndOutline(cr, outline, width);
}

void Palette::fillSourceAndOutline(cairo_t* cr, uint32_t outline, double width) {
  // The fill has to keep the path for the stroke, which then clears it. Stroking second leaves the
  // inner half of the outline on top of the fill.
  cairo_fill_preserve(cr);
  setSource(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Palette::ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  // Restored before anyone strokes, so the path keeps its ellipse shape but the line width is not
  // stretched. Both radii must be non-zero, as Cairo puts the context into an error state on a
  // zero scale.
  cairo_restore(cr);
}

void Palette::fillCircle(cairo_t* cr, double cx, double cy, double r, uint32_t rgb, double alpha) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
  setSource(cr, rgb, alpha);
  cairo_fill(cr);
}

void Palette::fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t rgb, double alpha) {
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy, rx, ry);
  setSource(cr, rgb, alpha);
  cairo_fill(cr);
}

void Palette::starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate every half step, starting straight up because y grows downwards;
    // five points give steps of 36 degrees.
    const double a = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Palette::sparkle(cairo_t* cr, double cx, double cy, double size) {
  // Both control points of each side sit at this small distance from the centre, which pulls the
  // sides inwards and leaves thin points.
  const double k = size * 0.18;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - size);
  cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + size, cy);
  cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + size);
  cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - size, cy);
  cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - size);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Palette::paintPanel(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  // A soft shadow: a few widening layers whose alphas add up to the shadow's strength.
  constexpr int kLayers = 4;
  for (int i = kLayers; i >= 1; --i) {
    // Layers shrink from 6 units of growth to 1.5, each at a quarter of the shadow's alpha, so the
    // shade deepens towards the panel.
    const double grow = i * 1.5;
    roundedRectPath(cr, x - grow, y + SHADOW_OFFSET_Y - grow, w + 2 * grow, h + 2 * grow, PANEL_RADIUS + grow);
    setSource(cr, BLACK, SHADOW_ALPHA / kLayers);
    cairo_fill(cr);
  }
  roundedRectPath(cr, x, y + SHADOW_OFFSET_Y, w, h, PANEL_RADIUS);
  setSource(cr, BLACK, SHADOW_ALPHA * 0.4);
  cairo_fill(cr);

  // The path is inset by half the border because a stroke straddles it; the outer edge then lands
  // exactly on the box.
  const double half = PANEL_BORDER_WIDTH / 2;
  roundedRectPath(cr, x + half, y + half, w - PANEL_BORDER_WIDTH, h - PANEL_BORDER_WIDTH, PANEL_RADIUS - half);
  fillAndOutline(cr, PANEL_PAPER, PANEL_BORDER, PANEL_BORDER_WIDTH);
  cairo_restore(cr);
}

void Palette::paintPillButton(cairo_t* cr, double x, double y, double w, double h, Button kind) {
  const ButtonColours colours = buttonColours(kind);
  const double half = BUTTON_BORDER_WIDTH / 2;
  const double r = (h - BUTTON_BORDER_WIDTH) / 2;
  cairo_save(cr);
  roundedRectPath(cr, x + half, y + half, w - BUTTON_BORDER_WIDTH, h - BUTTON_BORDER_WIDTH, r);
  setLinearSource(cr, 0, y, 0, y + h, lighten(colours.fill, 0.12), darken(colours.fill, 0.06));
  fillSourceAndOutline(cr, colours.border, BUTTON_BORDER_WIDTH);

  // The lighter top highlight: a thin arc just inside the border along the upper edge.
  const double in = BUTTON_BORDER_WIDTH + BUTTON_HIGHLIGHT_WIDTH / 2 + 1;
  // For a height of 84, r is 40 and the highlight's radius 40 - 6 + 2 = 36, leaving one unit of
  // fill between it and the border.
  const double hr = r - in + half;
  cairo_new_path(cr);
  // Cairo joins the two arcs with a line, so the highlight runs along the whole top edge.
  cairo_arc(cr, x + half + r, y + half + r, hr, std::numbers::pi * 1.15, std::numbers::pi * 1.5);
  cairo_arc(cr, x + w - half - r, y + half + r, hr, std::numbers::pi * 1.5, std::numbers::pi * 1.85);
  setSource(cr, lighten(colours.fill, 0.6));
  cairo_set_line_width(cr, BUTTON_HIGHLIGHT_WIDTH);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);

  if (kind == Button::Video) {
    const double cx = x + half + r + 2;
    const double cy = y + h / 2;
    const double s = h * 0.16;
    cairo_arc(cr, cx, cy, s * 1.7, 0, 2 * std::numbers::pi);
    setSource(cr, WHITE);
    cairo_fill(cr);
    // The triangle reaches further right than left of the centre, which balances its weight in the
    // disc, and takes the button's fill colour so that it looks cut out.
    cairo_move_to(cr, cx - s * 0.55, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.95, cy);
    cairo_line_to(cr, cx - s * 0.55, cy + s * 0.85);
    cairo_close_path(cr);
    setSource(cr, colours.fill);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace mellowcap
