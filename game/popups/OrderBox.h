#pragma once
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

// The delivery basket at the foot of the board while an order runs: the customer, the wanted
// kinds with their counts and the drop box `mc.mc.dummy2`. It rests hidden (frame 2), comes up
// from 3 and stands at 13 while a wanted mushroom is carried, goes down from 14 and rests
// hidden again at 20; frame 21 is its last. Standing, it goes down a second after the carried
// mushroom stops being wanted (or none is carried); once the order is over it ends at its next
// hidden rest. Its panel `mc` stays at frame 1 and plays from 2 while a wanted mushroom hovers
// over the drop box; the basket's star `mc.kago.star` rests at 2 and plays from 3 at each
// delivery.
class OrderBox : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "OrderBox";
  static constexpr int REST_FRAME = 2;
  static constexpr int OPEN_FRAME = 3;
  static constexpr int SHOWN_FRAME = 13;
  static constexpr int CLOSE_FRAME = 14;
  static constexpr int HIDDEN_FRAME = 20;
  static constexpr int LAST_FRAME = 21;

  OrderBox();

  std::shared_ptr<platform::Clip> mc;
  int keikaFrame = 0;

  // Fills the basket from the running order and leaves it hidden at rest.
  void _start(MainScene* mainScene);
  void _loop();
  // Rewrites a line's delivered count; a complete line also leaves the order banner.
  void orderKinokoNumUpdate(int slot);
  // Whether the basket is up to take a mushroom (between its frames 3 and 13).
  bool isUp() const;
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
