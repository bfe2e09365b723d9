// The encyclopedia: a green-bound book of nine frames a page, each kind's character standing
// on its little stage with its rank on a ribbon, the locked frames darker with a question
// mark; and the detail page of one kind with its big mushroom, its story and the share buttons.
#include <string>

#include "art/Palette.h"
#include "art/ArtKit.h"
#include "art/PopupArt.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/ZukanPop.h"
#include "game/popups/ZukanSyousaiPop.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

using platform::Clip;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;

// The grid steps in defineList are 180 across and 204 down, so a 170 by 190 frame leaves gaps of
// 10 and 14. Enlarging a frame means widening those steps too.
constexpr double kEntryW = 170;
constexpr double kEntryH = 190;


// Builds the frame and the rank ribbon as symbols of their own, then an entry that places both by
// name, so a renamed part must be renamed in the entry as well.
void defineEntry(Library& library) {
  // Frame 1 the open frame, frame 2 the locked one.
  SymbolBuilder waku("ZukanEntryWaku", 2);
  // The origin is the middle of the frame, so it runs from -95 to 95 in height and the gradient
  // covers exactly that span.
  waku.shape("open", [](Shape& s) {
        s.roundRect(-kEntryW / 2, -kEntryH / 2, kEntryW, kEntryH, 18, Fill::linear(0, -kEntryH / 2, 0, kEntryH / 2,
                                                                                 {{0, 0xFFFFFF, 1}, {1, 0xE9F4D8, 1}}),
                    Stroke{4, Palette::MOSS_DARK});
        s.ellipse(0, 42, 56, 12, Fill::solid(Palette::MOSS_LIGHT, 0.5));
      })
      .frames(1, 1);
  // Uses the same outline as the open frame, so the edge stays in place when an entry changes
  // between locked and open.
  waku.shape("locked", [](Shape& s) {
        s.roundRect(-kEntryW / 2, -kEntryH / 2, kEntryW, kEntryH, 18, Fill::solid(0xD9CDB8), Stroke{4, Palette::DISABLED_BORDER});
        s.circle(0, -6, 34, Fill::solid(Palette::DISABLED), Stroke{3, Palette::DISABLED_BORDER});
      })
      .frames(2, 2);
  // The box is 56 high from -34, which puts its middle at -6, the centre of the disc behind it.
  waku.text("question", 60, 56, ArtKit::type(44, Palette::WHITE), "?").at(-30, -34).frames(2, 2);
  waku.define();
  ArtKit::registerStops(library, "ZukanEntryWaku", {1});

  SymbolBuilder obi("ZukanEntryObi", 1);
  // The corner radius of 16 is half the height of 32, which makes both ends of the ribbon half
  // circles.
  obi.shape("band", [](Shape& s) {
    s.roundRect(-70, -16, 140, 32, 16, Fill::solid(0xF07A5A), Stroke{3, 0x8A3A22});
  });
  // The label's box ends at -4 and the number's begins at -2, aligned left, so a longer rank grows
  // to the right, with its box ending at 58 inside the ribbon's edge at 70.
  obi.text("label", 60, 30, ArtKit::type(Palette::TYPE_SMALL - 4, Palette::WHITE), "ランク").at(-64, -13);
  obi.text("rankText", 60, 30, ArtKit::type(Palette::TYPE_SMALL + 2, Palette::WHITE, TextFormat::Align::Left, 0x8A3A22, 2), "1")
      .at(-2, -15);
  obi.define();

  SymbolBuilder entry("ZukanEntry", 1);
  entry.child("waku", "ZukanEntryWaku");
  entry.child("kinoko", Kinoko::kSymbol).at(-46, -50).scale(0.55);
  entry.child("chara", Chara::kSymbol).at(6, 50).scale(0.8);
  // At 72 the ribbon spans 56 to 88, just inside the frame's lower edge at 95.
  entry.child("obi", "ZukanEntryObi").at(0, 72);
  entry.define();
}

void defineList(Library& library) {
  PopupArt::defineSmallButton("ZukanNextButton", 150, Palette::Button::Neutral, "つぎ ▶");
  PopupArt::defineSmallButton("ZukanPrevButton", 150, Palette::Button::Neutral, "◀ まえ");
  // The detail panel places this same symbol and defines no close button of its own, so a change
  // here shows in both popups.
  PopupArt::defineCloseButton("ZukanCloseButton");

  SymbolBuilder panel("ZukanPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    // A green book cover with a paper page inside.
    s.roundRect(-296, -456 + Palette::SHADOW_OFFSET_Y, 592, 900, 30, Fill::solid(Palette::BLACK, Palette::SHADOW_ALPHA));
    s.roundRect(-296, -456, 592, 900, 30, Fill::solid(Palette::MOSS_DARK), Stroke{4, 0x33522A});
    // The page leaves 20 of the cover showing on either side and 76 above it, where the title
    // stands.
    s.roundRect(-276, -380, 552, 800, 20, Fill::solid(Palette::PANEL_PAPER), Stroke{3, Palette::PANEL_BORDER});
  });
  panel.text("title", 400, 56, ArtKit::labelFormat(Palette::TYPE_TITLE - 4, Palette::WHITE, Palette::TEXT_OUTLINE),
             "キノコずかん")
      .at(-200, -440);
  // Entries are named from 1 and fill the rows left to right. Number 5 gets column 1 and row 1, so
  // it stands at (0, -60); number 9 stands at (180, 144). A fourth row would fall at 348, on top
  // of the page numbers and buttons.
  for (int i = 1; i <= ZukanPop::ZUKAN_MAX; ++i) {
    const int column = (i - 1) % 3;
    const int row = (i - 1) / 3;
    panel.child("zukan" + std::to_string(i), "ZukanEntry").at(-180 + column * 180, -264 + row * 204);
  }
  // The current page is aligned right and the page count left, so both numbers grow away from the
  // slash between them.
  panel.text("pageNoText", 60, 44, ArtKit::onPaper(Palette::TYPE_HEADING, TextFormat::Align::Right), "1")
      .at(-72, 330);
  panel.text("slash", 30, 44, ArtKit::mutedOnPaper(Palette::TYPE_HEADING), "/").at(-15, 330);
  panel.text("pageNoMaxText", 60, 44, ArtKit::mutedOnPaper(Palette::TYPE_HEADING, TextFormat::Align::Left), "1")
      .at(14, 330);
  // The buttons share the x of the outer columns, 180 to either side, which leaves the middle to
  // the page numbers.
  panel.child("prevButton", "ZukanPrevButton").at(-180, 354);
  panel.child("nextButton", "ZukanNextButton").at(180, 354);
  panel.child("closeButton", "ZukanCloseButton").at(268, -432);
  panel.define();

  PopupArt::definePopupOnOwnFrames<ZukanPop>(library, "ZukanPopPanel", 320, 566);
}

