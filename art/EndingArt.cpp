// The two endings: a full-screen paper summary with a ribbon, a picture card where the
// gathered mushrooms stand on a moss hill (a sunny morning for the first ending, an evening
// sky with stars for the second, where the first mushroom of the table speaks in its bubble),
// the share button and the OK that comes last. The picture card fills the square the share
// picture takes.
#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/clips/CharaClip.h"
#include "game/clips/FrameScripts.h"
#include "game/figures/Chara.h"
#include "game/popups/Ending2Ensyutsu.h"
#include "game/popups/EndingEnsyutsu.h"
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
using platform::art::Library;
using platform::art::SymbolBuilder;

constexpr double kStageW = 640;
constexpr double kCardTop = 170;
constexpr double kCardBottom = 700;

struct Place {
  double x, y, scale;
};

void heart(Shape& s, double cx, double cy, double r, uint32_t colour, double alpha = 1) {
  s.moveTo(cx, cy + r)
      .curveTo(cx - r * 1.6, cy - r * 0.2, cx - r * 0.8, cy - r * 1.5, cx, cy - r * 0.6)
      .curveTo(cx + r * 0.8, cy - r * 1.5, cx + r * 1.6, cy - r * 0.2, cx, cy + r)
      .closePath();
  s.endPath(Fill::solid(colour, alpha), Stroke{2, 0xB23A6E, alpha});
}

// The ribbon over the panel's top edge with its caption.
void ribbon(Shape& s) {
  for (int side : {-1, 1}) {
    s.polygon({{side * 150.0, -22}, {side * 215.0, -22}, {side * 195.0, 6}, {side * 215.0, 34}, {side * 150.0, 34}},
              Fill::solid(0xC4473F), Stroke{3, 0x8A2B25});
  }
  s.roundRect(-180, -36, 360, 64, 14, Fill::linear(0, -36, 0, 28, {{0, 0xF0716A, 1}, {1, 0xD9503A, 1}}), Stroke{3, 0x8A2B25});
  s.roundRect(-164, -30, 328, 14, 7, Fill::solid(Palette::WHITE, 0.3));
}

void defineButtons() {
  PopupArt::defineButton("EndingOkButton", 260, Palette::BUTTON_HEIGHT_LARGE, Palette::Button::Positive,
                         "OK", Palette::TYPE_HEADING);
  PopupArt::defineSmallButton("EndingShareButton", 180, Palette::Button::Neutral, "シェア");
  // The OK holder: rests clear at 2; played from 3 the button springs in and stands at 12.
  PopupArt::defineSpringHolder("EndingOk", "okButton", "EndingOkButton");
  ArtKit::registerScripted(Library::shared(), "EndingOk", [](Clip& c) {
    ArtKit::goToAndStopAt(c, 1, EndingSummary::OK_REST_FRAME);
    ArtKit::stopAt(c, 12);
  });
}

// The speaker of the second ending: the first mushroom, big. From "stay2" it sways and sighs a
// little cloud; from "stay3" it bounces with hearts rising. Each loops until told otherwise.
void defineSpeaker(Library& library) {
  constexpr int kStay2 = 2, kStay2End = 49, kStay3 = 50, kStay3End = 73;
  SymbolBuilder speaker("Ending2Chara", kStay3End);
  speaker.label("stay1", 1).label("stay2", kStay2).label("stay3", kStay3);
  speaker.child("mc", CharaClip::kSymbolPrefix + std::string("1"))
      .hold(kStay2)
      .key(14, ArtKit::turnedTo(-5))
      .key(26, ArtKit::turnedTo(0))
      .key(38, ArtKit::turnedTo(5))
      .key(kStay2End, ArtKit::turnedTo(0))
      .hold(kStay3)
      .key(56, [](ChildState& st) {
        st.y = -16;
        st.scaleX = 0.96;
        st.scaleY = 1.05;
      })
      .key(62, ArtKit::movedToY(0))
      .key(65, ArtKit::scaledTo(1.06, 0.95))
      .key(kStay3End, ArtKit::scaledTo(1, 1));
  speaker.shape("sigh", [](Shape& s) {
        s.circle(0, 0, 12, Fill::solid(Palette::WHITE, 0.85), Stroke{2, 0xC9D6E2});
        s.circle(14, -6, 9, Fill::solid(Palette::WHITE, 0.85), Stroke{2, 0xC9D6E2});
        s.circle(-12, -8, 8, Fill::solid(Palette::WHITE, 0.85), Stroke{2, 0xC9D6E2});
      })
      .frames(kStay2, kStay2End)
      .at(24, -120)
      .alpha(0)
      .key(12, ArtKit::movedToY(-132, 1))
      .key(30, [](ChildState& st) {
        st.alpha = 0;
        st.x = 34;
        st.y = -150;
      });
  for (int i = 0; i < 3; ++i) {
    const double x = -40 + i * 40;
    speaker.shape("heart" + std::to_string(i), [](Shape& s) { heart(s, 0, 0, 10, 0xFF7FB0); })
        .frames(kStay3, kStay3End)
        .at(x, -90)
        .alpha(0)
        .hold(kStay3 + i * 6)
        .key(kStay3 + i * 6 + 4, [x](ChildState& st) {
          st.alpha = 1;
          st.x = x;
          st.y = -110;
        })
        .key(kStay3 + i * 6 + 16, [x](ChildState& st) {
          st.alpha = 0;
          st.x = x + 10;
          st.y = -160;
        });
  }
  speaker.define();
  ArtKit::registerScripted(library, "Ending2Chara", [](Clip& c) {
    ArtKit::stopAt(c, 1);
    FrameScripts::playFromAt(c, kStay2End, kStay2);
    FrameScripts::playFromAt(c, kStay3End, kStay3);
  });
}

