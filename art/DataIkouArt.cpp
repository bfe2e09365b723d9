// The data-transfer dialog: cream panels over the dimmed game, one for each step of moving a
// save to another device — choose, send, the two codes with their copy buttons, type the codes
// in, done — with soft red notes for what went wrong and a "talking to the server" card that
// covers everything while a request runs.
#include <algorithm>
#include <string>
#include <tuple>

#include "app/DataIkouPop.h"
#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

using platform::Clip;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;
using P = Palette;
using Align = TextFormat::Align;

constexpr double kW = 600;   // every panel's width; screens are placed at (20, 50)
constexpr double kH = 1000;  // the tall screens' height
// The timeline's length, its last keys and the script that rewinds it all use this, so they stay
// in step.
constexpr int kNoticeFrames = 36;
constexpr uint32_t kNoteRed = 0xC8453A;
constexpr uint32_t kNoteFill = 0xFDE3DC;

// Starts from the kit's format and turns bold off, leaving its other settings as they were.
TextFormat plain(double size, uint32_t color, Align align = Align::Center) {
  TextFormat f = ArtKit::type(size, color, align);
  f.bold = false;
  return f;
}

// A screen's panel with its title on a moss ribbon.
void panel(SymbolBuilder& screen, double h, const std::string& title) {
  screen.shape("panel", [h](Shape& s) {
    PopupArt::paperPanel(s, 0, 0, kW, h);
    s.roundRect(90, -26, kW - 180, 70, 35, Fill::linear(0, -26, 0, 44, {{0, P::MOSS_LIGHT, 1}, {1, P::MOSS_DARK, 1}}),
                Stroke{4, 0x35562A});
    s.roundRect(110, -20, kW - 220, 16, 8, Fill::solid(P::WHITE, 0.3));
    // Leaves at the ribbon's ends.
    for (int side : {-1, 1}) {
      // The leaves start at x 78 and 522, 12 beyond the ribbon's ends at 90 and 510, and side
      // makes them curve outwards.
      const double x = kW / 2 + side * (kW / 2 - 78);
      s.moveTo(x, 10).curveTo(x + side * 30, -20, x + side * 44, 6, x + side * 40, 30).curveTo(x + side * 20, 34, x, 24, x, 10);
      s.endPath(Fill::solid(P::MOSS_LIGHT), Stroke{2.5, 0x35562A});
    }
  });
  screen.text("title", kW - 200, 52, ArtKit::labelFormat(P::TYPE_HEADING, P::WHITE, 0x35562A), title)
      .at(100, -18);
}

// The box leaves a margin of 40 on both sides, so centred text lines up with the title. The
// callers break lines with a carriage return.
void body(SymbolBuilder& screen, const std::string& name, double y, double h, const std::string& text,
          uint32_t color = P::TEXT_ON_PAPER, double size = P::TYPE_BODY) {
  screen.text(name, kW - 80, h, plain(size, color), text, true, true).at(40, y);
}

// A soft red note: a rounded strip with the text, centred on the origin.
void defineNote(const std::string& name, double w, double h, const std::string& text) {
  SymbolBuilder note(name, 1);
  // The sizes are captured by value, so the drawing does not depend on this function's arguments
  // still existing when it runs.
  note.shape("art", [w, h](Shape& s) {
    s.roundRect(-w / 2, -h / 2, w, h, 18, Fill::solid(kNoteFill), Stroke{3, kNoteRed});
    s.circle(-w / 2 + 30, 0, 13, Fill::solid(kNoteRed));
    s.rect(-w / 2 + 28.5, -8, 3, 10, Fill::solid(P::WHITE));
    s.circle(-w / 2 + 30, 6, 1.8, Fill::solid(P::WHITE));
  });
  // The lines sit in the middle of the strip.
  const double size = P::TYPE_SMALL + 2;
  // Only carriage returns are counted, so a line break written any other way, or made by wrapping,
  // would leave the text off centre.
  const double lines = 1.0 + static_cast<double>(std::count(text.begin(), text.end(), '\r'));
  // The top is raised by half the text's height, taking 1.32 of the size for one line: two lines
  // start 1.32 sizes above the middle. The box begins 52 from the left, past the mark, and ends 18
  // before the right edge.
  note.text("label", w - 70, h - 12, plain(size, kNoteRed), text, true, true).at(-w / 2 + 52, -lines * size * 0.66);
  note.define();
}

