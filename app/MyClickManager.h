#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "app/MyClick.h"

namespace mellowcap {

// The one tap registry of the run. Screens register display objects under one of eight kinds
// with a handler that latches something for their next frame; the registry gives pressed
// objects their press look, tells like objects apart by integer keys, and forgets every
// registration below a container when the container is released.
class MyClickManager {
 public:
  using Object = std::shared_ptr<platform::DisplayObject>;
  using Handler = MyClick::Handler;

  explicit MyClickManager(double commonDownMeido = 0) : commonDownMeido(commonDownMeido) {}

  double commonDownMeido;
  std::vector<std::shared_ptr<MyClick>> myClickArr;

  void addEventListener(const Object& obj, Handler onTap);
  void addEventListener2(const Object& obj, Handler onTap);
  void addEventListenerDown(const Object& obj, Handler onPress);
  void addEventListenerDownUp(const Object& obj, Handler onPress, Handler onRelease);
  void addEventListenerUP(const Object& obj, Handler onRelease);
  void addEventListenerMove(const Object& obj, Handler onMove);
  void addEventListenerOut(const Object& obj, Handler onLeave);
  void addEventListenerOver(const Object& obj, Handler onEnter);

  void setKey(const Object& obj, int key);
  void setKeySUB(const Object& obj, int key);
  // The key of the entry of the event's hit object; 0 when it has none.
  int getKey(const platform::PointerEvent& e) const;
  int getKeySUB(const platform::PointerEvent& e) const;

  void setDownMeido(const platform::DisplayObject* obj, double value);
  void setDownMeido(const Object& obj, double value) { setDownMeido(obj.get(), value); }
  void setDefaultMeido(const Object& obj, double value);
  void setClickFlg(const Object& obj, bool flag);
  std::optional<bool> getClickFlg(const Object& obj) const;

  void removeEventListener(const platform::DisplayObject* obj);
  // Drops the container's own entry and every entry whose object is below it in the display
  // tree at the moment of the call.
  void removeEventListenerAll(const platform::DisplayObject* container);
  void removeEventListenerAll(const Object& container) { removeEventListenerAll(container.get()); }

  bool hitCheck(const platform::DisplayObject* obj) const { return find(obj) != nullptr; }
  bool downCancel(const Object& obj);
  bool is_down(const Object& obj) const;
  Object searchUpErrorMC() const;

 private:
  MyClick* find(const platform::DisplayObject* obj) const;
  MyClick& entry(const Object& obj);
};

}  // namespace mellowcap