// The summary panel in stage coordinates: paper, ribbon, the picture card, its words, share, OK.
void defineSummary(const std::string& name, const char* caption, bool evening, const Place* places, int count,
                   const char* heading, const char* message) {
  SymbolBuilder summary(name, 1);
  summary.shape("panel", [](Shape& s) { PopupArt::paperPanel(s, 24, 60, kStageW - 48, 1000); });
  summary.shape("card", [evening](Shape& s) {
    if (evening) {
      // An evening sky with its first stars.
      s.roundRect(48, kCardTop, kStageW - 96, kCardBottom - kCardTop, 20,
                  Fill::linear(0, kCardTop, 0, kCardBottom, {{0, 0x2B2F66, 1}, {0.55, 0x8E5C9E, 1}, {1, 0xF2A36B, 1}}),
                  Stroke{4, Palette::PANEL_BORDER});
      for (int i = 0; i < 18; ++i) {
        const double x = 80 + std::fmod(i * 97.0, 480);
        const double y = kCardTop + 20 + std::fmod(i * 53.0, 170);
        s.circle(x, y, 2 + (i % 2), Fill::solid(0xFFF6C8, 0.9));
      }
    } else {
      // A morning sky with its sun.
      s.roundRect(48, kCardTop, kStageW - 96, kCardBottom - kCardTop, 20,
                Fill::linear(0, kCardTop, 0, kCardBottom, {{0, 0xBFE6FA, 1}, {0.6, 0xEAF6E0, 1}, {1, 0xD8ECB8, 1}}),
                Stroke{4, Palette::PANEL_BORDER});
    s.circle(520, kCardTop + 70, 60, Fill::radial(520, kCardTop + 70, 60, {{0, 0xFFF6C8, 1}, {1, 0xFFE27A, 0}}));
    s.circle(520, kCardTop + 70, 30, Fill::solid(0xFFE27A));
    }
    // The moss hill the mushrooms stand on.
    s.moveTo(48, 470).curveTo(200, 380, 440, 380, 592, 470).lineTo(592, kCardBottom - 20).lineTo(48, kCardBottom - 20).closePath();
    s.endPath(Fill::linear(0, 380, 0, kCardBottom, {{0, Palette::MOSS_LIGHT, 1}, {1, Palette::MOSS_DARK, 1}}));
  });
  summary.shape("ribbon", ribbon).at(kStageW / 2, 124);
  summary.text("title", 340, 52, ArtKit::labelFormat(Palette::TYPE_HEADING, Palette::WHITE, 0x8A2B25),
               caption)
      .at(kStageW / 2 - 170, 94);
  for (int n = 1; n <= count; ++n) {
    const Place& p = places[n - 1];
    summary.child("chara" + std::to_string(n), Chara::kSymbol).at(p.x, p.y).scale(p.scale);
  }
  if (heading) {
    summary.text("heading", 540, 48, ArtKit::onPaper(Palette::TYPE_HEADING), heading).at(50, 722);
  }
  if (message) {
    summary.text("message", 540, 80, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_PAPER_MUTED, ArtKit::Align::Center, false),
                 message, true, true)
        .at(50, 772);
  }
  summary.child("shareButton", "EndingShareButton").at(486, 920);
  summary.child("ok", "EndingOk").at(236, 920);
  if (evening) summary.child("ending2Chara", "Ending2Chara").at(320, 440).scale(1.5);
  summary.define();
}

// The performance: the table dims while the summary rises in, and both fade from the close.
void definePerformance(const std::string& name, const std::string& summary) {
  SymbolBuilder show(name, EndingSummary::LAST_FRAME);
  PopupArt::dimmedScreen(show, 0.75, EndingSummary::CLOSE_FRAME, EndingSummary::LAST_FRAME);
  PopupArt::risingSheet(show, summary, EndingSummary::SHOWN_FRAME, EndingSummary::CLOSE_FRAME, EndingSummary::LAST_FRAME);
  show.define();
}

void defineArt(Library& library) {
  defineButtons();
  defineSpeaker(library);
  // Ending 1: ranks 39, 79 and 99 at the back, 1, 94, 50 and 30 in front.
  const Place first[] = {{180, 450, 1.0}, {460, 450, 1.0}, {320, 430, 1.35}, {110, 600, 1.0},
                         {250, 620, 1.0}, {390, 620, 1.0}, {530, 600, 1.0}};
  defineSummary("EndingSummaryClip", "エンディング", false, first, 7, "おめでとう！",
                "むかしの キノコたちが\rみんな なかまに なったよ！");
  definePerformance(EndingEnsyutsu::kSymbol, "EndingSummaryClip");
  library.registerClass<EndingEnsyutsu>(EndingEnsyutsu::kSymbol);
  // Ending 2: the new kinds either side of the speaker, rank 200 in front on the left.
  const Place second[] = {{86, 300, 0.8}, {176, 330, 0.8}, {464, 330, 0.8}, {554, 300, 0.8},
                          {150, 450, 1.0}, {490, 450, 1.0}, {76, 430, 0.8}, {564, 430, 0.8}};
  defineSummary("Ending2SummaryClip", "エンディング2", true, second, 8, nullptr, nullptr);
  definePerformance(Ending2Ensyutsu::kSymbol, "Ending2SummaryClip");
  library.registerClass<Ending2Ensyutsu>(Ending2Ensyutsu::kSymbol);
}

const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