// "Copied": played from 2 it pops up over the copy button, floats and fades; frame 1 stops and
// hides it again.
void defineCopyNotice(Library& library) {
  SymbolBuilder notice("DataIkouCopyNotice", kNoticeFrames);
  notice.shape("art", [](Shape& s) {
    s.roundRect(-110, -28, 220, 56, 28, Fill::solid(P::TEXT_OUTLINE, 0.85));
    s.circle(-78, 0, 12, Fill::solid(P::INCOME_GREEN));
    s.line(-84, 0, -79, 5, Stroke{3, P::WHITE});
    s.line(-79, 5, -71, -5, Stroke{3, P::WHITE});
  })
      .scale(0.6)
      .alpha(0)
      .hold(2)
      .key(6, ArtKit::look(1.06, 1))
      .key(9, ArtKit::scaledTo(1, 1))
      .hold(26)
      .key(kNoticeFrames, ArtKit::movedToY(-16, 0));
  // The label is animated separately from the pill, so its holds and keys must match the pill's.
  // Both rise by 16 at the end: the pill from 0 to -16, the label from -16 to -32.
  notice.text("label", 160, 34, plain(P::TYPE_SMALL + 2, P::WHITE, Align::Left), "コピーしました")
      .at(-60, -16)
      .alpha(0)
      .hold(2)
      .key(6, ArtKit::fadedTo(1))
      .hold(26)
      .key(kNoticeFrames, ArtKit::movedToY(-32, 0));
  notice.define();
  // The clip rests hidden on frame 1. Started at frame 2 it shows itself and runs on, and the last
  // frame sends it back to 1. Started at frame 1 it would stop at once and stay hidden. The
  // scripts hold the clip by reference, so they must not outlive it.
  ArtKit::registerScripted(library, "DataIkouCopyNotice", [](Clip& c) {
    c.addFrameScript(1, [&c] {
      c.stop();
      c.visible = false;
    });
    c.addFrameScript(2, [&c] { c.visible = true; });
    c.addFrameScript(kNoticeFrames, [&c] { c.gotoAndStop(1); });
  });
}

// A white box for a code, with the field placed over it by the screen.
void codeBox(Shape& s, double x, double y, double w, double h) {
  s.roundRect(x, y + 3, w, h, 16, Fill::solid(P::BLACK, 0.12));
  s.roundRect(x, y, w, h, 16, Fill::solid(P::WHITE), Stroke{3, P::PANEL_BORDER});
}

TextFormat codeFormat() {
  TextFormat f = ArtKit::type(40, P::TEXT_ON_PAPER, Align::Center);
  f.font = "IPAGothic";  // the fixed-width face: every character of a code is told apart
  return f;
}

void defineButtons() {
  PopupArt::defineCloseButton("DataIkouCloseButton");
  // Wide buttons are for the main choices, and the small height is for the lesser actions beside
  // or below them.
  const double wide = 440, large = P::BUTTON_HEIGHT_LARGE, small = P::BUTTON_HEIGHT_SMALL;
  PopupArt::defineButton("DataIkouOkuruButton", wide, large, P::Button::Positive, "データを おくる", P::TYPE_HEADING - 4);
  PopupArt::defineButton("DataIkouTorikomuButton", wide, large, P::Button::Neutral, "データを うけとる", P::TYPE_HEADING - 4);
  PopupArt::defineButton("DataIkouSendButton", 360, large, P::Button::Positive, "あずける", P::TYPE_HEADING);
  PopupArt::defineButton("DataIkouJusinButton", 360, large, P::Button::Positive, "うけとる", P::TYPE_HEADING);
  PopupArt::defineButton("DataIkouCanButton", wide, small, P::Button::Neutral, "あずけるのを やめる", P::TYPE_BODY);
  PopupArt::defineButton("DataIkouCopyButton", 130, small, P::Button::Video, "コピー", P::TYPE_BODY - 2);
  PopupArt::defineButton("DataIkouPasteButton", 130, small, P::Button::Video, "はりつけ", P::TYPE_BODY - 2);

  // "If you are stuck": a quiet link-like button.
  SymbolBuilder contact("DataIkouContactButton", 1);
  contact.shape("art", [](Shape& s) {
    s.roundRect(-140, -24, 280, 48, 24, Fill::solid(P::WHITE, 0.6), Stroke{2, P::TEXT_MUTED});
    s.circle(-108, 0, 12, Fill::none(), Stroke{2.5, P::TEXT_MUTED});
    s.circle(-108, 5, 1.8, Fill::solid(P::TEXT_MUTED));
    s.rect(-109.2, -7, 2.4, 8, Fill::solid(P::TEXT_MUTED));
  });
  contact.text("label", 220, 32, plain(P::TYPE_SMALL, P::TEXT_MUTED, Align::Left), "こまったときは").at(-86, -15);
  // The contact button is built by hand, so it needs its own hit area and registration. The area
  // matches the art, 280 by 48.
  PopupArt::hitBox(contact, 280, 48);
  contact.define();
  ArtKit::registerButton(Library::shared(), "DataIkouContactButton");
}

