// The main screen's wooden header: money and income, the book rank and its meter, and the menu,
// help and in-house-ad buttons.
#include "art/MainSceneArt.h"

#include <functional>
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "game/clips/StageClip.h"
#include "game/figures/BookRankMC.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// ---- Header ----------------------------------------------------------------------------------

void MainSceneArt::defineHeaderButtons(Library& library) {
  // One row of the button table. The three buttons share a single build loop, and what sets them
  // apart sits here: symbol name, caption, colours and a drawing step for the icon.
  struct Look {
    const char* name;
    const char* caption;
    uint32_t fill, border;
    std::function<void(Shape&)> icon;
  };
  const Look looks[] = {
      {"MainMenuButton", "メニュー", P::BUTTON_NEUTRAL, P::BUTTON_NEUTRAL_BORDER,
       [](Shape& s) {
         // i runs -1, 0, 1, so the bars start at y -20, -10 and 0. Each is 6 high, which leaves
         // gaps of 4 and ends the stack at 6, clear of the caption that starts at 14.
         for (int i = -1; i <= 1; ++i) s.roundRect(-16, -10 + i * 10, 32, 6, 3, Fill::solid(P::WHITE), Stroke{1.5, P::BUTTON_NEUTRAL_BORDER});
       }},
      {"MainHelpButton", "ヘルプ", P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER, [](Shape&) {}},
      {"MainJisyaButton", "おすすめ", P::BUTTON_VIDEO, P::BUTTON_VIDEO_BORDER,
       [](Shape& s) { star(s, 0, -10, 15, 7, P::MONEY_GOLD, P::GOLD_DARK); }},
  };
  for (const auto& look : looks) {
    SymbolBuilder b(look.name, 1);
    // The row is captured by copy, not by reference, so the drawing step stays valid after the
    // loop has moved on to the next button.
    b.shape("art", [look](Shape& s) {
      roundButton(s, 36, look.fill, look.border);
      // Each row must supply a callable icon, since calling an empty std::function throws. That is
      // why the help button passes a lambda that draws nothing.
      look.icon(s);
    });
    // The name is a plain char pointer, so it is turned into a string to compare the letters and
    // not the addresses. The question mark is added here because it is text, while the icon step
    // is handed only a Shape.
    if (std::string(look.name) == "MainHelpButton") {
      b.text("mark", 50, 44, onDark(34), "?").at(-25, -32);
    }
    b.text("caption", 96, 26, onDark(17), look.caption).at(-48, 14);
    b.define();
  }
  (void)library;
}

