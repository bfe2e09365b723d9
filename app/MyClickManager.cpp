/*
 * Keeps one entry per display object in a flat list and passes registrations, keys and look
 * settings on to it. Objects are matched by pointer identity, in registration order. Registrations
 * and the key setters create a missing entry, while the other setters and the queries leave an
 * unknown object alone. Removal takes the entry out of the list first and then strips its
 * listeners.
 */
#include "app/MyClickManager.h"

#include <algorithm>

#include "app/IFScene.h"
#include "app/Main.h"
#include "platform/display/Stage.h"

namespace mellowcap {

MyClick* MyClickManager::find(const platform::DisplayObject* obj) const {
  if (!obj) return nullptr;
  for (const auto& c : myClickArr) {
    if (c->obj.get() == obj) return c.get();
  }
  return nullptr;
}

// Being the only place that adds to the list, it keeps entries unique per object, which lets find
// and removeEventListener stop at the first match.
MyClick& MyClickManager::entry(const Object& obj) {
  if (MyClick* e = find(obj.get())) return *e;
  auto e = std::make_shared<MyClick>(obj);
  // Scenes, the application object they stand in and the stage are never tinted when pressed.
  e->meido_change_ng = dynamic_cast<const IFScene*>(obj.get()) != nullptr ||
                       dynamic_cast<const Main*>(obj.get()) != nullptr ||
                       dynamic_cast<const platform::Stage*>(obj.get()) != nullptr;
  myClickArr.push_back(e);
  return *e;
}

void MyClickManager::addEventListener(const Object& obj, Handler onTap) {
  if (!obj) return;
  auto& e = entry(obj);
  e.myAddEventListenerCliCK(std::move(onTap));
  // Each registration of this kind sets the press look back to the common value, so a look of the
  // object's own must be set afterwards. A later change of commonDownMeido does not reach entries
  // already registered.
  e.setDownMeido(commonDownMeido);
}

void MyClickManager::addEventListener2(const Object& obj, Handler onTap) {
  if (!obj) return;
  auto& e = entry(obj);
  e.myAddEventListenerCliCK2(std::move(onTap));
  e.setDownMeido(commonDownMeido);
}

void MyClickManager::addEventListenerDown(const Object& obj, Handler onPress) {
  if (!obj) return;
  auto& e = entry(obj);
  e.myAddEventListenerDown(std::move(onPress));
  e.setDownMeido(commonDownMeido);
}

void MyClickManager::addEventListenerDownUp(const Object& obj, Handler onPress, Handler onRelease) {
  if (!obj) return;
  auto& e = entry(obj);
  e.myAddEventListenerDownUp(std::move(onPress), std::move(onRelease));
  e.setDownMeido(commonDownMeido);
}

void MyClickManager::addEventListenerUP(const Object& obj, Handler onRelease) {
  if (obj) entry(obj).myAddEventListenerUP(std::move(onRelease));
}

void MyClickManager::addEventListenerMove(const Object& obj, Handler onMove) {
  if (obj) entry(obj).myAddEventListenerMove(std::move(onMove));
}

void MyClickManager::addEventListenerOut(const Object& obj, Handler onLeave) {
  if (obj) entry(obj).myAddEventListenerOut(std::move(onLeave));
}

void MyClickManager::addEventListenerOver(const Object& obj, Handler onEnter) {
  if (obj) entry(obj).myAddEventListenerOver(std::move(onEnter));
}

void MyClickManager::setKey(const Object& obj, int key) {
  // Works before any handler is registered, but the entry it creates already makes hitCheck true.
  if (obj) entry(obj).key = key;
}

void MyClickManager::setKeySUB(const Object& obj, int key) {
  if (obj) entry(obj).key_sub = key;
}

int MyClickManager::getKey(const platform::PointerEvent& e) const {
  // Only the hit object itself is looked up, not its parents. A key that was never set also reads
  // as 0.
  const MyClick* c = find(e.target.get());
  return c ? c->key : 0;
}

int MyClickManager::getKeySUB(const platform::PointerEvent& e) const {
  const MyClick* c = find(e.target.get());
  return c ? c->key_sub : 0;
}

void MyClickManager::setDownMeido(const platform::DisplayObject* obj, double value) {
  if (MyClick* c = find(obj)) c->setDownMeido(value);
}

void MyClickManager::setDefaultMeido(const Object& obj, double value) {
  if (MyClick* c = find(obj.get())) c->setDefaultMeido(value);
}

void MyClickManager::setClickFlg(const Object& obj, bool flag) {
  if (MyClick* c = find(obj.get())) c->setClickFlg(flag);
}

std::optional<bool> MyClickManager::getClickFlg(const Object& obj) const {
  if (const MyClick* c = find(obj.get())) return c->getClickFlg();
  // An empty result separates an unregistered object from one whose taps are switched off.
  return std::nullopt;
}

void MyClickManager::removeEventListener(const platform::DisplayObject* obj) {
  for (auto it = myClickArr.begin(); it != myClickArr.end(); ++it) {
    if ((*it)->obj.get() == obj) {
      // The list may hold the last reference, so this copy keeps the entry alive until its
      // listeners are off.
      auto keep = *it;
      myClickArr.erase(it);
      keep->myRemoveEventListener();
      return;
    }
  }
}

void MyClickManager::removeEventListenerAll(const platform::DisplayObject* container) {
  if (!container) return;
  removeEventListener(container);
  for (size_t i = 0; i < myClickArr.size();) {
    bool below = false;
    // The walk starts at the parent, since the container's own entry is already gone. An object
    // that was taken out of the tree earlier is not found here, so call this before detaching
    // children.
    for (const platform::DisplayObject* p = myClickArr[i]->obj ? myClickArr[i]->obj->parent() : nullptr; p;
         p = p->parent()) {
      if (p == container) {
        below = true;
        break;
      }
    }
    if (below) {
      auto keep = myClickArr[i];
      // The index stays put after an erase because the next entry slides into it: with A, B, C and
      // B removed, C is now at index 1.
      myClickArr.erase(myClickArr.begin() + static_cast<long>(i));
      keep->myRemoveEventListener();
    } else {
      ++i;
    }
  }
}

bool MyClickManager::downCancel(const Object& obj) {
  MyClick* c = find(obj.get());
  return c ? c->_downCancel() : false;
}

// True only while the object is held and the pointer still hits it; being off the stage counts as
// not down.
bool MyClickManager::is_down(const Object& obj) const {
  const MyClick* c = find(obj.get());
  if (!c || c->down_flg == 0 || !obj) return false;
  const platform::Stage* stage = obj->stage();
  if (!stage) return false;
  const auto p = stage->pointerPosition();
  return obj->hitTestPoint(p.x, p.y, true);
}

// Finds the first entry still marked as pressed although the pointer is no longer on its object,
// as when no release or leave arrived. Such an object can be handed to downCancel to end the
// press.
MyClickManager::Object MyClickManager::searchUpErrorMC() const {
  for (const auto& c : myClickArr) {
    if (c->down_flg == 1 && c->obj) {
      const platform::Stage* stage = c->obj->stage();
      if (!stage) continue;
      const auto p = stage->pointerPosition();
      if (!c->obj->hitTestPoint(p.x, p.y, true)) return c->obj;
    }
  }
  return nullptr;
}

}  // namespace mellowcap
