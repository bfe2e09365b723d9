#pragma once
#include <cstdint>

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace mellowcap {

// The game's one look: its colours (0xRRGGBB, as the display tree's fills take them), the sizes
// of panels, buttons and type, and the few Cairo helpers that every screen and picture shares.
class Palette {
 public:
  // Background and moss.
  static constexpr uint32_t WOOD_DARK = 0x6B4326;
  static constexpr uint32_t WOOD_LIGHT = 0xA8744A;
  static constexpr uint32_t MOSS_DARK = 0x4E7A3A;
  static constexpr uint32_t MOSS_LIGHT = 0x8DBA5A;

  // Paper panels.
  static constexpr uint32_t PANEL_PAPER = 0xFFF6E3;
  static constexpr uint32_t PANEL_BORDER = 0x8A5A2B;

  // Text.
  static constexpr uint32_t TEXT_ON_PAPER = 0x4A2E17;
  static constexpr uint32_t TEXT_MUTED = 0x8C7057;
  static constexpr uint32_t TEXT_ON_DARK = 0xFFFFFF;
  static constexpr uint32_t TEXT_OUTLINE = 0x3A2412;

  // Buttons.
  static constexpr uint32_t BUTTON_POSITIVE = 0x5DBB63;
  static constexpr uint32_t BUTTON_POSITIVE_BORDER = 0x2F7D36;
  static constexpr uint32_t BUTTON_NEUTRAL = 0xF2A23A;
  static constexpr uint32_t BUTTON_NEUTRAL_BORDER = 0xB5681A;
  static constexpr uint32_t BUTTON_VIDEO = 0x4AA3E8;
  static constexpr uint32_t BUTTON_VIDEO_BORDER = 0x1E6AA8;
  static constexpr uint32_t BUTTON_CLOSE = 0xE35D5B;
  static constexpr uint32_t BUTTON_CLOSE_BORDER = 0x9E2F2D;
  static constexpr uint32_t DISABLED = 0xBDB3A6;
  static constexpr uint32_t DISABLED_BORDER = 0x8E857A;

  // Money, badges, fever.
  static constexpr uint32_t MONEY_GOLD = 0xF5C542;
  static constexpr uint32_t INCOME_GREEN = 0x7BD389;
  static constexpr uint32_t BADGE_RED = 0xFF4D4D;
  static constexpr uint32_t FEVER_MAGENTA = 0xE94BA8;
  static constexpr uint32_t FEVER_ORANGE = 0xFF9A3C;

  // The mushrooms' cream stems, and the gold of trims and crowns.
  static constexpr uint32_t STEM_CREAM = 0xFFF1D6;
  static constexpr uint32_t STEM_SHADE = 0xEBD3AE;
  static constexpr uint32_t GOLD_DARK = 0xB8860B;
  static constexpr uint32_t WHITE = 0xFFFFFF;
  static constexpr uint32_t BLACK = 0x000000;

  // Shapes, in stage units.
  static constexpr double PANEL_RADIUS = 24;
  static constexpr double PANEL_BORDER_WIDTH = 4;
  static constexpr double SHADOW_OFFSET_Y = 6;
  static constexpr double SHADOW_ALPHA = 0.25;
  static constexpr double BUTTON_HEIGHT_LARGE = 84;
  static constexpr double BUTTON_HEIGHT_SMALL = 64;
  static constexpr double BUTTON_BORDER_WIDTH = 4;
  static constexpr double BUTTON_HIGHLIGHT_WIDTH = 2;
  static constexpr double SCREEN_MARGIN = 24;

  // Type sizes, in stage units.
  static constexpr double TYPE_TITLE = 44;
  static constexpr double TYPE_HEADING = 34;
  static constexpr double TYPE_BODY = 26;
  static constexpr double TYPE_SMALL = 20;
  static constexpr double TYPE_MONEY = 30;

  // A text colour with its outline (width 0: none).
  struct TextColours {
    uint32_t fill;
    uint32_t outline;
    double outlineWidth;
  };
  // Text on the dark wood and on pictures: white with the dark outline.
  static constexpr TextColours TEXT_DARK_BACKGROUND{TEXT_ON_DARK, TEXT_OUTLINE, 3};
  // Text on paper panels, plain and muted.
  static constexpr TextColours TEXT_PAPER{TEXT_ON_PAPER, TEXT_ON_PAPER, 0};
  static constexpr TextColours TEXT_PAPER_MUTED{TEXT_MUTED, TEXT_MUTED, 0};

  enum class Button { Positive, Neutral, Video, Close, Disabled };
  struct ButtonColours {
    uint32_t fill;
    uint32_t border;
  };
  static ButtonColours buttonColours(Button kind);

  // Colour arithmetic.
  static uint32_t mix(uint32_t from, uint32_t to, double t);
  static uint32_t lighten(uint32_t rgb, double t) { return mix(rgb, WHITE, t); }
  static uint32_t darken(uint32_t rgb, double t) { return mix(rgb, BLACK, t); }
  // Hue in degrees (any value, wrapped), saturation and lightness 0..1.
  static uint32_t hsl(double hue, double saturation, double lightness);

  // Cairo helpers.
  static void setSource(cairo_t* cr, uint32_t rgb, double alpha = 1);
  static void addStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha = 1);
  // The source becomes a gradient from `from` at (x0, y0) to `to` at (x1, y1).
  static void setLinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t from, uint32_t to);
  static void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
  // Fills the path in `fill`, then outlines it in `outline`; the path is used up.
  static void fillAndOutline(cairo_t* cr, uint32_t fill, uint32_t outline, double width);
  // The same filled with the current source.
  static void fillSourceAndOutline(cairo_t* cr, uint32_t outline, double width);
  // An ellipse round (cx, cy) as a sub-path of its own, its x radius turned by `angle` (radians).
  static void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
  // A circle filled in one colour on a path of its own; the path is used up.
  static void fillCircle(cairo_t* cr, double cx, double cy, double r, uint32_t rgb, double alpha = 1);
  // An ellipse (unturned) filled in one colour on a path of its own; the path is used up.
  static void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t rgb, double alpha = 1);
  static void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                       double rotation = 0);
  // A four-pointed glint, filled with the current source.
  static void sparkle(cairo_t* cr, double cx, double cy, double size);

  // A paper panel: soft shadow (0, 6; black 25 %), paper fill, 4-unit border, radius 24.
  static void paintPanel(cairo_t* cr, double x, double y, double w, double h);
  // A pill button filling the box: fill, 4-unit border and a 2-unit lighter top highlight; the
  // video kind adds a small play triangle at its left end.
  static void paintPillButton(cairo_t* cr, double x, double y, double w, double h, Button kind);
};

}  // namespace mellowcap
