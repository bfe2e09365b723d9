#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// The notice that a customer has become a friend: its portrait and name, and one OK. The
// customer is the one the reward popup keeps. On the standard popup timeline (rest 2, open 3
// to 16, close from 17, end at 28).
class OrderFriendPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "OrderFriendPop";
  static constexpr int BUTTON_OK = 1;

  OrderFriendPop();

  // Shows customer `orderCharaNo` (the reward popup's).
  void _start(MainScene* mainScene, int orderCharaNo);
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
