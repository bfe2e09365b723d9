// The sprayer refill screen: a glass jar of water on a paper panel under a leaf, droplets all
// around it to catch with the finger, the time still to wait, and the OK and refill-now
// buttons. Also its refill-now button and the refill offer over it.
#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/clips/DummyMC.h"
#include "game/popups/KirifukiKaifukuDougaPop.h"
#include "game/popups/KirifukiKaifukuPop.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"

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
using Art = EffectClipShapesArt;
using P = Palette;

// These three colours draw both the jar here and the sprayer picture on the refill offer, so
// changing one changes both.
constexpr uint32_t kGlass = 0xE8F6FF;
constexpr uint32_t kGlassBorder = 0x6FA9CF;
constexpr uint32_t kWater = 0x6EC3F2;

// Where the droplets wait on the panel: around the jar, clear of the buttons.
const platform::Point kDropletPlaces[KirifukiKaifukuPop::SUITEKI_MAX] = {
    {-200, -250}, {-130, -270}, {130, -270}, {200, -250}, {-215, -180}, {-150, -195}, {150, -195},
    {215, -180},  {-90, -215},  {90, -215},  {-200, -110}, {-135, -125}, {135, -125}, {200, -110},
    {-75, -150},  {75, -150},   {-210, -40}, {-145, -55},  {145, -55},   {210, -40},  {-195, 30},
    {195, 30},    {-135, 15},   {135, 15},   {-205, 100},  {205, 100},   {-140, 85},  {140, 85},
    {-200, 170},  {200, 170},   {-135, 160}, {135, 160},   {0, -180}};

// Frame scripts that move the clip itself: the panel springs in from 2 to 14, rests there,
// shrinks away from 15 to its last frame 26, and sits small and clear at 1.
void panelMotion(Clip& c) {
  // The scripts below copy this helper, and it refers to the clip itself, so it goes on working
  // after panelMotion has returned.
  auto look = [&c](double scale, double alpha) {
    c.scaleX = c.scaleY = scale;
    c.alpha = alpha;
  };
  c.addFrameScript(1, [&c, look] {
    c.stop();
    look(0.6, 0);
  });
  // t runs from 0 at frame 2 to 1 at frame 14. The scale overshoots to 1.06 at t = 0.7 and then
  // settles back to 1, while the alpha is already full at t = 0.5. Frame 8 gives t = 0.5, scale
  // about 0.93 and alpha 1; frame 11 gives t = 0.75 and scale 1.05.
  for (int f = 2; f <= 14; ++f) {
    const double t = (f - 2) / 12.0;
    const double scale = t < 0.7 ? 0.6 + (1.06 - 0.6) * (t / 0.7) : 1.06 - 0.06 * ((t - 0.7) / 0.3);
    c.addFrameScript(f, [look, scale, t] { look(scale, std::min(1.0, t / 0.5)); });
  }
  // The loop's own script for frame 14 works out to the same look, 1.06 - 0.06 = 1 at full alpha,
  // so the two agree and this one brings the stop. If the curve above changes its end value,
  // change this look with it.
  c.addFrameScript(14, [&c, look] {
    c.stop();
    look(1, 1);
  });
  // Squaring t makes the panel leave slowly and then hurry. Frame 20 gives t = 5/11, so scale
  // about 0.96 and alpha about 0.79; frame 26 gives 0.8 and 0, the same look the closing script
  // sets.
  for (int f = 15; f <= 26; ++f) {
    const double t = (f - 15) / 11.0;
    c.addFrameScript(f, [look, t] { look(1 - 0.2 * t * t, 1 - t * t); });
  }
  c.addFrameScript(26, [&c, look] {
    c.stop();
    look(0.8, 0);
  });
}