// Two phones and the arrow between them: the top screen's picture.
void phones(Shape& s) {
  for (int side : {-1, 1}) {
    const double x = kW / 2 + side * 130 - 50;
    s.roundRect(x, 2, 100, 170, 18, Fill::solid(P::BLACK, 0.15));
    s.roundRect(x, -4, 100, 170, 18, Fill::solid(side < 0 ? 0xF07A5A : 0x4AA3E8), Stroke{4, P::PANEL_BORDER});
    s.roundRect(x + 10, 12, 80, 124, 8, Fill::solid(P::PANEL_PAPER));
    s.circle(x + 50, 150, 7, Fill::solid(P::WHITE, 0.7));
    // A little mushroom on each screen.
    const double cx = x + 50, cy = 80;
    s.roundRect(cx - 8, cy - 2, 16, 22, 6, Fill::solid(P::STEM_CREAM), Stroke{2, P::PANEL_BORDER});
    s.moveTo(cx - 24, cy + 2).curveTo(cx - 24, cy - 30, cx + 24, cy - 30, cx + 24, cy + 2).closePath();
    s.endPath(Fill::solid(side < 0 ? 0xE8A33A : 0xB06CD8), Stroke{2.5, P::PANEL_BORDER});
    s.circle(cx - 8, cy - 12, 4, Fill::solid(P::PANEL_PAPER));
    s.circle(cx + 9, cy - 16, 3, Fill::solid(P::PANEL_PAPER));
  }
  // The arrow runs from x 250 to 352, inside the gap between the phones from 220 to 380.
  s.polygon({{kW / 2 - 50, 64}, {kW / 2 + 14, 64}, {kW / 2 + 14, 44}, {kW / 2 + 52, 80}, {kW / 2 + 14, 116},
             {kW / 2 + 14, 96}, {kW / 2 - 50, 96}},
            Fill::solid(P::MONEY_GOLD), Stroke{3, P::GOLD_DARK});
}

void defineTop() {
  SymbolBuilder top("DataIkouTop", 1);
  panel(top, 640, "データの ひきつぎ");
  top.shape("picture", phones).at(0, 70);
  body(top, "message", 270, 90, "いまの データを べつの たんまつへ\rひっこしできます。");
  top.child("okuruBtn", "DataIkouOkuruButton").at(kW / 2, 430);
  top.child("torikomuBtn", "DataIkouTorikomuButton").at(kW / 2, 540);
  top.child("closeBtn", "DataIkouCloseButton").at(kW - 44, 16);
  top.define();
}

void defineSousin() {
  defineNote("DataIkouSendNg", 500, 96, "おくれませんでした。\rつうしんを たしかめて もういちど どうぞ。");
  SymbolBuilder send("DataIkouSousin", 1);
  panel(send, 860, "データを おくる");
  // Scaling shrinks the picture toward its own left edge. Starting at x 60 puts its middle at 60 +
  // 0.8 * 300 = 300, the panel's middle.
  send.shape("picture", phones).at(kW * 0.1, 70).scale(0.8);
  body(send, "message", 280, 300,
       "いまの データを サーバーに あずけて、\rひきつぎコードと あいことばを もらいます。\r\r"
       "あたらしい たんまつで その 2つを いれると\rデータを うけとれます。");
  body(send, "note", 520, 70, "※ うけとった たんまつの データは\rこの データに おきかわります。", P::TEXT_MUTED,
       P::TYPE_SMALL);
  send.child("sendBtn", "DataIkouSendButton").at(kW / 2, 660);
  // The note is 96 high, so it covers y 732 to 828 and stays inside the 860 high panel. It is
  // placed here like the other parts; when it is seen is not decided here.
  send.child("ng_mc", "DataIkouSendNg").at(kW / 2, 780);
  send.child("closeBtn", "DataIkouCloseButton").at(kW - 44, 16);
  send.define();
}

