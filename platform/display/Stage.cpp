#include "platform/display/Stage.h"

#include <algorithm>

namespace platform {

namespace {

// A zero scale has no area (and no inverse to test a point with).
bool flat(const DisplayObject& obj) { return !obj.localMatrix().invertible(); }

bool areaContains(const DisplayObject& area, Point global) {
  // A hit area counts by its drawn shapes even while hidden.
  return area.hitTestLocal(area.globalToLocal(global));
}

// Whether the object's area (its hit area, else its visible drawing) covers the point.
bool drawnAt(const DisplayObject& obj, Point global) {
  return obj.hitArea() ? areaContains(*obj.hitArea(), global) : obj.hitTestLocal(obj.globalToLocal(global));
}

// The deepest object at `global` below `obj` that takes input, or null when the point passes
// through. `obj` itself is visible and allowed to take input by its ancestors.
DisplayObject* pick(DisplayObject* obj, Point global) {
  if (!obj->visible || obj->isHitAreaOfSomething() || obj->isMaskOfSomething() || flat(*obj)) return nullptr;
  // Outside its mask nothing of the object can be touched.
  if (obj->mask() && !obj->maskContains(obj->parent() ? obj->parent()->globalToLocal(global) : global)) return nullptr;
  if (const auto& area = obj->hitArea()) {
    return (obj->mouseEnabled && obj->isInteractive() && areaContains(*area, global)) ? obj : nullptr;
  }
  auto* container = dynamic_cast<Container*>(obj);
  if (!container) {
    if (obj->isInteractive() && obj->mouseEnabled && obj->hitTestLocal(obj->globalToLocal(global))) return obj;
    return nullptr;
  }
  const auto& kids = container->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    DisplayObject* child = it->get();
    if (!child->visible || child->isHitAreaOfSomething() || child->isMaskOfSomething() || flat(*child)) continue;
    if (container->mouseChildren) {
      if (DisplayObject* t = pick(child, global)) return t;
      // Drawn content that takes no input of its own is the container's.
      if (!child->isInteractive() && container->mouseEnabled &&
          child->hitTestLocal(child->globalToLocal(global))) {
        return container;
      }
    } else if (container->mouseEnabled) {
      if (drawnAt(*child, global)) return container;
    }
  }
  // No child took the touch: the drawing of children whose input is off is the container's own
  // (a piece's picture belongs to the piece), while such children never shadow a control below.
  if (container->mouseChildren && container->mouseEnabled) {
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      DisplayObject* child = it->get();
      if (!child->visible || child->isHitAreaOfSomething() || child->isMaskOfSomething() || flat(*child) ||
          !child->isInteractive()) {
        continue;
      }
      if (drawnAt(*child, global)) return container;
    }
  }
  return nullptr;
}

std::shared_ptr<DisplayObject> shared(DisplayObject* o) {
  if (!o) return nullptr;
  try {
    return o->shared_from_this();
  } catch (const std::bad_weak_ptr&) {
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<DisplayObject> Stage::inputTargetAt(double x, double y) {
  DisplayObject* t = nullptr;
  if (mouseChildren) {
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend() && !t; ++it) t = pick(it->get(), Point{x, y});
  }
  auto target = shared(t);
  return target ? target : shared(this);
}

void Stage::bubble(PointerEventType type, const std::shared_ptr<DisplayObject>& target, double x, double y) {
  // The path is fixed before delivery: listeners may move or release objects.
  std::vector<std::shared_ptr<DisplayObject>> path;
  for (DisplayObject* o = target.get(); o; o = o->parent()) {
    if (auto s = shared(o)) path.push_back(std::move(s));
  }
  PointerEvent event;
  event.type = type;
  event.stageX = x;
  event.stageY = y;
  event.target = target;
  for (auto& o : path) {
    o->dispatchToSelf(event);
    if (event.propagationStopped) break;
  }
}

void Stage::updateRollState(const std::shared_ptr<DisplayObject>& target, double x, double y) {
  std::vector<std::shared_ptr<DisplayObject>> chain;
  for (DisplayObject* o = target.get(); o; o = o->parent()) {
    if (auto s = shared(o)) chain.push_back(std::move(s));
  }
  std::vector<std::shared_ptr<DisplayObject>> previous;
  for (auto& w : overChain_) {
    if (auto s = w.lock()) previous.push_back(std::move(s));
  }
  auto in = [](const std::vector<std::shared_ptr<DisplayObject>>& v, const DisplayObject* o) {
    return std::any_of(v.begin(), v.end(), [o](const auto& p) { return p.get() == o; });
  };
  overChain_.clear();
  for (auto& s : chain) overChain_.push_back(s);
  for (auto& o : previous) {
    if (!in(chain, o.get())) {
      PointerEvent e{PointerEventType::RollOut, x, y, target, nullptr, false};
      o->dispatchToSelf(e);
    }
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!in(previous, it->get())) {
      PointerEvent e{PointerEventType::RollOver, x, y, target, nullptr, false};
      (*it)->dispatchToSelf(e);
    }
  }
}

std::shared_ptr<TextField> Stage::focus() const { return focus_.lock(); }

void Stage::setFocus(const std::shared_ptr<TextField>& field) {
  auto previous = focus_.lock();
  if (previous == field) return;
  if (previous) previous->setFocused(false);
  focus_ = field;
  if (field) field->setFocused(true);
  if (onTextInput && static_cast<bool>(previous) != static_cast<bool>(field)) onTextInput(static_cast<bool>(field));
}

std::shared_ptr<TextField> Stage::shownFocus() {
  auto field = focus_.lock();
  if (!field) return nullptr;
  for (const DisplayObject* o = field.get(); o; o = o->parent()) {
    if (o == this) return field;
    if (!o->visible) break;
  }
  setFocus(nullptr);
  return nullptr;
}

void Stage::typeText(std::string_view text) {
  if (auto field = shownFocus()) field->appendTyped(text);
}

void Stage::typeBackspace() {
  if (auto field = shownFocus()) field->backspace();
}

void Stage::pointerDown(double x, double y) {
  pointer_ = Point{x, y};
  down_ = true;
  auto target = inputTargetAt(x, y);
  auto field = std::dynamic_pointer_cast<TextField>(target);
  setFocus(field && field->type == TextField::Type::Input ? field : nullptr);
  updateRollState(target, x, y);
  pressTarget_ = target;
  bubble(PointerEventType::Press, target, x, y);
}

void Stage::pointerMove(double x, double y) {
  pointer_ = Point{x, y};
  auto target = inputTargetAt(x, y);
  updateRollState(target, x, y);
  bubble(PointerEventType::Move, target, x, y);
}

void Stage::pointerUp(double x, double y) {
  pointer_ = Point{x, y};
  down_ = false;
  auto target = inputTargetAt(x, y);
  updateRollState(target, x, y);
  bubble(PointerEventType::Release, target, x, y);
  auto pressed = pressTarget_.lock();
  pressTarget_.reset();
  if (pressed && pressed == target) bubble(PointerEventType::Click, target, x, y);
}

void Stage::pointerLeave() {
  std::vector<std::shared_ptr<DisplayObject>> previous;
  for (auto& w : overChain_) {
    if (auto s = w.lock()) previous.push_back(std::move(s));
  }
  overChain_.clear();
  for (auto& o : previous) {
    PointerEvent e{PointerEventType::RollOut, pointer_.x, pointer_.y, nullptr, nullptr, false};
    o->dispatchToSelf(e);
  }
}

}  // namespace platform