// Defines the loose parts of the screen. defineRefillScreen places them on the panel by symbol
// name, so a name changed here must change there too.
void defineDroplets(Library& library) {
  SymbolBuilder drop("KirifukiSuiteki", 1);
  drop.shape("drop", [](Shape& s) { Art::waterDrop(s, 22); });
  drop.child("dummy2", DummyMC::kSymbol).scale(0.5);
  drop.define();
  ArtKit::registerStops(library, "KirifukiSuiteki", {1});

  // The leaf the drop falls from: it bends under the gathering drop and springs back at 18.
  SymbolBuilder leaf("KirifukiSuitekiFallBase", 18);
  leaf.shape("leaf", [](Shape& s) {
        s.moveTo(-70, -8).curveTo(-30, -40, 30, -34, 60, 6).curveTo(20, 14, -30, 14, -70, -8).closePath();
        s.endPath(Fill::linear(-70, -30, 60, 10, {{0, P::MOSS_LIGHT, 1}, {1, P::MOSS_DARK, 1}}), Stroke{3, 0x3B5E2B});
        s.line(-62, -6, 52, 4, Stroke{2, 0x3B5E2B, 0.7});
      })
      .key(2, ArtKit::turnedTo(0), false)
      .key(14, ArtKit::turnedTo(10))
      .key(18, ArtKit::turnedTo(0));
  // The bead swells at the leaf's right end and reaches full size at 16, two frames after the leaf
  // is bent furthest. It is scaled to nothing at 18, where the leaf is level again and the clip
  // rests, so no bead is left hanging.
  leaf.shape("bead", [](Shape& s) { Art::waterDrop(s, 12); })
      .at(52, 14)
      .scale(0.2)
      .key(2, ArtKit::scaledTo(0.2, 0.2), false)
      .key(16, ArtKit::scaledTo(1, 1))
      .key(18, ArtKit::scaledTo(0, 0), false);
  leaf.define();
  ArtKit::registerStops(library, "KirifukiSuitekiFallBase", {1, 18});

  // The jar's water: frame n fills it to (n - 1) / 6.
  SymbolBuilder meter("KirifukiWaterMeter", 7);
  // The glass has no frame range, so it shows at every level. Frame 1 has no water shape and is
  // the empty jar.
  meter.shape("glass", [](Shape& s) {
    s.roundRect(-70, 0, 140, 190, 28, Fill::solid(kGlass), Stroke{5, kGlassBorder});
    s.roundRect(-48, -14, 96, 22, 8, Fill::solid(kGlass), Stroke{5, kGlassBorder});
  });
  for (int n = 2; n <= 7; ++n) {
    // The bottom of the water stays at 180 and only its top moves. Frame 4 gives h = 170 * 3 / 6 =
    // 85 with the top at 95; frame 7 gives 170 with the top at 10.
    const double h = 170.0 * (n - 1) / 6;
    meter.shape("level" + std::to_string(n), [h](Shape& s) {
           // The corner may not be more than half the height: frame 2 is only about 28 high, so
           // its corner is about 14 instead of 22.
           s.roundRect(-60, 180 - h, 120, h, std::min(22.0, h / 2),
                       Fill::linear(0, 180 - h, 0, 180, {{0, P::lighten(kWater, 0.3), 1}, {1, kWater, 1}}));
           s.roundRect(-48, 186 - h, 20, std::max(0.0, h - 20), 8, Fill::solid(P::WHITE, 0.35));
         })
        .frames(n, n);
  }
  meter.shape("shine", [](Shape& s) { s.roundRect(34, 20, 12, 120, 6, Fill::solid(P::WHITE, 0.6)); });
  meter.define();
  // Each frame is a level and not a step of an animation, so each one stops; without that the jar
  // would run on through the levels by itself.
  ArtKit::registerScripted(library, "KirifukiWaterMeter", [](Clip& c) {
    for (int n = 1; n <= 7; ++n) ArtKit::stopAt(c, n);
  });

  // The full mark: hidden at 2, pops up from 3 and stays at 14.
  SymbolBuilder full("KirifukiSuitekiMax", 14);
  auto badge = full.shape("badge", [](Shape& s) {
    s.polygon(ArtKit::star(46, 24, 8), Fill::solid(P::MONEY_GOLD), Stroke{4, P::GOLD_DARK});
  });
  // The badge and its label take the same three frames so that they spring in as one piece.
  ArtKit::popIn(badge, 3, 10, 14);
  auto label = full.text("label", 120, 36, ArtKit::type(P::TYPE_SMALL, P::TEXT_DARK_BACKGROUND), "いっぱい！").at(-60, -14);
  ArtKit::popIn(label, 3, 10, 14);
  full.define();
  // Frame 1 passes straight on to the hidden rest at 2. Frame 3 has to turn the clip visible
  // again, or the pop-in would play unseen.
  ArtKit::registerScripted(library, "KirifukiSuitekiMax", [](Clip& c) {
    ArtKit::hiddenRestAt(c, 2);
    ArtKit::goToAndStopAt(c, 1, 2);
    c.addFrameScript(3, [&c] { c.visible = true; });
    ArtKit::stopAt(c, 14);
  });

  // An empty clip that draws nothing. The panel places it twice, just before and just after the
  // full mark, so it marks two places in the order of the children.
  SymbolBuilder marker("KirifukiLayerMarker", 1);
  marker.define();
}

