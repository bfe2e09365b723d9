#include "game/clips/ChildDisplay.h"
#include "game/main_scene/PopupPolling.h"

#include <algorithm>
#include <cmath>

#include "app/GameServices.h"
#include "app/Loading.h"
#include "app/SceneController.h"
#include "app/SoundMaster.h"
#include "app/Sutility.h"
#include "app/SysUtil.h"
#include "app/Tutility.h"
#include "game/clips/FeverEf.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/Kiri.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/RankHyouji.h"
#include "game/clips/WindowKey.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Chara.h"
#include "game/pieces/Kinoko.h"
#include "game/popups/FeverResult.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/popups/SharePop.h"
#include "game/popups/ZukanPop.h"
#include "game/popups/ZukanSyousaiPop.h"
#include "platform/art/Library.h"
#include "platform/display/TextField.h"
#include "services/AdManager.h"

namespace mellowcap {

void PopupPolling::pollFeverResult() {
  MainScene::pollPopup(feverResult, [this](int code) {
    if (code != FeverResult::BUTTON_OK) return;
    scene_.playSE("se_button");
    scene_.money += scene_.feverBonus;
    scene_.feverBonus = 0;
    scene_.setMoney();
    feverResult->gotoAndPlay(FeverResult::CLOSE_FRAME);
    Tutility::toEnabled(child(feverResult->matome, "ok"), false);
    AdManager* ads = scene_.services ? &scene_.services->ads() : nullptr;
    if (ads && ads->sinsaCheck() && scene_.kinokoMaxRank >= INTER_KINOKO_MAX_RANK_MIN && scene_.services) {
      scene_.services->scenes().showInterNow("FeverResult");
    }
  });
}

void PopupPolling::newKinokoPhase() {
  switch (newKinokoEvent) {
    case 1:
      // The glow plays through its opening once.
      if (!scene_.merge().newKinokoHikari || scene_.merge().newKinokoHikari->currentFrame() >= scene_.merge().newKinokoHikari->totalFrames() - 1) newKinokoEvent = 2;
      break;
    case 2: {
      const bool bookRankUp = scene_.book().bookRankUpEvent != 0;
      if (bookRankUp || scene_.fever().feverEvent >= 8 || feverResult) break;
      scene_.playBGM("bgm_newKinoko");
      if (newKinokoEnsyutsu) MainScene::releaseClip(newKinokoEnsyutsu);
      newKinokoEnsyutsu = StageClip::create<NewKinokoEnsyutsu>();
      scene_.insertBelow(scene_.layerEnsyutsuDummy, newKinokoEnsyutsu);
      newKinokoEnsyutsu->_start(&scene_, scene_.kinokoMaxRank);
      newKinokoEvent = 3;
      break;
    }
    case 3:
      if (newKinokoEnsyutsu && newKinokoEnsyutsu->currentFrame() < NewKinokoEnsyutsu::AD_FRAME) break;
      MainScene::releaseClip(scene_.merge().newKinokoHikari);
      newKinokoEvent = 4;
      break;
    case 4: {
      const bool showOver =
          !newKinokoEnsyutsu || newKinokoEnsyutsu->currentFrame() == NewKinokoEnsyutsu::LAST_FRAME;
      const auto* controller = scene_.services ? &scene_.services->scenes() : nullptr;
      const auto& cover = controller ? controller->loading : nullptr;
      const bool covered = cover && cover->currentFrame() != cover->totalFrames();
      const bool interShown = scene_.services->ads()._is_disp_interAdMC();
      if (!showOver || covered || interShown) break;
      if (scene_.kinokoMaxRank == KINOKO_MAX && !kinoko200Pop) {
        kinoko200Pop = StageClip::create<Kinoko200Pop>();
        scene_.insertBelow(scene_.layerPopDummy, kinoko200Pop);
        kinoko200Pop->_start(&scene_);
      }
      newKinokoEvent = 0;
      break;
    }
    default:
      break;
  }
}

void PopupPolling::pollNewKinokoEnsyutsu() {
  MainScene::pollPopup(newKinokoEnsyutsu, [this](int code) {
    auto& show = newKinokoEnsyutsu;
    if (code == NewKinokoEnsyutsu::BUTTON_SHARE) {
      // The composer stands above the show; the show's ad slot closes while it is up.
      shareStep(scene_.layerEnsyutsuDummy);
      show->rectanStop();
    } else if (code == NewKinokoEnsyutsu::BUTTON_OK) {
      scene_.playSE("se_button");
      scene_.playBGM(scene_.fever().feverEvent > 0 ? "bgm_main3" : "bgm_main1");
      show->rectanStop();
      show->gotoAndPlay(NewKinokoEnsyutsu::CLOSE_FRAME);
      Tutility::toEnabled(child(show->matome, "ok"), false);
      AdManager* ads = scene_.services ? &scene_.services->ads() : nullptr;
      if (ads && ads->sinsaCheck() && ads->getLastInterSec() >= DOUGA_INTER_INTERVAL && scene_.fever().feverEvent == 0 &&
          scene_.kinokoMaxRank >= INTER_KINOKO_MAX_RANK_MIN && scene_.services) {
        scene_.services->scenes().showInterNow("NewKinoko");
      }
    }
  });
}

void PopupPolling::pollKinoko200Pop() {
  MainScene::pollPopup(kinoko200Pop, [this](int code) {
    if (code != Kinoko200Pop::BUTTON_CLOSE) return;
    scene_.playSE("se_closeButton");
    kinoko200Pop->gotoAndPlay(Kinoko200Pop::CLOSE_FRAME);
    Tutility::toEnabled(kinoko200Pop->pop, false);
  });
}

void PopupPolling::popupPollingPhase() {
  // 1-3: spawn window, unlock confirmation, unlock done.
  pollNewKinokoEnsyutsu();  // 4
  pollKinoko200Pop();       // 5
  // 6: book rank-up.
  pollFeverResult();        // 7
  pollZukanPop();           // 8
  pollZukanSyousaiPop();    // 9
  // 10-15: sprayer refill, fever offers, menu.
  pollSharePop();           // 16
  // 17-37: the rest.
}

void PopupPolling::openZukanPop() {
  if (zukanPop) return;
  zukanPop = platform::art::Library::shared().make<ZukanPop>(ZukanPop::kSymbol);
  scene_.insertBelow(scene_.layerPopDummy, zukanPop);
  zukanPop->_start(&scene_);
}

void PopupPolling::pollZukanPop() {
  MainScene::pollPopup(zukanPop, [this](int code) {
    switch (code) {
      case ZukanPop::BUTTON_ZUKAN: {
        const int rank = (zukanPop->pageNo - 1) * ZukanPop::ZUKAN_MAX + zukanPop->onButtonNo;
        if (zukanPop->onButtonNo < 1 || rank > scene_.kinokoMaxRank) break;
        scene_.playSE("se_button");
        if (zukanSyousaiPop) MainScene::releaseClip(zukanSyousaiPop);
        zukanSyousaiPop = platform::art::Library::shared().make<ZukanSyousaiPop>(ZukanSyousaiPop::kSymbol);
        scene_.insertBelow(scene_.layerPopDummy, zukanSyousaiPop);
        zukanSyousaiPop->_start(&scene_, rank);
        break;
      }
      case ZukanPop::BUTTON_NEXT:
        scene_.playSE("se_button");
        zukanPop->next();
        break;
      case ZukanPop::BUTTON_PREV:
        scene_.playSE("se_button");
        zukanPop->prev();
        break;
      case ZukanPop::BUTTON_CLOSE:
        scene_.playSE("se_closeButton");
        zukanPop->gotoAndPlay(ZukanPop::CLOSE_FRAME);
        Tutility::toEnabled(zukanPop->pop, false);
        break;
      default:
        break;
    }
  });
}

void PopupPolling::pollZukanSyousaiPop() {
  MainScene::pollPopup(zukanSyousaiPop, [this](int code) {
    switch (code) {
      case ZukanSyousaiPop::BUTTON_CLOSE:
        scene_.playSE("se_closeButton");
        zukanSyousaiPop->gotoAndPlay(ZukanSyousaiPop::CLOSE_FRAME);
        Tutility::toEnabled(zukanSyousaiPop->pop, false);
        break;
      case ZukanSyousaiPop::BUTTON_CHARA: {
        // A hop only from rest; a tap during a hop does nothing.
        auto holder = childClip(zukanSyousaiPop->pop, "chara");
        if (!holder || !holder->visible || holder->currentFrame() != 1) break;
        scene_.playSE("se_chara");
        holder->gotoAndPlay(Chara::HOP_FRAME);
        break;
      }
      case ZukanSyousaiPop::BUTTON_SHARE:
      case ZukanSyousaiPop::BUTTON_TWITTER:
      case ZukanSyousaiPop::BUTTON_LINE:
        shareStep(scene_.layerPopDummy);
        break;
      default:
        break;
    }
  });
}

void PopupPolling::shareStep(const std::shared_ptr<platform::Clip>& marker) {
  scene_.playSE("se_button");
  if (sharePop) MainScene::releaseClip(sharePop);
  sharePop = platform::art::Library::shared().make<SharePop>(SharePop::kSymbol);
  scene_.insertBelow(marker, sharePop);
  sharePop->_startMain(&scene_);
}

void PopupPolling::pollSharePop() {
  MainScene::pollPopup(sharePop, [this](int code) {
    switch (code) {
      case SharePop::BUTTON_TWITTER:
      case SharePop::BUTTON_LINE:
      case SharePop::BUTTON_SHARE:
        scene_.playSE("se_button");
        SysUtil::openShare(sharePop->str, sharePop->photoBitmapData);
        break;
      case SharePop::BUTTON_CLOSE:
        scene_.playSE("se_closeButton");
        sharePop->gotoAndPlay(SharePop::CLOSE_FRAME);
        Tutility::toEnabled(sharePop->pop, false);
        break;
      default:
        break;
    }
  });
}

}  // namespace mellowcap
