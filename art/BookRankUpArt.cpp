// The book's rank-up: the table dims, a paper sheet rises with a ribbon caption, a round gold
// badge with the new rank springs up in a burst of light, the reward (a tile or the sprayer)
// pops out of the book, the reward line counts old to new, and the green OK button comes in
// under the ad slot. Every layer runs on the performance's 170 frames, in at its own moment,
// held from 162 and gone by 170.
#include <cmath>
#include <numbers>
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/popups/BookRankUpEnsyutsu.h"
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
using Align = TextFormat::Align;
using P = Palette;
using Art = EffectClipShapesArt;

// The symbol's whole length. Each layer below that is built with kFrames ends its fade on this
// frame, so a layer and the show that carries it run out together.
constexpr int kFrames = BookRankUpEnsyutsu::LAST_FRAME;
constexpr int kClose = BookRankUpEnsyutsu::CLOSE_FRAME;
// The horizontal middle that the layout shares: the backdrop spans -200 to 840, the sheet 24 to
// 616 and the ad frame 42 to 598, all centred on 320.
constexpr double kCx = 320;
// Where the parts stand on the stage (the store-review layout moves them from here).
constexpr double kCaptionY = 196;
constexpr double kBadgeY = 356;
constexpr double kLineY = 500;
constexpr double kSlotX = 50;
constexpr double kSlotY = 560;
constexpr double kOkY = 1010;

// A layer of the performance's length whose one part springs in at `from` and fades out with
// the close.
void defineLayer(const std::string& name, const std::string& partName, const std::string& partSymbol, double x, double y,
                 int from, double startScale) {
  // Keys must go in rising frame order, so `from` + 11 has to stay below kClose. With `from` = 18
  // the part is hidden up to 18, overshoots to 1.1 at 25, settles at 29, then rests until the
  // close shrinks it to 0.85 as it fades.
  SymbolBuilder layer(name, kFrames);
  layer.child(partName, partSymbol)
      .at(x, y)
      .scale(startScale)
      .alpha(0)
      .hold(from)
      .key(from + 7, ArtKit::look(1.1, 1))
      .key(from + 11, ArtKit::look(1, 1))
      .hold(kClose)
      .key(kFrames, ArtKit::look(0.85, 0));
  layer.define();
}

// Both reward icons are drawn round the origin, because defineLogo scales them up from 0.3 and
// they should grow in place instead of sliding.
void tileIcon(Shape& s) {
  s.roundRect(-34, -34, 68, 68, 14, Fill::linear(0, -34, 0, 34, {{0, 0xB98757, 1}, {1, 0x8E6138, 1}}), Stroke{4, 0x5E3B1C});
  s.roundRect(-26, -26, 52, 14, 7, Fill::solid(P::WHITE, 0.25));
  s.polygon(ArtKit::star(12, 5, 5, -90, 0, 6), Fill::solid(P::MONEY_GOLD), Stroke{2, P::GOLD_DARK});
}

void sprayerIcon(Shape& s) {
  s.roundRect(-24, -16, 48, 56, 14, Fill::linear(0, -16, 0, 40, {{0, 0x9FD3F5, 1}, {1, P::BUTTON_VIDEO, 1}}),
              Stroke{4, P::BUTTON_VIDEO_BORDER});
  s.roundRect(-10, -34, 20, 20, 5, Fill::solid(P::STEM_CREAM), Stroke{3, P::BUTTON_VIDEO_BORDER});
  s.roundRect(8, -32, 26, 10, 5, Fill::solid(P::STEM_CREAM), Stroke{3, P::BUTTON_VIDEO_BORDER});
  // Three spray drops climbing away from the nozzle: (44, -30), (52, -36), (60, -42).
  for (int i = 0; i < 3; ++i) s.circle(44 + i * 8, -30 - i * 6, 3, Fill::solid(0x9FD3F5));
}

