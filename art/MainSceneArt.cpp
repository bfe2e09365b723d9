// The main screen: a forest table after rain with the slanted 5 × 5 plot of soil in the middle,
// the wooden header (money, income, book rank and its meter, menu, in-house-ad and help
// buttons), the footer (goals, orders, the sprayer with its water gauge, the spawn window, the
// rank-label switch), the fever and book buttons at the sides, the dropper, the snail and the
// lineup, and the eleven layer markers that fix the depth of everything the scene adds.
//
// The buttons are drawn here with the frames, labels and named children the scene plays and
// reads; their frame scripts (hit boxes, rests and stops) are attached as each instance is made.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "art/Palette.h"
#include "game/clips/DummyMC.h"
#include "game/clips/StageClip.h"
#include "game/pieces/BookRankMC.h"
#include "game/pieces/Chara.h"
#include "game/pieces/Kinoko.h"
#include "game/pieces/KinokoGomiOchiru.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

using platform::ChildState;
using platform::Clip;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;
using P = Palette;

// ---- Type ------------------------------------------------------------------------------------

TextFormat type(double size, uint32_t color, TextFormat::Align align = TextFormat::Align::Center,
                uint32_t outline = P::TEXT_OUTLINE, double outlineWidth = 3) {
  TextFormat f;
  f.size = size;
  f.color = color;
  f.bold = true;
  f.align = align;
  f.outlineColor = outline;
  f.outlineWidth = outlineWidth;
  return f;
}

TextFormat onDark(double size, TextFormat::Align align = TextFormat::Align::Center, uint32_t color = P::TEXT_ON_DARK) {
  return type(size, color, align, P::TEXT_OUTLINE, 3);
}

TextFormat onPaper(double size, TextFormat::Align align = TextFormat::Align::Center) {
  return type(size, P::TEXT_ON_PAPER, align, 0, 0);
}

// ---- Frame scripts of the placed symbols -----------------------------------------------------

using Scripts = std::function<void(Clip&)>;

// Registers a symbol whose instances get their frame scripts before frame 1 is shown.
void registerScripted(Library& library, const std::string& name, Scripts install) {
  library.registerClass(name, [&library, name, install] {
    auto clip = std::make_shared<Clip>();
    clip->setClassName(name);
    clip->setTimeline(library.symbol(name));
    install(*clip);
    clip->enterFirstFrame();
    return clip;
  });
}

// The button script: the child box `dummy` becomes the hit area, hidden.
void hitBox(Clip& c) {
  if (auto box = c.getChildByName("dummy")) {
    c.setHitArea(box);
    box->visible = false;
  }
}

void stopAt(Clip& c, int frame) {
  c.addFrameScript(frame, [&c] { c.stop(); });
}
void goToAndStop(Clip& c, int frame, int target) {
  c.addFrameScript(frame, [&c, target] { c.gotoAndStop(target); });
}
void hiddenRestAt(Clip& c, int frame) {
  c.addFrameScript(frame, [&c] {
    c.stop();
    c.visible = false;
  });
}

// A hit-box button that stops on frame 1 (the owner picks its frames) or plays on.
Scripts buttonScripts(bool stops) {
  return [stops](Clip& c) {
    c.addFrameScript(1, [&c, stops] {
      hitBox(c);
      if (stops) c.stop();
    });
  };
}

// A clip that rests hidden at frame 2, pops in from 3 and stays open at its last frame.
Scripts popInScripts(int openStop) {
  return [openStop](Clip& c) {
    goToAndStop(c, 1, 2);
    hiddenRestAt(c, 2);
    stopAt(c, openStop);
  };
}

// A clip that rests at frame 2 (drawn clear there), plays from 3 and comes back to rest at its
// last frame.
Scripts effectScripts(int last) {
  return [last](Clip& c) {
    goToAndStop(c, 1, 2);
    stopAt(c, 2);
    goToAndStop(c, last, 2);
  };
}

// The same for a clip that stays open at its last frame.
Scripts openScripts(int openStop) {
  return [openStop](Clip& c) {
    goToAndStop(c, 1, 2);
    stopAt(c, 2);
    stopAt(c, openStop);
  };
}

// ---- Motion ----------------------------------------------------------------------------------

using platform::art::TrackBuilder;

// The opening run of the style: from frame `start` scale 0.6 → 1.06 (at `peak`, alpha 1) → 1.0
// (at `end`); before `start` the child rests small and clear.
TrackBuilder& popIn(TrackBuilder& track, int start, int peak, int end) {
  return track.scale(0.6)
      .alpha(0)
      .key(start, [](ChildState& st) { st.alpha = 0; }, true)
      .key(peak, [](ChildState& st) {
        st.scaleX = st.scaleY = 1.06;
        st.alpha = 1;
      })
      .key(end, [](ChildState& st) { st.scaleX = st.scaleY = 1; });
}

// The closing run: held open until `from`, then scale 1.0 → 0.8 with alpha 1 → 0 at `end`.
TrackBuilder& popOut(TrackBuilder& track, int from, int end) {
  return track.hold(from).key(end, [](ChildState& st) {
    st.scaleX = st.scaleY = 0.8;
    st.alpha = 0;
  });
}

// ---- Drawing helpers -------------------------------------------------------------------------

