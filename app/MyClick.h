#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace mellowcap {

// One registered object of the tap registry, with its handlers, flags, keys and press look.
// The platform listeners it adds to its object hold it weakly; the registry's list keeps it.
class MyClick : public std::enable_shared_from_this<MyClick> {
 public:
  using Handler = std::function<void(platform::PointerEvent&)>;

  explicit MyClick(std::shared_ptr<platform::DisplayObject> object);
  ~MyClick();

  int down_flg = 0;
  double meido = 0;
  double defMeido = 0;
  bool clickFlg = true;
  int downEventFlg = 0;
  Handler setFunc1;  // press
  Handler setFunc2;  // release
  Handler setFunc3;  // move
  Handler setFunc4;  // leave
  Handler setFunc5;  // enter
  bool func1Flg = false, func2Flg = false, func3Flg = false, func4Flg = false, func5Flg = false;
  int downFrameNextFlg = 0;
  std::shared_ptr<platform::DisplayObject> obj;
  int key = 0;
  int key_sub = 0;
  bool meido_change_ng = false;

  // The eight registration kinds.
  void myAddEventListenerCliCK(Handler release);
  void myAddEventListenerCliCK2(Handler release);
  void myAddEventListenerDown(Handler press);
  void myAddEventListenerDownUp(Handler press, Handler release);
  void myAddEventListenerUP(Handler release);
  void myAddEventListenerMove(Handler move);
  void myAddEventListenerOut(Handler leave);
  void myAddEventListenerOver(Handler enter);
  // Clears every handler and flag and takes every platform listener off the object.
  void myRemoveEventListener();

  bool _downCancel();
  void setDownMeido(double v) { meido = v; }
  void setDefaultMeido(double v);
  void setClickFlg(bool f) { clickFlg = f; }
  bool getClickFlg() const { return clickFlg; }
  int getDownFlg() const { return down_flg; }
  void meidoChange(double lightness);

  void _mouse_down(platform::PointerEvent& e);
  void _mouse_up(platform::PointerEvent& e);
  void _mouse_up2(platform::PointerEvent& e);
  void _mouse_move(platform::PointerEvent& e);
  void _roll_out(platform::PointerEvent& e);
  void _roll_over(platform::PointerEvent& e);

 private:
  enum Slot { kDown, kUp, kUp2, kMove, kOut, kOver, kSlots };
  void listen(Slot slot, platform::PointerEventType type, void (MyClick::*method)(platform::PointerEvent&));
  void unlisten(Slot slot);
  void showTwoFrame(int frame);
  uint64_t ids_[kSlots] = {};
};

}  // namespace mellowcap
