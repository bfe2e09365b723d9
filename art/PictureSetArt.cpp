// The game's picture sets: the 200 mushrooms, the four digit styles, the customers' portraits
// and the achievement icons, each drawn once on first use and shared.
#include <cairo.h>

#include <cmath>
#include <string>

#include "art/CustomerPainter.h"
#include "art/DigitPainter.h"
#include "art/MushroomPainter.h"
#include "art/Palette.h"
#include "platform/art/Library.h"
#include "platform/display/BitmapData.h"

namespace mellowcap {

namespace {

using platform::BitmapData;
using platform::art::Library;

constexpr int kAchievementIconSize = 96;
constexpr int kAchievementCount = 36;

// An achievement's icon: a gold medal on a ribbon with a mushroom of a rank that grows with the
// achievement's number. (Stands in until the achievement icons' own painter lands.)
void paintAchievementIcon(cairo_t* cr, int achievement) {
  const double c = kAchievementIconSize / 2.0;
  const uint32_t ribbon = Palette::hsl(achievement * 37.0, 0.6, 0.55);
  Palette::setSource(cr, ribbon);
  cairo_move_to(cr, c - 26, 4);
  cairo_line_to(cr, c - 6, 4);
  cairo_line_to(cr, c + 4, 40);
  cairo_line_to(cr, c - 16, 40);
  cairo_close_path(cr);
  cairo_move_to(cr, c + 26, 4);
  cairo_line_to(cr, c + 6, 4);
  cairo_line_to(cr, c - 4, 40);
  cairo_line_to(cr, c + 16, 40);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, 20, 0, kAchievementIconSize);
  Palette::addStop(gold, 0, 0xFFF0A8);
  Palette::addStop(gold, 1, Palette::MONEY_GOLD);
  cairo_arc(cr, c, c + 8, 36, 0, 2 * M_PI);
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gold);
  Palette::setSource(cr, Palette::GOLD_DARK);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, c, c + 34);
  cairo_scale(cr, 0.42, 0.42);
  MushroomPainter::paintBody(cr, 1 + (achievement - 1) * 5);
  cairo_restore(cr);
}

void definePictureSets(Library& library) {
  for (int rank = 1; rank <= MushroomPainter::RANK_MAX; ++rank) {
    library.registerPicture("kinoko_" + std::to_string(rank), [rank] {
      return BitmapData::draw(MushroomPainter::PICTURE_SIZE, MushroomPainter::PICTURE_SIZE,
                              [rank](cairo_t* cr) { MushroomPainter::paint(cr, rank); });
    });
  }
  const struct {
    const char* prefix;
    DigitPainter::Set set;
  } digitSets[] = {{"newKinokoRank_", DigitPainter::Set::NewKinokoRank},
                   {"bookRank_", DigitPainter::Set::BookRank},
                   {"kinokoRank_", DigitPainter::Set::KinokoRank},
                   {"comboNum_", DigitPainter::Set::ComboNum}};
  for (const auto& digits : digitSets) {
    const DigitPainter::Set set = digits.set;
    for (int n = 1; n <= DigitPainter::PICTURE_COUNT; ++n) {
      library.registerPicture(digits.prefix + std::to_string(n), [set, n] {
        const DigitPainter::Size size = DigitPainter::sizeOf(set);
        return BitmapData::draw(size.width, size.height, [set, n](cairo_t* cr) { DigitPainter::paintPicture(cr, set, n); });
      });
    }
  }
  for (int n = 1; n <= CustomerPainter::CUSTOMER_COUNT; ++n) {
    library.registerPicture("orderCharaPicture_" + std::to_string(n), [n] {
      return BitmapData::draw(CustomerPainter::PORTRAIT_SIZE, CustomerPainter::PORTRAIT_SIZE,
                              [n](cairo_t* cr) { CustomerPainter::paintPortrait(cr, n); });
    });
  }
  for (int n = 1; n <= kAchievementCount; ++n) {
    library.registerPicture("jissekiPicture_" + std::to_string(n), [n] {
      return BitmapData::draw(kAchievementIconSize, kAchievementIconSize, [n](cairo_t* cr) { paintAchievementIcon(cr, n); });
    });
  }
}

const Library::Registration registration(definePictureSets);

}  // namespace

}  // namespace mellowcap
