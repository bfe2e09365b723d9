// The game's picture sets: the 200 mushrooms, the four digit styles, the customers' portraits
// and the achievement icons, each drawn once on first use and shared.
#include <cairo.h>

#include <string>

#include "art/AchievementIconPainter.h"
#include "art/CustomerPainter.h"
#include "art/DigitPainter.h"
#include "art/MushroomPainter.h"
#include "platform/art/Library.h"
#include "platform/display/BitmapData.h"

namespace mellowcap {

namespace {

using platform::BitmapData;
using platform::art::Library;

// Stores one drawing closure per picture name and paints nothing itself. The closures run after
// these loops have ended, so they capture the counters by value; a captured reference would
// dangle.
void definePictureSets(Library& library) {
  for (int rank = 1; rank <= MushroomPainter::RANK_MAX; ++rank) {
    // Names are the prefix followed by a plain number counted from 1, without padding, so rank 7
    // is "kinoko_7". A lookup has to spell the name the same way.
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
    // Copied out of the row so that the closures hold a plain value and nothing tied to the local
    // table.
    const DigitPainter::Set set = digits.set;
    for (int n = 1; n <= DigitPainter::PICTURE_COUNT; ++n) {
      library.registerPicture(digits.prefix + std::to_string(n), [set, n] {
        // The picture size depends on the digit set, so it is asked for here and not fixed as for
        // the square pictures.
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
  for (int n = 1; n <= AchievementIconPainter::ICON_COUNT; ++n) {
    library.registerPicture("jissekiPicture_" + std::to_string(n), [n] {
      return BitmapData::draw(AchievementIconPainter::ICON_SIZE, AchievementIconPainter::ICON_SIZE,
                              [n](cairo_t* cr) { AchievementIconPainter::paint(cr, n); });
    });
  }
}

// Constructing this constant during static initialisation hands the function to the library.
// Nothing else in the file refers to definePictureSets, so without it these names would go
// unregistered.
const Library::Registration registration(definePictureSets);

}  // namespace

}  // namespace mellowcap