// Two codes, each in its box under its label with a button beside it: the sent screen's codes
// with their copy buttons and notices, and the import screen's input fields with their paste
// buttons.
void defineCodePair(const std::string& name, const std::string& label1, const std::string& label2,
                    const std::string& buttonSymbol, const std::string& button1, const std::string& button2,
                    bool copyNotices) {
  SymbolBuilder pair(name, 1);
  pair.shape("boxes", [](Shape& s) {
    codeBox(s, 40, 44, 360, 84);
    codeBox(s, 40, 234, 360, 84);
  });
  pair.text("label1", 440, 36, plain(P::TYPE_BODY, P::TEXT_MUTED, Align::Left), label1).at(44, 2);
  pair.text("label2", 440, 36, plain(P::TYPE_BODY, P::TEXT_MUTED, Align::Left), label2).at(44, 192);
  // Both screens get their fields under the same two names, so the names alone do not tell a sent
  // code from a typed one; the parent does.
  pair.text("savekey_txt", 340, 60, codeFormat(), "").at(50, 56);
  pair.text("rand_id_txt", 340, 60, codeFormat(), "").at(50, 246);
  pair.child(button1, buttonSymbol).at(485, 86);
  pair.child(button2, buttonSymbol).at(485, 276);
  // Without this flag the symbol has no children named copyMC or copyMC2, so code working on the
  // import screen cannot count on them.
  if (copyNotices) {
    pair.child("copyMC", "DataIkouCopyNotice").at(300, 160);
    pair.child("copyMC2", "DataIkouCopyNotice").at(300, 350);
  }
  pair.define();
}

void defineSousin2() {
  defineCodePair("DataIkouSendOk", "ひきつぎコード", "あいことば", "DataIkouCopyButton", "copyBtn", "copyBtn2", true);
  defineNote("DataIkouCanNg", 500, 96, "やめられませんでした。\rつうしんを たしかめて もういちど どうぞ。");
  SymbolBuilder sent("DataIkouSousin2", 1);
  panel(sent, kH, "あずけました！");
  body(sent, "message", 70, 110, "あたらしい たんまつで「うけとる」をえらび、\rこの 2つを いれてください。");
  // The pair keeps its own coordinates and is moved down by 200, so its boxes lie at y 244 and 434
  // on this screen.
  sent.child("send_ok_mc", "DataIkouSendOk").at(0, 200);
  body(sent, "note", 600, 70, "うけとりが おわるまで コードは\rだれにも みせないでね。", P::TEXT_MUTED, P::TYPE_SMALL);
  sent.child("canBtn", "DataIkouCanButton").at(kW / 2, 730);
  sent.child("ng_mc", "DataIkouCanNg").at(kW / 2, 840);
  sent.child("contactButton", "DataIkouContactButton").at(kW / 2, 940);
  sent.define();
}

void defineJusin() {
  // The labels state the code lengths, 8 and 4 characters, and the two short notes below repeat
  // them. Change these texts together.
  defineCodePair("DataIkouInput", "ひきつぎコード（8もじ）", "あいことば（4もじ）", "DataIkouPasteButton", "haritukeBtn",
                 "haritukeBtn2", false);
  defineNote("DataIkouJusinNg", 500, 96, "うけとれませんでした。\rコードを たしかめて もういちど どうぞ。");
  defineNote("DataIkouKeyNg", 420, 56, "ひきつぎコードは 8もじです");
  defineNote("DataIkouIdNg", 420, 56, "あいことばは 4もじです");
  SymbolBuilder jusin("DataIkouJusin", 1);
  panel(jusin, kH, "データを うけとる");
  body(jusin, "message", 70, 110, "まえの たんまつで もらった\r2つの コードを いれてください。");
  jusin.child("input_mc", "DataIkouInput").at(0, 200);
  // The notes fit the gaps under the boxes. The first box ends at 200 + 44 + 84 = 328 and the next
  // label starts at 392, while this note covers 334 to 390. The second one covers 524 to 580,
  // between its box and the text at 600.
  jusin.child("ng_mc2", "DataIkouKeyNg").at(260, 362);
  jusin.child("ng_mc3", "DataIkouIdNg").at(260, 552);
  body(jusin, "note", 600, 70, "※ いまの データは うけとった データに\rおきかわります。", P::TEXT_MUTED, P::TYPE_SMALL);
  jusin.child("jusinBtn", "DataIkouJusinButton").at(kW / 2, 730);
  jusin.child("ng_mc", "DataIkouJusinNg").at(kW / 2, 850);
  jusin.child("closeBtn", "DataIkouCloseButton").at(kW - 44, 16);
  jusin.define();
}

