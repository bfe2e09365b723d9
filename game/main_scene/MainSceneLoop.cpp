// The main scene's per-frame loop: the phases of the scene and its rooms in a fixed order on
// every frame, with no early exit, and the game clocks of its first three phases.
#include <algorithm>

#include "app/GameServices.h"
#include "app/MyUtil.h"
#include "app/Pro.h"
#include "app/Sutility.h"
#include "app/SysUtil.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/KinokoEne.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "platform/display/TextField.h"
#include "services/BaseClass.h"
#include "store/Value.h"

namespace mellowcap {

// Advances the scene by one frame, calling the phases of its parts in sequence. Play time counts
// on every frame, whereas the game-time clocks run only if gameTimeRuns_ allows it. That flag is
// computed once, before gameTimePhase, so a performance started by a later phase stops the clocks
// from the next frame on. Press phases come before buttonPhase and release phases after it. Once a
// full second of game time has gathered, playedSecond pays income and passes the second on to the
// sprayer, fever, orders and dropper.
void MainScene::play_loop() {
  playTimePhase();
  gameTimeRuns_ = computeGameTimeRuns();
  gameTimePhase();
  dropper_.spoDragPhase();
  carry_.pressAndDragPhase();
  sprayer_.kirifukiPressPhase();
  buttonPhase();
  dropper_.spoReleasePhase();
  carry_.releasePhase();
  sprayer_.kirifukiReleasePhase();
  carry_.cellMarkPulsePhase();
  merge_.mergeDriverPhase();
  carry_.kinokoChangePhase();
  carry_.mergeGuidePhase();
  book_.bookJoukaPhase();
  book_.bookRankUpPhase();
  hud_.comboLabelPhase();
  dropper_.spoPhase();
  popups_.newKinokoPhase();
  hud_.rankLabelPhase();
  fever_.feverPhase();
  lineup_.lineupPhase();
  orders_.visitorPhase();
  orders_.orderEnePhase();
  orders_.housyuuKinokoPhase();
  snail_.gomiPhase();
  tutorials_.tutorialPhase();
  popups_.popupPollingPhase();
  orders_.orderSyousaiWakuSlidePhase();
  fever_.feverNokoriPhase();
  hud_.bikkuriFramePhase();
  popups_.interAdMusicPhase();
}

// ---- Play time, the friend visit and the play-time achievements ---------------------------

void MainScene::playTimePhase() {
  ++playKeikaFrame;
  // Frames are gathered into whole seconds; the rest of this method runs once a second.
  if (playKeikaFrame < fps()) return;
  ++achievements().playTime;
  if (achievements().playTime > JISSEKI_PARAM_MAX) achievements().playTime = 0;

  const bool replay = services->flags().getPlayOpening() != 0;
  // The visit falls on multiples of ORDER_CHARA_TIME, but not while the opening flag is set.
  if (achievements().playTime % ORDER_CHARA_TIME == 0 && !replay) orders().friendVisit();
  for (int n : JISSEKI_NO_PLAY_TIME) achievements().jissekiUpdate(n, achievements().playTime);
  playKeikaFrame = 0;
}

// ---- Whether game time runs -------------------------------------------------------------------

bool MainScene::performanceUnderWay() const {
  // Only fever states from 8 up count as a performance; state 5, in which gameTimePhase speeds up
  // spawning, leaves the clocks running.
  return book_.bookRankUpEvent != 0 || popups_.bookRankUpEnsyutsu || popups_.newKinokoEvent != 0 || popups_.newKinokoEnsyutsu ||
         fever_.feverEvent >= 8 || popups_.feverResult;
}

bool MainScene::isBoardHeld() const {
  return performanceUnderWay() || snail_.gomiCancelEvent != 0 || popups_.kinoko200Pop || popups_.houchiBonusPop ||
         orders_.orderHousyuuKinokoEvent != 0 || popups_.orderHousyuuPop;
}

bool MainScene::computeGameTimeRuns() const {
  if (isBoardHeld()) return false;
  return !tutorials_.holdsGameTime();
}

// ---- The game-time clocks ---------------------------------------------------------------------

void MainScene::gameTimePhase() {
  // A pause keeps the frames gathered so far, so the current second continues where it stopped.
  if (!gameTimeRuns_) return;
  ++playFlgOnKeikaFrame;
  // The lower bound of 1 avoids a modulo by zero when fps is below 2.
  const int half = std::max(1, fps() / 2);
  if (playFlgOnKeikaFrame % half == 0) {
    ++board().kinokoSyutsugenTime;
    // The count rises every half second: at 60 fps on frames 30 and 60. The threshold of 60 thus
    // means 30 seconds, and 1 in fever state 5 means half a second. The count is not reset here,
    // so while it stays at the threshold each half second calls kinokoSyutsugen again.
    const int threshold = fever().feverEvent == 5 ? 1 : 60;
    if (board().kinokoSyutsugenTime >= threshold) board().kinokoSyutsugen();
  }
  if (playFlgOnKeikaFrame >= fps()) {
    playedSecond();
    playFlgOnKeikaFrame = 0;
  }
}

void MainScene::playedSecond() {
  // Income and the production pulse.
  Tables* t = tables();
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const auto& piece = board().kinoko[y][x];
      if (!piece) continue;
      // An empty tile keeps its time at 0, so a piece placed there later starts a full pulse
      // cycle.
      if (piece->rank <= 0) {
        piece->time = 0;
        continue;
      }
      ++piece->time;
      // Income is added every second, not at the pulse. Without tables or above KINOKO_MAX nothing
      // is paid, yet the pulse time still counts.
      if (t && piece->rank <= KINOKO_MAX) wallet().money += MyUtil::toNumber(t->getKinokoData(piece->rank, 2));
      if (piece->time >= 45) {
        piece->gotoAndPlay(Kinoko::PULSE_FRAME);
        if (piece->kinokoEne()) piece->kinokoEne()->gotoAndPlay(3);
        piece->time = 0;
      }
    }
  }
  // Called after the loop, so the display is refreshed once with the whole board's income.
  setMoney();
  setSpec();
  sprayer().kirifukiRefillSecond();
  // The sprayer gauge and its texts.
  if (auto button = childClip(footer, "kirifukiButton")) {
    if (auto mask = button->getChildByName("kirifukiMask")) {
      // The cast keeps the fraction: 15 of 60 gives 0.25, where integer division would give 0. A
      // maximum of 0 empties the gauge instead of dividing by zero.
      mask->scaleY = sprayer().kirifukiMax > 0 ? static_cast<double>(sprayer().kirifuki) / sprayer().kirifukiMax : 0;
    }
  }
  setText(footer, "kirifukiText", std::to_string(sprayer().kirifuki));
  setText(footer, "kirifukiMaxText", std::to_string(sprayer().kirifukiMax));
  fever().feverSecond();
  orders().orderSecond(1);
  dropper().spoSecond(1);
}

// ---- The shared blink phase of the "!" badges ----------------------------------------------

}  // namespace mellowcap
