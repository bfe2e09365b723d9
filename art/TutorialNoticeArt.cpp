// The tutorial message with its nine pages, and the notices that orders and the dropper are open.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/popups/OrderKaihouPop.h"
#include "game/popups/SpoKaihouPop.h"
#include "game/popups/TutorialPop.h"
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

// The message card stands above the board so that what it talks about stays in sight; the
// scene moves the whole popup up or down by message.
constexpr double kCardX = 320;
constexpr double kCardY = 400;
constexpr double kCardW = 584;
constexpr double kCardTop = -112;
constexpr double kCardBottom = 112;
// The message body holds three lines and ends above the OK button beside the guide.
constexpr double kHeadingY = -98;
constexpr double kBodyY = -48;
constexpr double kBodyH = 88;
constexpr double kOkY = 78;

void defineTutorialPop(Library& library) {
  struct Page {
    const char* heading;
    const char* body;
  };
  const Page pages[TutorialPop::PAGE_MAX] = {
      {"3つ そろえて がったい！", "ゆびの ように、したの キノコを\rまんなかの キノコへ ドラッグしてね"},
      {"きりふきを つかおう", "きりふきを タップすると キノコが はえるよ\rテーブルを キノコで いっぱいにしよう！"},
      {"キノコを かいほう！", "おかねが たまったら つぎの キノコを\rかいほうしよう。つよい キノコが はえるよ"},
      {"おかねの たんい", "おかねが ふえると 1000ごとに\rA・B・C… の たんいで あらわすよ"},
      {"カタツムリに おまかせ", "テーブルが いっぱいの ときは\rキノコを カタツムリへ はこんで たべてもらおう"},
      {"ようこそ キノコばたけへ！", "キノコを そだてて\rにぎやかな はたけに しよう！"},
      {"キノコは おかねを うむよ", "テーブルの キノコは まいびょう おかねを\rうみだすよ。たかい キノコほど たくさん！"},
      {"きりふきの かいふく", "きりふきは つかうと へっていくよ。\rからっぽでも じかんが たてば もとどおり"},
      {"タッチの はんてい", "キノコが つかみにくい ときは メニューの\r「タッチはんてい」で かえられるよ"},
  };
  PopupArt::defineButton("TutorialPopOkButton", 180, Palette::BUTTON_HEIGHT_SMALL, Palette::BUTTON_POSITIVE,
                         Palette::BUTTON_POSITIVE_BORDER, "OK", Palette::TYPE_BODY);
  SymbolBuilder panel("TutorialPopPanel", TutorialPop::PAGE_MAX);
  panel.shape("card", [](Shape& s) { PopupArt::paperPanel(s, -kCardW / 2, kCardTop, kCardW, kCardBottom - kCardTop); });
  panel.custom("guide", [] { return ArtKit::characterBody(1); }).at(-226, 76).scale(0.8);
  for (int n = 1; n <= TutorialPop::PAGE_MAX; ++n) {
    const Page& page = pages[n - 1];
    panel.text("heading" + std::to_string(n), 430, 44,
               ArtKit::type(Palette::TYPE_HEADING, Palette::TEXT_PAPER, ArtKit::Align::Left), page.heading)
        .at(-168, kHeadingY)
        .frames(n, n);
    panel.text("body" + std::to_string(n), 450, kBodyH,
               ArtKit::type(Palette::TYPE_SMALL + 2, Palette::TEXT_PAPER_MUTED, ArtKit::Align::Left), page.body, true, true)
        .at(-168, kBodyY)
        .frames(n, n);
  }
  panel.child("okButton", "TutorialPopOkButton").at(190, kOkY);
  panel.define();

  // No dimming: the player must see the board and the buttons the message points at.
  SymbolBuilder pop(TutorialPop::kSymbol, TutorialPop::LAST_FRAME);
  auto card = pop.child("pop", "TutorialPopPanel").at(kCardX, kCardY);
  ArtKit::popIn(card, TutorialPop::OPEN_FRAME, 12, TutorialPop::SHOWN_FRAME);
  ArtKit::popOut(card, TutorialPop::CLOSE_FRAME, TutorialPop::LAST_FRAME);
  pop.define();
  library.registerClass<TutorialPop>(TutorialPop::kSymbol);
}

