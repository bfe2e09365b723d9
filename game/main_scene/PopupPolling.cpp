/*
 * Drives the popups of the main scene: a pass reads the button code of each open one and turns it
 * into sounds, page turns, payments, further popups or a closing run. popupPollingPhase fixes the
 * order of that pass, while newKinokoPhase steps the new-kind show through its own small state
 * counter. The handlers share a few helpers: shareStep for the share composer, videoOfferStep for
 * rewarded videos, and interAtClose for an interstitial when a moment ends. Fever state and the
 * best rank reached decide whether shows and ads may start. interAdMusicPhase swaps the music when
 * an interstitial appears and puts it back afterwards.
 */
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/PopupPolling.h"

#include <algorithm>
#include <cmath>

#include "app/GameServices.h"
#include "app/Loading.h"
#include "app/Pro.h"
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
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/BookRankUpEnsyutsu.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/FeverKaihouPop.h"
#include "game/popups/FeverResult.h"
#include "game/popups/HelpPop.h"
#include "game/popups/JissekiPop.h"
#include "game/popups/KinokoKaihouKakuninPop.h"
#include "game/popups/KinokoKaihouKanryouPop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/popups/RewardedVideoPopup.h"
#include "game/popups/SharePop.h"
#include "game/popups/TicketGomiPop.h"
#include "game/popups/ZukanPop.h"
#include "game/popups/ZukanSyousaiPop.h"
#include "platform/art/Library.h"
#include "platform/display/TextField.h"
#include "services/AdManager.h"

namespace mellowcap {

// The OK moves the bonus rather than copying it: with 500 money and a bonus of 120 the wallet
// holds 620 and the bonus 0, so a repeated OK would add nothing. setMoney comes after the sum so
// that it works on the new amount.
void PopupPolling::pollFeverResult() {
  MainScene::pollPopup(feverResult, [this](int code) {
    if (code != FeverResult::BUTTON_OK) return;
    scene_.playSE("se_button");
    scene_.wallet().money += scene_.fever().feverBonus;
    scene_.fever().feverBonus = 0;
    scene_.wallet().setMoney();
    // The window is not taken away here. It starts its closing frames, and its button is switched
    // off so that a tap during them does not run this handler again.
    feverResult->gotoAndPlay(FeverResult::CLOSE_FRAME);
    Tutility::toEnabled(child(feverResult->matome, "ok"), false);
    interAtClose(CloseMoment::FeverResult);
  });
}

// Steps newKinokoEvent by at most one state a call: 1 the glow plays, 2 waiting for a free moment,
// 3 the show runs up to its ad frame, 4 waiting for its end, then back to 0 for idle. States 1, 3
// and 4 also move on when their clip is gone, so the sequence cannot hang on a missing one.
void PopupPolling::newKinokoPhase() {
  switch (newKinokoEvent) {
    // A glow of 30 frames lets the step pass from frame 29 on.
    case 1:
      // The glow plays through its opening once.
      if (!scene_.merge().newKinokoHikari || scene_.merge().newKinokoHikari->currentFrame() >= scene_.merge().newKinokoHikari->totalFrames() - 1) newKinokoEvent = 2;
      break;
    case 2: {
      const bool bookRankUp = scene_.book().bookRankUpEvent != 0;
      // The show waits for a running book rank-up and for the end of a fever with its result
      // window. A feverEvent from 1 to 7 does not hold it back, 8 and above does.
      if (bookRankUp || scene_.fever().feverEvent >= 8 || feverResult) break;
      // A show still running from the kind before holds this one back until it has closed.
      if (!openPopup(newKinokoEnsyutsu, "", scene_.layerEnsyutsuDummy,
                     [this](NewKinokoEnsyutsu& show) { show._start(&scene_, scene_.board().kinokoMaxRank); })) {
        // The event stays at 2, so the opening is tried again on the next call and the music below
        // does not start without its show.
        break;
      }
      scene_.playBGM("bgm_newKinoko");
      newKinokoEvent = 3;
      break;
    }
    case 3:
      // The glow stays on the board until the show has reached AD_FRAME, and only then is it
      // released.
      if (newKinokoEnsyutsu && newKinokoEnsyutsu->currentFrame() < NewKinokoEnsyutsu::AD_FRAME) break;
      MainScene::releaseClip(scene_.merge().newKinokoHikari);
      newKinokoEvent = 4;
      break;
    case 4: {
      const bool showOver =
          !newKinokoEnsyutsu || newKinokoEnsyutsu->currentFrame() == NewKinokoEnsyutsu::LAST_FRAME;
      // A loading cover or an interstitial keeps the state at 4, so the notice for the last rank
      // does not open behind it. The OK of the show may itself have brought up that interstitial.
      if (!showOver || screenCovered()) break;
      if (scene_.board().kinokoMaxRank == KINOKO_MAX) {
        openPopup(kinoko200Pop, "", scene_.layerPopDummy, [this](Kinoko200Pop& notice) { notice._start(&scene_); });
      }
      // Reached with or without the notice, which leaves the counter ready for the next new kind.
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
      // The OK only starts the closing run. newKinokoPhase, in state 4, watches for its LAST_FRAME
      // before it goes on.
      scene_.playSE("se_button");
      playMainBGM(scene_.fever().feverEvent > 0);
      show->rectanStop();
      show->gotoAndPlay(NewKinokoEnsyutsu::CLOSE_FRAME);
      Tutility::toEnabled(child(show->matome, "ok"), false);
      interAtClose(CloseMoment::NewKinoko);
    }
  });
}

