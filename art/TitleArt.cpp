// The title screen: a sunny forest table after rain, the game's name on a cream sign whose
// letters pop in one by one, the befriended customers standing on the table, the start button
// with the follow and share buttons below it, and the two page links at the top.
#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/scenes/TitleScene.h"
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
using Art = EffectClipShapesArt;

constexpr int kAnimationFrames = 53;
constexpr int kLogoFrames = 48;
constexpr int kStartFrames = 34;
constexpr int kRainFrames = 45;
constexpr const char* kLetters[] = {"メ", "ロ", "ウ", "キ", "ャ", "ッ", "プ"};

void drawBackground(Shape& s) {
  // Taller than the stage: the top and bottom bands of tall screens show more forest.
  s.rect(-200, -100, 1040, 1320, Fill::linear(0, -100, 0, 1220, {{0, 0xBFE3F0, 1}, {0.42, 0xE9F4D8, 1}, {1, 0xE9F4D8, 1}}));
  s.moveTo(-200, 560).curveTo(40, 470, 260, 520, 420, 560).curveTo(560, 590, 720, 520, 840, 540);
  s.lineTo(840, 1220).lineTo(-200, 1220).closePath();
  s.endPath(Fill::linear(0, 480, 0, 900, {{0, Palette::MOSS_LIGHT, 1}, {1, Palette::MOSS_DARK, 1}}));
  s.roundRect(-200, 760, 1040, 460, 30,
              Fill::linear(0, 760, 0, 1220, {{0, Palette::WOOD_LIGHT, 1}, {1, Palette::WOOD_DARK, 1}}));
  for (int i = 0; i < 4; ++i) s.line(-200, 830 + i * 90, 840, 840 + i * 90, Stroke{3, 0x8A5A38});
  s.circle(520, 170, 90, Fill::radial(520, 170, 90, {{0, 0xFFF3B0, 0.95}, {1, 0xFFF3B0, 0}}));
}

void drawMushroom(Shape& s, double x, double y, double r, uint32_t cap, uint32_t capDark) {
  s.roundRect(x - r * 0.36, y - r * 0.1, r * 0.72, r * 0.9, r * 0.3, Fill::solid(Palette::STEM_CREAM), Stroke{3, 0x8A5A2B});
  s.moveTo(x - r, y).curveTo(x - r, y - r * 1.2, x + r, y - r * 1.2, x + r, y).closePath();
  s.endPath(Fill::linear(0, y - r, 0, y, {{0, cap, 1}, {1, capDark, 1}}), Stroke{3, 0x8A3A22});
  s.circle(x - r * 0.4, y - r * 0.5, r * 0.17, Fill::solid(0xFFF6E3));
  s.circle(x + r * 0.35, y - r * 0.62, r * 0.14, Fill::solid(0xFFF6E3));
  s.circle(x - r * 0.16, y + r * 0.28, r * 0.07, Fill::solid(Palette::TEXT_ON_PAPER));
  s.circle(x + r * 0.16, y + r * 0.28, r * 0.07, Fill::solid(Palette::TEXT_ON_PAPER));
}

// The sign springs in from frame 3; its seven letters pop in on frames 5, 11, … 41 (the title
// sounds a cue on each), the line below fades in last and the logo rests at its last frame.
void defineLogo(Library& library) {
  SymbolBuilder logo("TitleLogo", kLogoFrames);
  logo.shape("sign", [](Shape& s) {
        s.roundRect(-270, -84, 540, 190, 28, Fill::solid(Palette::BLACK, Palette::SHADOW_ALPHA));
        s.roundRect(-270, -90, 540, 190, 28, Fill::solid(Palette::PANEL_PAPER), Stroke{5, Palette::PANEL_BORDER});
        s.roundRect(-250, -76, 500, 20, 10, Fill::solid(Palette::WHITE, 0.6));
      })
      .scale(0.6)
      .alpha(0)
      .hold(2)
      .key(6, ArtKit::look(1.06, 1))
      .key(9, ArtKit::look(1, 1));
  for (int i = 0; i < 7; ++i) {
    const int cue = TitleScene::LOGO_CUE_FIRST + i * TitleScene::LOGO_CUE_STEP;
    const double small = (i == 4 || i == 5) ? 0.72 : 1;  // the small kana sit lower
    auto letter = logo.text("moji" + std::to_string(i + 1), 80, 90,
                            ArtKit::type(64 * small, Palette::lighten(0xF07A5A, 0.0), TextFormat::Align::Center,
                                           0x8A3A22, 4),
                            kLetters[i])
                      .at(-240 + i * 68, small < 1 ? -40 : -62)
                      .alpha(0);
    letter.hold(cue - 1).key(cue, ArtKit::look(1.3, 1), false).key(cue + 4, ArtKit::look(1, 1));
  }
  logo.text("sub", 500, 40, ArtKit::type(Palette::TYPE_SMALL + 4, Palette::TEXT_MUTED), "きのこを そだてて あわせよう")
      .at(-250, 44)
      .alpha(0)
      .hold(42)
      .key(kLogoFrames, ArtKit::fadedTo(1));
  for (int i = 0; i < 2; ++i) {
    logo.shape("star" + std::to_string(i), [](Shape& s) { Art::smallStar(s, 16); })
        .at(i == 0 ? -262 : 262, -86)
        .alpha(0)
        .hold(41)
        .key(45, ArtKit::look(1, 1));
  }
  logo.define();
  ArtKit::registerStops(library, "TitleLogo", {1, kLogoFrames});
}

