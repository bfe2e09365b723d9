/*
 * Installs a hidden rectangle in a container as its hit area and takes it out again; the object
 * must be owned by a shared_ptr, since _start calls shared_from_this.
 */
#include "app/debug/DummySprite.h"

#include "platform/display/Container.h"

namespace mellowcap {

void DummySprite::_start(platform::Container& owner, double x, double y, double width, double height, int childIndex) {
  owner.addChildAt(std::static_pointer_cast<DummySprite>(shared_from_this()), childIndex);
  clear();
  rect(x, y, width, height, platform::Fill::solid(0xFFFFFF));
  visible = false;
  owner.setHitArea(shared_from_this());
}

void DummySprite::_remove() {
  platform::Container* owner = parent();
  if (!owner) return;
  if (owner->hitArea().get() == this) owner->setHitArea(nullptr);
  clear();
  // This comes last because the container may hold the final reference to this object.
  owner->removeChild(this);
}

}  // namespace mellowcap