// The loading clip counts as a cover until it rests on its last frame: one of 20 frames covers at
// frame 12 and no longer at 20. Without services nothing can cover the screen and the answer is
// false.
bool PopupPolling::screenCovered() const {
  if (!scene_.services) return false;
  const auto& cover = scene_.services->scenes().loading;
  return (cover && cover->currentFrame() != cover->totalFrames()) || scene_.services->ads()._is_disp_interAdMC();
}

void PopupPolling::pollBookRankUpEnsyutsu() {
  MainScene::pollPopup(bookRankUpEnsyutsu, [this](int code) {
    if (code != BookRankUpEnsyutsu::BUTTON_OK) return;
    auto& show = bookRankUpEnsyutsu;
    scene_.playSE("se_button");
    playMainBGM(scene_.fever().feverEvent > 0);
    show->rectanStop();
    show->playLayersFrom(BookRankUpEnsyutsu::CLOSE_FRAME);
    Tutility::toEnabled(show->ok, false);
    interAtClose(CloseMoment::BookRankUp);
  });
}

void PopupPolling::pollKinoko200Pop() {
  MainScene::pollPopup(kinoko200Pop, [this](int code) {
    if (code != Kinoko200Pop::BUTTON_CLOSE) return;
    closePopup(kinoko200Pop, "se_closeButton", kinoko200Pop->pop);
  });
}

void PopupPolling::openKinokoSyutsugenPop() {
  openPopup(kinokoSyutsugenPop, "se_button", scene_.layerPopDummy,
            [this](KinokoSyutsugenPop& window) {
              // The name is set before _start, so it is already in place when the window builds
              // itself.
              window.name = "kinokoSyutsugenPop";
              window._start(&scene_);
            });
}

void PopupPolling::pollKinokoSyutsugenPop() {
  MainScene::pollPopup(kinokoSyutsugenPop, [this](int code) { scene_.spawnWindow().windowCode(code); });
  // Tested after the poll, because the code just handled may have changed the window or its stat.
  if (kinokoSyutsugenPop && kinokoSyutsugenPop->stat == 1) scene_.spawnWindow().heldRepeat();
}

void PopupPolling::pollKinokoKaihouKakuninPop() {
  MainScene::pollPopup(kinokoKaihouKakuninPop, [this](int code) { scene_.spawnWindow().kakuninCode(code); });
}

void PopupPolling::pollKinokoKaihouKanryouPop() {
  MainScene::pollPopup(kinokoKaihouKanryouPop, [this](int code) { scene_.spawnWindow().kanryouCode(code); });
}

