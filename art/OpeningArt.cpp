// The opening story's figures: the lone mushroom with its four poses and its murmur, the speech
// bubble with its typewriter text and tap mark, the continue button, and the notice that the
// story's second chapter has begun.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/popups/Opening2Pop.h"
#include "game/popups/OpeningButton.h"
#include "game/popups/OpeningChara.h"
#include "game/popups/OpeningFukidashi.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"

namespace mellowcap {

namespace {

using platform::ChildState;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::art::Library;
using platform::art::SymbolBuilder;

// The lone mushroom is the first kind, drawn large.
constexpr double kCharaScale = 1.7;

void defineChara(Library& library) {
  // The murmur: three little wavy strokes beside the head that wobble.
  SymbolBuilder murmur("OpeningCharaZawazawa", 24);
  // The offset goes from 0,0 to 4,-4 at frame 12 and is back at 0,0 on frame 24, so the wobble
  // repeats without a jump.
  murmur.shape("lines", [](Shape& s) {
          const Stroke line{5, Palette::TEXT_ON_DARK, 0.95};
          s.moveTo(0, 0).curveTo(8, -8, 16, 8, 24, 0).endPath(Fill::none(), line);
          s.moveTo(6, 22).curveTo(14, 14, 22, 30, 30, 22).endPath(Fill::none(), line);
          s.moveTo(0, 44).curveTo(8, 36, 16, 52, 24, 44).endPath(Fill::none(), line);
        })
      .at(0, 0)
      .key(12, [](ChildState& st) {
        st.x = 4;
        st.y = -4;
      })
      .key(24, [](ChildState& st) {
        st.x = 0;
        st.y = 0;
      });
  murmur.define();

  // Tears for the crying pose.
  SymbolBuilder tears("OpeningCharaTears", 10);
  tears.shape("drops", [](Shape& s) {
          // The side factor mirrors one drop about the centre, at x = -19 and x = 19. Each outline
          // starts and ends at its tip (x, 0) and bulges 7 to either side on the way down to 20.
          for (double side : {-1.0, 1.0}) {
            const double x = side * 19;
            s.moveTo(x, 0).curveTo(x - 7, 10, x - 7, 18, x, 20).curveTo(x + 7, 18, x + 7, 10, x, 0).closePath();
            s.endPath(Fill::solid(0x8FD3FF, 0.95), Stroke{2, 0x3C8FCC});
          }
        })
      .key(10, ArtKit::movedToY(16, 0.2));
  tears.define();

  // Frames 1-30 "stay1": standing alone, breathing, murmuring. 31-40 "stay2": crying, a small
  // sob bounce. 41-50 "stay3": drooping. 51-80 "stay4": hopeful hops with sparkles.
  SymbolBuilder chara(OpeningChara::kSymbol, OpeningChara::STAY4_END);
  // Each label sits one frame after the previous pose's end constant, but the body keys below are
  // plain frame numbers. If a constant changes, those keys must move with it.
  chara.label("stay1", 1).label("stay2", OpeningChara::STAY1_END + 1).label("stay3", OpeningChara::STAY2_END + 1)
      .label("stay4", OpeningChara::STAY3_END + 1);
  // The shadow gets the figure's scale but no keys, so it stays on the ground while the body hops,
  // squashes and tilts above it.
  chara.custom("shadow", [] { return ArtKit::standingPicture("charaShadow_1", 60, 120); }).scale(kCharaScale);
  // Builds the setter for one body key. A key assigns the scale outright, so kCharaScale is
  // multiplied in again: body(1.03, 0.97) gives 1.751 by 1.649. All four values are written each
  // time, so a key that omits y and rotation returns them to 0, as frame 51 does after the droop.
  // The setter captures by copy because it outlives this call's parameters.
  auto body = [](double sx, double sy, double y = 0, double rotation = 0) {
    return [=](ChildState& st) {
      st.scaleX = kCharaScale * sx;
      st.scaleY = kCharaScale * sy;
      st.y = y;
      st.rotation = rotation;
    };
  };
  // Each pose closes on the values it opened with, so it can loop without a jump. The next pose
  // opens on the very next frame (30 and 31, 40 and 41, 50 and 51), which leaves no frame in which
  // one pose could drift into another.
  chara.custom("body", [] { return ArtKit::characterBody(1); })
      .scale(kCharaScale)
      .key(15, body(1.03, 0.97))
      .key(30, body(1, 1))
      .key(31, body(1, 1), false)
      .key(35, body(1.04, 0.95, 0))
      .key(40, body(1, 1))
      .key(41, body(1.06, 0.9, 4, -4), false)
      .key(50, body(1.06, 0.9, 4, -4))
      .key(51, body(1, 1), false)
      .key(58, body(0.97, 1.05, -26))
      .key(65, body(1, 1, 0))
      .key(72, body(0.97, 1.05, -20))
      .key(80, body(1, 1, 0));
  chara.child("zawazawa", "OpeningCharaZawazawa").at(62, -190).frames(1, OpeningChara::STAY1_END);
  // The height follows the figure's scale: -58 at the present 1.7, and about -68 if kCharaScale
  // were 2. The murmur, gloom and sparkles use fixed positions and would need moving by hand.
  chara.child("tears", "OpeningCharaTears").at(0, -58 * kCharaScale / 1.7).frames(OpeningChara::STAY1_END + 1,
                                                                                   OpeningChara::STAY2_END);
  chara.shape("gloom", [](Shape& s) {
          const Stroke line{4, 0x6A7FA8, 0.9};
          for (double x : {-40.0, -20.0, 0.0, 20.0, 40.0}) s.moveTo(x, 0).lineTo(x, 26).endPath(Fill::none(), line);
        })
      .at(0, -250)
      .frames(OpeningChara::STAY2_END + 1, OpeningChara::STAY3_END);
  // The stars start invisible and reach full strength at frame 58, the top of the first hop, then
  // dim to 0.3 by the last frame.
  chara.shape("sparkles", [](Shape& s) {
          for (const auto& p : {platform::Point{-96, -170}, platform::Point{92, -200}, platform::Point{104, -90}}) {
            s.polygon(ArtKit::star(16, 6, 4, 0, p.x, p.y), Fill::solid(Palette::MONEY_GOLD), Stroke{2, Palette::GOLD_DARK});
          }
        })
      .frames(OpeningChara::STAY3_END + 1, OpeningChara::STAY4_END)
      .alpha(0)
      .key(58, ArtKit::fadedTo(1))
      .key(80, ArtKit::fadedTo(0.3));
  chara.define();
  library.registerClass<OpeningChara>(OpeningChara::kSymbol);
}

void defineFukidashi(Library& library) {
  // The tap mark: a small triangle bobbing at the bubble's lower right.
  SymbolBuilder mark("OpeningTapMark", 16);
  mark.shape("arrow", [](Shape& s) {
        s.polygon({{-14, -8}, {14, -8}, {0, 10}}, Fill::solid(Palette::BUTTON_NEUTRAL), Stroke{3, Palette::BUTTON_NEUTRAL_BORDER});
      })
      .key(8, ArtKit::movedToY(6))
      .key(16, ArtKit::movedToY(0));
  mark.define();

  SymbolBuilder inner("OpeningFukidashiMC", 1);
  platform::TextFormat words = ArtKit::onPaper(Palette::TYPE_BODY, ArtKit::Align::Left);
  words.leading = 8;
  // The field starts empty. Its 500 by 124 box is centred on the origin, leaving 40 at the sides
  // and 30 above and below inside the 580 by 184 paper, and the tap mark sits at its lower right
  // corner.
  inner.text("fukidashiText", 500, 124, words, "", false, true).at(-250, -62);
  inner.child("tapMC", "OpeningTapMark").at(252, 62);
  inner.define();

  // The bubble points up at the mushroom; it rests hidden at 2 and pops in from 3 to 18.
  SymbolBuilder bubble(OpeningFukidashi::kSymbol, OpeningFukidashi::LAST_FRAME);
  auto panel = bubble.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -290, -92, 580, 184);
    // The tail's fill starts at -88, just inside the paper's top edge at -92, so it covers the
    // border where the two meet. It must therefore be drawn after the panel. The next stroke
    // outlines only the two slanting sides, leaving the base open.
    s.polygon({{-30, -88}, {18, -88}, {4, -128}}, Fill::solid(Palette::PANEL_PAPER), Stroke{0});
    s.moveTo(-30, -92).lineTo(4, -128).lineTo(18, -92).endPath(Fill::none(), Stroke{4, Palette::PANEL_BORDER});
  });
  ArtKit::popIn(panel, OpeningFukidashi::OPEN_FRAME, 12, OpeningFukidashi::LAST_FRAME);
  auto mc = bubble.child("mc", "OpeningFukidashiMC");
  // The words use the same pop-in numbers as the paper because they are separate children;
  // different timing would pull them apart.
  ArtKit::popIn(mc, OpeningFukidashi::OPEN_FRAME, 12, OpeningFukidashi::LAST_FRAME);
  bubble.define();
  library.registerClass<OpeningFukidashi>(OpeningFukidashi::kSymbol);
}

