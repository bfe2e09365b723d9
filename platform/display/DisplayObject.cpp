#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace platform {

uint64_t DisplayObject::nextListenerId_ = 1;

DisplayObject::~DisplayObject() {
  // A hit area that outlives its owner takes input of its own again.
  if (hitArea_ && hitArea_->hitAreaOwner_ == this) hitArea_->hitAreaOwner_ = nullptr;
  if (mask_ && mask_->maskOwner_ == this) mask_->maskOwner_ = nullptr;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

void DisplayObject::setHitArea(std::shared_ptr<DisplayObject> area) {
  // The area may have passed on to another owner since: only let go of it when it is still ours.
  if (hitArea_ && hitArea_->hitAreaOwner_ == this) hitArea_->hitAreaOwner_ = nullptr;
  hitArea_ = std::move(area);
  if (hitArea_) hitArea_->hitAreaOwner_ = this;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> maskObject) {
  if (mask_ && mask_->maskOwner_ == this) mask_->maskOwner_ = nullptr;
  mask_ = std::move(maskObject);
  if (mask_) mask_->maskOwner_ = this;
}

Rect DisplayObject::maskBoundsInParent() const {
  if (!mask_) return Rect{};
  // The mask's own content bounds, carried from its space into this object's parent's space.
  const Matrix toStage = mask_->concatenatedMatrix();
  const Matrix fromStage = parent_ ? parent_->concatenatedMatrix().inverted() : Matrix{};
  return (fromStage * toStage).apply(mask_->contentBounds());
}

bool DisplayObject::maskContains(Point inParent) const {
  if (!mask_) return true;
  return maskBoundsInParent().contains(inParent);
}

Matrix DisplayObject::localMatrix() const {
  if (rotation == 0) return Matrix{scaleX, 0, 0, scaleY, x, y};
  const double r = rotation * std::numbers::pi / 180.0;
  const double cs = std::cos(r), sn = std::sin(r);
  return Matrix{cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
  const Matrix toGlobal = concatenatedMatrix();
  if (!space) return toGlobal.apply(contentBounds());
  return (space->concatenatedMatrix().inverted() * toGlobal).apply(contentBounds());
}

void DisplayObject::setWidth(double w) {
  const Rect own = contentBounds();
  if (own.empty || own.width == 0) return;
  scaleX = w / own.width;
}

void DisplayObject::setHeight(double h) {
  const Rect own = contentBounds();
  if (own.empty || own.height == 0) return;
  scaleY = h / own.height;
}

bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(nullptr).contains(Point{sx, sy});
  const Matrix m = concatenatedMatrix();
  if (!m.invertible()) return false;  // flattened to nothing by a zero scale on the way up
  return hitTestLocal(m.inverted().apply(Point{sx, sy}));
}

bool DisplayObject::hitTestLocal(Point local) const { return contentBounds().contains(local); }

uint64_t DisplayObject::addEventListener(PointerEventType type, Listener fn) {
  const uint64_t id = nextListenerId_++;
  listeners_.push_back({id, type, std::move(fn)});
  return id;
}

void DisplayObject::removeEventListener(uint64_t id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void DisplayObject::removeEventListeners(PointerEventType type) {
  std::erase_if(listeners_, [type](const Entry& e) { return e.type == type; });
}

bool DisplayObject::hasEventListener(PointerEventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [type](const Entry& e) { return e.type == type; });
}

void DisplayObject::dispatchToSelf(PointerEvent& event) {
  if (listeners_.empty()) return;
  // Listeners may add or remove listeners (or release this object): run over a copy and keep
  // the object alive meanwhile.
  std::vector<Listener> fns;
  for (const auto& e : listeners_) {
    if (e.type == event.type) fns.push_back(e.fn);
  }
  if (fns.empty()) return;
  std::shared_ptr<DisplayObject> keep;
  try {
    keep = shared_from_this();
  } catch (const std::bad_weak_ptr&) {
  }
  event.currentTarget = this;
  for (auto& fn : fns) fn(event);
}

}  // namespace platform
