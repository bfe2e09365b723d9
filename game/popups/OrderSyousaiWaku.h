#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

class Kinoko;
class MainScene;
class OrderCharaPicture;

// The order banner at the top of the board while an order runs: the customer and the kinds
// still wanted, each with its star and rank. It has no timeline of its own and takes no input.
class OrderSyousaiWaku : public StageClip {
 public:
  static constexpr const char* kSymbol = "OrderSyousaiWaku";

  OrderSyousaiWaku();

  std::shared_ptr<OrderCharaPicture> orderCharaPicture;
  std::shared_ptr<Kinoko> kinoko1, kinoko2, kinoko3;
  std::shared_ptr<platform::Clip> star1, star2, star3;
  std::shared_ptr<platform::DisplayObject> kinokoRank1Text, kinokoRank2Text, kinokoRank3Text;

  void _start(MainScene* mainScene);
  // A complete line leaves the banner: its picture, star and rank hide.
  void hideSlot(int slot);
  void _delete();

 protected:
  void bindChildren() override;

 private:
  MainScene* mainScene_ = nullptr;
};

}  // namespace mellowcap
