// The rewarded-video offers' polls: their video buttons and their closes.
#include <string>

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/DummyMC.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/PopupPolling.h"
#include "game/popups/FeverDougaPop.h"
#include "game/popups/KirifukiKaifukuDougaPop.h"
#include "game/popups/KirifukiKaifukuPop.h"

namespace mellowcap {

void PopupPolling::openFeverDougaPop() {
  openPopup(feverDougaPop, "se_button", scene_.layerPopDummy, [this](FeverDougaPop& offer) { offer._start(&scene_); });
}

void PopupPolling::pollFeverDougaPop() {
  MainScene::pollPopup(feverDougaPop, [this](int code) {
    if (code == FeverDougaPop::BUTTON_DOUGA) {
      // The failure notice gets the same marker the offer was opened with. Each insertion goes
      // directly below that marker, so the later one lands above the offer.
      videoOfferStep(*feverDougaPop, FeverDougaPop::PLACEMENT, scene_.layerPopDummy);
    } else if (code == FeverDougaPop::BUTTON_CLOSE) {
      closePopup(feverDougaPop, "se_closeButton", feverDougaPop->pop);
    }
  });
}

void PopupPolling::openKirifukiKaifukuPop() {
  openPopup(kirifukiKaifukuPop, "se_button", scene_.layerPopDummy,
            [this](KirifukiKaifukuPop& screen) { screen._start(&scene_); });
}

// Steps the screen by hand: release once its run has ended, its own step, the droplet test, then
// the button code. `screen` is a reference to the field, so setting it to null here closes it for
// the rest of the scene as well.
void PopupPolling::pollKirifukiKaifukuPop() {
  auto& screen = kirifukiKaifukuPop;
  if (!screen) return;
  if (screen->stat != 1) {
    screen->_delete();
    screen = nullptr;
    return;
  }
  screen->_loop();
  Sprayer& sprayer = scene_.sprayer();
  // One hit test a frame, at the last point pressed or moved over, while the refill waits.
  if ((screen->onButtonDownFlg == 1 || screen->onButtonDownFlg == 2) &&
      sprayer.kirifukiKaifukuTime < sprayer.kirifukiKaifukuTimeMax) {
    // The marker is a child of `waku`, so the touch point is moved into that clip's coordinates: a
    // touch at x 200 with `waku` at x 50 puts the marker at 150.
    if (auto marker = child(screen->waku, "dummyMC")) {
      marker->x = screen->moveX - screen->waku->x;
      marker->y = screen->moveY - screen->waku->y;
      // Slots count from 1. Only a droplet whose event is 0 can be hit, and the hit sets it to 1,
      // so a finger resting on it doesn't trigger it again; one touch may hit several droplets in
      // a frame.
      for (int i = 1; i <= KirifukiKaifukuPop::SUITEKI_MAX; ++i) {
        const auto& drop = screen->suiteki[i];
        if (!drop || !drop->visible || screen->suitekiEvent[i] != 0) continue;
        auto box = child(drop, "dummy2");
        if (!box || !Board::collision(*marker, *box)) continue;
        scene_.playSE("se_suiteki");
        screen->suitekiEvent[i] = 1;
      }
    }
  }
  // Cleared even when no test ran, so a touch made while the sprayer is full is dropped, not kept
  // for later.
  screen->onButtonDownFlg = 0;
  switch (screen->onButtonFlg) {
    case KirifukiKaifukuPop::BUTTON_OK:
      // OK counts only while `waterEvent` is 0; at any other value the tap is discarded without a
      // sound.
      if (screen->waterEvent != 0) break;
      scene_.playSE("se_button");
      if (screen->waku) screen->waku->gotoAndPlay(KirifukiKaifukuPop::WAKU_CLOSE_FRAME);
      screen->waterEvent = KirifukiKaifukuPop::WATER_CLOSED_BY_OK;
      Tutility::toEnabled(screen->waku, false);
      break;
    case KirifukiKaifukuPop::BUTTON_DOUGA:
      openPopup(kirifukiKaifukuDougaPop, "se_button", scene_.layerPopDummy,
                [this](KirifukiKaifukuDougaPop& offer) { offer._start(&scene_); });
      break;
    default:
      break;
  }
  // Both flags are cleared after handling, otherwise the same tap would be acted on again next
  // frame.
  screen->onButtonFlg = 0;
  screen->onButtonUpFlg = 0;
}

void PopupPolling::pollKirifukiKaifukuDougaPop() {
  MainScene::pollPopup(kirifukiKaifukuDougaPop, [this](int code) {
    auto& offer = kirifukiKaifukuDougaPop;
    if (code == KirifukiKaifukuDougaPop::BUTTON_DOUGA) {
      // What the button does follows the tickets held now.
      if (scene_.sprayer().kirifukiTicket > 0) {
        scene_.playSE("se_button");
        scene_.sprayer().kirifukiTicketRefill();
      } else {
        videoOfferStep(*offer, KirifukiKaifukuDougaPop::PLACEMENT, scene_.layerPopDummy);
      }
    } else if (code == KirifukiKaifukuDougaPop::BUTTON_CLOSE) {
      closePopup(offer, "se_closeButton", offer->pop);
    }
  });
}

void PopupPolling::closeKirifukiKaifukuDougaPop() {
  auto& offer = kirifukiKaifukuDougaPop;
  if (!offer || offer->stat != 1) return;
  // An offer already in its closing run keeps its place; jumping back to the close frame on a
  // repeated call would restart that run.
  if (offer->currentFrame() < KirifukiKaifukuDougaPop::CLOSE_FRAME) offer->gotoAndPlay(KirifukiKaifukuDougaPop::CLOSE_FRAME);
  Tutility::toEnabled(offer->pop, false);
}

}  // namespace mellowcap