// One pass over the popups, whose order matters when one handler opens another popup. A detail
// page opened at 8 has its turn at 9 in the same pass, but a composer opened from 30 has to wait
// for 16 of the next pass.
void PopupPolling::popupPollingPhase() {
  pollKinokoSyutsugenPop();      // 1
  pollKinokoKaihouKakuninPop();  // 2
  pollKinokoKaihouKanryouPop();  // 3
  pollNewKinokoEnsyutsu();  // 4
  pollKinoko200Pop();       // 5
  pollBookRankUpEnsyutsu(); // 6
  pollFeverResult();        // 7
  pollZukanPop();           // 8
  pollZukanSyousaiPop();    // 9
  pollKirifukiKaifukuPop();          // 10
  pollKirifukiKaifukuDougaPop();     // 11
  pollFeverDougaPop();      // 12
  pollFeverKaihouPop();     // 13
  scene_.tutorials().pollTutorialPop();  // 14
  pollMenuPop();            // 15
  pollSharePop();           // 16
  pollHouchiBonusPop();     // 17
  arrivalStep();            // 18
  pollOrderPop();           // 19
  pollOrderCancelPop();     // 20
  pollOrderIrainushiPop();  // 21
  pollOrderBox();           // 22
  pollOrderDougaPop();      // 23
  pollOrderHousyuuPop();    // 24
  pollOrderHousyuuDougaPop();  // 25
  scene_.tutorials().pollOrderKaihouPop();  // 26
  pollOrderFriendPop();     // 27
  pollOrderStart();         // 28
  pollDougaMissPop();       // 29
  pollJissekiPop();         // 30
  scene_.tutorials().pollSpoKaihouPop();  // 31
  pollTicketGomiPop();      // 32
  pollReviewPop1();         // 33
  pollReviewPop2();         // 34
  pollReviewPop3();         // 35
  pollHelpPop();            // 36
  scene_.tutorials().pollOpeningFigures();  // 37 to 39
  scene_.tutorials().pollOpening2Pop();  // 40
  pollEndingEnsyutsu();     // 41
  pollEnding2Ensyutsu();    // 42
}

void PopupPolling::openZukanPop() {
  openPopup(zukanPop, "se_button", scene_.layerPopDummy, [this](ZukanPop& list) { list._start(&scene_); });
}

void PopupPolling::openJissekiPop() {
  openPopup(jissekiPop, "se_button", scene_.layerPopDummy, [this](JissekiPop& list) { list._start(&scene_); });
}

void PopupPolling::pollJissekiPop() {
  MainScene::pollPopup(jissekiPop, [this](int code) {
    switch (code) {
      case JissekiPop::BUTTON_SHARE:
        shareStep(scene_.layerPopDummy);
        break;
      case JissekiPop::BUTTON_CLOSE:
        closePopup(jissekiPop, "se_closeButton", jissekiPop->pop);
        break;
      // onButtonNo tells which entry was tapped, since the entries share a single code.
      case JissekiPop::BUTTON_JISSEKI:
        scene_.playSE("se_button");
        jissekiPop->jissekiUpdate(jissekiPop->onButtonNo);
        break;
      case JissekiPop::BUTTON_NEXT:
        scene_.playSE("se_button");
        jissekiPop->next();
        break;
      case JissekiPop::BUTTON_PREV:
        scene_.playSE("se_button");
        jissekiPop->prev();
        break;
      default:
        break;
    }
  });
}

// The caller passes the marker, so the notice can stand in the layer that suits the offer it
// answers.
void PopupPolling::openDougaMissPop(const std::shared_ptr<platform::Clip>& marker) {
  openPopup(dougaMissPop, "", marker, [this](DougaMissPop& notice) { notice._start(&scene_); });
}

void PopupPolling::pollDougaMissPop() {
  MainScene::pollPopup(dougaMissPop, [this](int code) {
    if (code != DougaMissPop::BUTTON_CLOSE) return;
    closePopup(dougaMissPop, "se_closeButton", dougaMissPop->pop);
  });
}

// Hands back whether the window really opened, so a caller can try again later.
bool PopupPolling::openFeverKaihouPop() {
  return openPopup(feverKaihouPop, "se_buttonKaihou", scene_.layerPopDummy,
                   [this](FeverKaihouPop& notice) { notice._start(&scene_); });
}

void PopupPolling::pollFeverKaihouPop() {
  MainScene::pollPopup(feverKaihouPop, [this](int code) {
    if (code != FeverKaihouPop::BUTTON_OK) return;
    closePopup(feverKaihouPop, "se_button", feverKaihouPop->pop);
  });
}

