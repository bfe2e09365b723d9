// The new-kind sequence (the glow on the merge, the show, the last-kind notice), its polls, and
// the fading of the rank labels over the pieces.
#include <algorithm>
#include <cmath>

#include "app/Loading.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "app/Tutility.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/RankHyouji.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Kinoko.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "services/AdManager.h"

namespace mellowcap {

namespace {

constexpr double kLabelFadeStep = 0.1;

// Alpha one step on, kept on whole tenths so that ten steps always make a full fade.
double stepAlpha(double alpha, double delta) { return std::round((alpha + delta) * 10) / 10; }

}  // namespace

// ---- Phase 17: the new-kind sequence ---------------------------------------------------------

void MainScene::newKinokoPhase() {
  switch (newKinokoEvent) {
    case 1:
      // The glow plays through its opening once.
      if (!newKinokoHikari || newKinokoHikari->currentFrame() >= newKinokoHikari->totalFrames() - 1) newKinokoEvent = 2;
      break;
    case 2: {
      const bool bookRankUp = bookRankUpEvent != 0 || bookRankUpEnsyutsu;
      if (bookRankUp || feverEvent >= 8 || feverResult) break;
      playBGM("bgm_newKinoko");
      if (newKinokoEnsyutsu) releaseClip(newKinokoEnsyutsu);
      newKinokoEnsyutsu = StageClip::create<NewKinokoEnsyutsu>();
      insertBelow(layerEnsyutsuDummy, newKinokoEnsyutsu);
      newKinokoEnsyutsu->_start(this, kinokoMaxRank);
      newKinokoEvent = 3;
      break;
    }
    case 3:
      if (newKinokoEnsyutsu && newKinokoEnsyutsu->currentFrame() < NewKinokoEnsyutsu::AD_FRAME) break;
      releaseClip(newKinokoHikari);
      newKinokoEvent = 4;
      break;
    case 4: {
      const bool showOver =
          !newKinokoEnsyutsu || newKinokoEnsyutsu->currentFrame() == NewKinokoEnsyutsu::LAST_FRAME;
      const auto* controller = main ? main->sceneController.get() : nullptr;
      const auto& cover = controller ? controller->loading : nullptr;
      const bool covered = cover && cover->currentFrame() != cover->totalFrames();
      const bool interShown = main && main->adManager && main->adManager->_is_disp_interAdMC();
      if (!showOver || covered || interShown) break;
      if (kinokoMaxRank == KINOKO_MAX && !kinoko200Pop) {
        kinoko200Pop = StageClip::create<Kinoko200Pop>();
        insertBelow(layerPopDummy, kinoko200Pop);
        kinoko200Pop->_start(this);
      }
      newKinokoEvent = 0;
      break;
    }
    default:
      break;
  }
}

void MainScene::pollNewKinokoEnsyutsu() {
  pollPopup(newKinokoEnsyutsu, [this](int code) {
    auto& show = newKinokoEnsyutsu;
    if (code == NewKinokoEnsyutsu::BUTTON_SHARE) {
      // Sharing comes with the share composer; the slot closes as it opens over the show.
      playSE("se_button");
      show->rectanStop();
    } else if (code == NewKinokoEnsyutsu::BUTTON_OK) {
      playSE("se_button");
      playBGM(feverEvent > 0 ? "bgm_main3" : "bgm_main1");
      show->rectanStop();
      show->gotoAndPlay(NewKinokoEnsyutsu::CLOSE_FRAME);
      Tutility::toEnabled(childObject(show->matome, "ok"), false);
      AdManager* ads = main ? main->adManager.get() : nullptr;
      if (ads && ads->sinsaCheck() && ads->getLastInterSec() >= DOUGA_INTER_INTERVAL && feverEvent == 0 &&
          kinokoMaxRank >= INTER_KINOKO_MAX_RANK_MIN && main->sceneController) {
        main->sceneController->showInterNow("NewKinoko");
      }
    }
  });
}

void MainScene::pollKinoko200Pop() {
  pollPopup(kinoko200Pop, [this](int code) {
    if (code != Kinoko200Pop::BUTTON_CLOSE) return;
    playSE("se_closeButton");
    kinoko200Pop->gotoAndPlay(Kinoko200Pop::CLOSE_FRAME);
    Tutility::toEnabled(kinoko200Pop->pop, false);
  });
}

// ---- Phase 18: the rank labels over the pieces -----------------------------------------------

void MainScene::rankLabelPhase() {
  const bool on = rankHyoujiFlg > 0;
  // One label one step: with labels on toward shown (rank held) or clear, staying visible;
  // with labels off a visible label fades and is hidden once clear.
  auto fade = [on](RankHyouji& label, bool holdsPiece) {
    if (on) {
      label.alpha = std::clamp(stepAlpha(label.alpha, holdsPiece ? kLabelFadeStep : -kLabelFadeStep), 0.0, 1.0);
      return;
    }
    if (!label.visible) return;
    const double next = stepAlpha(label.alpha, -kLabelFadeStep);
    if (next < 0) {
      label.alpha = 0;
      label.visible = false;
    } else {
      label.alpha = next;
    }
  };
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const auto& piece = kinoko[y][x];
      const auto& label = piece ? piece->rankHyouji() : nullptr;
      if (!label) continue;
      fade(*label, piece->rank > 0);
      const auto& stacked = kinokoMergeTemp[y][x];
      if (const auto& twin = stacked ? stacked->rankHyouji() : nullptr) {
        twin->alpha = label->alpha;
        twin->visible = label->visible;
      }
    }
  }
  if (kinokoTemp && kinokoTemp->rankHyouji()) fade(*kinokoTemp->rankHyouji(), kinokoTemp->rank > 0);
}

}  // namespace mellowcap
