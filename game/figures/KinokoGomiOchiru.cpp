/*
 * Keeps the falling child and its picture holder in step with the placed art, fills the holder
 * with a flipbook on request, and empties the clips from the inside out at the end.
 */
#include "game/figures/KinokoGomiOchiru.h"

#include "app/MySprite.h"
#include "game/clips/Flipbooks.h"
#include "game/clips/PlacedTimeline.h"

namespace mellowcap {

KinokoGomiOchiru::KinokoGomiOchiru() {
  restAtTwo();
  stopAt(DROP_END);
}

void KinokoGomiOchiru::bindChildren() {
  auto fall = getChild<platform::Clip>("kinoko");
  // Comparing with the stored fall limits the setup to a newly placed one.
  if (fall && fall != kinoko) PlacedTimeline::restThenRunOnce(*fall, 1);
  kinoko = fall;
  holder_ = kinoko ? kinoko->getChild<platform::Clip>("kinoko") : nullptr;
}

void KinokoGomiOchiru::change() {
  if (!holder_) return;
  Flipbooks::release(sprite_);
  sprite_ = Flipbooks::build(*holder_, services_, &BitmapDataMaster::getKinokoAll, "kinoko");
}

void KinokoGomiOchiru::_delete() {
  releaseServices();
  Flipbooks::release(sprite_);
  emptyChild(holder_);
  emptyChild(kinoko);
  removeChildren();
}

}  // namespace mellowcap