void defineButton(Library& library) {
  PopupArt::defineButton("OpeningButtonPill", 320, Palette::BUTTON_HEIGHT_LARGE, Palette::Button::Positive,
                         "まかせて！", Palette::TYPE_HEADING);
  SymbolBuilder button(OpeningButton::kSymbol, OpeningButton::LAST_FRAME);
  auto pill = button.child("button", "OpeningButtonPill");
  ArtKit::popIn(pill, OpeningButton::OPEN_FRAME, 12, OpeningButton::LAST_FRAME);
  button.define();
  library.registerClass<OpeningButton>(OpeningButton::kSymbol);
}

// The second chapter: the first mushroom among a crowd of friends, and a few words.
void defineOpening2(Library& library) {
  PopupArt::defineSmallButton("Opening2PopCloseButton", 240, Palette::Button::Positive, "とじる");
  SymbolBuilder panel("Opening2PopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -260, -260, 520, 520);
    s.roundRect(-220, -160, 440, 170, 18, Fill::linear(0, -160, 0, 10, {{0, 0xFFF0C9, 1}, {1, 0xF7D98B, 1}}));
  });
  PopupArt::title(panel, 480, 48, "だい2しょう はじまり！", -236);
  for (int n = 0; n < 5; ++n) {
    // Gives kinds 1, 21, 41, 61 and 81 from left to right, at x from -160 to 160. The middle one,
    // kind 41, is drawn larger than the rest. The picture function captures rank by value, since
    // the variable ends with each pass of the loop.
    const int rank = 1 + n * 20;
    panel.custom("friend" + std::to_string(n + 1), [rank] { return ArtKit::characterBody(rank); })
        .at(-160 + n * 80, -20)
        .scale(n == 2 ? 0.95 : 0.7);
  }
  panel.text("message", 460, 110, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_MUTED),
             "はたけは すっかり にぎやかに なったね！\rこんどは 200しゅるいを めざして\rもっと なかまを ふやそう", true,
             true)
      .at(-230, 34);
  panel.child("closeButton", "Opening2PopCloseButton").at(0, 196);
  panel.define();

  // The panel is found by its symbol name, so this string must match the one given to the builder
  // above.
  PopupArt::definePopup<Opening2Pop>(library, "Opening2PopPanel");
}

void defineOpeningArt(Library& library) {
  defineChara(library);
  defineFukidashi(library);
  defineButton(library);
  defineOpening2(library);
}

// Constructing this object during static initialisation hands defineOpeningArt to the library;
// nothing else in this namespace calls it.
const Library::Registration registration(defineOpeningArt);

}  // namespace

}  // namespace mellowcap