// The text asks the player to close and reopen the app, and this screen is given no button of its
// own.
void defineJusin2() {
  SymbolBuilder done("DataIkouJusin2", 1);
  panel(done, 600, "うけとりました！");
  done.shape("picture", phones).at(0, 90);
  done.shape("sparkles", [](Shape& s) {
    // The first element names its type and the others are plain braces converted to it, so the
    // first must remain a tuple of doubles.
    for (auto [x, y, r] : {std::tuple{120.0, 90.0, 10.0}, {480.0, 70.0, 12.0}, {300.0, 40.0, 8.0}}) {
      // Eight points make a four-pointed star, with tips at twice r and inner corners at half of
      // r. For r = 10 at (120, 90) it spans x 100 to 140 and y 70 to 110.
      s.polygon({{x, y - r * 2}, {x + r * 0.5, y - r * 0.5}, {x + r * 2, y}, {x + r * 0.5, y + r * 0.5},
                 {x, y + r * 2}, {x - r * 0.5, y + r * 0.5}, {x - r * 2, y}, {x - r * 0.5, y - r * 0.5}},
                Fill::solid(P::MONEY_GOLD));
    }
  }).at(0, 60);
  body(done, "message", 330, 230,
       "データの ひっこしが おわりました。\r\rアプリを いちど とじて、\rもういちど ひらいてください。\r"
       "ひっこした データで はじまります。");
  done.define();
}

void defineTushinchu() {
  SymbolBuilder busy("DataIkouTushinchu", 1);
  // Covers the whole visible area, so every tap lands here while a request runs.
  busy.shape("haikei", [](Shape& s) { s.rect(-200, -200, 1040, 1520, Fill::solid(PopupArt::DIM_COLOUR, 0.45)); });
  busy.shape("card", [](Shape& s) { PopupArt::paperPanel(s, 150, 470, 340, 200); });
  busy.child("spinner", "LoadingSpinner").at(320, 540).scale(0.7);
  // The box runs from x 160 to 480, so its text is centred on 320 like the card and the spinner.
  busy.text("label", 320, 40, plain(P::TYPE_BODY, P::TEXT_ON_PAPER), "つうしんちゅう…").at(160, 610);
  busy.define();
}

// Buttons and notices are defined first, then the screens that name them, and last the dialog that
// names the screens. The names are plain strings, so a misspelt one is not caught by the compiler.
void defineArt(Library& library) {
  defineButtons();
  defineCopyNotice(library);
  defineTop();
  defineSousin();
  defineSousin2();
  defineJusin();
  defineJusin2();
  defineTushinchu();

  SymbolBuilder dialog(DataIkouPop::kSymbol, 1);
  dialog.shape("haikei", [](Shape& s) { s.rect(-200, -200, 1040, 1520, Fill::solid(PopupArt::DIM_COLOUR, 0.6)); });
  // A panel 600 wide at x 20 is centred on 320, the middle of the dim. The top screen is only 640
  // high, so it starts at 240 to stand in the middle as well. The screens overlap, and which one
  // is seen is not decided here.
  dialog.child("top_in", "DataIkouTop").at(20, 240);
  dialog.child("sousin_in", "DataIkouSousin").at(20, 50);
  dialog.child("sousin2_in", "DataIkouSousin2").at(20, 50);
  dialog.child("jusin_in", "DataIkouJusin").at(20, 50);
  dialog.child("jusin2_in", "DataIkouJusin2").at(20, 50);
  // Added after the five screens because it has to cover them. It is given no position, and its
  // dim uses the same rectangle as the dialog's own.
  dialog.child("tushinchu", "DataIkouTushinchu");
  dialog.text("umeume", 200, 40, plain(P::TYPE_SMALL, P::TEXT_MUTED), "").at(220, 1040);
  dialog.define();
}

// Constructed during static initialisation, which hands defineArt to the library without an
// explicit call.
const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
