// The polls of the order screens, in their place of the popup order: each acts on its latched
// code through the orders' room.
#include "app/Tutility.h"
#include "game/clips/OrderStart.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/PopupPolling.h"
#include "game/popups/OrderBox.h"
#include "game/popups/OrderCancelPop.h"
#include "game/popups/OrderDougaPop.h"
#include "game/popups/OrderFriendPop.h"
#include "game/popups/OrderHousyuuDougaPop.h"
#include "game/popups/OrderHousyuuPop.h"
#include "game/popups/OrderIrainushiPop.h"
#include "game/popups/OrderPop.h"

namespace mellowcap {

// Both the order popup and the order video popup lead here, so the two buttons open the same list
// in the same way. Neither caller closes itself first.
void PopupPolling::openOrderIrainushiPop() {
  openPopup(orderIrainushiPop, "se_button", scene_.layerPopDummy,
            [this](OrderIrainushiPop& list) { list._start(&scene_); });
}

// Only the close code shuts the popup from here. The order code passes straight to the orders'
// room, and the irainushi code leaves this popup standing while the list opens.
void PopupPolling::pollOrderPop() {
  MainScene::pollPopup(orderPop, [this](int code) {
    switch (code) {
      case OrderPop::BUTTON_ORDER:
        scene_.orders().orderPopOrderButton();
        break;
      case OrderPop::BUTTON_CLOSE:
        closePopup(orderPop, "se_closeButton", orderPop->pop);
        break;
      case OrderPop::BUTTON_IRAINUSHI:
        openOrderIrainushiPop();
        break;
      default:
        break;
    }
  });
}

// The yes branch makes no close call of its own, so what becomes of the popup after a yes is up to
// cancel(). Only a no is closed here.
void PopupPolling::pollOrderCancelPop() {
  MainScene::pollPopup(orderCancelPop, [this](int code) {
    if (code == OrderCancelPop::BUTTON_YES) {
      scene_.orders().cancel();
    } else if (code == OrderCancelPop::BUTTON_NO) {
      closePopup(orderCancelPop, "se_closeButton", orderCancelPop->pop);
    }
  });
}

void PopupPolling::pollOrderIrainushiPop() {
  MainScene::pollPopup(orderIrainushiPop, [this](int code) {
    if (code == OrderIrainushiPop::BUTTON_CLOSE) closePopup(orderIrainushiPop, "se_closeButton", orderIrainushiPop->pop);
  });
}

// The box has no code to act on, but it still goes through pollPopup like the other popups, with a
// handler that does nothing.
void PopupPolling::pollOrderBox() {
  MainScene::pollPopup(orderBox, [](int) {});
}

void PopupPolling::pollOrderDougaPop() {
  MainScene::pollPopup(orderDougaPop, [this](int code) {
    switch (code) {
      case OrderDougaPop::BUTTON_DOUGA:
        // The popup goes in by reference and is not closed here. The name tells this offer apart
        // from "DoubleOrderRewards" in pollOrderHousyuuDougaPop().
        videoOfferStep(*orderDougaPop, "OrderNow", scene_.layerPopDummy);
        break;
      case OrderDougaPop::BUTTON_CLOSE:
        closePopup(orderDougaPop, "se_closeButton", orderDougaPop->pop);
        break;
      case OrderDougaPop::BUTTON_IRAINUSHI:
        openOrderIrainushiPop();
        break;
      default:
        break;
    }
  });
}

// The video code opens the doubling offer while the reward popup stays in its field, so declining
// the offer leaves the reward still waiting for its OK.
void PopupPolling::pollOrderHousyuuPop() {
  MainScene::pollPopup(orderHousyuuPop, [this](int code) {
    if (code == OrderHousyuuPop::BUTTON_OK) {
      scene_.orders().rewardOk();
    } else if (code == OrderHousyuuPop::BUTTON_DOUGA) {
      openPopup(orderHousyuuDougaPop, "se_button", scene_.layerPopDummy,
                [this](OrderHousyuuDougaPop& offer) { offer._start(&scene_); });
    }
  });
}

void PopupPolling::pollOrderHousyuuDougaPop() {
  MainScene::pollPopup(orderHousyuuDougaPop, [this](int code) {
    if (code == OrderHousyuuDougaPop::BUTTON_DOUGA) {
      videoOfferStep(*orderHousyuuDougaPop, "DoubleOrderRewards", scene_.layerPopDummy);
    } else if (code == OrderHousyuuDougaPop::BUTTON_CLOSE) {
      closePopup(orderHousyuuDougaPop, "se_closeButton", orderHousyuuDougaPop->pop);
    }
  });
}

void PopupPolling::pollOrderFriendPop() {
  MainScene::pollPopup(orderFriendPop, [this](int code) {
    if (code == OrderFriendPop::BUTTON_OK) closePopup(orderFriendPop, "se_button", orderFriendPop->pop);
  });
}

void PopupPolling::pollOrderStart() {
  // The start banner's own music plays until the banner has played through.
  if (!orderStart || orderStart->currentFrame() != orderStart->totalFrames()) return;
  // The fever state is read when the banner ends, not when it began, so a fever that started or
  // stopped during the banner is taken into account.
  playMainBGM(scene_.fever().feverEvent > 0);
  MainScene::releaseClip(orderStart);
}

}  // namespace mellowcap