// A round button: soft shadow, fill with a lighter top, border and a highlight.
void roundButton(Shape& s, double r, uint32_t fill, uint32_t border) {
  s.circle(0, P::SHADOW_OFFSET_Y, r, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
  s.circle(0, 0, r, Fill::linear(0, -r, 0, r, {{0, P::lighten(fill, 0.25), 1}, {1, fill, 1}}),
           Stroke{P::BUTTON_BORDER_WIDTH, border});
  s.ellipse(0, -r * 0.55, r * 0.6, r * 0.22, Fill::solid(P::WHITE, 0.3));
}

void pill(Shape& s, double w, double h, uint32_t fill, uint32_t border) {
  s.roundRect(-w / 2, -h / 2 + P::SHADOW_OFFSET_Y, w, h, h / 2, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
  s.roundRect(-w / 2, -h / 2, w, h, h / 2, Fill::linear(0, -h / 2, 0, h / 2, {{0, P::lighten(fill, 0.2), 1}, {1, fill, 1}}),
              Stroke{P::BUTTON_BORDER_WIDTH, border});
  s.roundRect(-w / 2 + 12, -h / 2 + 5, w - 24, h * 0.28, h * 0.14, Fill::solid(P::WHITE, 0.3));
}

void star(Shape& s, double cx, double cy, double outer, double inner, uint32_t fill, uint32_t border) {
  std::vector<platform::Point> pts;
  for (int i = 0; i < 10; ++i) {
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  s.polygon(pts, Fill::solid(fill), Stroke{2.5, border});
}

void sparkle(Shape& s, double cx, double cy, double size, double alpha = 0.9) {
  s.moveTo(cx, cy - size).curveTo(cx + size * 0.15, cy - size * 0.15, cx + size * 0.15, cy - size * 0.15, cx + size, cy);
  s.curveTo(cx + size * 0.15, cy + size * 0.15, cx + size * 0.15, cy + size * 0.15, cx, cy + size);
  s.curveTo(cx - size * 0.15, cy + size * 0.15, cx - size * 0.15, cy + size * 0.15, cx - size, cy);
  s.curveTo(cx - size * 0.15, cy - size * 0.15, cx - size * 0.15, cy - size * 0.15, cx, cy - size);
  s.closePath().endPath(Fill::solid(P::WHITE, alpha));
}

// ---- Background ------------------------------------------------------------------------------

// The slanted plot of the board: the corners lie one half tile beyond the outer tiles.
platform::Point boardCorner(double col, double row) {
  return {254 + (row - 1) * -45.7 + (col - 1) * 79.1, 418 + (row - 1) * 63.9 + (col - 1) * 25};
}

void drawBackground(Shape& s) {
  // Taller than the stage: tall screens show more forest above and more table below.
  s.rect(-40, -120, 720, 1360, Fill::linear(0, -120, 0, 700, {{0, 0xBFE3F0, 1}, {0.5, 0xDDEFD2, 1}, {1, 0xCFE6B8, 1}}));
  // Far trees.
  for (int i = 0; i < 7; ++i) {
    const double x = -20 + i * 110;
    const double h = 150 + 40 * std::sin(i * 1.9);
    s.ellipse(x, 300 - h * 0.4, 70, h * 0.55, Fill::solid(P::mix(P::MOSS_LIGHT, 0xCFE6B8, 0.45)));
  }
  // Moss hills behind the table.
  s.moveTo(-40, 330).curveTo(120, 270, 260, 300, 380, 330).curveTo(500, 360, 600, 290, 680, 310);
  s.lineTo(680, 1240).lineTo(-40, 1240).closePath();
  s.endPath(Fill::linear(0, 280, 0, 600, {{0, P::MOSS_LIGHT, 1}, {1, P::MOSS_DARK, 1}}));
  // The wooden table top under the board.
  s.roundRect(-40, 360, 720, 900, 40, Fill::linear(0, 360, 0, 1240, {{0, P::WOOD_LIGHT, 1}, {1, P::WOOD_DARK, 1}}));
  for (int i = 0; i < 9; ++i) {
    const double y = 400 + i * 92;
    s.line(-40, y, 680, y + 18, Stroke{3, P::darken(P::WOOD_LIGHT, 0.18), 0.6});
  }
  // The soil plot: a slanted slab with a mossy rim.
  const auto a = boardCorner(0.4, 0.4), b = boardCorner(5.6, 0.4), c = boardCorner(5.6, 5.6), d = boardCorner(0.4, 5.6);
  s.polygon({{a.x, a.y + 14}, {b.x, b.y + 14}, {c.x, c.y + 14}, {d.x, d.y + 14}}, Fill::solid(P::BLACK, 0.22));
  s.polygon({a, b, c, d}, Fill::solid(P::MOSS_DARK), Stroke{5, P::darken(P::MOSS_DARK, 0.3)});
  const auto a2 = boardCorner(0.5, 0.5), b2 = boardCorner(5.5, 0.5), c2 = boardCorner(5.5, 5.5), d2 = boardCorner(0.5, 5.5);
  s.polygon({a2, b2, c2, d2}, Fill::linear(0, a2.y, 0, c2.y, {{0, 0x8A6240, 1}, {1, 0x6E4B2E, 1}}));
  // Dew sparkles and little leaves on the table.
  for (int i = 0; i < 9; ++i) {
    const double x = 40 + i * 70;
    const double y = 880 + 30 * std::sin(i * 2.3);
    s.circle(x, y, 3.5, Fill::solid(P::WHITE, 0.55));
  }
  for (int i = 0; i < 5; ++i) {
    const double x = 30 + i * 140;
    const double y = 350 + 14 * std::cos(i * 1.3);
    s.ellipse(x, y, 16, 7, Fill::solid(P::MOSS_LIGHT), Stroke{2, P::MOSS_DARK});
  }
}

void defineBackground(Library& library) {
  // Frame 1 the day; "open" (2 to 12) the fever light comes in, "down" (13 to 24) it fades out.
  SymbolBuilder haikei("MainHaikei", 24);
  haikei.label("open", 2).label("down", 13);
  haikei.shape("day", drawBackground);
  haikei.shape("feverLight", [](Shape& s) {
          s.rect(-40, -120, 720, 1360, Fill::linear(0, -120, 0, 1240, {{0, P::FEVER_MAGENTA, 0.55}, {1, P::FEVER_ORANGE, 0.45}}));
          for (int i = 0; i < 14; ++i) sparkle(s, 30 + (i * 97) % 600, 80 + (i * 173) % 1000, 8 + i % 3 * 4, 0.8);
        })
      .alpha(0)
      .key(2, [](ChildState& st) { st.alpha = 0; }, true)
      .key(12, [](ChildState& st) { st.alpha = 0.6; }, false)
      .key(13, [](ChildState& st) { st.alpha = 0.6; }, true)
      .key(24, [](ChildState& st) { st.alpha = 0; });
  haikei.define();
  registerScripted(library, "MainHaikei", [](Clip& c) {
    stopAt(c, 1);
    stopAt(c, 12);
    stopAt(c, 24);
  });
}

// ---- Moss over the tiles that open later ----------------------------------------------------

void drawMossPatch(Shape& s, int seed) {
  s.ellipse(0, 2, 40, 22, Fill::solid(P::darken(P::MOSS_DARK, 0.1)), Stroke{3, P::darken(P::MOSS_DARK, 0.35)});
  for (int i = 0; i < 5; ++i) {
    const double a = (i + seed) * 1.3;
    s.circle(18 * std::cos(a), -2 + 9 * std::sin(a), 13, Fill::solid(i % 2 ? P::MOSS_LIGHT : P::MOSS_DARK));
  }
  s.ellipse(-10, -8, 9, 4, Fill::solid(P::lighten(P::MOSS_LIGHT, 0.3)));
  s.ellipse(14, -12, 7, 3, Fill::solid(P::lighten(P::MOSS_LIGHT, 0.3)));
}

void defineMoss() {
  // Three looks of a patch, each a clip of its own so the scene can hide and fade it.
  for (int look = 0; look < 3; ++look) {
    SymbolBuilder patch("MainMossPatch" + std::to_string(look), 1);
    patch.shape("moss", [look](Shape& s) { drawMossPatch(s, look * 2); });
    patch.define();
  }
  // The tile that book rank i + 1 opens carries the patches of rank i.
  static constexpr int kOpens[14][2] = {{0, 0}, {3, 1}, {2, 1}, {4, 1}, {1, 3}, {5, 3}, {1, 2}, {5, 4},
                                        {1, 4}, {5, 2}, {1, 1}, {5, 5}, {1, 5}, {5, 1}};
  static constexpr int kPatches[14] = {0, 3, 3, 3, 2, 4, 3, 3, 3, 3, 3, 2, 2, 2};
  static constexpr double kSpread[4][2] = {{0, 0}, {-18, -8}, {18, 6}, {4, -16}};
  SymbolBuilder koke("MainKoke", 1);
  for (int i = 1; i <= 13; ++i) {
    const int row = kOpens[i][0];
    const int col = kOpens[i][1];
    const double cx = 254 + (row - 1) * -45.7 + (col - 1) * 79.1;
    const double cy = 418 + (row - 1) * 63.9 + (col - 1) * 25;
    for (int j = 1; j <= kPatches[i]; ++j) {
      const double dx = kSpread[(j - 1) % 4][0];
      const double dy = kSpread[(j - 1) % 4][1];
      koke.child("k" + std::to_string(i) + "_" + std::to_string(j), "MainMossPatch" + std::to_string((i + j) % 3))
          .at(cx + dx, cy + dy)
          .scale(j == 1 ? 1.05 : 0.7);
    }
  }
  koke.define();
}

// ---- Small shared symbols --------------------------------------------------------------------

void defineBadge() {
  // The "!" badge: a red circle that gently pulses over 65 frames and loops.
  SymbolBuilder badge("MainBikkuri", 65);
  badge.shape("art", [](Shape& s) {
         s.circle(0, 2, 15, Fill::solid(P::BLACK, 0.25));
         s.circle(0, 0, 15, Fill::solid(P::BADGE_RED), Stroke{3, P::WHITE});
         s.roundRect(-2.5, -9, 5, 11, 2.5, Fill::solid(P::WHITE));
         s.circle(0, 6.5, 2.8, Fill::solid(P::WHITE));
       })
      .key(12, [](ChildState& st) { st.scaleX = st.scaleY = 1.18; })
      .key(22, [](ChildState& st) { st.scaleX = st.scaleY = 1; })
      .hold(65);
  badge.define();
}

void defineMarker(Library& library) {
  SymbolBuilder marker("MainLayerMarker", 1);
  marker.define();
  (void)library;
}

// A speech bubble of the lineup and of the visitor: rests hidden at 2, pops in from 3, holds,
// and goes back to rest at its last frame.
void defineCharaBubble(Library& library) {
  SymbolBuilder inner("MainCharaBubbleInner", 1);
  inner.shape("art", [](Shape& s) {
    s.roundRect(-110, -42, 220, 70, 22, Fill::solid(P::BLACK, 0.2));
    s.roundRect(-110, -48, 220, 70, 22, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    s.polygon({{-10, 20}, {10, 20}, {0, 36}}, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    s.rect(-9, 18, 18, 4, Fill::solid(P::PANEL_PAPER));
  });
  inner.text("fukidashiText", 204, 56, onPaper(P::TYPE_SMALL), "", true, true).at(-102, -42);
  inner.define();

  SymbolBuilder bubble("MainCharaBubble", 60);
  auto bubbleBody = bubble.child("mc", "MainCharaBubbleInner");
  popOut(popIn(bubbleBody, 3, 8, 11), 52, 60);
  bubble.define();
  registerScripted(library, "MainCharaBubble", effectScripts(60));
}

// ---- Header ----------------------------------------------------------------------------------

void defineHeaderButtons(Library& library) {
  struct Look {
    const char* name;
    const char* caption;
    uint32_t fill, border;
    std::function<void(Shape&)> icon;
  };
  const Look looks[] = {
      {"MainMenuButton", "メニュー", P::BUTTON_NEUTRAL, P::BUTTON_NEUTRAL_BORDER,
       [](Shape& s) {
         for (int i = -1; i <= 1; ++i) s.roundRect(-16, -10 + i * 10, 32, 6, 3, Fill::solid(P::WHITE), Stroke{1.5, P::BUTTON_NEUTRAL_BORDER});
       }},
      {"MainHelpButton", "ヘルプ", P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER, [](Shape&) {}},
      {"MainJisyaButton", "おすすめ", P::BUTTON_VIDEO, P::BUTTON_VIDEO_BORDER,
       [](Shape& s) { star(s, 0, -10, 15, 7, P::MONEY_GOLD, P::GOLD_DARK); }},
  };
  for (const auto& look : looks) {
    SymbolBuilder b(look.name, 1);
    b.shape("art", [look](Shape& s) {
      roundButton(s, 36, look.fill, look.border);
      look.icon(s);
    });
    if (std::string(look.name) == "MainHelpButton") {
      b.text("mark", 50, 44, onDark(34), "?").at(-25, -32);
    }
    b.text("caption", 96, 26, onDark(17), look.caption).at(-48, 14);
    b.define();
  }
  (void)library;
}

void defineHeader(Library& library) {
  defineHeaderButtons(library);

  SymbolBuilder plate("MainHeaderPlate", 1);
  plate.shape("wood", [](Shape& s) {
    s.roundRect(-330, -120, 660, 290, 34, Fill::solid(P::BLACK, 0.25));
    s.roundRect(-330, -126, 660, 290, 34, Fill::linear(0, -126, 0, 164, {{0, P::WOOD_LIGHT, 1}, {1, P::darken(P::WOOD_LIGHT, 0.12), 1}}),
                Stroke{4, P::darken(P::WOOD_DARK, 0.2)});
    for (int i = 0; i < 3; ++i) s.line(-320, 20 + i * 44, 320, 24 + i * 44, Stroke{2, P::darken(P::WOOD_LIGHT, 0.2), 0.5});
    // The money strip and the book strip, darker insets.
    s.roundRect(-190, 8, 380, 92, 24, Fill::solid(P::WOOD_DARK, 0.75), Stroke{3, P::darken(P::WOOD_DARK, 0.3)});
    s.roundRect(-190, 108, 380, 46, 23, Fill::solid(P::WOOD_DARK, 0.75), Stroke{3, P::darken(P::WOOD_DARK, 0.3)});
    // A coin before the money and a leaf before the income.
    s.circle(-158, 34, 17, Fill::radial(-163, 29, 19, {{0, P::lighten(P::MONEY_GOLD, 0.4), 1}, {1, P::MONEY_GOLD, 1}}),
             Stroke{3, P::GOLD_DARK});
    s.circle(-158, 34, 9, Fill::none(), Stroke{2, P::GOLD_DARK});
    s.ellipse(-158, 78, 13, 7, Fill::solid(P::INCOME_GREEN), Stroke{2, P::MOSS_DARK});
    // Moss tufts along the lower edge.
    for (int i = 0; i < 9; ++i) s.ellipse(-300 + i * 75, 163, 30, 9, Fill::solid(i % 2 ? P::MOSS_LIGHT : P::MOSS_DARK));
    // The book icon of the book rank row.
    s.roundRect(-182, 114, 36, 34, 5, Fill::solid(0xC0504D), Stroke{2.5, 0x7A2E2B});
    s.rect(-176, 118, 24, 26, Fill::solid(P::PANEL_PAPER));
    s.line(-164, 118, -164, 144, Stroke{2, 0x7A2E2B});
  });
  plate.define();

  SymbolBuilder meter("MainBookMeterFill", 1);
  meter.shape("bar", [](Shape& s) {
    s.roundRect(0, -9, 182, 18, 9, Fill::linear(0, -9, 0, 9, {{0, P::lighten(P::INCOME_GREEN, 0.35), 1}, {1, P::MOSS_LIGHT, 1}}));
  });
  meter.define();

  SymbolBuilder light("MainBookMeterLight", 45);
  light.shape("glow", [](Shape& s) {
         s.roundRect(-8, -16, 198, 32, 16, Fill::solid(P::MONEY_GOLD, 0.6));
         for (int i = 0; i < 5; ++i) sparkle(s, 10 + i * 42, (i % 2) * 10 - 5, 9);
       })
      .alpha(0)
      .key(3, [](ChildState& st) { st.alpha = 0; }, true)
      .key(12, [](ChildState& st) { st.alpha = 1; })
      .key(30, [](ChildState& st) { st.alpha = 1; })
      .key(45, [](ChildState& st) { st.alpha = 0; });
  light.define();
  registerScripted(library, "MainBookMeterLight", [](Clip& c) {
    c.addFrameScript(1, [&c] { c.gotoAndPlay(2); });
    hiddenRestAt(c, 2);
    hiddenRestAt(c, 45);
  });

  SymbolBuilder maxSign("MainBookRankMax", 1);
  maxSign.text("max", 64, 30, onDark(22, TextFormat::Align::Center, P::MONEY_GOLD), "MAX").at(-32, -15);
  maxSign.define();

  SymbolBuilder header("MainHeader", 1);
  header.child("header", "MainHeaderPlate");
  header.child("menuButton", "MainMenuButton").at(-256, 50);
  header.child("helpButton", "MainHelpButton").at(256, 50);
  header.child("jisyaButton", "MainJisyaButton").at(256, 130);
  // Money: the whole part right-aligned before the point, the fraction and the unit after it.
  header.text("money1Text", 64, 40, onDark(P::TYPE_MONEY, TextFormat::Align::Right, P::MONEY_GOLD), "0").at(-73, 14);
  header.text("moneyPointText", 14, 40, onDark(P::TYPE_MONEY, TextFormat::Align::Center, P::MONEY_GOLD), ".").at(-11, 14);
  header.text("money2Text", 62, 40, onDark(P::TYPE_MONEY, TextFormat::Align::Left, P::MONEY_GOLD), "000").at(0, 14);
  header.text("money3Text", 70, 40, onDark(P::TYPE_MONEY, TextFormat::Align::Left, P::MONEY_GOLD), "").at(60, 14);
  header.text("spec1Text", 52, 34, onDark(21, TextFormat::Align::Right, P::INCOME_GREEN), "0").at(-60, 60);
  header.text("specPointText", 10, 34, onDark(21, TextFormat::Align::Center, P::INCOME_GREEN), ".").at(-11, 60);
  header.text("spec2Text", 34, 34, onDark(16, TextFormat::Align::Left, P::INCOME_GREEN), "000").at(-5, 63);
  header.text("spec3Text", 28, 34, onDark(16, TextFormat::Align::Left, P::INCOME_GREEN), "").at(27, 63);
  header.text("spec4Text", 60, 34, onDark(20, TextFormat::Align::Left, P::INCOME_GREEN), "/秒").at(53, 60);
  // Book rank and its meter.
  header.custom("bookRank1", [] { return StageClip::create<BookRankMC>(); }).at(-100, 131).scale(0.9);
  header.custom("bookRank2", [] { return StageClip::create<BookRankMC>(); }).at(-85, 131).scale(0.9);
  header.child("bookRankMax", "MainBookRankMax").at(-92, 131);
  header.shape("meterBack", [](Shape& s) {
    s.roundRect(-72, 120, 186, 22, 11, Fill::solid(P::darken(P::WOOD_DARK, 0.3)), Stroke{2, P::darken(P::WOOD_DARK, 0.5)});
  });
  header.child("meter", "MainBookMeterFill").at(-70, 131);
  header.child("bookRankUpMC", "MainBookMeterLight").at(-70, 131);
  header.define();
}

// ---- Footer ----------------------------------------------------------------------------------

void defineSprayerButton(Library& library) {
  SymbolBuilder mask("MainSprayerWater", 1);
  mask.shape("water", [](Shape& s) {
    s.roundRect(-30, -96, 60, 96, 12, Fill::linear(0, -96, 0, 0, {{0, 0x8FD3F5, 1}, {1, 0x3D8FD1, 1}}));
    s.ellipse(-12, -70, 6, 16, Fill::solid(P::WHITE, 0.35));
  });
  mask.define();

  // Frame 1 ready, 2 held down after a spray, 3 empty and refilling.
  SymbolBuilder b("SprayerButtonClip", 3);
  b.shape("plate", [](Shape& s) { roundButton(s, 72, P::BUTTON_VIDEO, P::BUTTON_VIDEO_BORDER); })
      .key(2, [](ChildState& st) { st.y = 4; }, false)
      .key(3, [](ChildState& st) { st.y = 0; }, false);
  b.shape("empty", [](Shape& s) { s.circle(0, 0, 72, Fill::solid(P::DISABLED, 0.85), Stroke{4, P::DISABLED_BORDER}); })
      .hidden()
      .key(3, [](ChildState& st) { st.visible = true; }, false);
  b.shape("tank", [](Shape& s) {
    s.roundRect(-34, -44, 68, 104, 16, Fill::solid(0x1E4F7A, 0.55), Stroke{3, P::WHITE});
  });
  b.child("kirifukiMask", "MainSprayerWater").at(0, 57.7);
  b.shape("bottle", [](Shape& s) {
    // The nozzle and the trigger of the sprayer over its glass tank.
    s.roundRect(-14, -70, 28, 26, 6, Fill::solid(P::PANEL_PAPER), Stroke{3, P::BUTTON_VIDEO_BORDER});
    s.roundRect(10, -66, 30, 12, 5, Fill::solid(P::PANEL_PAPER), Stroke{3, P::BUTTON_VIDEO_BORDER});
    s.roundRect(-34, -44, 68, 104, 16, Fill::none(), Stroke{4, P::BUTTON_VIDEO_BORDER});
    s.ellipse(-18, -20, 5, 14, Fill::solid(P::WHITE, 0.5));
  });
  b.text("kirifukiKaifukuTimeText", 120, 34, onDark(24), "15:00").at(-60, -16);
  b.child("dummy", DummyMC::kSymbol).scale(1.44);
  b.define();
  registerScripted(library, "SprayerButtonClip", buttonScripts(true));
}

void defineFooterButtons(Library& library) {
  // Orders: frame 1 an order waits, 2 waiting for the next, 3 not yet open.
  SymbolBuilder order("FooterOrderButtonClip", 3);
  order.shape("plate", [](Shape& s) { roundButton(s, 44, P::BUTTON_NEUTRAL, P::BUTTON_NEUTRAL_BORDER); })
      .key(3, [](ChildState& st) { st.visible = false; }, false);
  order.shape("locked", [](Shape& s) {
         roundButton(s, 44, P::DISABLED, P::DISABLED_BORDER);
         s.roundRect(-12, -6, 24, 20, 4, Fill::solid(P::TEXT_MUTED));
         s.moveTo(-8, -6).curveTo(-8, -20, 8, -20, 8, -6).endPath(Fill::none(), Stroke{4, P::TEXT_MUTED});
       })
      .hidden()
      .key(3, [](ChildState& st) { st.visible = true; }, false);
  order.shape("scroll", [](Shape& s) {
         s.roundRect(-16, -22, 32, 36, 4, Fill::solid(P::PANEL_PAPER), Stroke{2.5, P::PANEL_BORDER});
         for (int i = 0; i < 3; ++i) s.line(-9, -13 + i * 9, 9, -13 + i * 9, Stroke{2, P::TEXT_MUTED});
       })
      .key(2, [](ChildState& st) { st.alpha = 0.55; }, false)
      .key(3, [](ChildState& st) { st.visible = false; }, false);
  order.text("caption", 120, 26, onDark(17), "ちゅうもん").at(-60, 16);
  order.shape("mark", [](Shape& s) {
    s.circle(28, 26, 12, Fill::solid(P::BUTTON_POSITIVE), Stroke{2.5, P::WHITE});
    s.moveTo(22, 26).lineTo(27, 31).lineTo(35, 20).endPath(Fill::none(), Stroke{3, P::WHITE});
  });
  order.child("bikkuri", "MainBikkuri").at(32, -32);
  order.child("dummy", DummyMC::kSymbol).scale(0.9);
  order.define();
  registerScripted(library, "FooterOrderButtonClip", buttonScripts(true));

  // Goals: a trophy that sways while it waits.
  SymbolBuilder goals("GoalsButtonClip", 48);
  goals.shape("plate", [](Shape& s) { roundButton(s, 44, P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER); });
  goals.shape("trophy", [](Shape& s) {
         s.moveTo(-16, -24).lineTo(16, -24).curveTo(16, -2, 8, 2, 0, 4).curveTo(-8, 2, -16, -2, -16, -24).closePath();
         s.endPath(Fill::solid(P::MONEY_GOLD), Stroke{2.5, P::GOLD_DARK});
         s.rect(-4, 4, 8, 8, Fill::solid(P::MONEY_GOLD), Stroke{2, P::GOLD_DARK});
         s.roundRect(-12, 11, 24, 6, 3, Fill::solid(P::GOLD_DARK));
       })
      .key(12, [](ChildState& st) { st.rotation = 6; })
      .key(36, [](ChildState& st) { st.rotation = -6; })
      .key(48, [](ChildState& st) { st.rotation = 0; });
  goals.text("caption", 120, 26, onDark(17), "もくひょう").at(-60, 16);
  goals.child("bikkuri", "MainBikkuri").at(32, -32);
  goals.child("dummy", DummyMC::kSymbol).scale(0.9);
  goals.define();
  registerScripted(library, "GoalsButtonClip", buttonScripts(false));

  // The rank-label switch: frame 1 labels on, 2 off.
  SymbolBuilder rank("MainRankHyoujiButton", 2);
  rank.shape("plate", [](Shape& s) { roundButton(s, 30, P::PANEL_PAPER, P::PANEL_BORDER); });
  rank.text("label", 60, 30, onPaper(20), "Lv").at(-30, -15);
  rank.shape("off", [](Shape& s) { s.line(-18, 18, 18, -18, Stroke{4, P::BUTTON_CLOSE}); })
      .hidden()
      .key(2, [](ChildState& st) { st.visible = true; }, false);
  rank.define();
  registerScripted(library, "MainRankHyoujiButton", [](Clip& c) { stopAt(c, 1); stopAt(c, 2); });

  // The sprayer's balloon: the inner picture 1 the board is full, 2 refilling, 3 tickets.
  SymbolBuilder inner("MainSprayerBalloonInner", 3);
  inner.shape("art", [](Shape& s) {
    s.roundRect(-74, -40, 148, 64, 20, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    s.polygon({{-10, 22}, {10, 22}, {0, 38}}, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    s.rect(-9, 19, 18, 5, Fill::solid(P::PANEL_PAPER));
  });
  inner.text("full", 140, 28, onPaper(19), "いっぱい！").at(-70, -22).frames(1, 1);
  inner.text("refill", 140, 28, onPaper(19), "みずをあつめる").at(-70, -22).frames(2, 2);
  inner.shape("ticket", [](Shape& s) {
         s.roundRect(-60, -26, 46, 30, 5, Fill::solid(P::MONEY_GOLD), Stroke{2.5, P::GOLD_DARK});
         s.circle(-37, -11, 6, Fill::solid(P::BUTTON_VIDEO));
       })
      .frames(3, 3);
  inner.text("kirifukiTicketXText", 24, 30, onPaper(22), "×").at(-8, -26).frames(3, 3);
  inner.text("kirifukiTicketText", 50, 30, onPaper(24, TextFormat::Align::Left), "0").at(16, -26).frames(3, 3);
  inner.define();
  registerScripted(library, "MainSprayerBalloonInner", [](Clip& c) { stopAt(c, 1); });

  SymbolBuilder balloon("SprayerBalloonClip", 14);
  auto balloonBody = balloon.child("fukidashi", "MainSprayerBalloonInner");
  popIn(balloonBody, 3, 9, 14);
  balloon.define();
  registerScripted(library, "SprayerBalloonClip", popInScripts(14));
}

void defineFooter(Library& library) {
  defineSprayerButton(library);
  defineFooterButtons(library);

  SymbolBuilder bar("MainFooterBar", 1);
  bar.shape("wood", [](Shape& s) {
    s.roundRect(-10, 968, 660, 300, 34, Fill::solid(P::BLACK, 0.25));
    s.roundRect(-10, 962, 660, 300, 34, Fill::linear(0, 962, 0, 1200, {{0, P::WOOD_LIGHT, 1}, {1, P::WOOD_DARK, 1}}),
                Stroke{4, P::darken(P::WOOD_DARK, 0.2)});
    for (int i = 0; i < 10; ++i) s.ellipse(i * 72, 964, 34, 10, Fill::solid(i % 2 ? P::MOSS_LIGHT : P::MOSS_DARK));
  });
  bar.define();

  SymbolBuilder footer("MainFooter", 1);
  footer.child("bar", "MainFooterBar");
  footer.child("mokuhyouButton", "GoalsButtonClip").at(62, 1040);
  footer.child("orderButton", "FooterOrderButtonClip").at(166, 1040);
  footer.child("kirifukiButton", "SprayerButtonClip").at(320, 1030);
  footer.shape("chargePlate", [](Shape& s) { s.roundRect(262, 1090, 116, 28, 14, Fill::solid(P::WOOD_DARK, 0.8)); });
  footer.text("kirifukiText", 52, 30, onDark(22, TextFormat::Align::Right), "40").at(262, 1088);
  footer.text("kirifukiSlash", 16, 30, onDark(22), "/").at(312, 1088);
  footer.text("kirifukiMaxText", 52, 30, onDark(22, TextFormat::Align::Left), "40").at(326, 1088);
  footer.child("rankHyoujiButton", "MainRankHyoujiButton").at(598, 1050);
  footer.child("kirifukiFukidashi", "SprayerBalloonClip").at(320, 918);
  footer.define();
}

// ---- Buttons beside the board ----------------------------------------------------------------

void defineSideButtons(Library& library) {
  // The fever button: rests at 2, pops in from 3 (stopping at 14).
  SymbolBuilder ring("MainFeverWaku", 2);
  ring.shape("ready", [](Shape& s) {
         s.circle(0, 0, 50, Fill::none(), Stroke{6, P::FEVER_MAGENTA});
       })
      .frames(1, 1);
  ring.shape("waiting", [](Shape& s) { s.circle(0, 0, 50, Fill::none(), Stroke{6, P::DISABLED}); }).frames(2, 2);
  ring.define();
  registerScripted(library, "MainFeverWaku", [](Clip& c) { stopAt(c, 1); });

  SymbolBuilder mc("MainFeverButtonInner", 24);
  mc.shape("plate", [](Shape& s) {
    s.circle(0, P::SHADOW_OFFSET_Y, 48, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
    s.circle(0, 0, 48, Fill::linear(-48, -48, 48, 48, {{0, P::FEVER_MAGENTA, 1}, {1, P::FEVER_ORANGE, 1}}), Stroke{4, 0x9C2A6E});
  });
  mc.shape("hikari", [](Shape& s) {
       for (int i = 0; i < 4; ++i) sparkle(s, 30 * std::cos(i * std::numbers::pi / 2 + 0.6), 30 * std::sin(i * std::numbers::pi / 2 + 0.6), 8);
     })
      .key(12, [](ChildState& st) { st.rotation = 45; st.alpha = 0.5; })
      .key(24, [](ChildState& st) { st.rotation = 90; st.alpha = 1; });
  mc.child("waku", "MainFeverWaku");
  mc.text("fever", 110, 30, onDark(20), "フィーバー").at(-55, -15);
  // The wait's caption and countdown show while a fever is waited for.
  mc.text("nokoriText", 90, 24, onDark(15), "あと").at(-45, -30).hidden();
  mc.text("feverIntervalText", 100, 30, onDark(20), "").at(-50, 4).hidden();
  mc.define();
  registerScripted(library, "MainFeverButtonInner", [](Clip& c) { stopAt(c, 1); });

  SymbolBuilder fever("FeverButtonClip", 14);
  // At rest (frame 2) the button stands as it is; the opening run pops it in again.
  fever.child("mc", "MainFeverButtonInner")
      .hold(2)
      .key(3, [](ChildState& st) {
        st.scaleX = st.scaleY = 0.6;
        st.alpha = 0;
      }, false)
      .key(9, [](ChildState& st) {
        st.scaleX = st.scaleY = 1.06;
        st.alpha = 1;
      })
      .key(14, [](ChildState& st) { st.scaleX = st.scaleY = 1; });
  fever.child("dummy", DummyMC::kSymbol);
  fever.define();
  registerScripted(library, "FeverButtonClip", [](Clip& c) {
    c.addFrameScript(1, [&c] {
      hitBox(c);
      c.gotoAndStop(2);
    });
    stopAt(c, 2);
    stopAt(c, 14);
  });

  // The video offer under the fever button: hidden at 2, in from 3 (light from 18, stops at 24),
  // out from 25, back to the hidden rest at 46.
  SymbolBuilder video("FeverVideoButtonClip", 46);
  auto videoArt = video.shape("art", [](Shape& s) {
         pill(s, 112, 44, P::BUTTON_VIDEO, P::BUTTON_VIDEO_BORDER);
         s.polygon({{-42, -9}, {-42, 9}, {-28, 0}}, Fill::solid(P::WHITE));
       });
  popOut(popIn(videoArt, 3, 10, 14), 25, 34);
  video.text("caption", 80, 26, onDark(17), "すぐに！").at(-26, -13).alpha(0)
      .key(3, [](ChildState& st) { st.alpha = 0; }, true)
      .key(10, [](ChildState& st) { st.alpha = 1; })
      .hold(25)
      .key(34, [](ChildState& st) { st.alpha = 0; });
  video.shape("h1", [](Shape& s) { s.roundRect(-56, -22, 112, 44, 22, Fill::solid(P::WHITE, 0.35)); });
  video.define();
  registerScripted(library, "FeverVideoButtonClip", [](Clip& c) {
    auto h1Visible = [&c](bool on) {
      if (auto h1 = c.getChildByName("h1")) h1->visible = on;
    };
    goToAndStop(c, 1, 2);
    c.addFrameScript(2, [&c, h1Visible] {
      c.stop();
      c.visible = false;
      h1Visible(false);
    });
    c.addFrameScript(18, [h1Visible] { h1Visible(true); });
    stopAt(c, 24);
    c.addFrameScript(25, [h1Visible] { h1Visible(false); });
    goToAndStop(c, 46, 2);
  });

  // The book (encyclopedia) button.
  SymbolBuilder zukan("MainZukanButton", 1);
  zukan.shape("art", [](Shape& s) {
    roundButton(s, 44, P::PANEL_PAPER, P::PANEL_BORDER);
    s.roundRect(-20, -24, 40, 40, 5, Fill::solid(0xC0504D), Stroke{2.5, 0x7A2E2B});
    s.rect(-14, -19, 28, 30, Fill::solid(P::PANEL_PAPER));
    s.line(0, -19, 0, 11, Stroke{2, 0x7A2E2B});
  });
  zukan.text("caption", 96, 26, onPaper(17), "ずかん").at(-48, 16);
  zukan.child("bikkuri", "MainBikkuri").at(32, -32);
  zukan.define();

  // The dropper: frame 1 ready, 2 cooling down, 3 not yet open.
  SymbolBuilder icon("MainSpoQueueIcon", 5);
  icon.shape("drop", [](Shape& s) {
        s.moveTo(0, -16).curveTo(12, 0, 12, 14, 0, 14).curveTo(-12, 14, -12, 0, 0, -16).closePath();
        s.endPath(Fill::solid(0x8FD3F5), Stroke{2.5, P::BUTTON_VIDEO_BORDER});
      })
      .key(2, [](ChildState& st) { st.scaleX = st.scaleY = 1.15; }, false)
      .key(3, [](ChildState& st) { st.scaleX = st.scaleY = 1.3; }, false)
      .key(4, [](ChildState& st) { st.visible = false; }, false);
  icon.shape("ticket", [](Shape& s) {
        s.roundRect(-15, -10, 30, 20, 4, Fill::solid(P::MONEY_GOLD), Stroke{2.5, P::GOLD_DARK});
      })
      .frames(4, 4);
  icon.shape("empty", [](Shape& s) { s.circle(0, 0, 10, Fill::none(), Stroke{2.5, P::DISABLED}); }).frames(5, 5);
  icon.define();
  registerScripted(library, "MainSpoQueueIcon", [](Clip& c) { stopAt(c, 1); });

  SymbolBuilder spo("DropperButtonClip", 3);
  spo.shape("plate", [](Shape& s) { roundButton(s, 50, P::PANEL_PAPER, P::PANEL_BORDER); })
      .key(2, [](ChildState& st) { st.alpha = 0.8; }, false)
      .key(3, [](ChildState& st) { st.visible = false; }, false);
  spo.shape("locked", [](Shape& s) {
       roundButton(s, 50, P::DISABLED, P::DISABLED_BORDER);
       s.roundRect(-13, -6, 26, 22, 4, Fill::solid(P::TEXT_MUTED));
       s.moveTo(-9, -6).curveTo(-9, -22, 9, -22, 9, -6).endPath(Fill::none(), Stroke{4, P::TEXT_MUTED});
     })
      .hidden()
      .key(3, [](ChildState& st) { st.visible = true; }, false);
  spo.custom("spo0", [] {
       // The dropper's own item icon once it is drawn; the queue icon until then.
       auto& library = Library::shared();
       const bool own = library.hasClass("Spo0") || library.hasSymbol("Spo0");
       return std::static_pointer_cast<platform::DisplayObject>(library.createClip(own ? "Spo0" : "MainSpoQueueIcon"));
     })
      .at(0, -10)
      .scale(1.4);
  spo.child("spo1", "MainSpoQueueIcon").at(-22, 30).scale(0.7);
  spo.child("spo2", "MainSpoQueueIcon").at(0, 34).scale(0.7);
  spo.child("spo3", "MainSpoQueueIcon").at(22, 30).scale(0.7);
  spo.text("spoKaifukuAtoText", 80, 22, onPaper(15), "あと").at(-40, -34);
  spo.text("spoKaifukuTimeText", 90, 28, onPaper(20), "5:00").at(-45, -16);
  spo.text("caption", 110, 26, onDark(17), "スポイト").at(-55, 40);
  spo.child("dummy", DummyMC::kSymbol).scale(1);
  spo.define();
  registerScripted(library, "DropperButtonClip", buttonScripts(true));
}

// ---- The spawn window button ----------------------------------------------------------------

void defineSpawnButton(Library& library) {
  SymbolBuilder spawn("SpawnButtonClip", 48);
  spawn.shape("plate", [](Shape& s) {
    s.roundRect(-84, -52 + P::SHADOW_OFFSET_Y, 168, 104, 26, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
    s.roundRect(-84, -52, 168, 104, 26, Fill::linear(0, -52, 0, 52, {{0, P::lighten(P::BUTTON_NEUTRAL, 0.25), 1}, {1, P::BUTTON_NEUTRAL, 1}}),
                Stroke{4, P::BUTTON_NEUTRAL_BORDER});
    s.roundRect(-74, 18, 148, 28, 14, Fill::solid(P::PANEL_PAPER), Stroke{2, P::BUTTON_NEUTRAL_BORDER});
    s.polygon({{-4, 26}, {6, 32}, {-4, 38}}, Fill::solid(P::TEXT_MUTED));
  });
  spawn.custom("chara1", [] { return StageClip::create<Chara>(); }).at(-36, 6).scale(0.42);
  spawn.custom("chara2", [] { return StageClip::create<Chara>(); })
      .at(36, 6)
      .scale(0.42)
      .key(24, [](ChildState& st) { st.y = 2; })
      .key(48, [](ChildState& st) { st.y = 6; });
  for (int g = 1; g <= 2; ++g) {
    for (int d = 1; d <= 3; ++d) {
      const std::string name = "rank" + std::to_string(g) + "_" + std::to_string(d);
      const double x = g == 1 ? -43 + (d - 1) * 14 : 29 + (d - 1) * 14;
      spawn.custom(name, [] { return StageClip::create<BookRankMC>(); }).at(x, 32).scale(0.7);
    }
  }
  spawn.text("caption", 130, 24, onDark(16), "でるきのこ").at(-65, -50);
  spawn.child("bikkuri", "MainBikkuri").at(74, -44);
  spawn.child("dummy", DummyMC::kSymbol).scale(1.68, 1.04);
  spawn.define();
  registerScripted(library, "SpawnButtonClip", buttonScripts(false));

  // The top-rank shortcut over it: hidden at 2, in from 3 (stops at 14), out from 15 to 18.
  SymbolBuilder inner("MainTopRankInner", 1);
  inner.shape("art", [](Shape& s) { pill(s, 132, 44, P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER); });
  inner.text("label", 124, 28, onDark(18), "さいこうLvへ").at(-62, -14);
  inner.define();
  SymbolBuilder top("TopRankButtonClip", 18);
  auto topBody = top.child("mc", "MainTopRankInner");
  popOut(popIn(topBody, 3, 9, 14), 15, 18);
  top.child("dummy", DummyMC::kSymbol).scale(1.32, 0.44);
  top.define();
  registerScripted(library, "TopRankButtonClip", [](Clip& c) {
    c.addFrameScript(1, [&c] {
      hitBox(c);
      c.gotoAndStop(2);
    });
    hiddenRestAt(c, 2);
    stopAt(c, 14);
    goToAndStop(c, 18, 2);
  });
}

// ---- The snail -------------------------------------------------------------------------------

void drawSnail(Shape& s, bool mouthOpen, bool asleep) {
  // Body.
  s.moveTo(-70, 34).curveTo(-66, 10, -40, 14, -30, 20).lineTo(50, 24).curveTo(70, 26, 72, 44, 54, 46);
  s.lineTo(-60, 46).curveTo(-74, 46, -76, 38, -70, 34).closePath();
  s.endPath(Fill::linear(0, 10, 0, 46, {{0, 0xF6D7A7, 1}, {1, 0xE0B27A, 1}}), Stroke{3, P::PANEL_BORDER});
  // Head and feelers.
  s.ellipse(-56, 6, 22, 24, Fill::solid(0xF6D7A7), Stroke{3, P::PANEL_BORDER});
  s.line(-64, -14, -72, -40, Stroke{3, P::PANEL_BORDER});
  s.line(-50, -14, -46, -42, Stroke{3, P::PANEL_BORDER});
  s.circle(-72, -42, 5, Fill::solid(P::TEXT_ON_PAPER));
  s.circle(-46, -44, 5, Fill::solid(P::TEXT_ON_PAPER));
  if (asleep) {
    s.line(-66, 2, -58, 2, Stroke{2.5, P::TEXT_ON_PAPER});
    s.line(-52, 2, -44, 2, Stroke{2.5, P::TEXT_ON_PAPER});
  } else {
    s.circle(-62, 2, 3.5, Fill::solid(P::TEXT_ON_PAPER));
    s.circle(-48, 2, 3.5, Fill::solid(P::TEXT_ON_PAPER));
  }
  if (mouthOpen) {
    s.ellipse(-55, 16, 8, 7, Fill::solid(0x7A2E2B));
  } else {
    s.moveTo(-60, 14).curveTo(-57, 18, -53, 18, -50, 14).endPath(Fill::none(), Stroke{2.5, P::TEXT_ON_PAPER});
  }
  s.circle(-68, 12, 4, Fill::solid(0xF29C9C, 0.7));
  // Shell: a spiral of soft browns.
  s.circle(10, -8, 44, Fill::radial(0, -18, 50, {{0, 0xE8A25A, 1}, {1, 0xB5681A, 1}}), Stroke{3.5, P::PANEL_BORDER});
  s.moveTo(10, -8).curveTo(30, -8, 30, -34, 8, -34).curveTo(-18, -34, -20, 4, 6, 12).curveTo(40, 20, 52, -24, 26, -44);
  s.endPath(Fill::none(), Stroke{4, P::darken(0xB5681A, 0.25)});
  s.ellipse(-6, -36, 10, 5, Fill::solid(P::WHITE, 0.35));
}

void defineSnail(Library& library) {
  // "stay" 1, "eat" 2, "eat2" 3 to 34 (chewing, back to "stay"), "sleep" 35.
  SymbolBuilder snail("SnailBin", 35);
  snail.label("stay", 1).label("eat", 2).label("eat2", 3).label("sleep", 35);
  snail.shape("stay", [](Shape& s) { drawSnail(s, false, false); }).frames(1, 1);
  snail.shape("eat", [](Shape& s) { drawSnail(s, true, false); }).frames(2, 2);
  snail.shape("chew", [](Shape& s) { drawSnail(s, false, false); })
      .frames(3, 34)
      .key(8, [](ChildState& st) { st.scaleY = 0.94; st.scaleX = 1.04; })
      .key(14, [](ChildState& st) { st.scaleY = 1.04; st.scaleX = 0.97; })
      .key(20, [](ChildState& st) { st.scaleY = 0.95; st.scaleX = 1.03; })
      .key(26, [](ChildState& st) { st.scaleY = 1.02; st.scaleX = 0.99; })
      .key(34, [](ChildState& st) { st.scaleY = 1; st.scaleX = 1; });
  snail.shape("sleep", [](Shape& s) {
         drawSnail(s, false, true);
         s.moveTo(-92, -58).lineTo(-80, -58).lineTo(-92, -46).lineTo(-80, -46).endPath(Fill::none(), Stroke{2.5, P::TEXT_MUTED});
       })
      .frames(35, 35);
  snail.child("dummy", DummyMC::kSymbol).at(-6, 0).scale(1.5, 1.0);
  snail.child("dummy2", DummyMC::kSymbol).at(0, 0).scale(1.2, 0.9);
  snail.define();
  registerScripted(library, "SnailBin", [](Clip& c) {
    c.addFrameScript(1, [&c] {
      hitBox(c);
      if (auto box = c.getChildByName("dummy2")) box->visible = false;
      c.stop();
    });
    stopAt(c, 2);
    c.addFrameScript(34, [&c] { c.gotoAndStop("stay"); });
    stopAt(c, 35);
  });

  // Its balloon: the inner picture 1 the feeding count, 2 a ticket is ready, 3 the board is
  // stuck.
  SymbolBuilder inner("SnailTicketBubbleClip", 3);
  inner.shape("art", [](Shape& s) {
    s.roundRect(-70, -34, 140, 60, 20, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    s.polygon({{10, 24}, {26, 24}, {20, 40}}, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    s.rect(11, 21, 14, 5, Fill::solid(P::PANEL_PAPER));
  });
  inner.text("ticketGomiNumText", 60, 30, onPaper(24, TextFormat::Align::Right), "0").at(-66, -20).frames(1, 1);
  inner.text("ticketGomiMaxText", 70, 30, onPaper(20, TextFormat::Align::Left), " / 40").at(-4, -18).frames(1, 1);
  inner.shape("ticket", [](Shape& s) {
         s.roundRect(-40, -20, 48, 30, 5, Fill::solid(P::MONEY_GOLD), Stroke{2.5, P::GOLD_DARK});
         s.circle(-16, -5, 6, Fill::solid(P::BUTTON_VIDEO));
       })
      .frames(2, 2);
  inner.text("get", 70, 28, onPaper(20, TextFormat::Align::Left), "ゲット").at(12, -18).frames(2, 2);
  inner.text("stuck", 132, 28, onPaper(18), "たべさせてね").at(-66, -18).frames(3, 3);
  inner.child("dummy", DummyMC::kSymbol).scale(1.4, 0.6);
  inner.define();
  registerScripted(library, "SnailTicketBubbleClip", buttonScripts(true));

  SymbolBuilder balloon("MainGomiFukidashi", 12);
  auto snailBalloonBody = balloon.child("fukidashi", "SnailTicketBubbleClip");
  popIn(snailBalloonBody, 3, 8, 12);
  balloon.define();
  registerScripted(library, "MainGomiFukidashi", openScripts(12));

  // The give-back button: frame 1 ready, 2 no tile free.
  SymbolBuilder cancel("MainGomiCancelButton", 2);
  cancel.shape("art", [](Shape& s) {
        roundButton(s, 30, P::BUTTON_NEUTRAL, P::BUTTON_NEUTRAL_BORDER);
        s.moveTo(10, -6).curveTo(10, -18, -12, -18, -12, -2).endPath(Fill::none(), Stroke{4, P::WHITE});
        s.polygon({{-20, -4}, {-4, -4}, {-12, 8}}, Fill::solid(P::WHITE));
      })
      .key(2, [](ChildState& st) { st.alpha = 0.45; }, false);
  cancel.define();
  registerScripted(library, "MainGomiCancelButton", [](Clip& c) { stopAt(c, 1); stopAt(c, 2); });
}

// ---- The spray mist and the skip button ------------------------------------------------------

void defineMistAndSkip(Library& library) {
  SymbolBuilder mist("MainKiriMC", 30);
  for (int i = 0; i < 6; ++i) {
    const double dx = (i - 2.5) * 60;
    mist.shape("puff" + std::to_string(i), [](Shape& s) {
          s.circle(0, 0, 46, Fill::radial(0, 0, 46, {{0, P::WHITE, 0.85}, {1, 0xCFEFFF, 0}}));
        })
        .at(0, 0)
        .scale(0.3)
        .alpha(0)
        .key(3, [](ChildState& st) { st.alpha = 0; }, true)
        .key(12, [dx](ChildState& st) {
          st.x = dx;
          st.y = -260 - std::abs(dx) * 0.3;
          st.scaleX = st.scaleY = 1.6;
          st.alpha = 0.9;
        })
        .key(30, [dx](ChildState& st) {
          st.x = dx * 1.4;
          st.y = -420;
          st.scaleX = st.scaleY = 2.6;
          st.alpha = 0;
        });
  }
  mist.define();
  registerScripted(library, "MainKiriMC", effectScripts(30));

  SymbolBuilder skip("MainOpeningSkipButton", 1);
  skip.shape("art", [](Shape& s) { pill(s, 150, 56, P::BUTTON_NEUTRAL, P::BUTTON_NEUTRAL_BORDER); });
  skip.text("label", 140, 34, onDark(24), "スキップ").at(-70, -17);
  skip.define();
}

// ---- The scene -------------------------------------------------------------------------------

void defineMainSceneArt(Library& library) {
  defineBadge();
  defineMarker(library);
  defineBackground(library);
  defineMoss();
  defineCharaBubble(library);
  defineHeader(library);
  defineFooter(library);
  defineSideButtons(library);
  defineSpawnButton(library);
  defineSnail(library);
  defineMistAndSkip(library);

  auto marker = [](SymbolBuilder& scene, const char* name) { scene.child(name, "MainLayerMarker"); };

  SymbolBuilder scene("MainScene", 1);
  // The scene's own hit region over the whole visible area: a carried piece stays carried
  // wherever the finger goes on the screen.
  scene.shape("hitRegion", [](Shape& s) { s.rect(-640, -560, 1920, 2240, Fill::solid(P::BLACK, 0)); });
  scene.child("haikei", "MainHaikei");
  marker(scene, "layerCellDummy");
  scene.child("koke", "MainKoke");
  marker(scene, "layerMapDummy");
  marker(scene, "layerKinokoMergeMCDummy");
  for (int i = 1; i <= 5; ++i) {
    scene.custom("chara" + std::to_string(i), [] { return StageClip::create<Chara>(); })
        .at(278 + (i - 1) * 76, 309 + (i - 1) * 23)
        .scale(0.8);
  }
  scene.custom("orderChara", [] { return StageClip::create<Chara>(); }).at(-58, 307).hidden();
  scene.child("gomi", "SnailBin").at(548, 882);
  scene.custom("kinokoGomi1", [] { return StageClip::create<Kinoko>(); }).at(556, 842).scale(0.4);
  scene.custom("kinokoGomiOchiru", [] { return StageClip::create<KinokoGomiOchiru>(); }).at(556, 870).scale(0.5);
  scene.child("gomiCancelButton", "MainGomiCancelButton").at(452, 900);
  scene.custom("kinokoGomi2", [] { return StageClip::create<Kinoko>(); }).at(452, 896).scale(0.45);
  scene.child("spoButton", "DropperButtonClip").at(74, 492);
  scene.child("zukanButton", "MainZukanButton").at(580, 250);
  scene.child("header", "MainHeader").at(320, 0);
  scene.child("feverButton", "FeverButtonClip").at(64, 262);
  // Placed hidden like its rest frame: shown, the empty offer would take the fever button's taps.
  scene.child("feverDougaButton", "FeverVideoButtonClip").at(64, 266).hidden();
  scene.child("footer", "MainFooter");
  scene.child("kinokoSyutsugenButton", "SpawnButtonClip").at(486, 1040);
  scene.child("kinokoSyutsugenRankMaxButton", "TopRankButtonClip").at(486, 958);
  for (int i = 1; i <= 5; ++i) {
    scene.child("charaFukidashi" + std::to_string(i), "MainCharaBubble").at(278 + (i - 1) * 76, 230 + (i - 1) * 23);
  }
  scene.child("orderCharaFukidashi", "MainCharaBubble").at(164, 300);
  scene.child("gomiFukidashi", "MainGomiFukidashi").at(540, 800);
  marker(scene, "layerKinokoTempDummy");
  marker(scene, "layerOrderBoxDummy");
  marker(scene, "layerWindowKeyDummy");
  scene.child("kiriMC", "MainKiriMC").at(320, 1000);
  marker(scene, "layerKiriDummy");
  marker(scene, "layerFeverDummy");
  marker(scene, "layerComboDummy");
  marker(scene, "layerEnsyutsuDummy");
  marker(scene, "layerPopDummy");
  scene.child("openingSkipButton", "MainOpeningSkipButton").at(540, 190);
  scene.define();
}

const Library::Registration registration(defineMainSceneArt);

}  // namespace

}  // namespace mellowcap