// The refill-now button: the video look at 1, the ticket look with the tickets held at 2.
void defineRefillNowButton() {
  SymbolBuilder button("RefillNowButtonClip", 2);
  const double w = 220, h = P::BUTTON_HEIGHT_LARGE;
  button.shape("video", [=](Shape& s) {
         PopupArt::pill(s, w, h, P::Button::Video);
         // With w = 220 the disc's centre is at -70 and the triangle runs from -77 to -58, which
         // puts its balance point close to the middle of the disc.
         s.circle(-w / 2 + 40, 0, 22, Fill::solid(P::WHITE));
         s.polygon({{-w / 2 + 33, -11}, {-w / 2 + 33, 11}, {-w / 2 + 52, 0}}, Fill::solid(P::BUTTON_VIDEO));
       })
      .frames(1, 1);
  button.shape("ticket", [=](Shape& s) { PopupArt::pill(s, w, h, P::Button::Positive); })
      .frames(2, 2);
  button.text("videoLabel", 150, 60, ArtKit::labelFormat(P::TYPE_SMALL, P::WHITE, P::BUTTON_VIDEO_BORDER),
              "どうがで\rすぐ いっぱい", true, true)
      .at(-52, -28)
      .frames(1, 1);
  button.text("ticketLabel", 120, 60,
              ArtKit::labelFormat(P::TYPE_SMALL, P::WHITE, P::BUTTON_POSITIVE_BORDER),
              "チケットで\rいっぱい", true, true)
      .at(-104, -28)
      .frames(2, 2);
  button.shape("kirifukiTicketWaku", [](Shape& s) { Art::sprayerTicket(s); }).at(36, -2).scale(0.9).frames(2, 2);
  button.text("kirifukiTicketXText", 24, 30, ArtKit::type(P::TYPE_SMALL, P::TEXT_DARK_BACKGROUND), "×")
      .at(58, -16)
      .frames(2, 2);
  // The field runs from 76 to 108, just inside the pill's right edge at 110, so it can't be
  // widened without moving its neighbours.
  button.text("kirifukiTicketText", 32, 30, ArtKit::type(P::TYPE_SMALL, P::TEXT_DARK_BACKGROUND), "0")
      .at(76, -16)
      .frames(2, 2);
  PopupArt::hitBox(button, w, h);
  button.define();
  PopupArt::registerTwoLookButton("RefillNowButtonClip");
}

