/*
 * Turns the platform's pointer events on one display object into calls of the registered handlers,
 * and shows the press look meanwhile. A registration stores its handlers, sets the flags that say
 * which of them may run and puts on the platform listeners it needs. A press sets down_flg;
 * _mouse_up, _mouse_move and _roll_out do nothing unless it is set. A shared_ptr must already own
 * the entry when a registration is made, because the listeners are built from weak_from_this.
 */
#include "app/MyClick.h"

#include "platform/display/Clip.h"

namespace mellowcap {

using platform::PointerEvent;
using platform::PointerEventType;

MyClick::MyClick(std::shared_ptr<platform::DisplayObject> object) : obj(std::move(object)) {}

MyClick::~MyClick() {
  for (int s = 0; s < kSlots; ++s) unlisten(static_cast<Slot>(s));
}

void MyClick::listen(Slot slot, PointerEventType type, void (MyClick::*method)(PointerEvent&)) {
  // An occupied slot keeps its listener, so registering again only swaps the stored handler. Id 0
  // marks a free slot.
  if (!obj || ids_[slot]) return;
  // A strong reference here would close a cycle of object, listener and entry, and none of them
  // would be freed.
  std::weak_ptr<MyClick> weak = weak_from_this();
  ids_[slot] = obj->addEventListener(type, [weak, method](PointerEvent& e) {
    if (auto self = weak.lock()) ((*self).*method)(e);
  });
}

void MyClick::unlisten(Slot slot) {
  if (obj && ids_[slot]) obj->removeEventListener(ids_[slot]);
  ids_[slot] = 0;
}

void MyClick::myAddEventListenerCliCK(Handler release) {
  setFunc2 = std::move(release);
  func2Flg = true;
  func1Flg = false;
  // A press handler from an earlier registration stays stored, but with 0 here _mouse_down does
  // not call it.
  downEventFlg = 0;
  listen(kDown, PointerEventType::Press, &MyClick::_mouse_down);
  listen(kUp, PointerEventType::Release, &MyClick::_mouse_up);
  listen(kOut, PointerEventType::RollOut, &MyClick::_roll_out);
}

void MyClick::myAddEventListenerCliCK2(Handler release) {
  myAddEventListenerCliCK(std::move(release));
  downFrameNextFlg = 1;
  showTwoFrame(1);
}

void MyClick::myAddEventListenerDown(Handler press) {
  setFunc1 = std::move(press);
  func1Flg = true;
  func2Flg = false;
  downEventFlg = 1;
  listen(kDown, PointerEventType::Press, &MyClick::_mouse_down);
  listen(kUp, PointerEventType::Release, &MyClick::_mouse_up);
  listen(kOut, PointerEventType::RollOut, &MyClick::_roll_out);
}

void MyClick::myAddEventListenerDownUp(Handler press, Handler release) {
  setFunc1 = std::move(press);
  setFunc2 = std::move(release);
  func1Flg = true;
  func2Flg = true;
  downEventFlg = 1;
  listen(kDown, PointerEventType::Press, &MyClick::_mouse_down);
  listen(kUp, PointerEventType::Release, &MyClick::_mouse_up);
  listen(kOut, PointerEventType::RollOut, &MyClick::_roll_out);
}

void MyClick::myAddEventListenerUP(Handler release) {
  setFunc2 = std::move(release);
  func2Flg = true;
  func1Flg = false;
  // This slot leads to _mouse_up2, which does not ask for a preceding press, so a release that
  // began elsewhere counts too.
  listen(kUp2, PointerEventType::Release, &MyClick::_mouse_up2);
  listen(kOut, PointerEventType::RollOut, &MyClick::_roll_out);
}

void MyClick::myAddEventListenerMove(Handler move) {
  setFunc3 = std::move(move);
  func3Flg = true;
  listen(kMove, PointerEventType::Move, &MyClick::_mouse_move);
  // Moves are reported only during a press, so these listeners are needed to keep down_flg
  // current.
  listen(kDown, PointerEventType::Press, &MyClick::_mouse_down);
  listen(kUp, PointerEventType::Release, &MyClick::_mouse_up);
  listen(kOut, PointerEventType::RollOut, &MyClick::_roll_out);
}

// The handler runs only when a pressed object is left and func1Flg or func2Flg is set, so this
// kind accompanies a press or release registration.
void MyClick::myAddEventListenerOut(Handler leave) {
  setFunc4 = std::move(leave);
  func4Flg = true;
  listen(kOut, PointerEventType::RollOut, &MyClick::_roll_out);
}

void MyClick::myAddEventListenerOver(Handler enter) {
  setFunc5 = std::move(enter);
  func5Flg = true;
  listen(kOver, PointerEventType::RollOver, &MyClick::_roll_over);
}

void MyClick::myRemoveEventListener() {
  downEventFlg = 0;
  downFrameNextFlg = 0;
  setFunc1 = setFunc2 = setFunc3 = setFunc4 = setFunc5 = nullptr;
  func1Flg = func2Flg = func3Flg = func4Flg = func5Flg = false;
  for (int s = 0; s < kSlots; ++s) unlisten(static_cast<Slot>(s));
}

void MyClick::showTwoFrame(int frame) {
  if (auto* clip = dynamic_cast<platform::Clip*>(obj.get())) clip->gotoAndStop(frame);
}

void MyClick::setDefaultMeido(double v) {
  defMeido = v;
  meidoChange(defMeido);
}

void MyClick::meidoChange(double lightness) {
  if (meido_change_ng || !obj || obj->alpha == 0) return;
  // The press look replaces the object's whole colour transform, so any tint the object had is
  // gone. Screens that show silhouettes therefore tint an inner clip, never the registered one.
  platform::ColorTransform t;
  const double keepAlpha = obj->colorTransform.alphaMultiplier;
  // Negative values darken and positive ones blend towards white: a channel of 200 becomes 140 at
  // -0.3, and 200 * 0.7 + 76.5 = 216.5 at 0.3.
  if (lightness < 0) {
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 + lightness;
  } else {
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - lightness;
    t.redOffset = t.greenOffset = t.blueOffset = 255 * lightness;
  }
  t.alphaMultiplier = keepAlpha;
  obj->colorTransform = t;
}

// Ends a press without a tap: once down_flg is cleared, _mouse_up ignores the release that
// follows. The result tells whether there was a press to end.
bool MyClick::_downCancel() {
  if (down_flg == 0) return false;
  down_flg = 0;
  meidoChange(defMeido);
  if (downFrameNextFlg == 1) showTwoFrame(1);
  return true;
}

void MyClick::_mouse_down(PointerEvent& e) {
  if (!clickFlg) return;
  meidoChange(meido);
  if (downFrameNextFlg == 1) showTwoFrame(2);
  down_flg = 1;
  auto keep = shared_from_this();  // a handler may drop this entry
  if (downEventFlg == 1 && setFunc1) {
    // The handler may register again or remove this entry, which overwrites setFunc1; the copy
    // keeps the running function alive.
    auto fn = setFunc1;
    fn(e);
  }
}

void MyClick::_mouse_up(PointerEvent& e) {
  if (down_flg == 0) return;
  down_flg = 0;
  meidoChange(defMeido);
  if (downFrameNextFlg == 1) showTwoFrame(1);
  auto keep = shared_from_this();
  // clickFlg is tested after the look is restored, so an object disabled while held returns to
  // normal but its release handler is not called.
  if (func2Flg && clickFlg && setFunc2) {
    auto fn = setFunc2;
    fn(e);
  }
}

void MyClick::_mouse_up2(PointerEvent& e) {
  if (!clickFlg) return;
  auto keep = shared_from_this();
  if (setFunc2) {
    auto fn = setFunc2;
    fn(e);
  }
}

void MyClick::_mouse_move(PointerEvent& e) {
  if (down_flg == 0 || !func3Flg) return;
  auto keep = shared_from_this();
  if (setFunc3) {
    auto fn = setFunc3;
    fn(e);
  }
}

void MyClick::_roll_out(PointerEvent& e) {
  if (down_flg == 0) return;
  down_flg = 0;
  if (!func1Flg && !func2Flg) return;
  meidoChange(defMeido);
  if (downFrameNextFlg == 1) showTwoFrame(1);
  auto keep = shared_from_this();
  if (func4Flg && setFunc4) {
    auto fn = setFunc4;
    fn(e);
  }
}

void MyClick::_roll_over(PointerEvent& e) {
  if (!func5Flg || !setFunc5) return;
  auto keep = shared_from_this();
  auto fn = setFunc5;
  fn(e);
}

}  // namespace mellowcap