void PopupPolling::openTicketGomiPop() {
  openPopup(ticketGomiPop, "", scene_.layerPopDummy, [this](TicketGomiPop& notice) { notice._start(&scene_); });
}

void PopupPolling::pollTicketGomiPop() {
  MainScene::pollPopup(ticketGomiPop, [this](int code) {
    if (code != TicketGomiPop::BUTTON_OK) return;
    closePopup(ticketGomiPop, "se_button", ticketGomiPop->pop);
  });
}

void PopupPolling::openHelpPop() {
  openPopup(helpPop, "se_button", scene_.layerPopDummy, [this](HelpPop& help) { help._start(&scene_); });
}

void PopupPolling::pollHelpPop() {
  MainScene::pollPopup(helpPop, [this](int code) {
    switch (code) {
      case HelpPop::BUTTON_NEXT:
        scene_.playSE("se_button");
        helpPop->next();
        break;
      case HelpPop::BUTTON_PREV:
        scene_.playSE("se_button");
        helpPop->prev();
        break;
      case HelpPop::BUTTON_CLOSE:
        closePopup(helpPop, "se_closeButton", helpPop->pop);
        break;
      default:
        break;
    }
  });
}

// Common step for the video button of an offer: it plays the rewarded ad when one is ready and
// otherwise shows the miss notice. In the second case the button and isPlayed stay untouched, so
// the player can try again.
void PopupPolling::videoOfferStep(RewardedVideoPopup& offer, const std::string& placement,
                                  const std::shared_ptr<platform::Clip>& noticeMarker) {
  scene_.playSE("se_button");
  AdManager* ads = scene_.services ? &scene_.services->ads() : nullptr;
  if (ads && ads->isReadyRewardedAd()) {
    // Both marks are set before the ad starts, so a second tap cannot launch another one. The
    // reward itself comes through the offer's callback, not from here.
    offer.isPlayed = true;
    Tutility::toEnabled(offer.videoButton(), false);
    ads->playRewardedAd(placement, offer.videoCallback());
    return;
  }
  openDougaMissPop(noticeMarker);
}

namespace {

// The interstitials at the close of a moment: the placement it is shown under, and whether a
// running fever holds it back.
struct CloseInter {
  PopupPolling::CloseMoment moment;
  const char* placement;
  // True asks for feverEvent 0, false lets the ad come during a fever too.
  bool notInFever;
};
// A new CloseMoment needs its own row here. Without one it takes the first row, with that row's
// placement and fever rule.
constexpr CloseInter kCloseInters[] = {
    {PopupPolling::CloseMoment::NewKinoko, "NewKinoko", true},
    {PopupPolling::CloseMoment::BookRankUp, "BookRankUp", true},
    {PopupPolling::CloseMoment::FeverResult, "FeverResult", false},
    {PopupPolling::CloseMoment::OrderReward, "OrderRewardClose", false},
};

const CloseInter& closeInter(PopupPolling::CloseMoment moment) {
  for (const auto& row : kCloseInters) {
    if (row.moment == moment) return row;
  }
  return kCloseInters[0];
}

}  // namespace

// All conditions must hold together: the ad manager's check, enough seconds since the last
// interstitial (exactly DOUGA_INTER_INTERVAL is enough), the fever rule of the row, and a best
// rank of at least INTER_KINOKO_MAX_RANK_MIN. With feverEvent 3, for instance, NewKinoko is
// refused while FeverResult can still pass.
bool PopupPolling::wantsInterAtClose(CloseMoment moment) const {
  if (!scene_.services) return false;
  const AdManager& ads = scene_.services->ads();
  const CloseInter& row = closeInter(moment);
  return ads.sinsaCheck() && ads.getLastInterSec() >= DOUGA_INTER_INTERVAL &&
         (!row.notInFever || scene_.fever().feverEvent == 0) && scene_.board().kinokoMaxRank >= INTER_KINOKO_MAX_RANK_MIN;
}

void PopupPolling::interAtClose(CloseMoment moment) {
  // services is used without a test of its own because wantsInterAtClose is already false when
  // there is none.
  if (wantsInterAtClose(moment)) scene_.services->scenes().showInterNow(closeInter(moment).placement);
}

