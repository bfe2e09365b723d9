// The 200 mushroom characters, the holder that makes them hop, and the small icons that popups
// put on a character. A character stands with its feet at its origin; its body breathes gently
// in a 24-frame loop above a still shadow.
#include <cairo.h>

#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/MushroomPainter.h"
#include "art/Palette.h"
#include "game/clips/CharaClip.h"
#include "game/clips/CharaHa.h"
#include "game/clips/CharaTicket.h"
#include "game/clips/CharaWater.h"
#include "game/figures/Chara.h"
#include "game/figures/OrderChara.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace mellowcap {

namespace {

using Art = EffectClipShapesArt;
using platform::ChildState;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::art::Library;
using platform::art::SymbolBuilder;

constexpr int kPicture = MushroomPainter::PICTURE_SIZE;
// The character's pictures leave room above the mushroom for the breathe's stretch.
constexpr int kBodyHeight = kPicture + 12;
constexpr double kFootY = MushroomPainter::FOOT_Y + 12;

std::string bodyPicture(int rank) { return "charaBody_" + std::to_string(rank); }
std::string shadowPicture(int rank) { return "charaShadow_" + std::to_string(rank); }

// Little gold glints around the head: the "new" pose's delight.
void drawNewSparkles(Shape& s) {
  const struct {
    double x, y, r;
  } glints[] = {{-46, -92, 7}, {44, -104, 9}, {52, -56, 5}, {-54, -48, 4}};
  for (const auto& g : glints) {
    s.circle(g.x, g.y, g.r * 2.2, Fill::radial(g.x, g.y, g.r * 2.2, {{0, 0xFFF6C8, 0.9}, {1, 0xFFE27A, 0}}));
    s.polygon({{g.x, g.y - g.r * 1.6}, {g.x + g.r * 0.4, g.y - g.r * 0.4}, {g.x + g.r * 1.6, g.y},
               {g.x + g.r * 0.4, g.y + g.r * 0.4}, {g.x, g.y + g.r * 1.6}, {g.x - g.r * 0.4, g.y + g.r * 0.4},
               {g.x - g.r * 1.6, g.y}, {g.x - g.r * 0.4, g.y - g.r * 0.4}},
              Fill::solid(0xFFFFFF, 0.95));
  }
}

void defineCharacter(Library& library, int rank) {
  library.registerPicture(bodyPicture(rank), [rank] {
    return platform::BitmapData::draw(kPicture, kBodyHeight, [rank](cairo_t* cr) {
      cairo_translate(cr, MushroomPainter::FOOT_X, kFootY);
      MushroomPainter::paintBody(cr, rank);
    });
  });
  library.registerPicture(shadowPicture(rank), [rank] {
    return platform::BitmapData::draw(kPicture, kBodyHeight, [rank](cairo_t* cr) {
      cairo_translate(cr, MushroomPainter::FOOT_X, kFootY);
      MushroomPainter::paintShadow(cr, rank);
    });
  });

  // The body: breathes about its feet, squash to stretch and back, keeping its volume.
  const std::string body = "Chara" + std::to_string(rank) + "Body";
  SymbolBuilder breathe(body, MushroomPainter::BREATHE_FRAMES);
  auto track = breathe.custom("body", [rank] { return ArtKit::standingPicture(bodyPicture(rank), MushroomPainter::FOOT_X, kFootY); });
  const double first = MushroomPainter::breatheStretch(1);
  track.scale(1 / first, first);
  for (int f = 2; f <= MushroomPainter::BREATHE_FRAMES; ++f) {
    const double stretch = MushroomPainter::breatheStretch(f);
    track.key(f, [stretch](ChildState& st) {
      st.scaleY = stretch;
      st.scaleX = 1 / stretch;
    }, false);
  }
  breathe.define();

  const std::string name = CharaClip::kSymbolPrefix + std::to_string(rank);
  SymbolBuilder chara(name, 3);
  chara.label("new", 2).label("stay", 3);
  chara.custom("shadow", [rank] { return ArtKit::standingPicture(shadowPicture(rank), MushroomPainter::FOOT_X, kFootY); });
  chara.child("mc", body);
  chara.shape("sparkles", drawNewSparkles).frames(2, 2);
  chara.define();
  library.registerClass<CharaClip>(name);
}

// The holders (of a character, and of the visiting customer): frames 2 to 25 a hop (crouch, spring, float, land with a squash, settle), frames
// 26 to 39 two small bounces; the holder's class sends both back to rest.
template <class Holder>
void defineHolder(Library& library) {
  SymbolBuilder holder(Holder::kSymbol, Chara::SECOND_HOP_END);
  holder.custom("chara", [] { return std::make_shared<platform::Clip>(); })
      .hold(2)
      .key(4, ArtKit::scaledTo(1.1, 0.88))
      .key(7, [](ChildState& st) {
        st.y = -34;
        st.scaleX = 0.94;
        st.scaleY = 1.08;
      })
      .key(12, [](ChildState& st) {
        st.y = -44;
        st.scaleX = st.scaleY = 1;
      })
      .key(17, [](ChildState& st) {
        st.y = 0;
        st.scaleX = 0.97;
        st.scaleY = 1.04;
      })
      .key(19, ArtKit::scaledTo(1.08, 0.9))
      .key(22, ArtKit::scaledTo(0.98, 1.03))
      .key(25, ArtKit::scaledTo(1, 1))
      .key(29, ArtKit::movedToY(-18))
      .key(32, ArtKit::movedToY(0))
      .key(35, ArtKit::movedToY(-8))
      .key(38, ArtKit::movedToY(0))
      .hold(39);
  holder.define();
  library.registerClass<Holder>(Holder::kSymbol);
}

void defineOverlays(Library& library) {
  SymbolBuilder ha(CharaHa::kSymbol, 1);
  ha.shape("leaf", [](Shape& s) {
    s.moveTo(0, 0).curveTo(6, -14, 22, -16, 28, -10).curveTo(22, 2, 8, 6, 0, 0).closePath();
    s.endPath(Fill::linear(0, -14, 28, 0, {{0, Palette::MOSS_LIGHT, 1}, {1, Palette::MOSS_DARK, 1}}),
              Stroke{2, 0x35592A});
    s.line(2, -1, 22, -9, Stroke{1.5, 0x35592A, 0.7});
  });
  ha.define();
  library.registerClass<CharaHa>(CharaHa::kSymbol);

  SymbolBuilder ticket(CharaTicket::kSymbol, 2);
  // Two looks: the ticket leaning one way, then the other.
  ticket.shape("look1", Art::sprayerTicket).frames(1, 1).scale(0.62).rotation(-10);
  ticket.shape("look2", Art::sprayerTicket).frames(2, 2).scale(0.62).rotation(10);
  ticket.define();
  library.registerClass<CharaTicket>(CharaTicket::kSymbol);

  SymbolBuilder water(CharaWater::kSymbol, 2);
  // Two looks: a drop, then a plumper one.
  water.shape("look1", [](Shape& s) { Art::waterDrop(s, 17); }).frames(1, 1);
  water.shape("look2", [](Shape& s) { Art::waterDrop(s, 17); }).frames(2, 2).scale(1.12, 1.02);
  water.define();
  library.registerClass<CharaWater>(CharaWater::kSymbol);
}

void defineCharaArt(Library& library) {
  for (int rank = 1; rank <= CharaClip::RANK_MAX; ++rank) defineCharacter(library, rank);
  defineHolder<Chara>(library);
  defineHolder<OrderChara>(library);
  defineOverlays(library);
}

const Library::Registration registration(defineCharaArt);

}  // namespace

}  // namespace mellowcap
