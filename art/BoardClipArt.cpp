// The board's clips: the tiles and their marks, the invisible boxes, the mushroom piece with its
// rank label and energy icon, the mushroom that drops out of the snail, and the digit and
// picture holders.
#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark.h"
#include "game/clips/CellMark2.h"
#include "game/clips/DummyMC.h"
#include "game/clips/KinokoEne.h"
#include "game/clips/RankHyouji.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/JissekiPicture.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "game/figures/KinokoRankMC.h"
#include "game/figures/NewKinokoRankMC.h"
#include "game/figures/OrderCharaPicture.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"

namespace mellowcap {

namespace {

using Art = EffectClipShapesArt;
using platform::ChildState;
using platform::Fill;
using platform::Point;
using platform::Shape;
using platform::Stroke;
using platform::art::Library;
using platform::art::SymbolBuilder;

// One tile's edges on the table: a column step and a row step of the board.
constexpr Point kColumnStep{79.1, 25};
constexpr Point kRowStep{-45.7, 63.9};

// The four corners of a tile scaled about its centre (1: the whole step).
std::vector<Point> tileQuad(double scale, double dy = 0) {
  const double cx = (kColumnStep.x + kRowStep.x) / 2 * scale, cy = (kColumnStep.y + kRowStep.y) / 2 * scale;
  const double ex = (kColumnStep.x - kRowStep.x) / 2 * scale, ey = (kColumnStep.y - kRowStep.y) / 2 * scale;
  return {{-cx, -cy + dy}, {ex, ey + dy}, {cx, cy + dy}, {-ex, -ey + dy}};
}

// A quad with softly rounded corners, as a free path.
void roundQuad(Shape& s, const std::vector<Point>& q, double r, Fill fill, Stroke stroke = {}) {
  auto lerp = [](Point a, Point b, double t) { return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
  const size_t n = q.size();
  for (size_t i = 0; i < n; ++i) {
    const Point prev = q[(i + n - 1) % n], cur = q[i], next = q[(i + 1) % n];
    const double lp = std::hypot(cur.x - prev.x, cur.y - prev.y), ln = std::hypot(next.x - cur.x, next.y - cur.y);
    const Point a = lerp(cur, prev, r / lp), b = lerp(cur, next, r / ln);
    if (i == 0) {
      s.moveTo(a.x, a.y);
    } else {
      s.lineTo(a.x, a.y);
    }
    s.curveTo(cur.x, cur.y, cur.x, cur.y, b.x, b.y);
  }
  s.closePath();
  s.endPath(std::move(fill), stroke);
}

void drawTile(Shape& s) {
  // A soil square with a darker side below, a lighter rim and a few crumbs.
  roundQuad(s, tileQuad(0.94, 7), 9, Fill::solid(0x4A2E17, 0.55));
  roundQuad(s, tileQuad(0.94), 9, Fill::linear(-30, -40, 30, 40, {{0, 0x9B6A43, 1}, {1, 0x7A4E2E, 1}}),
            Stroke{3, 0xC79A6B});
  roundQuad(s, tileQuad(0.72), 7, Fill::solid(0x6E4428, 0.35));
  const Point crumbs[] = {{-14, -8}, {12, 6}, {2, -18}, {-4, 16}, {20, -6}};
  for (const Point& c : crumbs) s.circle(c.x, c.y, 2.2, Fill::solid(0xC79A6B, 0.7));
}

void defineBoxes(Library& library) {
  // A 100 × 100 box centred on its origin, drawn clear: it is hit and measured, never seen.
  SymbolBuilder box(DummyMC::kSymbol, 1);
  box.shape("box", [](Shape& s) { s.rect(-50, -50, 100, 100, Fill::solid(0xFF00FF, 0)); });
  box.define();
  library.registerClass<DummyMC>(DummyMC::kSymbol);

  SymbolBuilder cell(Cell::kSymbol, 1);
  cell.shape("tile", drawTile);
  // The drop box is small and sits a little above the tile's centre: a carried piece's box is
  // tested against the tiles in row order with a generous overlap, and only this box lets the
  // tile the piece is drawn over, up to just inside its edges, be the first one to pass.
  cell.child("dummy2", DummyMC::kSymbol).at(0, -8).scale(0.04, 0.04);
  cell.define();
  library.registerClass<Cell>(Cell::kSymbol);

  // The drag guide's mark: a soft white glow ring inside the tile.
  SymbolBuilder mark(CellMark::kSymbol, 1);
  mark.shape("mark", [](Shape& s) {
    roundQuad(s, tileQuad(0.86), 9, Fill::radial(0, 0, 56, {{0, 0xFFFFFF, 0}, {0.7, 0xFFFFFF, 0.25}, {1, 0xFFF6C8, 0.8}}),
              Stroke{3, 0xFFFFFF, 0.9});
  });
  mark.define();
  library.registerClass<CellMark>(CellMark::kSymbol);

  // The source and target highlight: a warm gold rim with a light fill.
  SymbolBuilder mark2(CellMark2::kSymbol, 1);
  mark2.shape("mark", [](Shape& s) {
    roundQuad(s, tileQuad(0.92), 9, Fill::solid(Palette::MONEY_GOLD, 0.28), Stroke{4, 0xFFE27A, 1});
    roundQuad(s, tileQuad(0.78), 7, Fill::none(), Stroke{2, 0xFFFFFF, 0.7});
  });
  mark2.define();
  library.registerClass<CellMark2>(CellMark2::kSymbol);
}

void defineRankLabel(Library& library) {
  // The label sits low on the mushroom's stem, under its face: a small wooden tag, gold with a
  // star for the best rank; three digits fit it.
  constexpr double kDigitY = 23;
  SymbolBuilder label(RankHyouji::kSymbol, 2);
  label.shape("plate", [](Shape& s) {
        s.roundRect(-25, kDigitY - 11, 50, 22, 11, Fill::solid(0x3A2412, 0.72), Stroke{2, 0xC79A6B, 0.9});
      }).frames(1, 1);
  label.shape("plateBest", [](Shape& s) {
        s.roundRect(-27, kDigitY - 12, 54, 24, 12,
                    Fill::linear(0, kDigitY - 12, 0, kDigitY + 12, {{0, 0xFFE27A, 1}, {1, 0xE0A21E, 1}}),
                    Stroke{2.5, Palette::GOLD_DARK});
        s.circle(-22, kDigitY - 10, 3.5, Fill::solid(0xFFFFFF, 0.9));
      }).frames(2, 2);
  for (const char* digit : {"rank1", "rank2", "rank3"}) {
    label.child(digit, BookRankMC::kSymbol).at(0, kDigitY).scale(0.82);
  }
  label.define();
  library.registerClass<RankHyouji>(RankHyouji::kSymbol);
}

void defineEnergyIcon(Library& library) {
  // A golden coin with a leaf mark that pops up over the piece, floats and fades. Hidden at rest.
  SymbolBuilder ene(KinokoEne::kSymbol, 47);
  ene.shape("coin", [](Shape& s) {
        s.circle(0, 0, 13, Fill::radial(-4, -4, 16, {{0, 0xFFF6C8, 1}, {0.6, Palette::MONEY_GOLD, 1}, {1, 0xE0A21E, 1}}),
                 Stroke{2.5, Palette::GOLD_DARK});
        s.moveTo(-5, 5).curveTo(-5, -3, 2, -7, 6, -6).curveTo(6, 1, 1, 6, -5, 5).closePath();
        s.endPath(Fill::solid(Palette::MOSS_DARK));
        s.circle(-6, -6, 2.5, Fill::solid(0xFFFFFF, 0.9));
      })
      .frames(3, 47)
      .at(0, 10)
      .scale(0.3)
      .alpha(0)
      .key(7, [](ChildState& st) {
        st.y = -6;
        st.scaleX = st.scaleY = 1.15;
        st.alpha = 1;
      })
      .key(10, ArtKit::scaledTo(1, 1))
      .key(36, ArtKit::movedToY(-14))
      .key(47, ArtKit::movedToY(-30, 0));
  ene.shape("glint", [](Shape& s) {
        s.polygon({{0, -9}, {2, -2}, {9, 0}, {2, 2}, {0, 9}, {-2, 2}, {-9, 0}, {-2, -2}}, Fill::solid(0xFFFFFF, 0.95));
      })
      .frames(8, 20)
      .at(10, -16)
      .scale(0.4)
      .key(13, ArtKit::scaledTo(1, 1))
      .key(20, ArtKit::look(0.2, 0));
  ene.define();
  library.registerClass<KinokoEne>(KinokoEne::kSymbol);
}

void definePiece(Library& library) {
  // The piece's look moves as one: a springy pulse (2 to 18), a pop-in (20 to 31) and a spare
  // wiggle (32 to 54).
  SymbolBuilder piece(Kinoko::kSymbol, Kinoko::SPARE_END);
  piece.custom("kinoko", [] { return std::make_shared<platform::Clip>(); })
      .hold(2)
      .key(5, ArtKit::scaledTo(1.12, 0.86))
      .key(9, ArtKit::scaledTo(0.92, 1.12))
      .key(13, ArtKit::scaledTo(1.05, 0.96))
      .key(18, ArtKit::scaledTo(1, 1))
      .key(20, ArtKit::look(0.2, 0), false)
      .key(25, ArtKit::look(1.15, 1))
      .key(28, ArtKit::scaledTo(0.94, 0.94))
      .key(31, ArtKit::scaledTo(1, 1))
      .key(32, ArtKit::scaledTo(1, 1), false)
      .key(38, ArtKit::turnedTo(-8))
      .key(44, ArtKit::turnedTo(8))
      .key(50, ArtKit::turnedTo(-4))
      .key(54, ArtKit::turnedTo(0));
  piece.define();
  library.registerClass<Kinoko>(Kinoko::kSymbol);

  // The fall out of the snail: the mushroom pops up out of the mouth, arcs over and bounces on
  // the table, then the whole clip fades.
  SymbolBuilder fall("KinokoGomiOchiruFall", 28);
  fall.custom("kinoko", [] { return std::make_shared<platform::Clip>(); })
      .scale(0.4)
      .alpha(0)
      .hold(2)
      .key(4, [](ChildState& st) {
        st.alpha = 1;
        st.y = -30;
        st.scaleX = st.scaleY = 0.7;
      })
      .key(10, [](ChildState& st) {
        st.x = 34;
        st.y = -78;
        st.scaleX = st.scaleY = 0.95;
        st.rotation = 12;
      })
      .key(17, [](ChildState& st) {
        st.x = 64;
        st.y = 0;
        st.scaleX = 1.08;
        st.scaleY = 0.9;
        st.rotation = 0;
      })
      .key(21, [](ChildState& st) {
        st.y = -14;
        st.scaleX = 0.98;
        st.scaleY = 1.04;
      })
      .key(25, [](ChildState& st) {
        st.y = 0;
        st.scaleX = st.scaleY = 1;
      })
      .hold(28);
  fall.define();
  SymbolBuilder gomi(KinokoGomiOchiru::kSymbol, KinokoGomiOchiru::DROP_END);
  gomi.child("kinoko", "KinokoGomiOchiruFall").hold(25).key(KinokoGomiOchiru::DROP_END, ArtKit::fadedTo(0));
  gomi.define();
  library.registerClass<KinokoGomiOchiru>(KinokoGomiOchiru::kSymbol);
}

void defineHolders(Library& library) {
  library.registerClass<BookRankMC>(BookRankMC::kSymbol);
  library.registerClass<ComboNumMC>(ComboNumMC::kSymbol);
  library.registerClass<JissekiPicture>(JissekiPicture::kSymbol);
  library.registerClass<KinokoRankMC>(KinokoRankMC::kSymbol);
  library.registerClass<NewKinokoRankMC>(NewKinokoRankMC::kSymbol);
  library.registerClass<OrderCharaPicture>(OrderCharaPicture::kSymbol);
}

void defineBoardClipArt(Library& library) {
  defineBoxes(library);
  defineRankLabel(library);
  defineEnergyIcon(library);
  definePiece(library);
  defineHolders(library);
}

const Library::Registration registration(defineBoardClipArt);

}  // namespace

}  // namespace mellowcap
