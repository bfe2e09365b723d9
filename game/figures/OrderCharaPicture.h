#pragma once
#include <memory>

#include "game/clips/FlipbookHolder.h"

namespace mellowcap {

// A customer's portrait: customer n is picture n of `picture`.
class OrderCharaPicture : public FlipbookHolder {
 public:
  static constexpr const char* kSymbol = "OrderCharaPicture";
  OrderCharaPicture() : FlipbookHolder(&BitmapDataMaster::getOrderCharaPictureAll, "picture") {}

  std::shared_ptr<MySprite>& picture = flipbook();
};

}  // namespace mellowcap
