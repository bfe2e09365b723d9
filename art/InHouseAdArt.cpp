// The maker's own ads: the ad wall (a tall moss-and-wood background picture, the wall's title
// plate and close button as pictures, the page area) and the full-screen ad (a dim, a wooden
// frame round the 480 × 400 page in two language looks, its close button outside the hole), and
// the loading spinner both show while their page loads.
#include <cairo.h>

#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "services/Appjisha.h"
#include "services/Zengamen.h"

namespace mellowcap {

namespace {

using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;
using P = Palette;


// The wall's background: warm wood below a band of moss, 640 × 1280.
std::shared_ptr<platform::BitmapData> paintWallBackground() {
  return platform::BitmapData::draw(640, 1280, [](cairo_t* cr) {
    P::setLinearSource(cr, 0, 0, 0, 1280, P::WOOD_LIGHT, P::WOOD_DARK);
    cairo_paint(cr);
    for (int i = 0; i < 9; ++i) {
      P::setSource(cr, P::WOOD_DARK, 0.18);
      cairo_rectangle(cr, 0, 150 + i * 128, 640, 4);
      cairo_fill(cr);
    }
    P::setSource(cr, P::MOSS_DARK);
    cairo_rectangle(cr, 0, 0, 640, 150);
    cairo_fill(cr);
    P::setSource(cr, P::MOSS_LIGHT);
    for (int i = 0; i < 12; ++i) {
      cairo_arc(cr, 26 + i * 54, 150, 30, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  });
}

// The wall's title plate, 420 × 64.
std::shared_ptr<platform::BitmapData> paintWallTitle() {
  return platform::BitmapData::draw(420, 64, [](cairo_t* cr) {
    P::roundedRectPath(cr, 2, 2, 416, 60, 30);
    P::fillAndOutline(cr, P::PANEL_PAPER, P::PANEL_BORDER, 4);
    P::sparkle(cr, 34, 32, 12);
    P::sparkle(cr, 386, 32, 12);
  });
}

// The wall's close button, 72 × 72.
std::shared_ptr<platform::BitmapData> paintWallClose() {
  return platform::BitmapData::draw(72, 72, [](cairo_t* cr) {
    cairo_arc(cr, 36, 36, 32, 0, 2 * M_PI);
    P::fillAndOutline(cr, P::BUTTON_CLOSE, P::BUTTON_CLOSE_BORDER, 4);
    P::setSource(cr, P::WHITE);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 24, 24);
    cairo_line_to(cr, 48, 48);
    cairo_move_to(cr, 48, 24);
    cairo_line_to(cr, 24, 48);
    cairo_stroke(cr);
  });
}

// Eight dots turning round, one step a frame.
void defineLoading() {
  SymbolBuilder loading("AdLoading", 8);
  loading.shape("dots", [](Shape& s) {
           for (int i = 0; i < 8; ++i) {
             const double a = i * M_PI / 4;
             s.circle(std::cos(a) * 36, std::sin(a) * 36, 6 + i * 0.9, Fill::solid(P::PANEL_PAPER, 0.35 + i * 0.08));
           }
         })
      .key(8, [](platform::ChildState& st) { st.rotation = 315; });
  loading.text("label", 300, 36, ArtKit::labelFormat(P::TYPE_SMALL, P::WHITE, P::TEXT_OUTLINE), "よみこみ中…").at(-150, 56);
  loading.define();
}

void defineWall() {
  // The title's words; the title plate picture goes under them.
  SymbolBuilder moji("JishaMoji", 1);
  moji.text("caption", 420, 40, ArtKit::type(P::TYPE_BODY, P::TEXT_ON_PAPER), "おすすめ アプリ").at(0, 12);
  moji.define();

  SymbolBuilder wall(Appjisha::kSymbol, 1);
  wall.custom("haikei", [] { return std::make_shared<platform::Container>(); }).at(0, -80);
  wall.child("moji", "JishaMoji").at(24, 24);
  wall.custom("close_btn", [] { return std::make_shared<platform::Container>(); }).at(548, 20);
  wall.shape("_in", [](Shape& s) {
        s.rect(0, 0, 620, 1000, Fill::solid(P::PANEL_PAPER), Stroke{P::PANEL_BORDER_WIDTH, P::PANEL_BORDER});
      })
      .at(10, 100);
  wall.child("loading", "AdLoading").at(320, 560);
  wall.define();
}

void defineFullScreen() {
  SymbolBuilder waku("ZengamenWaku", 2);
  waku.shape("frame", [](Shape& s) {
    // A wooden frame round the hole at (80, 431), 480 × 400.
    s.roundRect(60, 371, 520, 480, P::PANEL_RADIUS, Fill::solid(P::WOOD_LIGHT), Stroke{P::PANEL_BORDER_WIDTH, P::WOOD_DARK});
    s.rect(80, 431, 480, 400, Fill::solid(P::PANEL_PAPER));
  });
  waku.text("label", 400, 40, ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::TEXT_OUTLINE),
            "おすすめ").at(120, 382).frames(1, 1);
  waku.text("label2", 400, 40, ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::TEXT_OUTLINE),
            "RECOMMENDED").at(120, 382).frames(2, 2);
  waku.child("close_btn", "AdCloseButton").at(566, 372);
  waku.define();

  SymbolBuilder zengamen(Zengamen::kSymbol, 1);
  zengamen.shape("haikei", [](Shape& s) { s.rect(-40, -90, 720, 1300, Fill::solid(0x000000)); });
  zengamen.child("ad_waku", "ZengamenWaku");
  zengamen.child("loading", "AdLoading").at(320, 631);
  zengamen.define();
}

const Library::Registration kRegistration([](Library& library) {
  library.registerPicture("JishaHikei", paintWallBackground);
  library.registerPicture("JishaTitle", paintWallTitle);
  library.registerPicture("JishaCloseBtn", paintWallClose);
  defineLoading();
  defineWall();
  defineFullScreen();
  library.registerClass<Appjisha>(Appjisha::kSymbol);
  library.registerClass<Zengamen>(Zengamen::kSymbol);
});

}  // namespace
}  // namespace mellowcap
