/*
 * Builds a holder's single flipbook from a picture set and releases it again.
 */
#include "game/clips/Flipbooks.h"

#include "app/BitmapDataMaster.h"
#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/Tutility.h"
#include "platform/display/Container.h"

namespace mellowcap {

std::shared_ptr<MySprite> Flipbooks::build(platform::Container& holder, GameServices* services, SetOf set, const std::string& name) {
  // Stopped while still attached: after removal the old clips can no longer be reached from the
  // holder.
  Tutility::_stopAllClips(&holder);
  holder.removeChildren();
  // `set` is a member pointer called on the picture store; null services give an empty list.
  auto flipbook =
      std::make_shared<MySprite>(services, services ? (services->pictures().*set)() : PictureList{});
  flipbook->name = name;
  flipbook->nextAutoCnt = 1;
  flipbook->gotoFrame(1);
  holder.addChild(flipbook);
  return flipbook;
}

// Takes the caller's field by reference and nulls it, so a second release does nothing.
void Flipbooks::release(std::shared_ptr<MySprite>& flipbook) {
  if (flipbook) flipbook->_delete();
  flipbook = nullptr;
}

}  // namespace mellowcap
