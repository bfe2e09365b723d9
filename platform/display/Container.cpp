/*
 * Keeps an ordered list of shared children and the plain parent pointer each child holds back to
 * its container. Insertion and removal change the list and that pointer together, tell AdvanceWalk
 * that a child is leaving, and then call childrenChanged. Bounds, hit tests and frame steps go
 * down the tree by asking each child in turn, while contains climbs the parent pointers.
 */
#include "platform/display/Container.h"

#include <algorithm>
#include <deque>

#include "platform/display/AdvanceWalk.h"

namespace platform {

Container::~Container() {
  for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> Container::addChild(std::shared_ptr<DisplayObject> child) {
  return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> Container::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
  // A refused child is handed back with its old parent untouched, so the return value does not
  // tell whether it was added.
  if (!child || child.get() == this) return child;
  // A container cannot become its own descendant.
  if (auto* asContainer = dynamic_cast<Container*>(child.get()); asContainer && asContainer->contains(this)) {
    return child;
  }
  if (child->parent_) {
    Container* old = child->parent_;
    const int oldIndex = old->getChildIndex(child.get());
    // Taking the child out shifts later siblings down by one. Moving B to index 3 in A,B,C,D gives
    // index 2 after the erase, hence A,C,B,D: B still lands just before D.
    if (old == this && oldIndex < index) --index;
    old->children_.erase(old->children_.begin() + oldIndex);
    child->parent_ = nullptr;
    // Its new container may be let go before the advance ends.
    AdvanceWalk::leaving(child);
    if (old != this) old->childrenChanged();
  }
  // Clamped only after the erase above, since a move within this container has just made the list
  // one shorter.
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  childrenChanged();
  return child;
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject* child) {
  const int index = getChildIndex(child);
  if (index < 0) return nullptr;
  return removeChildAt(index);
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // This copy keeps the object alive once the list drops its own reference.
  auto child = children_[index];
  children_.erase(children_.begin() + index);
  child->parent_ = nullptr;
  AdvanceWalk::leaving(child);
  childrenChanged();
  return child;
}

void Container::removeChildren() {
  if (children_.empty()) return;
  // The list is emptied first, so the container already has no children while each one is let go,
  // and childrenChanged runs once for them all.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) {
    c->parent_ = nullptr;
    AdvanceWalk::leaving(c);
  }
  childrenChanged();
}

std::shared_ptr<DisplayObject> Container::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

std::shared_ptr<DisplayObject> Container::getChildByName(std::string_view childName) const {
  for (const auto& c : children_) {
    if (c->name == childName) return c;
  }
  return nullptr;
}

namespace {

// The object named `name` below `from` in the way `step` looks for it.
std::shared_ptr<DisplayObject> findBelow(const Container& from, std::string_view name, Container::PathStep step) {
  if (step == Container::PathStep::Child) return from.getChildByName(name);
  std::deque<const Container*> queue{&from};
  while (!queue.empty()) {
    const Container* at = queue.front();
    queue.pop_front();
    for (const auto& child : at->children()) {
      // A hidden child is passed over with everything below it; the Child step ignores visibility.
      if (!child->visible) continue;
      if (child->name == name) return child;
      if (const auto* inner = dynamic_cast<const Container*>(child.get())) queue.push_back(inner);
    }
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<DisplayObject> Container::getChildByPath(std::string_view path, PathStep step) const {
  std::shared_ptr<DisplayObject> found;
  const Container* at = this;
  size_t start = 0;
  while (start <= path.size()) {
    // Without a further dot the name runs to the end of the path, and start then passes
    // path.size(), which ends the loop.
    const size_t dot = std::min(path.find('.', start), path.size());
    const std::string_view name = path.substr(start, dot - start);
    start = dot + 1;
    if (name.empty()) continue;
    // The last object found is not a container, yet another name follows.
    if (!at) return nullptr;
    found = findBelow(*at, name, step);
    if (!found) return nullptr;
    at = dynamic_cast<const Container*>(found.get());
  }
  return found;
}

int Container::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (children_[i].get() == child) return i;
  }
  return -1;
}

void Container::setChildIndex(const DisplayObject* child, int index) {
  const int from = getChildIndex(child);
  if (from < 0) return;
  // The index is the final position, with no shift as in addChildAt: B to 2 in A,B,C,D gives
  // A,C,B,D. The set of children stays the same, so childrenChanged is not called.
  index = std::clamp(index, 0, numChildren() - 1);
  if (from == index) return;
  auto keep = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, keep);
}

bool Container::contains(const DisplayObject* object) const {
  for (const DisplayObject* o = object; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

Rect Container::contentBounds() const {
  Rect r;
  for (const auto& c : children_) {
    // A hidden hit-area box still counts for bounds, as the layout editor measured it.
    r = r.united(c->boundsInParent());
  }
  return r;
}

bool Container::hitTestLocal(Point local) const {
  for (const auto& c : children_) {
    if (!c->visible) continue;
    // A child at zero scale has no area (its inverse would send every point to its origin).
    const Matrix m = c->localMatrix();
    if (!m.invertible()) continue;
    if (c->hitTestLocal(m.inverted().apply(local))) return true;
  }
  return false;
}

void Container::advanceFrame() {
  if (children_.empty()) return;
  // A frame script may remove clips (its own included) while the tree advances: walk the
  // children present now and skip those that have left.
  const AdvanceWalk walk(children_);
  for (const auto& c : walk) {
    // A child removed or moved to another container during this pass no longer points here.
    if (c->parent_ == this) c->advanceFrame();
  }
}

}  // namespace platform
