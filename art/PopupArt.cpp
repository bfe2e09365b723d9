/*
 * Builds popup parts in two layers: helpers that paint into a Shape, and functions that assemble
 * such drawings, captions and hit boxes into named symbols. A button is put together in a
 * SymbolBuilder, closed with define(), and then given its frame scripts under the same name
 * through ArtKit and the shared library. The timeline helpers work differently: they add keyed
 * children to a builder the caller owns, and the caller must call define() afterwards. Buttons are
 * drawn around the origin, so placing one means giving its centre.
 */
#include "art/PopupArt.h"

#include <memory>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "game/clips/DummyMC.h"
#include "game/figures/Chara.h"
#include "platform/art/Library.h"
#include "platform/display/Clip.h"

namespace mellowcap {

using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::SymbolBuilder;

// The shadow is the same rectangle moved down and painted first, so the paper covers all but its
// lower edge. It therefore reaches SHADOW_OFFSET_Y below y + h.
void PopupArt::paperPanel(Shape& s, double x, double y, double w, double h) {
  s.roundRect(x, y + Palette::SHADOW_OFFSET_Y, w, h, Palette::PANEL_RADIUS,
              Fill::solid(Palette::BLACK, Palette::SHADOW_ALPHA));
  s.roundRect(x, y, w, h, Palette::PANEL_RADIUS, Fill::solid(Palette::PANEL_PAPER),
              Stroke{Palette::PANEL_BORDER_WIDTH, Palette::PANEL_BORDER});
}

// Centring by -w / 2 assumes that the panel's origin lies in its horizontal middle: a width of 460
// runs from -230 to 230. The track is returned so that the caller can go on chaining to it.
platform::art::TrackBuilder PopupArt::title(SymbolBuilder& panel, double w, double h, const std::string& text,
                                             double y) {
  return panel.text("title", w, h, ArtKit::onPaper(Palette::TYPE_HEADING), text).at(-w / 2, y);
}

void PopupArt::offerPanel(SymbolBuilder& panel, uint32_t band, uint32_t bandDark, const std::string& heading,
                          double lookerX, std::function<void(Shape&)> extra) {
  // The closure copies the colours and `extra`, so it does not depend on the caller's arguments
  // staying alive. The band is 92 high, from -250 to -158, and its gradient spans exactly that
  // range.
  panel.shape("panel", [=](Shape& s) {
    paperPanel(s, -260, -250, 520, 530);
    s.roundRect(-260, -250, 520, 92, Palette::PANEL_RADIUS,
                Fill::linear(0, -250, 0, -158, {{0, band, 1}, {1, bandDark, 1}}),
                Stroke{Palette::PANEL_BORDER_WIDTH, Palette::PANEL_BORDER});
    // Painted last, over the paper and the band. The test is needed because the default is an
    // empty function, and calling one throws.
    if (extra) extra(s);
  });
  panel.text("title", 440, 50, ArtKit::type(Palette::TYPE_HEADING, Palette::TEXT_DARK_BACKGROUND), heading)
      .at(-220, -230);
  panel.child("chara1", Chara::kSymbol).at(-lookerX, 10).scale(0.8);
  panel.child("chara2", Chara::kSymbol).at(lookerX, 10).scale(0.8);
}

void PopupArt::pill(Shape& s, double w, double h, uint32_t fill, uint32_t border) {
  s.roundRect(-w / 2, -h / 2 + Palette::SHADOW_OFFSET_Y, w, h, h / 2,
              Fill::solid(Palette::BLACK, Palette::SHADOW_ALPHA));
  s.roundRect(-w / 2, -h / 2, w, h, h / 2, Fill::solid(fill), Stroke{Palette::BUTTON_BORDER_WIDTH, border});
  // The shine is inset 14 at each side and covers 30% of the height: a 150 × 60 pill gets one of
  // 122 × 18. The width must stay above 28, or nothing is left for it.
  s.roundRect(-w / 2 + 14, -h / 2 + 6, w - 28, h * 0.3, h * 0.15, Fill::solid(Palette::WHITE, 0.3));
}

void PopupArt::glossyPill(Shape& s, double w, double h, uint32_t top, uint32_t fill, uint32_t border) {
  s.roundRect(-w / 2, -h / 2 + Palette::SHADOW_OFFSET_Y, w, h, h / 2, Fill::solid(Palette::BLACK, Palette::SHADOW_ALPHA));
  // The gradient runs over the full height of the face, so `top` is reached at the upper edge and
  // `fill` at the lower one.
  s.roundRect(-w / 2, -h / 2, w, h, h / 2, Fill::linear(0, -h / 2, 0, h / 2, {{0, top, 1}, {1, fill, 1}}),
              Stroke{Palette::BUTTON_BORDER_WIDTH, border});
  s.roundRect(-w / 2 + 16, -h / 2 + 7, w - 32, h * 0.28, h * 0.14, Fill::solid(Palette::WHITE, 0.35));
}

void PopupArt::pill(Shape& s, double w, double h, Palette::Button kind) {
  const auto colours = Palette::buttonColours(kind);
  pill(s, w, h, colours.fill, colours.border);
}

// With the defaults the child is held clear until 3, overshoots to 1.1 at 9 and settles at 12.
// `from` must stay below 6, or the overshoot key no longer comes before the fixed last key. The
// symbol is defined here, but no frame scripts are registered for it.
void PopupArt::defineSpringHolder(const std::string& name, const std::string& childName,
                                  const std::string& buttonSymbol, int from, double startScale) {
  SymbolBuilder holder(name, 12);
  holder.child(childName, buttonSymbol)
      .scale(startScale)
      .alpha(0)
      .hold(from)
      .key(from + 6, ArtKit::look(1.1, 1))
      .key(12, ArtKit::look(1, 1));
  holder.define();
}

void PopupArt::hitBox(SymbolBuilder& symbol, double w, double h) {
  // The division treats DummyMC as a 100 × 100 square, so a width of 300 becomes a scale of 3.
  symbol.child("dummy", DummyMC::kSymbol).scale(w / 100, h / 100);
}

void PopupArt::defineButton(const std::string& name, double w, double h, uint32_t fill, uint32_t border,
                            const std::string& caption, double captionSize) {
  SymbolBuilder button(name, 1);
  button.shape("art", [=](Shape& s) { pill(s, w, h, fill, border); });
  // The caption box is 12 narrower than the pill at each side. Its vertical place follows the type
  // size: size 20 gives a box from -16 to 14, around the middle of the pill.
  button.text("label", w - 24, captionSize * 1.5, ArtKit::labelFormat(captionSize, Palette::WHITE, border), caption)
      .at(-(w - 24) / 2, -captionSize * 0.8);
  hitBox(button, w, h);
  button.define();
  ArtKit::registerButton(platform::art::Library::shared(), name);
}

void PopupArt::defineButton(const std::string& name, double w, double h, Palette::Button kind,
                            const std::string& caption, double captionSize) {
  const auto colours = Palette::buttonColours(kind);
  defineButton(name, w, h, colours.fill, colours.border, caption, captionSize);
}

void PopupArt::defineSmallButton(const std::string& name, double w, Palette::Button kind, const std::string& caption) {
  defineButton(name, w, Palette::BUTTON_HEIGHT_SMALL, kind, caption, Palette::TYPE_BODY);
}

void PopupArt::defineVideoButton(const std::string& name, double w, double h, const std::string& caption,
                                  double captionSize) {
  SymbolBuilder button(name, 1);
  button.shape("art", [=](Shape& s) {
    pill(s, w, h, Palette::BUTTON_VIDEO, Palette::BUTTON_VIDEO_BORDER);
    // The play disc is placed by height, not width, so it keeps its distance from the left end on
    // longer buttons. At 300 × 80 its centre is at -100.4 and its radius is 24.
    const double cx = -w / 2 + h * 0.62;
    s.circle(cx, 0, h * 0.3, Fill::solid(Palette::WHITE));
    // The tip reaches further from cx than the back edge does, which puts the triangle's centre of
    // mass almost on the disc's centre.
    s.polygon({{cx - h * 0.09, -h * 0.14}, {cx - h * 0.09, h * 0.14}, {cx + h * 0.15, 0}}, Fill::solid(Palette::BUTTON_VIDEO));
  });
  // The caption takes what the disc leaves free. At 300 × 80 it is 196 wide and runs from -66 to
  // 130, 20 short of the right end. Its start below uses the same height-based measure, so change
  // both together.
  const double textW = w - h * 1.1 - 16;
  button.text("label", textW, captionSize * 1.5, ArtKit::labelFormat(captionSize, Palette::WHITE, Palette::BUTTON_VIDEO_BORDER),
              caption)
      .at(-w / 2 + h * 1.05, -captionSize * 0.8);
  hitBox(button, w, h);
  button.define();
  ArtKit::registerButton(platform::art::Library::shared(), name);
}

// Adds scripts only; a symbol of this name with two frames has to be defined separately. The stops
// keep the playhead on the look it was sent to.
void PopupArt::registerTwoLookButton(const std::string& name) {
  ArtKit::registerScripted(platform::art::Library::shared(), name, [](platform::Clip& c) {
    ArtKit::useHitBox(c);
    ArtKit::stopAt(c, 1);
    ArtKit::stopAt(c, 2);
  });
}

void PopupArt::defineSendButtons(const std::string& prefix) {
  defineButton(prefix + "TwitterButton", 150, Palette::BUTTON_HEIGHT_SMALL, 0x5AB4E8, 0x23739E, "つぶやく",
               Palette::TYPE_BODY);
  defineSmallButton(prefix + "LineButton", 150, Palette::Button::Positive, "おくる");
  defineSmallButton(prefix + "ShareButton", 150, Palette::Button::Neutral, "シェア");
}

void PopupArt::defineCloseButton(const std::string& name, double r) {
  SymbolBuilder button(name, 1);
  button.shape("art", [r](Shape& s) {
    s.circle(0, Palette::SHADOW_OFFSET_Y * 0.6, r, Fill::solid(Palette::BLACK, Palette::SHADOW_ALPHA));
    s.circle(0, 0, r, Fill::solid(Palette::BUTTON_CLOSE), Stroke{Palette::BUTTON_BORDER_WIDTH, Palette::BUTTON_CLOSE_BORDER});
    // The arms end at about 0.54 r from the centre, well inside the disc at any radius.
    const double a = r * 0.38;
    s.line(-a, -a, a, a, Stroke{r * 0.2, Palette::WHITE});
    s.line(-a, a, a, -a, Stroke{r * 0.2, Palette::WHITE});
  });
  // The box is wider than the disc to make it easier to hit: radius 34 gives 81.6 across against
  // 68 drawn.
  hitBox(button, r * 2.4, r * 2.4);
  button.define();
  ArtKit::registerButton(platform::art::Library::shared(), name);
}

void PopupArt::standardTimeline(SymbolBuilder& popup, const std::string& panelSymbol, double panelX, double panelY,
                                double dim) {
  // These frames are fixed, whatever length the builder was given. A popup that uses them needs a
  // LAST_FRAME of 28 for its fade to end on its last frame.
  panelTimeline(popup, panelSymbol, panelX, panelY, dim, 16, 17, 28);
}

// On the standard frames the panel is clear until 3, overshoots to 1.06 at 12, rests from 16 to 17
// and shrinks to 0.8 while fading by 28. Keys must ascend, so `shown` has to be above 7 and
// `close` not before `shown`. Without the hold at `close`, the way out would start as soon as the
// panel had settled.
void PopupArt::panelTimeline(SymbolBuilder& popup, const std::string& panelSymbol, double panelX, double panelY,
                             double dim, int shown, int close, int last) {
  dimmedScreen(popup, dim, close, last);
  popup.child("pop", panelSymbol)
      .at(panelX, panelY)
      .scale(0.6)
      .alpha(0)
      .hold(3)
      .key(shown - 4, ArtKit::look(1.06, 1))
      .key(shown, ArtKit::look(1, 1))
      .hold(close)
      .key(last, ArtKit::look(0.8, 0));
}

// The fill carries the strength `dim` and the track moves between 0 and 1, so the two multiply: at
// 0.6 the screen is 60% covered once `dimmed` is reached. The rectangle spans -200 to 840 across
// and -200 to 1320 down.
void PopupArt::dimmedScreen(SymbolBuilder& popup, double dim, int close, int last, uint32_t colour, int dimmed) {
  // The dimming reaches below and above the stage for tall screens.
  popup.shape("haikei", [dim, colour](Shape& s) { s.rect(-200, -200, 1040, 1520, Fill::solid(colour, dim)); })
      .alpha(0)
      .hold(3)
      .key(dimmed, ArtKit::fadedTo(1))
      .hold(close)
      .key(last, ArtKit::fadedTo(0));
}

// The sheet starts 80 low, passes its place by 8 at frame 12 and drops back to 0 at `settled`,
// which must therefore be later than 12. On the way out it sinks to 60.
void PopupArt::risingSheet(SymbolBuilder& show, const std::string& sheetSymbol, int settled, int close, int last) {
  show.child("matome", sheetSymbol)
      .at(0, 80)
      .alpha(0)
      .hold(3)
      .key(12, ArtKit::movedToY(-8, 1))
      .key(settled, ArtKit::movedToY(0))
      .hold(close)
      .key(last, ArtKit::movedToY(60, 0));
}

}  // namespace mellowcap