// The start prompt: clear at rest, pops in from frame 3 and then bobs gently for as long as the
// title stands.
void defineStartPrompt(Library& library) {
  SymbolBuilder start("TitleStartPrompt", kStartFrames);
  auto prompt = start.text("label", 420, 44, ArtKit::labelFormat(Palette::TYPE_BODY, Palette::WHITE, Palette::TEXT_OUTLINE),
                           "キノコを そだてに いこう！")
                    .at(-210, -22)
                    .alpha(0);
  prompt.hold(2).key(3, ArtKit::look(0.6, 0), false).key(7, ArtKit::look(1.06, 1)).key(10, ArtKit::look(1, 1)).key(22, [](ChildState& st) {
    st.y = -28;
  }).key(kStartFrames, ArtKit::movedToY(-22));
  start.define();
  ArtKit::registerScripted(library, "TitleStartPrompt", [](Clip& c) {
    ArtKit::stopAt(c, 1);
    c.addFrameScript(kStartFrames, [&c] { c.gotoAndPlay(10); });
  });
}

// The title animation: at rest on frame 1 (the start prompt hidden); frame 2 starts the logo;
// frame 53 brings in the start prompt and stops.
void defineAnimation(Library& library) {
  SymbolBuilder title("TitleAnimationClip", kAnimationFrames);
  title.child("rogo", "TitleLogo").at(320, 250);
  // The befriended customers on the table.
  const double xs[] = {86, 196, 444, 554, 320};
  const double ys[] = {850, 880, 880, 850, 900};
  for (int n = 1; n <= 5; ++n) {
    title.child("orderChara" + std::to_string(n), "OrderChara" + std::to_string(n)).at(xs[n - 1], ys[n - 1]).scale(0.62);
  }
  title.child("start", "TitleStartPrompt").at(320, 800);
  title.define();
  ArtKit::registerScripted(library, "TitleAnimationClip", [](Clip& c) {
    c.addFrameScript(1, [&c] {
      c.stop();
      if (auto start = c.getChild<Clip>("start")) {
        start->visible = false;
        start->stop();
      }
    });
    c.addFrameScript(2, [&c] {
      if (auto rogo = c.getChild<Clip>("rogo")) rogo->gotoAndPlay(3);
    });
    c.addFrameScript(kAnimationFrames, [&c] {
      if (auto start = c.getChild<Clip>("start")) {
        start->visible = true;
        start->gotoAndPlay(3);
      }
      c.stop();
    });
  });
}

