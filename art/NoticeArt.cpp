// The small notices of the main scene: a paper panel with a picture, a heading, a line or two
// and one button, on the standard popup timeline over the dimmed screen.
#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/popups/DougaMissPop.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"

namespace mellowcap {

namespace {

using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::art::Library;
using platform::art::SymbolBuilder;

// The video could not be played: a little screen with a sleepy face, and the way to try later.
void defineVideoMissNotice(Library& library) {
  PopupArt::defineButton("DougaMissPopCloseButton", 240, Palette::BUTTON_HEIGHT_SMALL, Palette::BUTTON_NEUTRAL,
                         Palette::BUTTON_NEUTRAL_BORDER, "とじる", Palette::TYPE_BODY);
  SymbolBuilder panel("DougaMissPopPanel", 1);
  panel.shape("panel", [](Shape& s) { PopupArt::paperPanel(s, -240, -200, 480, 400); });
  panel.shape("screen", [](Shape& s) {
    s.roundRect(-70, -48, 140, 96, 16, Fill::solid(Palette::BUTTON_VIDEO), Stroke{5, Palette::BUTTON_VIDEO_BORDER});
    s.rect(-12, 48, 24, 14, Fill::solid(Palette::BUTTON_VIDEO_BORDER));
    s.roundRect(-44, 60, 88, 10, 5, Fill::solid(Palette::BUTTON_VIDEO_BORDER));
    // Closed eyes and a small mouth: the screen has dozed off.
    s.roundRect(-36, -10, 24, 6, 3, Fill::solid(Palette::WHITE));
    s.roundRect(12, -10, 24, 6, 3, Fill::solid(Palette::WHITE));
    s.circle(0, 18, 7, Fill::solid(Palette::WHITE));
  }).at(0, -100);
  panel.text("title", 440, 48, ArtKit::type(Palette::TYPE_HEADING, Palette::TEXT_ON_PAPER), "どうがを よみこめません")
      .at(-220, -10);
  panel.text("message", 420, 70, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_MUTED),
             "しばらくしてから\rもういちど おためしください", true, true)
      .at(-210, 44);
  panel.child("closeButton", "DougaMissPopCloseButton").at(0, 148);
  panel.define();

  SymbolBuilder pop(DougaMissPop::kSymbol, DougaMissPop::LAST_FRAME);
  PopupArt::standardTimeline(pop, "DougaMissPopPanel", 320, 560);
  pop.define();
  library.registerClass<DougaMissPop>(DougaMissPop::kSymbol);
}

void defineArt(Library& library) { defineVideoMissNotice(library); }

const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
