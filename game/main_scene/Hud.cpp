/*
 * Keeps the labels over the board and the shared "!" blink up to date. Clips are made or set on
 * request, then the per-frame phases carry them on: they fade the rank labels according to
 * rankHyoujiFlg, release combo labels that have played out and advance the blink counter. The
 * combo arrays are pools used from index 1, and an empty pointer there means a free place. Pieces
 * are read from the board and from the carry, and each piece brings its own rank label.
 */
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/Hud.h"

#include <algorithm>
#include <cmath>

#include "app/GameServices.h"
#include "app/Loading.h"
#include "app/MySprite.h"
#include "app/SceneController.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/FeverEf.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/RankHyouji.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Kinoko.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "services/AdManager.h"

namespace mellowcap {

namespace {

constexpr double kLabelFadeStep = 0.1;

// Alpha one step on, kept on whole tenths so that ten steps always make a full fade.
double stepAlpha(double alpha, double delta) { return std::round((alpha + delta) * 10) / 10; }

}  // namespace

// Frame 2 marks a piece at or above the board's kinokoMaxRank, frame 1 one below it. The digits
// are centred by their count: rank 137 puts 1, 3 and 7 at -16, 0 and 16, while rank 42 puts 4 and
// 2 at -8 and 8. A negative rank is shown as 0.
void Hud::setRankHyouji(const std::shared_ptr<Kinoko>& piece) {
  if (!piece) return;
  const auto& label = piece->rankHyouji();
  if (!label) return;
  label->gotoAndStop(piece->rank >= scene_.board().kinokoMaxRank ? 2 : 1);
  const int r = std::max(0, piece->rank);
  if (r >= 100) {
    BookRankMC::showDigit(label->rank1, r / 100 % 10, -16);
    BookRankMC::showDigit(label->rank2, r / 10 % 10, 0);
    BookRankMC::showDigit(label->rank3, r % 10, 16);
  } else if (r >= 10) {
    BookRankMC::showDigit(label->rank1, r / 10, -8);
    BookRankMC::showDigit(label->rank2, r % 10, 8);
    // The label stays with its piece, so a digit clip this number does not need is hidden in case
    // an earlier call showed it.
    hide(label->rank3);
  } else {
    BookRankMC::showDigit(label->rank1, r, 0);
    hide(label->rank2);
    hide(label->rank3);
  }
}

void Hud::setComboBonus(int x, int y) {
  if (!isOnBoard(x, y)) return;
  for (int i = 1; i <= COMBO_MC_MAX; ++i) {
    if (comboBonus[i]) continue;
    auto label = StageClip::create<ComboBonus>();
    scene_.insertBelow(scene_.layerComboDummy, label);
    label->scaleX = label->scaleY = 1.1;
    // A piece's own position comes first; the tile's position stands in only when the tile is
    // empty.
    const auto& piece = scene_.board().kinoko[y][x];
    label->x = piece ? piece->x : cellPosX(x, y);
    label->y = piece ? piece->y : cellPosY(x, y);
    label->gotoAndPlay(3);
    comboBonus[i] = label;
    return;
  }
}

void Hud::comboLabelPhase() {
  // A label that stands at its last frame is done.
  for (int i = 1; i <= COMBO_MC_MAX; ++i) {
    // releaseClip also empties the array entry, and that is what frees the place for a later
    // setComboBonus.
    if (comboMC[i] && comboMC[i]->currentFrame() == comboMC[i]->totalFrames()) MainScene::releaseClip(comboMC[i]);
    if (comboBonus[i] && comboBonus[i]->currentFrame() == comboBonus[i]->totalFrames()) MainScene::releaseClip(comboBonus[i]);
  }
}

std::shared_ptr<platform::Clip> Hud::setCharaMC(int rank) { return CharaLookup::setCharaMC(rank); }

std::shared_ptr<platform::Clip> Hud::setOrderCharaMC(int no) { return CharaLookup::setOrderCharaMC(no); }

void Hud::rankLabelPhase() {
  const bool on = rankHyoujiFlg > 0;
  // One label one step: with labels on toward shown (rank held) or clear, staying visible;
  // with labels off a visible label fades and is hidden once clear.
  auto fade = [on](RankHyouji& label, bool holdsPiece) {
    if (on) {
      // This runs every frame while labels are on, so the clamp holds a finished fade at exactly 0
      // or 1.
      label.alpha = std::clamp(stepAlpha(label.alpha, holdsPiece ? kLabelFadeStep : -kLabelFadeStep), 0.0, 1.0);
      return;
    }
    if (!label.visible) return;
    const double next = stepAlpha(label.alpha, -kLabelFadeStep);
    // Zero itself still counts as visible: a label at 0.1 steps to 0, and only the next step, to
    // -0.1, hides it.
    if (next < 0) {
      label.alpha = 0;
      label.visible = false;
    } else {
      label.alpha = next;
    }
  };
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const auto& piece = scene_.board().kinoko[y][x];
      const auto& label = piece ? piece->rankHyouji() : nullptr;
      if (!label) continue;
      fade(*label, piece->rank > 0);
      // The piece stacked on the same tile copies the result instead of fading by its own rank, so
      // the two labels cannot drift apart.
      const auto& stacked = scene_.board().kinokoMergeTemp[y][x];
      if (const auto& twin = stacked ? stacked->rankHyouji() : nullptr) {
        twin->alpha = label->alpha;
        twin->visible = label->visible;
      }
    }
  }
  if (scene_.carry().kinokoTemp && scene_.carry().kinokoTemp->rankHyouji()) fade(*scene_.carry().kinokoTemp->rankHyouji(), scene_.carry().kinokoTemp->rank > 0);
}

void Hud::bikkuriVisible(const ClipPtr& badge, bool flg) {
  if (!badge) return;
  badge->visible = flg;
  if (flg) {
    // Starting from the shared counter rather than frame 1 puts a badge shown late in step with
    // those already blinking.
    badge->gotoAndPlay(bikkuriFrame);
  } else {
    Tutility::_stopAllClips(badge.get());
  }
  Tutility::toEnabled(badge.get(), false);
}

void Hud::bikkuriFramePhase() {
  ++bikkuriFrame;
  // The counter wraps to 1 and never holds 0, so it can be handed to gotoAndPlay as it stands.
  if (bikkuriFrame > BIKKURI_FRAME_MAX) bikkuriFrame = 1;
}

}  // namespace mellowcap
