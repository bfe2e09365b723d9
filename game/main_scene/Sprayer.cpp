/*
 * Spends the sprayer's charges to spawn pieces on the board and fills it again after a wait, for a
 * ticket or for a video. A press runs through kirifukiPressPhase() to kirifukiStart(), and the
 * last charge sets kirifukiKaifukuFlg, which starts the wait. kirifukiRefillSecond() counts the
 * wait and refillNow() skips to its end. Both first ask whether the refill screen is open: if it
 * is, the filling is left to that screen, otherwise the sprayer fills here. The footer button's
 * frame is state as well, with 3 standing for an empty sprayer that is waiting.
 */
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/Sprayer.h"

#include <algorithm>
#include <array>

#include "app/GameServices.h"
#include "app/MyUtil.h"
#include "app/Pro.h"
#include "app/Sutility.h"
#include "app/SysUtil.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/DummyMC.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/KinokoEne.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/KirifukiKaifukuPop.h"
#include "platform/display/TextField.h"
#include "services/BaseClass.h"
#include "store/Value.h"

namespace mellowcap {

namespace {

constexpr double MASK_Y_REST = 57.7;
constexpr double MASK_Y_PRESSED = 61.9;

// The water level and the two numbers of the sprayer; the level is returned for its offset.
std::shared_ptr<platform::DisplayObject> showGauge(const MainSceneState::ClipPtr& footer, int charges, int capacity) {
  auto button = footer ? footer->getChild<platform::Clip>("kirifukiButton") : nullptr;
  auto mask = button ? button->getChildByName("kirifukiMask") : nullptr;
  // The cast keeps the fraction: 3 of 10 charges give 0.3, where whole-number division would give
  // 0. A capacity of zero shows no water.
  if (mask) mask->scaleY = capacity > 0 ? static_cast<double>(charges) / capacity : 0;
  setText(footer, "kirifukiText", std::to_string(charges));
  setText(footer, "kirifukiMaxText", std::to_string(capacity));
  return mask;
}

}  // namespace

void Sprayer::kirifukiRefillSecond() {
  if (kirifukiKaifukuFlg <= 0) return;
  auto& screen = scene_.popups().kirifukiKaifukuPop;
  const bool screenOpen = screen && screen->stat == 1;
  // While the screen's water is on its way, or the screen closes by its OK, the wait stands.
  if (screenOpen && screen->waterEvent != 0) return;
  ++kirifukiKaifukuTime;
  // At or past the goal: a catch-up may already have set the counter to its maximum.
  if (kirifukiKaifukuTime >= kirifukiKaifukuTimeMax) {
    // Cleared before the updates at the end, so that the bubble no longer shows the waiting
    // picture.
    kirifukiKaifukuFlg = 0;
    if (screenOpen) {
      // The screen sends the water that fills the sprayer.
      kirifukiKaifukuTime = kirifukiKaifukuTimeMax;
      screen->hideDougaButton();
      scene_.popups().closeKirifukiKaifukuDougaPop();
    } else {
      kirifukiKaifukuTime = 0;
      kirifukiKaifukuTimeMax = 0;
      kirifuki = kirifukiMax;
      if (auto button = childClip(scene_.footer, "kirifukiButton")) {
        button->gotoAndStop(1);
        if (auto mask = button->getChildByName("kirifukiMask")) mask->y = 57.7;
        if (auto text = button->getChildByName("kirifukiKaifukuTimeText")) text->visible = false;
      }
    }
  }
  kirifukiKaifukuTimeUpdate();
  kirifukiFukidashiUpdate();
  if (screenOpen) screen->kirifukiKaifukuTimeUpdate();
}

void Sprayer::refillNow() {
  // Noted before the flag is cleared below; without it a sprayer that was not waiting would be
  // filled too.
  const bool wasRefilling = kirifukiKaifukuFlg > 0;
  // Leaves no time to wait, so kirifukiKaifukuKanryou() takes its filling branch and the countdown
  // text is hidden.
  kirifukiKaifukuTime = kirifukiKaifukuTimeMax;
  auto& screen = scene_.popups().kirifukiKaifukuPop;
  const bool screenOpen = screen && screen->stat == 1;
  if (screenOpen) screen->kirifukiKaifukuTimeUpdate();
  kirifukiKaifukuFlg = 0;
  // With the screen gone there is no water to send: the sprayer is full at once.
  if (!screenOpen && wasRefilling) kirifukiKaifukuKanryou();
  kirifukiFukidashiUpdate();
  scene_.popups().closeKirifukiKaifukuDougaPop();
  if (screenOpen) Tutility::toEnabled(screen->waku, false);
}

void Sprayer::kirifukiTicketRefill() {
  kirifukiTicket = std::max(0, kirifukiTicket - 1);
  refillNow();
  auto& screen = scene_.popups().kirifukiKaifukuPop;
  if (screen && screen->stat == 1) setText(childClip(screen->waku, "dougaButton"), "kirifukiTicketText", std::to_string(kirifukiTicket));
}

// Fills the same way as a ticket but uses none up, and counts the watched video.
void Sprayer::setRewardKirifuki() {
  getRewardKirifuki = 1;
  refillNow();
  scene_.countVideoReward();
}

void Sprayer::kirifukiPressPhase() {
  if (scene_.onKirifukiButtonDownFlg == 1) {
    auto button = childClip(scene_.footer, "kirifukiButton");
    int x = 0, y = 0;
    // A use needs a tile the spawn can take, not just an empty one a merge flies over.
    if (button && button->currentFrame() < 3 && scene_.board().firstFreeTile(x, y)) {
      kirifukiButtonDownFlg = 1;
      kirifukiStart();
    }
  }
  // Cleared even when the press was refused, so an old press cannot fire on a later frame.
  scene_.onKirifukiButtonDownFlg = 0;
}

void Sprayer::kirifukiReleasePhase() {
  if (scene_.onKirifukiButtonUpFlg == 1 || scene_.onKirifukiButtonUpFlg == 2) {
    kirifukiButtonDownFlg = 0;
    auto button = childClip(scene_.footer, "kirifukiButton");
    // The press that spends the last charge puts the button on frame 3. Letting go of that same
    // press must not bring back the ready picture.
    if (button && button->currentFrame() != 3) {
      button->gotoAndStop(1);
      if (auto mask = button->getChildByName("kirifukiMask")) mask->y = MASK_Y_REST;
    }
  }
  scene_.onKirifukiButtonUpFlg = 0;
}

// Both tutorial bits must be set, and no fever, board hold, opening or unfinished tutorial step
// may be under way. kirifukiStart() asks this before it spends anything.
bool Sprayer::kirifukiUseAllowed() const {
  if (scene_.isBoardHeld() || scene_.fever().feverEvent != 0) return false;
  if ((scene_.tutorials().tutorialEvent & TUTORIAL_OPENING) == 0 || (scene_.tutorials().tutorialEvent & TUTORIAL_MERGE) == 0) return false;
  if (scene_.services->flags().getPlayOpening() != 0 || scene_.tutorials().unitsOrSnailMidway()) return false;
  int x = 0, y = 0;
  return kirifuki > 0 && scene_.board().firstFreeTile(x, y);
}

void Sprayer::kirifukiStart() {
  if (!kirifukiUseAllowed()) return;
  // The spray plays only from its resting frame. A quick second use still costs a charge and
  // spawns a piece, but does not restart the picture or the sound.
  if (scene_.kiriMC && scene_.kiriMC->currentFrame() == 2) {
    scene_.playSE("se_kirifuki");
    scene_.kiriMC->gotoAndPlay(3);
  }
  --kirifuki;
  auto button = childClip(scene_.footer, "kirifukiButton");
  auto mask = showGauge(scene_.footer, kirifuki, kirifukiMax);
  if (button) button->gotoAndStop(2);
  if (mask) mask->y = MASK_Y_PRESSED;
  // The last charge was just spent. The goal and the zeroed time must be set before
  // kirifukiKaifukuTimeUpdate(), which shows the difference between them.
  if (kirifuki <= 0) {
    scene_.playSE("se_kirifukiEmpty");
    kirifukiKaifukuFlg = 1;
    kirifukiKaifukuTimeMax = KIRIFUKI_KAIFUKU_MOKUHYOU_TIME;
    kirifukiKaifukuTime = 0;
    // Replaces the pressed picture set above, and shuts out further presses, since
    // kirifukiPressPhase() accepts only frames below 3.
    if (button) button->gotoAndStop(3);
    kirifukiKaifukuTimeUpdate();
    kirifukiFukidashiUpdate();
  }
  scene_.board().kinokoSyutsugen();
  scene_.achievements().raise(scene_.achievements().kirifukiUseJisseki, JISSEKI_NO_KIRIFUKI_USE);
}

void Sprayer::kirifukiKaifukuTimeUpdate() {
  auto button = childClip(scene_.footer, "kirifukiButton");
  if (!button) return;
  // With a goal of 600 and 540 counted, 60 are left to show; at zero or below the text is hidden.
  const int left = kirifukiKaifukuTimeMax - kirifukiKaifukuTime;
  setVisible(button, "kirifukiKaifukuTimeText", left > 0);
  if (left > 0) setText(button, "kirifukiKaifukuTimeText", Sutility::secHenkan(left));
}

void Sprayer::kirifukiKaifukuKanryou() {
  // Called before the goal is reached, this fills nothing and only refreshes the remaining time.
  if (kirifukiKaifukuTime >= kirifukiKaifukuTimeMax) {
    kirifuki = kirifukiMax;
    auto button = childClip(scene_.footer, "kirifukiButton");
    auto mask = showGauge(scene_.footer, kirifuki, kirifukiMax);
    if (button) button->gotoAndStop(1);
    if (mask) mask->y = MASK_Y_REST;
    setVisible(button, "kirifukiKaifukuTimeText", false);
  } else {
    kirifukiKaifukuTimeUpdate();
  }
  kirifukiFukidashiUpdate();
}

void Sprayer::kirifukiFukidashiUpdate() {
  auto bubble = childClip(scene_.footer, "kirifukiFukidashi");
  if (!bubble) return;
  auto inner = childClip(bubble, "fukidashi");
  // The wait comes before everything else: the bubble then offers the tickets with their number,
  // or the plain waiting picture when there are none.
  if (kirifukiKaifukuFlg > 0) {
    popUpBubble(bubble, false);
    const bool tickets = kirifukiTicket > 0;
    if (inner) inner->gotoAndStop(tickets ? 3 : 2);
    if (tickets) setText(inner, "kirifukiTicketText", std::to_string(kirifukiTicket));
    setVisible(inner, "kirifukiTicketText", tickets);
    setVisible(inner, "kirifukiTicketXText", tickets);
    return;
  }
  // Outside a wait the bubble appears only when getMapAki() returns 0 and no fever is on; in other
  // cases it is hidden.
  if (scene_.fever().feverEvent == 0 && scene_.board().getMapAki() == 0) {
    popUpBubble(bubble, false);
  } else {
    bubble->gotoAndStop(2);
  }
  if (inner) inner->gotoAndStop(1);
  setVisible(inner, "kirifukiTicketText", false);
  setVisible(inner, "kirifukiTicketXText", false);
}

void Sprayer::changeHantei() {
  // The box of every piece moves together, by 20 units between the two settings, so this has to
  // run again whenever hanteiCellKinoko changes.
  const double boxY = scene_.hanteiCellKinoko > 0 ? -15 : 5;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const auto& piece = scene_.board().kinoko[y][x];
      if (!piece || !piece->dummyMC) continue;
      piece->dummyMC->x = 0;
      piece->dummyMC->y = boxY;
    }
  }
}

// Redraws the level and both numbers but leaves the button's frame and the mask's height alone, so
// it does not disturb a pressed or waiting button.
void Sprayer::showKirifukiGauge() {
  if (auto button = childClip(scene_.footer, "kirifukiButton")) {
    if (auto mask = button->getChildByName("kirifukiMask")) {
      mask->scaleY = kirifukiMax > 0 ? static_cast<double>(kirifuki) / kirifukiMax : 0;
    }
  }
  setText(scene_.footer, "kirifukiText", std::to_string(kirifuki));
  setText(scene_.footer, "kirifukiMaxText", std::to_string(kirifukiMax));
}

}  // namespace mellowcap
