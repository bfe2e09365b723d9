// The main screen behind the play: the forest after rain, the moss hills and the wooden table with
// the slanted plot of soil, the fever light over it, and the moss over the tiles that open later.
#include "art/MainSceneArt.h"

#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "game/main_scene/MainSceneConst.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"

namespace mellowcap {

// ---- Background ------------------------------------------------------------------------------

platform::Point MainSceneArt::boardCorner(double col, double row) {
  return {MainSceneConst::MAP_X_INIT + (row - 1) * MainSceneConst::MAP_NEXT_LANE_CELL_X + (col - 1) * MainSceneConst::MAP_CELL_X,
          MainSceneConst::MAP_Y_INIT + (row - 1) * MainSceneConst::MAP_NEXT_LANE_CELL_Y + (col - 1) * MainSceneConst::MAP_CELL_Y};
}

void MainSceneArt::drawBackground(Shape& s) {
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

// ---- Moss over the tiles that open later ----------------------------------------------------

void MainSceneArt::drawMossPatch(Shape& s, int seed) {
  s.ellipse(0, 2, 40, 22, Fill::solid(P::darken(P::MOSS_DARK, 0.1)), Stroke{3, P::darken(P::MOSS_DARK, 0.35)});
  for (int i = 0; i < 5; ++i) {
    const double a = (i + seed) * 1.3;
    s.circle(18 * std::cos(a), -2 + 9 * std::sin(a), 13, Fill::solid(i % 2 ? P::MOSS_LIGHT : P::MOSS_DARK));
  }
  s.ellipse(-10, -8, 9, 4, Fill::solid(P::lighten(P::MOSS_LIGHT, 0.3)));
  s.ellipse(14, -12, 7, 3, Fill::solid(P::lighten(P::MOSS_LIGHT, 0.3)));
}

void MainSceneArt::defineBackground(Library& library) {
  // Frame 1 the day; "open" (2 to 12) the fever light comes in, "down" (13 to 24) it fades out.
  SymbolBuilder haikei("MainHaikei", 24);
  haikei.label("open", 2).label("down", 13);
  haikei.shape("day", drawBackground);
  haikei.shape("feverLight", [](Shape& s) {
          s.rect(-40, -120, 720, 1360, Fill::linear(0, -120, 0, 1240, {{0, P::FEVER_MAGENTA, 0.55}, {1, P::FEVER_ORANGE, 0.45}}));
          for (int i = 0; i < 14; ++i) sparkle(s, 30 + (i * 97) % 600, 80 + (i * 173) % 1000, 8 + i % 3 * 4, 0.8);
        })
      .alpha(0)
      .key(2, ArtKit::fadedTo(0), true)
      .key(12, ArtKit::fadedTo(0.6), false)
      .key(13, ArtKit::fadedTo(0.6), true)
      .key(24, ArtKit::fadedTo(0));
  haikei.define();
  ArtKit::registerStops(library, "MainHaikei", {1, 12, 24});
}

void MainSceneArt::defineMoss() {
  // Three looks of a patch, each a clip of its own so the scene can hide and fade it.
  for (int look = 0; look < 3; ++look) {
    SymbolBuilder patch("MainMossPatch" + std::to_string(look), 1);
    patch.shape("moss", [look](Shape& s) { drawMossPatch(s, look * 2); });
    patch.define();
  }
  // The patches of book rank i, spread round the origin: the scene lays them on the tile that
  // the map data opens at rank i + 1.
  static constexpr double kSpread[4][2] = {{0, 0}, {-18, -8}, {18, 6}, {4, -16}};
  SymbolBuilder koke("MainKoke", 1);
  for (int i = 1; i < MainSceneConst::MAP_MAX_BOOK_RANK; ++i) {
    for (int j = 1; j <= MainSceneConst::KOKE_MAX[i]; ++j) {
      koke.child("k" + std::to_string(i) + "_" + std::to_string(j), "MainMossPatch" + std::to_string((i + j) % 3))
          .at(kSpread[(j - 1) % 4][0], kSpread[(j - 1) % 4][1])
          .scale(j == 1 ? 1.05 : 0.7);
    }
  }
  koke.define();
}

}  // namespace mellowcap