void defineRefillScreen(Library& library) {
  // Here the two looks are off at 1 and on at 2. The label and the hit box have no frame range and
  // serve both.
  SymbolBuilder ok("KirifukiOkButton", 2);
  ok.shape("off", [](Shape& s) { PopupArt::pill(s, 200, P::BUTTON_HEIGHT_LARGE, P::Button::Disabled); })
      .frames(1, 1);
  ok.shape("on", [](Shape& s) {
      PopupArt::pill(s, 200, P::BUTTON_HEIGHT_LARGE, P::Button::Positive);
    }).frames(2, 2);
  ok.text("label", 180, 40, ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::BUTTON_POSITIVE_BORDER), "OK")
      .at(-90, -20);
  PopupArt::hitBox(ok, 200, P::BUTTON_HEIGHT_LARGE);
  ok.define();
  PopupArt::registerTwoLookButton("KirifukiOkButton");

  // The 26 frames must match panelMotion, whose closing stop is on frame 26. The children stay put
  // on every frame; the scripts move the whole panel.
  SymbolBuilder panel("KirifukiKaifukuPanel", 26);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -260, -360, 520, 760);
    // A mossy ground under the jar.
    s.ellipse(0, 205, 150, 26, Fill::solid(P::MOSS_LIGHT, 0.7));
  });
  PopupArt::title(panel, 440, 44, "みずを あつめよう", -344);
  panel.child("suitekiFallBase", "KirifukiSuitekiFallBase").at(-20, -262);
  // The glass is 190 high, so its foot comes to 197, inside the mossy ellipse that spans 179 to
  // 231.
  panel.child("water", "KirifukiWaterMeter").at(0, 7);
  panel.child("layerWaterNakaDummy", "KirifukiLayerMarker");
  panel.child("suitekiMaxMC", "KirifukiSuitekiMax").at(0, 90);
  panel.child("layerWaterUeDummy", "KirifukiLayerMarker");
  panel.text("nokori", 200, 30, ArtKit::mutedOnPaper(P::TYPE_SMALL), "いっぱいまで あと").at(-100, 232);
  panel.text("kirifukiKaifukuTimeText", 200, 44, ArtKit::onPaper(P::TYPE_HEADING), "15:00").at(-100, 258);
  // The names count from 1 and the table from 0: suiteki1 waits at the first place, (-200, -250).
  // If SUITEKI_MAX grows without new places in the table, the extra drops all pile up on one
  // default point.
  for (int i = 1; i <= KirifukiKaifukuPop::SUITEKI_MAX; ++i) {
    const auto& at = kDropletPlaces[i - 1];
    panel.child("suiteki" + std::to_string(i), "KirifukiSuiteki").at(at.x, at.y);
  }
  // This drop starts where the leaf's bead hangs: -20 + 52 = 32 across and -262 + 14 = -248 down,
  // two units off. Move the leaf and this drop together.
  panel.child("suitekiFall", "KirifukiSuiteki").at(32, -246);
  // OK covers -222 to -22 and the refill button 2 to 222, which leaves a gap of 24 between them.
  panel.child("okButton", "KirifukiOkButton").at(-122, 338);
  panel.child("dougaButton", "RefillNowButtonClip").at(112, 338);
  panel.child("dummyMC", DummyMC::kSymbol).scale(0.3);
  panel.define();
  ArtKit::registerScripted(library, "KirifukiKaifukuPanel", panelMotion);

  SymbolBuilder screen(KirifukiKaifukuPop::kSymbol, KirifukiKaifukuPop::LAST_FRAME);
  // A rainy blue shade, darker more slowly than the other popups'.
  PopupArt::dimmedScreen(screen, 0.62, KirifukiKaifukuPop::CLOSE_FRAME, 34, 0x10304A, 12);
  // Rain falls in the dimmed air while the panel comes.
  for (int i = 0; i < 6; ++i) {
    const double x = 70 + i * 100;
    // The drops start one frame after another but all end at frame 23. Drop 0 is held clear to 3
    // and is brightest at 9; drop 5 is held to 8 and is brightest at 14, so it has fewer frames
    // left to fall.
    screen.shape("rain" + std::to_string(i), [](Shape& s) { Art::waterDrop(s, 12); })
        .at(x, 120 + (i % 3) * 60)
        .alpha(0)
        .hold(3 + i)
        .key(9 + i, ArtKit::fadedTo(0.8))
        .key(23, [x, i](ChildState& st) {
          // This is a place on the screen and not a distance: even drops end at 520 and odd ones
          // at 560, faded out.
          st.y = 520 + (i % 2) * 40;
          st.alpha = 0;
        });
  }
  // Added after the rain, so the panel covers the drops that pass behind it.
  screen.child("waku", "KirifukiKaifukuPanel").at(320, 540);
  screen.define();
  library.registerClass<KirifukiKaifukuPop>(KirifukiKaifukuPop::kSymbol);
}