// Soft rain after the sun came out: twelve drops in two waves, restarted at frames 3 and 23,
// the whole loop from 2 to 45.
void defineRain(Library& library) {
  SymbolBuilder drop("TitleRainDrop", 20);
  drop.shape("drop", [](Shape& s) { Art::waterDrop(s, 14); })
      .alpha(0)
      .hold(2)
      .key(3, ArtKit::fadedTo(0.7), false)
      .key(18, ArtKit::movedToY(160, 0));
  drop.define();
  ArtKit::registerStops(library, "TitleRainDrop", {1, 20});

  SymbolBuilder rain("IdleRainAnimation", kRainFrames);
  for (int wave = 1; wave <= 2; ++wave) {
    for (int i = 1; i <= 6; ++i) {
      const double x = 40 + ((i * 97 + wave * 53) % 560);
      const double y = 380 + ((i * 61 + wave * 37) % 180);
      rain.child("rain" + std::to_string(wave) + "_" + std::to_string(i), "TitleRainDrop").at(x, y);
    }
  }
  rain.define();
  ArtKit::registerScripted(library, "IdleRainAnimation", [](Clip& c) {
    c.addFrameScript(1, [&c] { c.gotoAndPlay(2); });
    auto wave = [&c](int n) {
      for (int i = 1; i <= 6; ++i) {
        if (auto d = c.getChild<Clip>("rain" + std::to_string(n) + "_" + std::to_string(i))) d->gotoAndPlay(3);
      }
    };
    c.addFrameScript(3, [wave] { wave(1); });
    c.addFrameScript(23, [wave] { wave(2); });
    c.addFrameScript(kRainFrames, [&c] { c.gotoAndPlay(2); });
  });
}

// Layout guides of the art: seen only while laying out, gone in the game.
void defineGuides(Library& library) {
  SymbolBuilder background("BackgroundGuide", 1);
  background.shape("guide", [](Shape& s) { s.rect(0, 0, 640, 1120, Fill::none(), Stroke{2, 0xFF00FF}); });
  background.define();
  ArtKit::registerScripted(library, "BackgroundGuide", [](Clip& c) {
    c.addFrameScript(1, [&c] {
      c.visible = false;
      if (auto* parent = c.parent()) parent->removeChild(&c);
    });
  });
  SymbolBuilder guide("LayoutGuide600x500", 1);
  guide.shape("guide", [](Shape& s) { s.rect(0, 0, 600, 500, Fill::none(), Stroke{2, 0x00AAFF}); });
  guide.define();
  ArtKit::registerScripted(library, "LayoutGuide600x500", [](Clip& c) {
    c.addFrameScript(1, [&c] { c.visible = false; });
  });
}

void defineTitleArt(Library& library) {
  defineLogo(library);
  defineStartPrompt(library);
  defineAnimation(library);
  defineRain(library);
  defineGuides(library);

  PopupArt::defineButton("TitleStartButton", 360, 96, Palette::Button::Positive, "スタート", 40);
  PopupArt::defineSmallButton("TitleFriendButton", 220, Palette::Button::Neutral, "フォロー");
  PopupArt::defineSmallButton("TitleShareButton", 220, Palette::Button::Video, "シェア");
  PopupArt::defineButton("TitlePrivacyButton", 250, 52, Palette::PANEL_PAPER, Palette::PANEL_BORDER, "プライバシーポリシー",
                         Palette::TYPE_SMALL);
  PopupArt::defineButton("TitleTermsButton", 250, 52, Palette::PANEL_PAPER, Palette::PANEL_BORDER, "利用規約",
                         Palette::TYPE_SMALL);

  SymbolBuilder marker("TitleLayerMarker", 1);
  marker.define();

  SymbolBuilder title(TitleScene::kSymbol, 1);
  title.child("guide", "BackgroundGuide");
  title.shape("haikei", drawBackground);
  title.child("rain", "IdleRainAnimation");
  title.shape("kinokos", [](Shape& s) {
    drawMushroom(s, 110, 730, 44, 0xF07A5A, 0xD9503A);
    drawMushroom(s, 540, 720, 52, 0xF5C542, 0xD99A2B);
    drawMushroom(s, 600, 760, 30, 0x9C7BEA, 0x6E52C0);
  });
  title.child("layout", "LayoutGuide600x500").at(20, 300);
  title.child("titleMC", "TitleAnimationClip");
  title.child("startButton", "TitleStartButton").at(320, 940);
  title.child("friendButton", "TitleFriendButton").at(176, 1046);
  title.child("shareButton", "TitleShareButton").at(464, 1046);
  title.child("privacyPolicyButton", "TitlePrivacyButton").at(172, 58);
  title.child("termsOfServiceButton", "TitleTermsButton").at(468, 58);
  title.child("layerPopDummy", "TitleLayerMarker");
  title.define();
}

const Library::Registration registration(defineTitleArt);

}  // namespace

}  // namespace mellowcap
