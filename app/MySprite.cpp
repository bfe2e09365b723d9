/*
 * Shows one picture of its list at a time in a single child bitmap. The stepping methods work out
 * a picture number and pass it to display, which sets currentFrame and fetches the picture;
 * numbers run from 1, and stepping wraps at both ends. After _delete the bitmap is gone and
 * display only records the number.
 */
#include "app/MySprite.h"

#include <algorithm>

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"

namespace mellowcap {

MySprite::MySprite(GameServices* services, PictureList pictures)
    : services_(services),
      pictures_(std::move(pictures)),
      view_(std::make_shared<platform::Bitmap>(nullptr, true)) {
  totalFrames = std::max(0, pictures_.size() - 1);
  addChild(view_);
}

void MySprite::display(int no) {
  currentFrame = no;
  if (!view_) return;
  view_->bitmapData = pictures_.at(no);
  // Done once, at the first picture that exists: a 120 by 80 picture puts the bitmap at -60, -40.
  if (!shown_ && view_->bitmapData) {
    shown_ = true;
    view_->x = -view_->bitmapData->width() / 2.0;
    view_->y = -view_->bitmapData->height() / 2.0;
  }
}

void MySprite::gotoFrame(int frame) {
  if (totalFrames < 1) {
    currentFrame = 0;
    return;
  }
  display(std::clamp(frame, 1, totalFrames));
}

void MySprite::next() {
  if (totalFrames < 1) return;
  display(currentFrame + 1 > totalFrames ? 1 : currentFrame + 1);
}

void MySprite::before() {
  if (totalFrames < 1) return;
  display(currentFrame - 1 < 1 ? totalFrames : currentFrame - 1);
}

void MySprite::nextAuto() {
  // Both auto methods share autoCount_; with nextAutoCnt 3, every third call moves.
  if (++autoCount_ >= nextAutoCnt) {
    autoCount_ = 0;
    next();
  }
}

void MySprite::beforeAuto() {
  if (++autoCount_ >= nextAutoCnt) {
    autoCount_ = 0;
    before();
  }
}

void MySprite::swap(const std::shared_ptr<platform::DisplayObject>& clip) {
  if (!clip || !clip->parent()) return;
  platform::Container* parent = clip->parent();
  // Read before the removal, so that the sprite takes over exactly the freed place.
  const int index = parent->getChildIndex(clip.get());
  x = clip->x;
  y = clip->y;
  parent->removeChild(clip.get());
  parent->addChildAt(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), index);
  display(1);
}

void MySprite::_delete() {
  Tutility::_stopAllClips(this);
  GameServices* services = services_ ? services_ : GameServices::current();
  if (services) services->taps().removeEventListenerAll(this);
  // The sprite lets go of its list; the set's pictures stay shared.
  pictures_ = PictureList{};
  view_ = nullptr;
  removeChildren();
}

}  // namespace mellowcap