void defineRefillOffer(Library& library) {
  PopupArt::defineSmallButton("KirifukiKaifukuDougaPopCloseButton", 240, P::Button::Neutral, "とじる");
  // The offer's button: the video look at 1, the ticket look at 2.
  SymbolBuilder button("KirifukiKaifukuDougaPopDougaButton", 2);
  const double w = 330, h = P::BUTTON_HEIGHT_LARGE;
  // The same video and ticket looks as RefillNowButtonClip, drawn wider and with a single line of
  // words.
  button.shape("video", [=](Shape& s) {
         PopupArt::pill(s, w, h, P::Button::Video);
         s.circle(-w / 2 + 48, 0, 24, Fill::solid(P::WHITE));
         s.polygon({{-w / 2 + 40, -12}, {-w / 2 + 40, 12}, {-w / 2 + 61, 0}}, Fill::solid(P::BUTTON_VIDEO));
       })
      .frames(1, 1);
  button.shape("ticket", [=](Shape& s) { PopupArt::pill(s, w, h, P::Button::Positive); })
      .frames(2, 2);
  button.shape("ticketIcon", [](Shape& s) { Art::sprayerTicket(s); }).at(-w / 2 + 52, 0).frames(2, 2);
  button.text("videoLabel", 230, 40, ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::BUTTON_VIDEO_BORDER),
              "どうがを みる")
      .at(-80, -20)
      .frames(1, 1);
  button.text("ticketLabel", 230, 40,
              ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::BUTTON_POSITIVE_BORDER),
              "チケットを つかう")
      .at(-80, -20)
      .frames(2, 2);
  PopupArt::hitBox(button, w, h);
  button.define();
  PopupArt::registerTwoLookButton("KirifukiKaifukuDougaPopDougaButton");

  // The frames follow the offer button's, video at 1 and ticket at 2, so the words and the button
  // must be sent to the same frame.
  SymbolBuilder moji("KirifukiKaifukuDougaPopMoji", 2);
  moji.text("video", 440, 74, ArtKit::mutedOnPaper(P::TYPE_BODY),
            "どうがを みると\rきりふきが すぐ いっぱいに なるよ", true, true)
      .at(-220, 0)
      .frames(1, 1);
  moji.text("ticket", 440, 74, ArtKit::mutedOnPaper(P::TYPE_BODY),
            "チケットを 1まい つかうと\rきりふきが すぐ いっぱいに なるよ", true, true)
      .at(-220, 0)
      .frames(2, 2);
  moji.define();
  ArtKit::registerStops(library, "KirifukiKaifukuDougaPopMoji", {1, 2});

  SymbolBuilder panel("KirifukiKaifukuDougaPopPanel", 1);
  PopupArt::offerPanel(panel, 0x9ED8F7, kWater, "すぐに いっぱい！", 190, [](Shape& s) {
    // The full sprayer the offer promises.
    s.roundRect(-84, -120, 88, 110, 22, Fill::solid(kGlass), Stroke{5, kGlassBorder});
    s.roundRect(-78, -86, 76, 70, 16, Fill::solid(kWater));
    s.roundRect(-60, -140, 40, 24, 6, Fill::solid(P::WHITE), Stroke{4, kGlassBorder});
  });
  // The ticket and its count stand on the one-frame panel itself, so no look hides them. Their
  // names are the same as those inside RefillNowButtonClip.
  panel.shape("kirifukiTicketWaku", [](Shape& s) { Art::sprayerTicket(s); }).at(40, -60);
  panel.text("kirifukiTicketXText", 28, 34, ArtKit::onPaper(P::TYPE_BODY), "×").at(68, -78);
  panel.text("kirifukiTicketText", 44, 34, ArtKit::onPaper(P::TYPE_BODY), "0").at(94, -78);
  panel.child("moji", "KirifukiKaifukuDougaPopMoji").at(0, 16);
  panel.child("dougaButton", "KirifukiKaifukuDougaPopDougaButton").at(0, 128);
  panel.child("closeButton", "KirifukiKaifukuDougaPopCloseButton").at(0, 220);
  panel.define();

  PopupArt::definePopup<KirifukiKaifukuDougaPop>(library, "KirifukiKaifukuDougaPopPanel");
}

void defineArt(Library& library) {
  defineDroplets(library);
  defineRefillNowButton();
  defineRefillScreen(library);
  defineRefillOffer(library);
}

// Built when the program's static objects are, this hands defineArt to the library, so nothing
// else has to call it by name.
const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
