#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/BitmapDataMaster.h"

namespace platform {
class Container;
}

namespace mellowcap {

class GameServices;
class MySprite;

// The one way the pieces and holders build and release the flipbook they show.
class Flipbooks {
 public:
  using SetOf = PictureList (BitmapDataMaster::*)();

  // Stops every timeline below `holder`, removes its children and adds a new flipbook named
  // `name` over the application's picture set `set` (advance count 1) showing picture 1.
  // Without an application object the flipbook has no pictures and shows nothing.
  static std::shared_ptr<MySprite> build(platform::Container& holder, GameServices* services, SetOf set, const std::string& name);

  // The flipbook's own release, and the field dropped.
  static void release(std::shared_ptr<MySprite>& flipbook);
};

}  // namespace mellowcap