void defineDetail(Library& library) {
  // The names of the three send buttons placed near the end of the panel begin with this prefix,
  // so the two must change together.
  PopupArt::defineSendButtons("ZukanSyousai");

  SymbolBuilder panel("ZukanSyousaiPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -280, -440, 560, 860);
    // The picture area runs from -320 to -50, and its gradient uses the same two heights. Moving
    // the area means moving the gradient's ends as well.
    s.roundRect(-252, -320, 504, 270, 20, Fill::linear(0, -320, 0, -50, {{0, 0xE9F4D8, 1}, {1, 0xCFE6B0, 1}}));
    // Backs the story text, whose box of 476 by 156 at (-238, 70) stays 14 inside the sides and
    // ends at 226, before this box's edge at 230.
    s.roundRect(-252, 60, 504, 170, 16, Fill::solid(0xF4EAD2), Stroke{2, Palette::STEM_SHADE});
  });
  panel.text("nameText", 460, 52, ArtKit::onPaper(Palette::TYPE_HEADING)).at(-230, -420);
  panel.text("rankLabel", 120, 36, ArtKit::mutedOnPaper(Palette::TYPE_SMALL, TextFormat::Align::Right), "ランク")
      .at(-130, -366);
  panel.text("rankText", 120, 40, ArtKit::type(Palette::TYPE_BODY + 4, 0xD9503A, TextFormat::Align::Left), "1").at(0, -370);
  // The height of -185 is the exact middle of the picture area. The figures are the same symbols
  // the list entries use, only at larger scales.
  panel.child("kinoko", Kinoko::kSymbol).at(-110, -185).scale(1.5);
  panel.child("chara", Chara::kSymbol).at(120, -70).scale(1.2);
  panel.text("incomeLabel", 200, 36, ArtKit::mutedOnPaper(Palette::TYPE_SMALL, TextFormat::Align::Right),
             "しゅうにゅう")
      .at(-230, -10);
  // Unlike the panel's background, the coin is drawn around its own origin and then moved into
  // place, so its gradient and bolt stay right wherever it is put.
  panel.shape("ene", [](Shape& s) {
    s.circle(0, 0, 15, Fill::linear(0, -15, 0, 15, {{0, 0xFFE27A, 1}, {1, Palette::GOLD_DARK, 1}}), Stroke{3, 0x8A5A12});
    s.polygon({{3, -9}, {-5, 2}, {0, 2}, {-3, 10}, {6, -2}, {1, -2}}, Fill::solid(Palette::WHITE));
  }).at(-10, 6);
  // The amount is split over several fields because each part has its own type size: the first and
  // the point use the body size plus 2, the next the small size, and spec3Text 4 less than that.
  const auto number = ArtKit::onPaper(Palette::TYPE_BODY + 2, TextFormat::Align::Right);
  panel.text("spec1Text", 50, 40, number, "0").at(45, -14);
  panel.text("specPointText", 10, 40, ArtKit::onPaper(Palette::TYPE_BODY + 2), ".").at(68, -14);
  panel.text("spec2Text", 36, 40, ArtKit::onPaper(Palette::TYPE_SMALL, TextFormat::Align::Left), "000")
      .at(77, -10);
  panel.text("spec3Text", 26, 40, ArtKit::onPaper(Palette::TYPE_SMALL - 4, TextFormat::Align::Left))
      .at(111, -8);
  panel.text("spec4Text", 60, 40, ArtKit::mutedOnPaper(Palette::TYPE_SMALL, TextFormat::Align::Left), "/秒")
      .at(96, -8);
  panel.text("setsumeiText", 476, 156, ArtKit::onPaper(Palette::TYPE_SMALL, TextFormat::Align::Left), "",
             true, true)
      .at(-238, 70);
  panel.child("twitterButton", "ZukanSyousaiTwitterButton").at(-170, 310);
  panel.child("lineButton", "ZukanSyousaiLineButton").at(0, 310);
  panel.child("shareButton", "ZukanSyousaiShareButton").at(170, 310);
  panel.child("closeButton", "ZukanCloseButton").at(256, -416);
  panel.define();

  PopupArt::definePopup<ZukanSyousaiPop>(library, "ZukanSyousaiPopPanel", 560, 0.4);
}

void defineArt(Library& library) {
  defineEntry(library);
  defineList(library);
  defineDetail(library);
}

// Constructing this object hands defineArt to the library during static initialisation. No other
// code names it, so a build that takes this file from a static library must make sure it is linked
// in.
const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