void defineCaption() {
  // Frame 1 speaks of tiles and frame 2 of the sprayer. BookRankUpRogoMc and BookRankUpShWaku use
  // the same numbering, so a reward's frame means the same thing in all three and has to be
  // changed in all of them together.
  SymbolBuilder words("BookRankUpMojiWords", 2);
  words.text("tiles", 500, 36, ArtKit::type(P::TYPE_BODY, P::TEXT_ON_PAPER), "あたらしい マスが ひらいたよ").at(-250, 44).frames(1, 1);
  words.text("sprayer", 500, 36, ArtKit::type(P::TYPE_BODY, P::TEXT_ON_PAPER), "きりふきが おおきくなったよ").at(-250, 44).frames(2, 2);
  words.define();
  // Without the stop on frame 1 the clip would play on and flicker between the two captions.
  ArtKit::registerStops(Library::shared(), "BookRankUpMojiWords", {1});
  SymbolBuilder band("BookRankUpMojiBand", 1);
  band.shape("ribbon", [](Shape& s) {
    // The tails are drawn before the band so that it covers their inner ends: they start at 190
    // and the band reaches 214, which hides the join. Multiplying by `side` mirrors one outline,
    // with the notch cut in to 230.
    for (int side : {-1, 1}) {
      s.polygon({{side * 190.0, -24}, {side * 250.0, -24}, {side * 230.0, 6}, {side * 250.0, 36}, {side * 190.0, 36}},
                Fill::solid(0x3F8A45), Stroke{3, 0x245A28});
    }
    s.roundRect(-214, -38, 428, 68, 14, Fill::linear(0, -38, 0, 30, {{0, 0x7DCB7F, 1}, {1, P::BUTTON_POSITIVE, 1}}),
                Stroke{3, P::BUTTON_POSITIVE_BORDER});
    s.roundRect(-200, -32, 400, 14, 7, Fill::solid(P::WHITE, 0.3));
  });
  band.text("title", 420, 52, ArtKit::labelFormat(P::TYPE_HEADING, P::WHITE, P::BUTTON_POSITIVE_BORDER),
            "ずかん ランクアップ！")
      .at(-210, -32);
  band.define();
  // The ribbon and, under it, the words of what the rank brings (`mc`).
  SymbolBuilder layer("BookRankUpMoji", kFrames);
  // The ribbon and the words get identical keys about the same point, so they grow as one piece;
  // the timing is that of defineLayer with `from` = 6, which carries only a single part. The
  // symbol is picked by the first letter, so a further part name would need its own case here.
  for (const char* part : {"band", "mc"}) {
    layer.child(part, part[0] == 'b' ? "BookRankUpMojiBand" : "BookRankUpMojiWords")
        .at(kCx, kCaptionY)
        .scale(0.4)
        .alpha(0)
        .hold(6)
        .key(13, ArtKit::look(1.1, 1))
        .key(17, ArtKit::look(1, 1))
        .hold(kClose)
        .key(kFrames, ArtKit::look(0.85, 0));
  }
  layer.define();
}

