// The rewarded-video offers: a paper panel with its heading, what the video gives, the first two
// kinds looking on either side, the video button and a close button.
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/popups/FeverDougaPop.h"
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
using P = Palette;

void defineFeverOffer(Library& library) {
  PopupArt::defineVideoButton("FeverDougaPopDougaButton", 330, P::BUTTON_HEIGHT_LARGE, "どうがを みる", P::TYPE_BODY);
  PopupArt::defineSmallButton("FeverDougaPopCloseButton", 240, P::Button::Neutral, "とじる");
  SymbolBuilder panel("FeverDougaPopPanel", 1);
  PopupArt::offerPanel(panel, P::FEVER_ORANGE, P::FEVER_MAGENTA, "いますぐ フィーバー！");
  panel.shape("spark", [](Shape& s) {
    // The fever's badge between the onlookers.
    s.circle(0, -70, 54, Fill::linear(-54, -124, 54, -16, {{0, P::FEVER_MAGENTA, 1}, {1, P::FEVER_ORANGE, 1}}),
             Stroke{4, 0x9C2A6E});
    s.polygon(ArtKit::star(30, 13, 5, 0, 0, -70), Fill::solid(P::WHITE));
  });
  panel.text("message", 440, 74, ArtKit::mutedOnPaper(P::TYPE_BODY),
             "どうがを みると まちじかんなしで\rすぐに フィーバーが はじまるよ", true, true)
      .at(-220, 14);
  panel.child("dougaButton", "FeverDougaPopDougaButton").at(0, 128);
  panel.child("closeButton", "FeverDougaPopCloseButton").at(0, 220);
  panel.define();

  PopupArt::definePopup<FeverDougaPop>(library, "FeverDougaPopPanel");
}

void defineArt(Library& library) { defineFeverOffer(library); }

const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
