// The snail's thank-you: a paper panel with the sprayer ticket it gave, shining, the player's
// ticket count under it and one OK button, on the standard popup timeline.
#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/popups/TicketGomiPop.h"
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
using Art = EffectClipShapesArt;
using P = Palette;

// The ticket held up in a soft glow, turning gently while the notice stands.
void defineTicket() {
  SymbolBuilder ticket("TicketGomiPopTicket", 24);
  ticket.shape("glow", [](Shape& s) { Art::glow(s, 78, 0.9); })
      .key(12, ArtKit::scaledTo(1.12, 1.12))
      .key(24, ArtKit::scaledTo(1, 1));
  ticket.shape("ticket", Art::sprayerTicket)
      .scale(1.9)
      .rotation(-8)
      .key(12, ArtKit::turnedTo(8))
      .key(24, ArtKit::turnedTo(-8));
  for (int i = 0; i < 3; ++i) {
    const double x = i == 0 ? -72 : (i == 1 ? 70 : 40);
    const double y = i == 0 ? -30 : (i == 1 ? -44 : 40);
    ticket.shape("glint" + std::to_string(i), [](Shape& s) { Art::glint(s, 11); })
        .at(x, y)
        .scale(0.4)
        .key(6 + i * 6, ArtKit::scaledTo(1.1, 1.1))
        .key(12 + i * 4, ArtKit::scaledTo(0.4, 0.4));
  }
  ticket.define();
}

void defineNotice(Library& library) {
  PopupArt::defineSmallButton("TicketGomiPopOkButton", 240, P::Button::Positive, "OK");
  defineTicket();
  SymbolBuilder panel("TicketGomiPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -240, -230, 480, 460);
    // A pale sky card behind the ticket.
    s.roundRect(-190, -160, 380, 160, 20, Fill::linear(0, -150, 0, 20, {{0, 0xE6F4FF, 1}, {1, 0xCBE6FA, 1}}));
    // The count's little plate.
    s.roundRect(-150, 48, 300, 60, 30, Fill::solid(0xFFFFFF, 0.8), Stroke{3, P::PANEL_BORDER, 0.35});
  });
  PopupArt::title(panel, 440, 48, "チケットを もらったよ！", -212);
  panel.child("ticket", "TicketGomiPopTicket").at(0, -80);
  panel.text("message", 420, 34, ArtKit::type(P::TYPE_SMALL, P::TEXT_MUTED), "カタツムリからの おれい")
      .at(-210, 14);
  panel.text("label", 150, 40, ArtKit::type(P::TYPE_BODY, P::TEXT_ON_PAPER, platform::TextFormat::Align::Right),
             "もっている")
      .at(-140, 58);
  panel.text("kirifukiTicketText", 120, 44, ArtKit::type(P::TYPE_MONEY + 4, P::GOLD_DARK, platform::TextFormat::Align::Left),
             "1")
      .at(24, 54);
  panel.child("okButton", "TicketGomiPopOkButton").at(0, 170);
  panel.define();

  PopupArt::definePopup<TicketGomiPop>(library, "TicketGomiPopPanel");
}

const Library::Registration registration(defineNotice);

}  // namespace

}  // namespace mellowcap
