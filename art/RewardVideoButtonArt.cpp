// The video button of the reward offers that double an amount: a blue pill with a play mark
// that breathes gently, its caption `xText` taking no touches of its own.
#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

using platform::Clip;
using platform::Fill;
using platform::Shape;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;
using P = Palette;

void defineArt(Library& library) {
  const double w = 300, h = P::BUTTON_HEIGHT_LARGE;
  SymbolBuilder button("RewardVideoButtonClip", 36);
  button.shape("art", [w, h](Shape& s) {
          PopupArt::pill(s, w, h, P::Button::Video);
          s.circle(-w / 2 + 44, 0, 22, Fill::solid(P::WHITE));
          s.polygon({{-w / 2 + 37, -11}, {-w / 2 + 37, 11}, {-w / 2 + 56, 0}}, Fill::solid(P::BUTTON_VIDEO));
        })
      .key(18, ArtKit::scaledTo(1.04, 1.04))
      .key(36, ArtKit::scaledTo(1, 1));
  button.text("xText", w - 90, 44,
              ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::BUTTON_VIDEO_BORDER),
              "どうがで 2ばい！")
      .at(-w / 2 + 76, -20);
  PopupArt::hitBox(button, w, h);
  button.define();
  ArtKit::registerButton(library, "RewardVideoButtonClip");
}

const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