void PopupPolling::playMainBGM(bool fever) { scene_.playBGM(fever ? "bgm_main3" : "bgm_main1"); }

// Compares the interstitial's state with that of the previous call and touches the music only when
// it flips, so a tune is not requested again on every call.
void PopupPolling::interAdMusicPhase() {
  const bool shown = scene_.services && scene_.services->ads()._is_disp_interAdMC();
  if (shown && !isDispInterAdMCKako) {
    scene_.playBGM("bgm_houchi");
  } else if (!shown && isDispInterAdMCKako) {
    const int fever = scene_.fever().feverEvent;
    // The new-kind show has its own tune and goes before the fever. Without the show, feverEvent 5
    // brings back bgm_main3, while 0 or 8 brings bgm_main1.
    if (newKinokoEnsyutsu) {
      scene_.playBGM("bgm_newKinoko");
    } else {
      playMainBGM(fever >= 1 && fever <= 7);
    }
  }
  // Stored last, since both comparisons above need the old value.
  isDispInterAdMCKako = shown;
}

void PopupPolling::playSound(const std::string& name) { scene_.playSE(name); }

void PopupPolling::placeBelow(const std::shared_ptr<platform::Clip>& marker,
                              const std::shared_ptr<platform::DisplayObject>& popup) {
  scene_.insertBelow(marker, popup);
}

void PopupPolling::stopEverything(platform::Clip& popup) { Tutility::_stopAllClips(&popup); }

void PopupPolling::makeDeaf(const std::shared_ptr<platform::Clip>& panel) { Tutility::toEnabled(panel, false); }

void PopupPolling::takeOut(platform::DisplayObject& popup) {
  // A popup that is on no parent is left as it is.
  if (auto* parent = popup.parent()) parent->removeChild(&popup);
}

void PopupPolling::pollZukanPop() {
  MainScene::pollPopup(zukanPop, [this](int code) {
    switch (code) {
      case ZukanPop::BUTTON_ZUKAN: {
        // Pages and buttons count from 1, so button 3 on page 2 is rank ZUKAN_MAX + 3.
        const int rank = (zukanPop->pageNo - 1) * ZukanPop::ZUKAN_MAX + zukanPop->onButtonNo;
        // A button number below 1 and a rank not reached yet open no page and make no sound.
        if (zukanPop->onButtonNo < 1 || rank > scene_.board().kinokoMaxRank) break;
        openPopup(zukanSyousaiPop, "se_button", scene_.layerPopDummy,
                  [this, rank](ZukanSyousaiPop& page) { page._start(&scene_, rank); });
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
        closePopup(zukanPop, "se_closeButton", zukanPop->pop);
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
        closePopup(zukanSyousaiPop, "se_closeButton", zukanSyousaiPop->pop);
        break;
      case ZukanSyousaiPop::BUTTON_CHARA: {
        // A hop only from rest; a tap during a hop does nothing.
        auto holder = childClip(zukanSyousaiPop->pop, "chara");
        // A missing or hidden figure ignores the tap as well.
        if (!holder || !holder->visible || holder->currentFrame() != 1) break;
        scene_.playSE("se_chara");
        holder->gotoAndPlay(Chara::HOP_FRAME);
        break;
      }
      // The three codes lead to the same composer, where the player then picks the way to share.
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

// The marker sets the layer the composer is placed in: the new-kind show passes its own, the list
// windows pass the popup layer.
void PopupPolling::shareStep(const std::shared_ptr<platform::Clip>& marker) {
  openPopup(sharePop, "se_button", marker, [this](SharePop& composer) { composer._startMain(&scene_); });
}

void PopupPolling::pollSharePop() {
  MainScene::pollPopup(sharePop, [this](int code) {
    switch (code) {
      // The three buttons hand over the same text and picture, and the composer stays open until
      // its close button is tapped.
      case SharePop::BUTTON_TWITTER:
      case SharePop::BUTTON_LINE:
      case SharePop::BUTTON_SHARE:
        scene_.playSE("se_button");
        SysUtil::openShare(sharePop->str, sharePop->photoBitmapData);
        break;
      case SharePop::BUTTON_CLOSE:
        closePopup(sharePop, "se_closeButton", sharePop->pop);
        break;
      default:
        break;
    }
  });
}

}  // namespace mellowcap
