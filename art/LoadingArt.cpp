// The loading cover: a warm wood curtain that fades over the screen, with a small mushroom
// that bobs inside a turning ring of spores while the game waits.
#include <cmath>
#include <numbers>

#include "art/ArtKit.h"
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

// Half the covered area: wider and taller than the largest visible area (1270 high) and the
// widest screens, so no edge shows while the cover is full.
constexpr double kHalfW = 560;
constexpr double kHalfH = 720;

void drawMushroom(Shape& s) {
  // Stem.
  s.roundRect(-13, -4, 26, 30, 10, Fill::solid(0xFFF1D6), Stroke{3, 0x8A5A2B});
  // Cap: a round button cap with three spots.
  s.moveTo(-34, 2).curveTo(-34, -40, 34, -40, 34, 2).closePath();
  s.endPath(Fill::linear(0, -36, 0, 4, {{0, 0xF07A5A, 1}, {1, 0xD9503A, 1}}), Stroke{3, 0x8A3A22});
  s.circle(-14, -18, 6, Fill::solid(0xFFF6E3));
  s.circle(10, -24, 5, Fill::solid(0xFFF6E3));
  s.circle(20, -8, 4, Fill::solid(0xFFF6E3));
  // Face.
  s.circle(-6, 10, 2.4, Fill::solid(0x4A2E17));
  s.circle(6, 10, 2.4, Fill::solid(0x4A2E17));
  s.moveTo(-4, 16).curveTo(-2, 19, 2, 19, 4, 16);
  s.endPath(Fill::none(), Stroke{1.8, 0x4A2E17});
}

void drawSporeRing(Shape& s) {
  constexpr int kDots = 8;
  for (int i = 0; i < kDots; ++i) {
    const double a = i * 2 * std::numbers::pi / kDots;
    const double alpha = 0.25 + 0.75 * i / (kDots - 1);
    s.circle(58 * std::sin(a), -58 * std::cos(a), 5 + 2.0 * i / (kDots - 1), Fill::solid(0xF5C542, alpha));
  }
}

void defineLoadingArt(Library&) {
  // The spinner: 24 frames, one turn of the ring a second, the mushroom bobbing twice.
  SymbolBuilder spinner("LoadingSpinner", 24);
  spinner.shape("ring", drawSporeRing).key(24, ArtKit::turnedTo(345));
  spinner.shape("kinoko", drawMushroom)
      .key(7, [](ChildState& st) {
        st.y = -6;
        st.scaleY = 1.04;
      })
      .key(13, [](ChildState& st) {
        st.y = 0;
        st.scaleY = 0.97;
      })
      .key(19, [](ChildState& st) {
        st.y = -6;
        st.scaleY = 1.04;
      })
      .key(24, [](ChildState& st) {
        st.y = 0;
        st.scaleY = 1;
      });
  spinner.define();

  // The two looks: frame 1 while loading, frame 2 before an interstitial.
  SymbolBuilder look("LoadingLook", 2);
  look.child("spinner", "LoadingSpinner").at(0, -30);
  // The caption: plain white type with the dark outline.
  const TextFormat caption = ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_DARK_BACKGROUND, TextFormat::Align::Center, false);
  look.text("loadingText", 400, 40, caption, "よみこみ中…").at(-200, 60).frames(1, 1);
  look.text("interText", 400, 40, caption, "ひと休みのあとで つづきます").at(-200, 60).frames(2, 2);
  look.define();

  // The cover: 18 frames. 2 to 10 the curtain fades in with a gentle settle of its glow, fully
  // opaque from frame 10; 11 to 18 it fades away again.
  SymbolBuilder cover("Loading", 18);
  cover
      .shape("curtain",
             [](Shape& s) {
               s.rect(-kHalfW, -kHalfH, 2 * kHalfW, 2 * kHalfH,
                      Fill::radial(0, -40, kHalfH, {{0, 0x8A5A38, 1}, {0.55, 0x6B4326, 1}, {1, 0x4A2C17, 1}}));
             })
      .alpha(0)
      .key(2, ArtKit::fadedTo(0), false)
      .key(5, ArtKit::fadedTo(0.45))
      .key(8, ArtKit::fadedTo(0.85))
      .key(10, ArtKit::fadedTo(1))
      .hold(11)
      .key(14, ArtKit::fadedTo(0.8))
      .key(16, ArtKit::fadedTo(0.4))
      .key(18, ArtKit::fadedTo(0));
  cover.child("_in", "LoadingLook")
      .alpha(0)
      .scale(0.8)
      .key(5, ArtKit::fadedTo(0), false)
      .key(10, ArtKit::look(1, 1))
      .hold(11)
      .key(14, ArtKit::look(0.85, 0));
  cover.define();
}

const Library::Registration registration(defineLoadingArt);

}  // namespace

}  // namespace mellowcap
