/*
 * Passes the subclass's picture set and field name to the shared builder, and releases the
 * flipbook before removing children.
 */
#include "game/clips/FlipbookHolder.h"

#include "app/MySprite.h"

namespace mellowcap {

void FlipbookHolder::change() { flipbook_ = Flipbooks::build(*this, services_, set_, fieldName_); }

void FlipbookHolder::_delete() {
  releaseServices();
  Flipbooks::release(flipbook_);
  removeChildren();
}

}  // namespace mellowcap