// A feature notice: a heading, a picture of the feature and a line, with OK.
void defineNotice(const std::string& symbol, const char* heading, const char* body,
                  const std::function<void(Shape&)>& drawPicture) {
  PopupArt::defineButton(symbol + "OkButton", 240, Palette::BUTTON_HEIGHT_SMALL, Palette::BUTTON_POSITIVE,
                         Palette::BUTTON_POSITIVE_BORDER, "OK", Palette::TYPE_BODY);
  SymbolBuilder panel(symbol + "Panel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -250, -230, 500, 460);
    s.circle(0, -70, 86, Fill::radial(0, -70, 86, {{0, 0xFFF6C8, 1}, {1, 0xF7D98B, 1}}));
  });
  panel.text("title", 460, 48, ArtKit::type(Palette::TYPE_HEADING, Palette::TEXT_ON_PAPER), heading).at(-230, -210);
  panel.shape("picture", drawPicture).at(0, -70);
  panel.text("message", 440, 76, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_MUTED), body, true, true)
      .at(-220, 34);
  panel.child("okButton", symbol + "OkButton").at(0, 164);
  panel.define();

  SymbolBuilder pop(symbol, OkNoticePop::LAST_FRAME);
  PopupArt::standardTimeline(pop, symbol + "Panel", 320, 560);
  pop.define();
}

void drawOrderSlip(Shape& s) {
  // An order slip with a mushroom and a coin.
  s.roundRect(-54, -64, 108, 128, 12, Fill::solid(Palette::WHITE), Stroke{4, Palette::PANEL_BORDER});
  s.moveTo(-34, -34).lineTo(34, -34).endPath(Fill::none(), Stroke{4, Palette::TEXT_MUTED});
  s.moveTo(-34, -14).lineTo(20, -14).endPath(Fill::none(), Stroke{4, Palette::TEXT_MUTED});
  s.ellipse(-8, 22, 26, 16, Fill::solid(0xD9534F), Stroke{3, 0x8E2E2B});
  s.roundRect(-16, 30, 16, 20, 6, Fill::solid(Palette::STEM_CREAM), Stroke{3, 0xB79A73});
  s.circle(40, 44, 22, Fill::solid(Palette::MONEY_GOLD), Stroke{4, Palette::GOLD_DARK});
}

void drawDropper(Shape& s) {
  // The dropper: a rubber bulb over a glass tube, and a drop falling.
  s.roundRect(-20, -64, 40, 40, 18, Fill::solid(0xE35D5B), Stroke{4, 0x9E2F2D});
  s.roundRect(-12, -28, 24, 70, 8, Fill::solid(0xDFF3FF, 0.9), Stroke{4, 0x1E6AA8});
  s.moveTo(0, 50).curveTo(-10, 62, -10, 72, 0, 74).curveTo(10, 72, 10, 62, 0, 50).closePath();
  s.endPath(Fill::solid(0x8FD3FF), Stroke{3, 0x3C8FCC});
}

void defineTutorialNoticeArt(Library& library) {
  defineTutorialPop(library);
  defineNotice(OrderKaihouPop::kSymbol, "ちゅうもんが かいほう！",
               "おきゃくさんが ちゅうもんに くるよ。\rキノコを とどけて おれいを もらおう", drawOrderSlip);
  library.registerClass<OrderKaihouPop>(OrderKaihouPop::kSymbol);
  defineNotice(SpoKaihouPop::kSymbol, "スポイトが かいほう！",
               "スポイトを タップすると\rキノコが もらえるよ。ときどき おまけも！", drawDropper);
  library.registerClass<SpoKaihouPop>(SpoKaihouPop::kSymbol);
}

const Library::Registration registration(defineTutorialNoticeArt);

}  // namespace

}  // namespace mellowcap
