#pragma once
#include <memory>

#include "game/clips/FlipbookHolder.h"

namespace mellowcap {

// An achievement icon: achievement n is picture n of `picture`.
class JissekiPicture : public FlipbookHolder {
 public:
  static constexpr const char* kSymbol = "JissekiPicture";
  JissekiPicture() : FlipbookHolder(&BitmapDataMaster::getJissekiPictureAll, "picture") {}

  std::shared_ptr<MySprite>& picture = flipbook();
};

}  // namespace mellowcap
