// The developer log: a wooden board with a paper sheet of numbered rows that scroll under a
// mask, and the round close button.
#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/scenes/LogScene.h"
#include "game/scenes/LogScrollContent.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"

namespace mellowcap {

namespace {

using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;

// The sheet's list area, in the screen's coordinates.
constexpr double kListX = 44;
// The list spans x 44 to 596 and so centres on x = 320, as does the background, which runs from
// -100 to 740. The container, the mask and the paper panel all take their place from these four
// numbers.
constexpr double kListY = 150;
constexpr double kListW = 552;
constexpr double kListH = 920;
// Taken from the row's own class, so the drawn row and the class share one height.
constexpr double kRowH = LogScrollContent::ROW_HEIGHT;

void defineLogArt(Library& library) {
  SymbolBuilder row(LogScrollContent::kSymbol, 1);
  row.shape("line", [](Shape& s) {
    s.rect(0, 0, kListW, kRowH, Fill::solid(Palette::PANEL_PAPER));
    // The shaded column is 72 wide and the number's field ends at 64, so right-aligned numbers
    // keep 8 units clear of its edge.
    s.rect(0, 0, 72, kRowH, Fill::solid(Palette::STEM_SHADE, 0.45));
    s.line(0, kRowH - 1, kListW, kRowH - 1, Stroke{2, Palette::STEM_SHADE});
  });
  row.text("rankText", 64, 30, ArtKit::mutedOnPaper(Palette::TYPE_SMALL, TextFormat::Align::Right))
      .at(0, 9);
  row.text("rankMaxText", kListW - 96, 30, ArtKit::onPaper(Palette::TYPE_SMALL, TextFormat::Align::Left))
      .at(84, 9);
  row.define();
  library.registerClass<LogScrollContent>(LogScrollContent::kSymbol);

  // The container is defined empty: the rows it shows have to be added to it in code.
  SymbolBuilder list("LogScrollContainer", 1);
  list.define();

  PopupArt::defineCloseButton("LogCloseButton");

  SymbolBuilder screen("LogSceneMC", 1);
  screen.shape("haikei", [](Shape& s) {
    // Taller than the stage, for tall screens.
    s.rect(-100, -100, 840, 1320,
           Fill::linear(0, -100, 0, 1220, {{0, Palette::WOOD_LIGHT, 1}, {1, Palette::WOOD_DARK, 1}}));
    for (int i = 0; i < 14; ++i) s.line(-100, -60 + i * 100, 740, -40 + i * 100, Stroke{3, 0x8A5A38});
    PopupArt::paperPanel(s, kListX - 20, kListY - 20, kListW + 40, kListH + 40);
  });
  screen.text("title", 480, 52,
              ArtKit::type(Palette::TYPE_HEADING, Palette::TEXT_ON_DARK, TextFormat::Align::Left, Palette::TEXT_OUTLINE, 3),
              "セーブのきろく")
      .at(kListX, 60);
  screen.child("container", "LogScrollContainer").at(kListX, kListY);
  // Same origin and size as the list area, so the mask has to move together with the container
  // above. The fill only gives it a solid shape.
  screen.shape("logScrollMask", [](Shape& s) { s.rect(0, 0, kListW, kListH, Fill::solid(Palette::WHITE)); })
      .at(kListX, kListY);
  screen.child("closeButton", "LogCloseButton").at(576, 84);
  screen.define();

  SymbolBuilder scene(LogScene::kSymbol, 1);
  scene.child("mc", "LogSceneMC");
  scene.define();
}

// A constant at namespace scope, so the function is registered during start-up without any caller
// naming it.
const Library::Registration registration(defineLogArt);

}  // namespace

}  // namespace mellowcap