void MainSceneArt::defineHeader(Library& library) {
  // Registers the three buttons under the names that the child calls of "MainHeader" use below; a
  // renamed button has to change in both places.
  defineHeaderButtons(library);

  SymbolBuilder plate("MainHeaderPlate", 1);
  plate.shape("wood", [](Shape& s) {
    // The shadow has the plate's size but lies 6 lower. The plate is painted over it, so only the
    // strip below the plate's edge, from y 164 to 170, stands out.
    s.roundRect(-330, -120, 660, 290, 34, Fill::solid(P::BLACK, 0.25));
    s.roundRect(-330, -126, 660, 290, 34, Fill::linear(0, -126, 0, 164, {{0, P::WOOD_LIGHT, 1}, {1, P::darken(P::WOOD_LIGHT, 0.12), 1}}),
                Stroke{4, P::darken(P::WOOD_DARK, 0.2)});
    // The grain lines start at y 20, 64 and 108 and each falls by 4 on its way across. They are
    // drawn before the insets, whose 0.75 fill lets them show through faintly.
    for (int i = 0; i < 3; ++i) s.line(-320, 20 + i * 44, 320, 24 + i * 44, Stroke{2, P::darken(P::WOOD_LIGHT, 0.2), 0.5});
    // The money strip and the book strip, darker insets.
    s.roundRect(-190, 8, 380, 92, 24, Fill::solid(P::WOOD_DARK, 0.75), Stroke{3, P::darken(P::WOOD_DARK, 0.3)});
    // A radius of 23 on a height of 46 gives fully round ends. The strip's middle is y 131, the
    // height at which the rank figures, the MAX sign and the meter are placed.
    s.roundRect(-190, 108, 380, 46, 23, Fill::solid(P::WOOD_DARK, 0.75), Stroke{3, P::darken(P::WOOD_DARK, 0.3)});
    // A leaf before the income (the coin before the money is the header's `ene`).
    s.ellipse(-158, 78, 13, 7, Fill::solid(P::INCOME_GREEN), Stroke{2, P::MOSS_DARK});
    // Moss tufts along the lower edge.
    for (int i = 0; i < 9; ++i) s.ellipse(-300 + i * 75, 163, 30, 9, Fill::solid(i % 2 ? P::MOSS_LIGHT : P::MOSS_DARK));
    // The book icon of the book rank row.
    s.roundRect(-182, 114, 36, 34, 5, Fill::solid(0xC0504D), Stroke{2.5, 0x7A2E2B});
    // The pages leave 6 of the cover at each side and 4 above and below; the fold at x -164 is
    // their exact middle.
    s.rect(-176, 118, 24, 26, Fill::solid(P::PANEL_PAPER));
    s.line(-164, 118, -164, 144, Stroke{2, 0x7A2E2B});
  });
  plate.define();

  SymbolBuilder meter("MainBookMeterFill", 1);
  meter.shape("bar", [](Shape& s) {
    // The bar starts at x 0, not centred, so a horizontal scale would shrink or grow it from its
    // left end.
    s.roundRect(0, -9, 182, 18, 9, Fill::linear(0, -9, 0, 9, {{0, P::lighten(P::INCOME_GREEN, 0.35), 1}, {1, P::MOSS_LIGHT, 1}}));
  });
  meter.define();

  SymbolBuilder light("MainBookMeterLight", 45);
  light.shape("glow", [](Shape& s) {
         // The glow reaches 8 past the bar at both ends and 7 above and below, so it shows as a
         // rim around the bar.
         s.roundRect(-8, -16, 198, 32, 16, Fill::solid(P::MONEY_GOLD, 0.6));
         for (int i = 0; i < 5; ++i) sparkle(s, 10 + i * 42, (i % 2) * 10 - 5, 9);
       })
      .alpha(0)
      .key(3, ArtKit::fadedTo(0), true)
      .key(12, ArtKit::fadedTo(1))
      .key(30, ArtKit::fadedTo(1))
      .key(45, ArtKit::fadedTo(0));
  light.define();
  // The light is unseen up to frame 3, full from 12 to 30 and gone again at 45. Frame 1 only
  // passes on to the rest at 2, so a run has to start beyond that rest.
  ArtKit::registerScripted(library, "MainBookMeterLight", [](Clip& c) {
    c.addFrameScript(1, [&c] { c.gotoAndPlay(2); });
    ArtKit::hiddenRestAt(c, 2);
    ArtKit::hiddenRestAt(c, 45);
  });

  SymbolBuilder maxSign("MainBookRankMax", 1);
  maxSign.text("max", 64, 30, onDark(22, TextFormat::Align::Center, P::MONEY_GOLD), "MAX").at(-32, -15);
  maxSign.define();

  SymbolBuilder header("MainHeader", 1);
  header.child("header", "MainHeaderPlate");
  header.child("menuButton", "MainMenuButton").at(-256, 50);
  header.child("helpButton", "MainHelpButton").at(256, 50);
  header.child("jisyaButton", "MainJisyaButton").at(256, 130);
  // The coin before the money, where the order rewards' coins fly in.
  header.shape("ene", [](Shape& s) {
    s.circle(0, 0, 17, Fill::radial(-5, -5, 19, {{0, P::lighten(P::MONEY_GOLD, 0.4), 1}, {1, P::MONEY_GOLD, 1}}),
             Stroke{3, P::GOLD_DARK});
    s.circle(0, 0, 9, Fill::none(), Stroke{2, P::GOLD_DARK});
  }).at(-158, 34);
  // Money: the whole part right-aligned before the point, the fraction and the unit after it.
  header.text("money1Text", 64, 40, onDark(P::TYPE_MONEY, TextFormat::Align::Right, P::MONEY_GOLD), "0").at(-73, 14);
  // The whole part's box ends at x -9 and the fraction's starts at 0, with the point between them.
  // A longer amount therefore grows to the left and the point stays put.
  header.text("moneyPointText", 14, 40, onDark(P::TYPE_MONEY, TextFormat::Align::Center, P::MONEY_GOLD), ".").at(-11, 14);
  header.text("money2Text", 62, 40, onDark(P::TYPE_MONEY, TextFormat::Align::Left, P::MONEY_GOLD), "000").at(0, 14);
  header.text("money3Text", 70, 40, onDark(P::TYPE_MONEY, TextFormat::Align::Left, P::MONEY_GOLD), "").at(60, 14);
  header.text("spec1Text", 52, 34, onDark(21, TextFormat::Align::Right, P::INCOME_GREEN), "0").at(-60, 60);
  header.text("specPointText", 10, 34, onDark(21, TextFormat::Align::Center, P::INCOME_GREEN), ".").at(-11, 60);
  // The fraction is set in 16 against the whole part's 21, and stands 3 lower to bring the two
  // nearer to one baseline.
  header.text("spec2Text", 34, 34, onDark(16, TextFormat::Align::Left, P::INCOME_GREEN), "000").at(-5, 63);
  header.text("spec3Text", 28, 34, onDark(16, TextFormat::Align::Left, P::INCOME_GREEN), "").at(27, 63);
  header.text("spec4Text", 60, 34, onDark(20, TextFormat::Align::Left, P::INCOME_GREEN), "/秒").at(53, 60);
  // Book rank and its meter.
  header.custom("bookRank1", [] { return StageClip::create<BookRankMC>(); }).at(-100, 131).scale(0.9);
  header.custom("bookRank2", [] { return StageClip::create<BookRankMC>(); }).at(-85, 131).scale(0.9);
  // Stands between the two rank figures at x -100 and -85, so the sign and the figures would
  // overlap if shown together.
  header.child("bookRankMax", "MainBookRankMax").at(-92, 131);
  header.shape("meterBack", [](Shape& s) {
    s.roundRect(-72, 120, 186, 22, 11, Fill::solid(P::darken(P::WOOD_DARK, 0.3)), Stroke{2, P::darken(P::WOOD_DARK, 0.5)});
  });
  // The bar covers x -70 to 112 inside a trough from -72 to 114, which leaves 2 free at each end.
  // The light shares this origin and must move with it.
  header.child("meter", "MainBookMeterFill").at(-70, 131);
  header.child("bookRankUpMC", "MainBookMeterLight").at(-70, 131);
  header.define();
}

}  // namespace mellowcap
