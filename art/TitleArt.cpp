// The title screen: a sunny forest table, the game's name on a cream sign that pops in, and the
// Start button with the two small links below it.
#include <cmath>

#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

using platform::ChildState;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;

TextFormat format(double size, uint32_t color, uint32_t outline = 0, double outlineWidth = 0) {
  TextFormat f;
  f.size = size;
  f.color = color;
  f.bold = true;
  f.align = TextFormat::Align::Center;
  f.outlineColor = outline;
  f.outlineWidth = outlineWidth;
  return f;
}

void drawBackground(Shape& s) {
  // Taller than the stage: the top and bottom bands of tall screens show more forest.
  s.rect(-200, -100, 1040, 1320, Fill::linear(0, -100, 0, 1220, {{0, 0xBFE3F0, 1}, {0.42, 0xE9F4D8, 1}, {1, 0xE9F4D8, 1}}));
  // Hills of moss.
  s.moveTo(-200, 560).curveTo(40, 470, 260, 520, 420, 560).curveTo(560, 590, 720, 520, 840, 540);
  s.lineTo(840, 1220).lineTo(-200, 1220).closePath();
  s.endPath(Fill::linear(0, 480, 0, 900, {{0, 0x8DBA5A, 1}, {1, 0x4E7A3A, 1}}));
  // The wooden table.
  s.roundRect(-200, 780, 1040, 440, 30, Fill::linear(0, 780, 0, 1220, {{0, 0xA8744A, 1}, {1, 0x6B4326, 1}}));
  for (int i = 0; i < 4; ++i) {
    s.line(-200, 840 + i * 90, 840, 850 + i * 90, Stroke{3, 0x8A5A38});
  }
  // Sun glow and a few sparkles.
  s.circle(520, 140, 90, Fill::radial(520, 140, 90, {{0, 0xFFF3B0, 0.95}, {1, 0xFFF3B0, 0}}));
  for (int i = 0; i < 6; ++i) {
    const double x = 80 + i * 96;
    const double y = 300 + 40 * std::sin(i * 1.7);
    s.circle(x, y, 4, Fill::solid(0xFFFFFF, 0.8));
  }
}

void drawMushroom(Shape& s, double x, double y, double r, uint32_t cap, uint32_t capDark) {
  s.roundRect(x - r * 0.36, y - r * 0.1, r * 0.72, r * 0.9, r * 0.3, Fill::solid(0xFFF1D6), Stroke{3, 0x8A5A2B});
  s.moveTo(x - r, y).curveTo(x - r, y - r * 1.2, x + r, y - r * 1.2, x + r, y).closePath();
  s.endPath(Fill::linear(0, y - r, 0, y, {{0, cap, 1}, {1, capDark, 1}}), Stroke{3, 0x8A3A22});
  s.circle(x - r * 0.4, y - r * 0.5, r * 0.17, Fill::solid(0xFFF6E3));
  s.circle(x + r * 0.35, y - r * 0.62, r * 0.14, Fill::solid(0xFFF6E3));
  s.circle(x - r * 0.16, y + r * 0.28, r * 0.07, Fill::solid(0x4A2E17));
  s.circle(x + r * 0.16, y + r * 0.28, r * 0.07, Fill::solid(0x4A2E17));
  s.moveTo(x - r * 0.1, y + r * 0.45).curveTo(x - r * 0.05, y + r * 0.52, x + r * 0.05, y + r * 0.52, x + r * 0.1, y + r * 0.45);
  s.endPath(Fill::none(), Stroke{2, 0x4A2E17});
}

void defineButton(const char* name, double w, double h, uint32_t fill, uint32_t border, const char* label,
                  double size) {
  SymbolBuilder button(name, 1);
  button.shape("art", [=](Shape& s) {
    s.roundRect(-w / 2, -h / 2 + 6, w, h, h / 2, Fill::solid(0x000000, 0.25));
    s.roundRect(-w / 2, -h / 2, w, h, h / 2, Fill::solid(fill), Stroke{4, border});
    s.roundRect(-w / 2 + 14, -h / 2 + 6, w - 28, h * 0.3, h * 0.15, Fill::solid(0xFFFFFF, 0.3));
  });
  button.text("label", w - 20, size * 1.6, format(size, 0xFFFFFF, border, 2), label).at(-(w - 20) / 2, -size * 0.8);
  button.define();
}

void defineTitleArt(Library&) {
  // The sign with the game's name: pops in (0.6 → 1.06 → 1.0) over its first frames and rests
  // from frame 12; the title lets the player start once it shows frame 4 or later.
  SymbolBuilder logo("TitleLogo", 12);
  logo.shape("sign", [](Shape& s) {
        s.roundRect(-250, -84, 500, 180, 24, Fill::solid(0x000000, 0.25));
        s.roundRect(-250, -90, 500, 180, 24, Fill::solid(0xFFF6E3), Stroke{4, 0x8A5A2B});
      })
      .scale(0.6)
      .alpha(0)
      .key(8, [](ChildState& st) {
        st.scaleX = st.scaleY = 1.06;
        st.alpha = 1;
      })
      .key(12, [](ChildState& st) { st.scaleX = st.scaleY = 1; });
  logo.text("name", 480, 80, format(60, 0xF07A5A, 0x8A3A22, 3), "メロウキャップ")
      .at(-240, -70)
      .alpha(0)
      .key(4, [](ChildState& st) { st.alpha = 0; }, false)
      .key(9, [](ChildState& st) { st.alpha = 1; });
  logo.text("sub", 480, 40, format(24, 0x8C7057), "きのこを そだてて あわせよう").at(-240, 22).alpha(0)
      .key(6, [](ChildState& st) { st.alpha = 0; }, false)
      .key(11, [](ChildState& st) { st.alpha = 1; });
  logo.define();

  defineButton("TitleStartButton", 360, 96, 0x5DBB63, 0x2F7D36, "スタート", 40);
  defineButton("TitleLinkButton", 220, 56, 0xF2A23A, 0xB5681A, "", 20);

  SymbolBuilder title("TitleScene", 1);
  title.shape("haikei", drawBackground);
  title.shape("kinokos", [](Shape& s) {
    drawMushroom(s, 150, 760, 62, 0xF07A5A, 0xD9503A);
    drawMushroom(s, 320, 720, 80, 0xF5C542, 0xD99A2B);
    drawMushroom(s, 490, 770, 56, 0x9C7BEA, 0x6E52C0);
  });
  title.child("start", "TitleLogo").at(320, 300);
  title.child("startButton", "TitleStartButton").at(320, 930);
  title.child("privacyButton", "TitleLinkButton").at(190, 1050);
  title.child("termsButton", "TitleLinkButton").at(450, 1050);
  title.define();
}

const Library::Registration registration(defineTitleArt);

}  // namespace

}  // namespace mellowcap
