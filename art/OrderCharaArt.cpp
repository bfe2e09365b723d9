// The five customers' walking figures. Each timeline is a row of loops: "stay" from frame 1,
// then "walk", and for the owl a short "stay2" lead-in that settles into "stay". The figures
// stand with their feet at the origin and walk to the right; a picture is drawn for every
// second frame of a loop.
#include <cairo.h>

#include <algorithm>
#include <string>

#include "art/ArtKit.h"
#include "art/CustomerPainter.h"
#include "game/clips/OrderCharaClip.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/BitmapData.h"

namespace mellowcap {

namespace {

using platform::art::Library;
using platform::art::SymbolBuilder;

constexpr int kFramesPerPicture = 2;
constexpr int kMargin = 8;
constexpr int kWidth = static_cast<int>(2 * CustomerPainter::BODY_HALF_WIDTH) + 2 * kMargin;
constexpr int kHeight = static_cast<int>(CustomerPainter::BODY_HEIGHT) + 2 * kMargin;
constexpr double kFootX = kWidth / 2.0;
constexpr double kFootY = kHeight - kMargin;

// One loop of a customer's timeline: frames [first, end), `end` being the frame whose script
// plays on from the loop's label.
struct Loop {
  const char* label;
  int first;
  int end;
  CustomerPainter::Pose pose;
};

std::vector<Loop> loopsOf(int customer) {
  using P = CustomerPainter::Pose;
  switch (customer) {
    case 3:
      return {{"stay", 1, 60, P::Stay}, {"walk", 61, 78, P::Walk}};
    case 4:
      return {{"stay", 1, 36, P::Stay}, {"walk", 37, 48, P::Walk}, {"stay2", 49, 52, P::Stay}};
    case 5:
      return {{"stay", 1, 36, P::Stay}, {"walk", 37, 52, P::Walk}};
    default:
      return {{"stay", 1, 36, P::Stay}, {"walk", 37, 64, P::Walk}};
  }
}

void defineCustomer(Library& library, int customer) {
  const std::string name = OrderCharaClip::kSymbolPrefix + std::to_string(customer);
  const auto loops = loopsOf(customer);
  int total = 1;
  for (const Loop& loop : loops) total = std::max(total, loop.end);
  SymbolBuilder clip(name, total);
  for (const Loop& loop : loops) {
    clip.label(loop.label, loop.first);
    const int length = loop.end - loop.first;
    for (int start = loop.first; start < loop.end; start += kFramesPerPicture) {
      // The lead-in of "stay2" is the stay pose's last breath, so it flows into the loop.
      const double phase = std::string(loop.label) == "stay2"
                               ? 0.8 + 0.2 * (start - loop.first) / length
                               : static_cast<double>(start - loop.first) / length;
      const std::string picture = name + "_" + loop.label + "_" + std::to_string(start);
      const CustomerPainter::Pose pose = loop.pose;
      // Painted when first shown: a customer waiting off stage (as at the title before the
      // walk-in) paints nothing.
      library.registerPicture(picture, [customer, pose, phase] {
        return platform::BitmapData::drawWhenNeeded(kWidth, kHeight, [customer, pose, phase](cairo_t* cr) {
          cairo_translate(cr, kFootX, kFootY);
          CustomerPainter::paintBody(cr, customer, pose, phase);
        });
      });
      const int last = std::min(start + kFramesPerPicture, loop.end) - 1;
      clip.custom(picture, [picture] { return ArtKit::standingPicture(picture, kFootX, kFootY); }).frames(start, last);
    }
  }
  clip.define();
  library.registerClass(name, [customer] { return std::static_pointer_cast<platform::Clip>(OrderCharaClip::make(customer)); });
}

void defineOrderCharaArt(Library& library) {
  for (int customer = 1; customer <= OrderCharaClip::CUSTOMER_MAX; ++customer) defineCustomer(library, customer);
}

const Library::Registration registration(defineOrderCharaArt);

}  // namespace

}  // namespace mellowcap