void defineBadge() {
  // The new rank on a gold badge.
  SymbolBuilder badge("BookRankUpBadge", 1);
  badge.shape("badge", [](Shape& s) {
    // The shadow has the badge's own radius and sits 6 lower, so only a thin crescent shows below
    // the rim. The paper disc of 70 over the gold one of 86 leaves a ring 16 wide.
    s.circle(0, 6, 86, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
    s.circle(0, 0, 86, Fill::linear(0, -86, 0, 86, {{0, 0xFFE27A, 1}, {1, P::GOLD_DARK, 1}}), Stroke{5, 0x8A5A12});
    s.circle(0, 0, 70, Fill::solid(P::PANEL_PAPER), Stroke{3, P::MONEY_GOLD});
  });
  badge.text("rankLabel", 120, 28, ArtKit::type(P::TYPE_SMALL, P::TEXT_MUTED), "ランク").at(-60, -50);
  badge.text("rankText", 140, 80, ArtKit::type(64, P::TEXT_ON_PAPER), "2").at(-70, -26);
  badge.define();
  // The layer that runs with the performance, and its holder, which stands 200 lower at its
  // frame 2 for the store-review layout.
  defineLayer("BookRankUpBadgeLayer", "bookRank", "BookRankUpBadge", kCx, kBadgeY, 18, 0.3);
  SymbolBuilder holder("BookRankUpBookRank", 2);
  // The shift lives in this outer clip so that it adds to the layer's own position (356 + 200 =
  // 556) and leaves the spring-in untouched. Moving the part inside the layer would mean changing
  // its keys.
  holder.child("bookRank", "BookRankUpBadgeLayer").key(2, ArtKit::movedToY(200), false);
  holder.define();
  // Resting on frame 1 keeps the badge at its normal height; a running holder would make it jump
  // between the two.
  ArtKit::registerStops(Library::shared(), "BookRankUpBookRank", {1});
}

void defineRays() {
  SymbolBuilder rays("BookRankUpRays", 1);
  rays.shape("rays", [](Shape& s) {
    // The gradient's radius equals the rays' length, so they thin out to nothing at 280 with no
    // hard edge. The gold stop at 0.4 lies 112 units out, beyond the badge's radius of 86, so the
    // glow shows round it.
    ArtKit::rays(s, 16, 280, 0.1, Fill::radial(0, 0, 280, {{0, P::WHITE, 0.9}, {0.4, Art::GLOW_GOLD, 0.5}, {1, Art::GLOW_GOLD, 0}}));
  });
  rays.define();
  // Starts two frames before the badge, so the light is already opening when the badge springs up.
  // From 30 the rays turn slowly to 45 degrees, which needs SHOWN_FRAME to lie between 30 and
  // kClose.
  SymbolBuilder layer("BookRankUpHa", kFrames);
  layer.child("rays", "BookRankUpRays")
      .at(kCx, kBadgeY)
      .scale(0.3)
      .alpha(0)
      .hold(16)
      .key(30, ArtKit::look(1, 1))
      .key(BookRankUpEnsyutsu::SHOWN_FRAME, ArtKit::turnedTo(45))
      .hold(kClose)
      .key(kFrames, ArtKit::look(0.8, 0));
  layer.define();
}

// Sparkles bursting round the badge (kr1) and a shower of little stars (kr2); each plays once
// when the performance starts it.
void defineEffects() {
  SymbolBuilder burst("BookRankUpKr1Burst", 24);
  for (int i = 0; i < 10; ++i) {
    // Ten stars 36 degrees apart: star 0 flies to (150, 0) and star 5 to (-150, 0). Each lambda
    // captures its own angle by value.
    const double a = i * std::numbers::pi / 5;
    burst.shape("s" + std::to_string(i), [](Shape& s) { Art::smallStar(s, 14); })
        .alpha(0)
        .key(2, ArtKit::look(0.6, 1))
        .key(24, [a](ChildState& st) {
          st.x = std::cos(a) * 150;
          st.y = std::sin(a) * 150;
          st.scaleX = st.scaleY = 1.2;
          st.alpha = 0;
        });
  }
  burst.define();
  // The burst is much shorter than the layer round it and would loop without this stop. Its last
  // frame has every star at alpha 0, so resting there leaves nothing on screen.
  ArtKit::registerScripted(Library::shared(), "BookRankUpKr1Burst", [](Clip& c) { ArtKit::stopAt(c, c.totalFrames()); });
  SymbolBuilder kr1("BookRankUpKr1", kFrames);
  kr1.child("kr1", "BookRankUpKr1Burst").at(kCx, kBadgeY).hold(kClose).key(kFrames, ArtKit::look(1, 0));
  kr1.define();

  SymbolBuilder shower("BookRankUpKr2Shower", 40);
  // The remainders by 3, 4 and 5 vary size, fall and delay, and no two of the twelve stars share
  // all three. Star 7 has size 11, starts at x 69, waits until frame 7, is full at 10 and ends at
  // (79, 180) on frame 40.
  for (int i = 0; i < 12; ++i) {
    const double x0 = -260 + i * 47;
    const double drop = 120 + (i % 4) * 40;
    shower.shape("s" + std::to_string(i), [i](Shape& s) { Art::smallStar(s, 8 + (i % 3) * 3); })
        .at(x0, -60)
        .alpha(0)
        .hold(1 + (i % 5) * 3)
        .key(4 + (i % 5) * 3, ArtKit::look(1, 1))
        .key(40, [x0, drop](ChildState& st) {
          st.x = x0 + 10;
          st.y = -60 + drop;
          st.alpha = 0;
          st.rotation = 90;
        });
  }
  shower.define();
  ArtKit::registerScripted(Library::shared(), "BookRankUpKr2Shower", [](Clip& c) { ArtKit::stopAt(c, c.totalFrames()); });
  SymbolBuilder kr2("BookRankUpKr2", kFrames);
  kr2.child("kr2", "BookRankUpKr2Shower").at(kCx, kBadgeY).hold(kClose).key(kFrames, ArtKit::look(1, 0));
  kr2.define();
}

// The reward out of the book: a tile or the sprayer, popping up beside the reward line at 75.
void defineLogo() {
  SymbolBuilder icon("BookRankUpRogoMc", 2);
  icon.shape("tiles", tileIcon).frames(1, 1);
  icon.shape("sprayer", sprayerIcon).frames(2, 2);
  icon.define();
  ArtKit::registerStops(Library::shared(), "BookRankUpRogoMc", {1});
  SymbolBuilder logo("BookRankUpRogoClip", 14);
  // The pop is on the outer clip and the choice of picture on the inner `mc`, so choosing the
  // sprayer does not disturb the animation.
  logo.child("mc", "BookRankUpRogoMc").scale(0.3).alpha(0).hold(2).key(9, ArtKit::look(1.25, 1)).key(14, ArtKit::look(1, 1));
  logo.define();
  // Unlike the star clips, this one stops on a fully visible frame, so the reward stays until the
  // layer fades it with the close.
  ArtKit::registerScripted(Library::shared(), "BookRankUpRogoClip", [](Clip& c) { ArtKit::stopAt(c, c.totalFrames()); });
  SymbolBuilder layer("BookRankUpRogo", kFrames);
  layer.child("rogo", "BookRankUpRogoClip").at(kCx + 190, kBadgeY + 30).hold(kClose).key(kFrames, ArtKit::look(0.8, 0));
  layer.define();
}

// The reward line: "Space 24 Tiles ▶ 25 Tiles" or "Sprayer 40 x ▶ 41 x" on a card.
void defineLine() {
  // Both cards have the same outline, so one set of text positions serves either reward.
  SymbolBuilder waku("BookRankUpShWaku", 2);
  waku.shape("tiles", [](Shape& s) {
    s.roundRect(-250, -44, 500, 88, 20, Fill::linear(0, -44, 0, 44, {{0, 0xF3E2C4, 1}, {1, 0xE2C596, 1}}), Stroke{3, P::PANEL_BORDER});
  }).frames(1, 1);
  waku.shape("sprayer", [](Shape& s) {
    s.roundRect(-250, -44, 500, 88, 20, Fill::linear(0, -44, 0, 44, {{0, 0xDDF0FB, 1}, {1, 0xB4DCF4, 1}}), Stroke{3, P::BUTTON_VIDEO_BORDER});
  }).frames(2, 2);
  waku.define();
  ArtKit::registerStops(Library::shared(), "BookRankUpShWaku", {1});
  SymbolBuilder arrow("BookRankUpShYa", 1);
  arrow.shape("arrow", [](Shape& s) {
    s.polygon({{-16, -14}, {4, -14}, {4, -24}, {24, 0}, {4, 24}, {4, 14}, {-16, 14}}, Fill::solid(P::BUTTON_NEUTRAL),
              Stroke{3, P::BUTTON_NEUTRAL_BORDER});
  });
  arrow.define();
  SymbolBuilder line("BookRankUpShPanel", 1);
  line.child("waku", "BookRankUpShWaku");
  // Numbers align right and units left, so they meet across a gap of 4 whatever the digit count:
  // the old number ends at -38 and its unit starts at -34. The new pair is the same layout moved
  // 198 to the right, and the arrow fills 42 to 82 between them.
  const auto word = ArtKit::type(P::TYPE_BODY, P::TEXT_MUTED, Align::Left);
  const auto number = ArtKit::type(P::TYPE_HEADING + 6, P::TEXT_ON_PAPER, Align::Right);
  line.text("bookText", 130, 40, word, "").at(-236, -20);
  line.text("cell1_1Text", 74, 52, number, "").at(-112, -28);
  line.text("cell1_2Text", 72, 40, word, "").at(-34, -16);
  line.child("ya", "BookRankUpShYa").at(58, 0);
  line.text("cell2_1Text", 74, 52, ArtKit::type(P::TYPE_HEADING + 6, P::BUTTON_POSITIVE_BORDER, Align::Right), "").at(86, -28);
  line.text("cell2_2Text", 72, 40, word, "").at(164, -16);
  line.define();
  // Hidden until 78, largest at 85 and settled at 89, well after the badge has come to rest.
  defineLayer("BookRankUpSh", "sh", "BookRankUpShPanel", kCx, kLineY, 78, 0.8);
}

void defineOk() {
  PopupArt::defineButton("BookRankUpOkButton", 260, P::BUTTON_HEIGHT_LARGE, P::Button::Positive, "OK", P::TYPE_HEADING);
  // Rests out of sight at 2; from 3 the button springs in and stays.
  PopupArt::defineSpringHolder("BookRankUpOkClip", "okButton", "BookRankUpOkButton", 3, 0.4);
  // totalFrames() is read from the clip, so the stop follows the length that defineSpringHolder
  // gives it.
  ArtKit::registerScripted(Library::shared(), "BookRankUpOkClip", [](Clip& c) { ArtKit::stopAt(c, c.totalFrames()); });
  SymbolBuilder layer("BookRankUpOk", kFrames);
  layer.child("ok", "BookRankUpOkClip").at(kCx, kOkY).hold(kClose).key(kFrames, ArtKit::look(0.8, 0));
  layer.define();
}

// Two small mushrooms peeking at the ad slot's lower corners.
void defineKo() {
  SymbolBuilder ko("BookRankUpKo", 1);
  for (int side : {-1, 1}) {
    ko.shape(side < 0 ? "left" : "right", [side](Shape& s) {
      // Only the centre is mirrored; the spots and eyes are offset from it the same way on both
      // sides, so the two mushrooms are not mirror images.
      const double x = side * 236.0;
      s.ellipse(x, -14, 30, 20, Fill::solid(side < 0 ? 0xD9534F : 0x7B6FD6), Stroke{3, 0x5E3B1C});
      s.circle(x - 10, -18, 5, Fill::solid(P::WHITE));
      s.circle(x + 9, -20, 4, Fill::solid(P::WHITE));
      s.roundRect(x - 13, 0, 26, 26, 9, Fill::solid(P::STEM_CREAM), Stroke{3, 0x8C7057});
      s.circle(x - 5, 11, 2.5, Fill::solid(P::TEXT_ON_PAPER));
      s.circle(x + 5, 11, 2.5, Fill::solid(P::TEXT_ON_PAPER));
    });
  }
  ko.define();
  SymbolBuilder layer("BookRankUpKoLayer", kFrames);
  layer.child("art", "BookRankUpKo")
      .at(kCx, kSlotY + 380)
      .alpha(0)
      .hold(60)
      .key(70, ArtKit::fadedTo(1))
      .hold(kClose)
      .key(kFrames, ArtKit::fadedTo(0));
  layer.define();
}

void defineArt(Library& library) {
  defineCaption();
  defineBadge();
  defineRays();
  defineEffects();
  defineLogo();
  defineLine();
  defineOk();
  defineKo();
  // The ad's place: its frame, and the box the rectangle is centred on.
  SymbolBuilder slot("BookRankUpRectan", 1);
  // A border of 8 round a 540 × 380 area whose corner is the slot's origin; moving the slot moves
  // the frame and the ad guide together.
  slot.shape("waku", [](Shape& s) { s.roundRect(-8, -8, 556, 396, 18, Fill::solid(0xF4EAD2), Stroke{3, P::STEM_SHADE}); });
  slot.child("ad", "AdPositionGuide");
  slot.define();

  SymbolBuilder show(BookRankUpEnsyutsu::kSymbol, kFrames);
  // Reaches 200 units past the stage origin to the left and above. The shape's own 0.7 is
  // multiplied by the keyed alpha, so full fade-in still lets the table show through.
  show.shape("haikei", [](Shape& s) { s.rect(-200, -200, 1040, 1520, Fill::solid(PopupArt::DIM_COLOUR, 0.7)); })
      .alpha(0)
      .key(8, ArtKit::fadedTo(1))
      .hold(kClose)
      .key(kFrames, ArtKit::fadedTo(0));
  show.shape("sheet", [](Shape& s) { PopupArt::paperPanel(s, 24, 120, 592, 960); })
      .alpha(0)
      .key(8, ArtKit::fadedTo(1))
      .hold(kClose)
      .key(kFrames, ArtKit::fadedTo(0));
  // Children added later lie in front, so this order matters: rays and star shower behind the
  // badge, sparkles over it, and the mushrooms after the ad slot so that its frame does not cover
  // them.
  show.child("ha", "BookRankUpHa");
  show.child("kr2", "BookRankUpKr2");
  show.child("bookRank", "BookRankUpBookRank");
  show.child("kr1", "BookRankUpKr1");
  show.child("rogo", "BookRankUpRogo");
  show.child("moji", "BookRankUpMoji");
  show.child("sh", "BookRankUpSh");
  show.child("rectan540", "BookRankUpRectan").at(kSlotX, kSlotY);
  show.child("ko", "BookRankUpKoLayer");
  show.child("ok", "BookRankUpOk");
  show.define();
  // Ties the symbol to its class, so that the clip made from it is a BookRankUpEnsyutsu and not a
  // plain one.
  library.registerClass<BookRankUpEnsyutsu>(BookRankUpEnsyutsu::kSymbol);
}

// Constructed during static initialisation, this object hands defineArt to the library. Nothing
// else here calls defineArt, so without it none of these symbols would be defined.
const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
