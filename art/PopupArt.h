#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "art/Palette.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// The pieces that every popup of the title and the main scene is drawn from: the paper panel
// and its heading, the pill and round buttons with their hidden hit box, and the standard popup
// timeline over a dimmed screen.
class PopupArt {
 public:
  // The shade the screen dims to behind a popup.
  static constexpr uint32_t DIM_COLOUR = 0x1E120A;

  // The paper panel with its soft shadow, top-left at (x, y).
  static void paperPanel(platform::Shape& s, double x, double y, double w, double h);
  // The panel's heading `title`: w × h, centred across the panel, its top at y.
  static platform::art::TrackBuilder title(platform::art::SymbolBuilder& panel, double w, double h,
                                           const std::string& text, double y);
  // The panel of a video offer: paper, a band from `band` down to `bandDark` under the white
  // heading, and the two onlookers `chara1` and `chara2` standing `lookerX` either side of the
  // middle; `extra` draws the offer's own picture into the panel.
  static void offerPanel(platform::art::SymbolBuilder& panel, uint32_t band, uint32_t bandDark,
                         const std::string& heading, double lookerX = 170,
                         std::function<void(platform::Shape&)> extra = nullptr);
  // A pill button of w × h centred on the origin.
  static void pill(platform::Shape& s, double w, double h, uint32_t fill, uint32_t border);
  // The same in the colours of a kind of button.
  static void pill(platform::Shape& s, double w, double h, Palette::Button kind);
  // A glossier pill: its face shades from `top` down to `fill`, under a brighter shine.
  static void glossyPill(platform::Shape& s, double w, double h, uint32_t top, uint32_t fill, uint32_t border);
  // A button symbol: a pill with its caption and a hidden hit box `dummy` of the pill's size.
  static void defineButton(const std::string& name, double w, double h, uint32_t fill, uint32_t border,
                           const std::string& caption, double captionSize);
  // The same in the colours of a kind of button.
  static void defineButton(const std::string& name, double w, double h, Palette::Button kind,
                           const std::string& caption, double captionSize);
  // The popups' everyday button: the small height with a caption in body type.
  static void defineSmallButton(const std::string& name, double w, Palette::Button kind, const std::string& caption);
  // The three send buttons of the share screens, of our own drawing: "<prefix>TwitterButton"
  // (a short post), "<prefix>LineButton" (a message) and "<prefix>ShareButton" (the sheet).
  static void defineSendButtons(const std::string& prefix);
  // A video button: the video pill with its play triangle at the left end and its caption, and
  // the hit box; its caption is `label`.
  static void defineVideoButton(const std::string& name, double w, double h, const std::string& caption,
                                double captionSize);
  // The frame scripts of a button with two looks the owner picks: its hit box, and a stop on
  // each look.
  static void registerTwoLookButton(const std::string& name);
  // The round red close button with a white ×, radius r, and its hit box.
  static void defineCloseButton(const std::string& name, double r = 34);
  // A 12-frame holder `name` whose child `childName` (a `buttonSymbol`) rests clear and small
  // (at `startScale`) until `from`, then springs in and stands at 12.
  static void defineSpringHolder(const std::string& name, const std::string& childName, const std::string& buttonSymbol,
                                 int from = 3, double startScale = 0.5);
  // The hidden box `dummy` of a button: w × h centred on the origin.
  static void hitBox(platform::art::SymbolBuilder& symbol, double w, double h);
  // The standard popup timeline (28 frames): a dimmed screen and the panel `pop` spring in from
  // frame 3 (shown at 16), and fade away from 17 to 28.
  static void standardTimeline(platform::art::SymbolBuilder& popup, const std::string& panelSymbol, double panelX,
                               double panelY, double dim = 0.6);
  // A popup of class `Popup` on the standard timeline over the whole screen, its panel
  // `panelSymbol` across the middle at `panelY`, registered under the popup's symbol.
  template <class Popup>
  static void definePopup(platform::art::Library& library, const std::string& panelSymbol, double panelY = 560,
                          double dim = 0.6) {
    platform::art::SymbolBuilder pop(Popup::kSymbol, Popup::LAST_FRAME);
    standardTimeline(pop, panelSymbol, 320, panelY, dim);
    pop.define();
    library.registerClass<Popup>(Popup::kSymbol);
  }
  // The same on the popup's own frames (`SHOWN_FRAME`, `CLOSE_FRAME`, `LAST_FRAME`), its panel
  // at (panelX, panelY).
  template <class Popup>
  static void definePopupOnOwnFrames(platform::art::Library& library, const std::string& panelSymbol, double panelX,
                                     double panelY) {
    platform::art::SymbolBuilder pop(Popup::kSymbol, Popup::LAST_FRAME);
    panelTimeline(pop, panelSymbol, panelX, panelY, 0.6, Popup::SHOWN_FRAME, Popup::CLOSE_FRAME, Popup::LAST_FRAME);
    pop.define();
    library.registerClass<Popup>(Popup::kSymbol);
  }
  // A timeline of any frame numbers: in from 3, settled at `shown`, out from `close` to `last`.
  static void panelTimeline(platform::art::SymbolBuilder& popup, const std::string& panelSymbol, double panelX,
                            double panelY, double dim, int shown, int close, int last);
  // The dimmed screen `haikei` behind a popup: clear until 3, dimmed to `dim` of `colour` at
  // `dimmed`, held until `close` and clear again at `last`.
  static void dimmedScreen(platform::art::SymbolBuilder& popup, double dim, int close, int last,
                           uint32_t colour = DIM_COLOUR, int dimmed = 9);
  // A full-screen sheet `matome` in stage coordinates that rises in from 3 (settled at
  // `settled`) and sinks away as it fades from `close` to `last`.
  static void risingSheet(platform::art::SymbolBuilder& show, const std::string& sheetSymbol, int settled, int close,
                          int last);
};

}  // namespace mellowcap
