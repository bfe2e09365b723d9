/*
 * Moves the lineup's characters to their places, lets them greet on arrival and plays their hops.
 * For each slot, kinokoUseEvent drives the walk-in from 1 to 3 and back to 0, and lineupPhase
 * takes it on by at most one state a frame. Places depend only on the slot and the number of
 * characters shown, so a change of that number redirects walks already under way. setCharaXY uses
 * the same places but puts everyone there at once, without a flight. Slots count from 1 and are
 * expected to be filled without gaps.
 */
#include "game/main_scene/Lineup.h"

#include <algorithm>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/ComboMC.h"
#include "game/clips/KinokoEne.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/RankHyouji.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "platform/display/TextField.h"
#include "services/AdManager.h"

namespace mellowcap {

namespace {

// The hop lasts as many frames as its table has entries; entry 0 is the body at rest.
constexpr int HOP_FRAMES = static_cast<int>(MainSceneConst::CHARA_JUMP_Y.size());

}  // namespace

void Lineup::greetInBubble(const ClipPtr& bubble) {
  bubble->visible = true;
  bubble->gotoAndPlay(3);
  const int line = Tutility::getRandom(0, static_cast<int>(CHARA_FUKIDASHI.size()) - 1);
  setText(bubble, "mc.fukidashiText", std::string(CHARA_FUKIDASHI[line]));
}

void Lineup::startCharaFlight(double endX, double endY, int i) {
  if (chara[i]) charaFlight[i].start(*chara[i], endX, endY, Flight::CHARA);
}

// The step reports arrival, and the increment then turns state 2 (walking) into 3 (greeting), so
// call it only for a slot that is walking.
void Lineup::stepCharaFlight(int i) {
  if (chara[i] && charaFlight[i].step(*chara[i])) ++kinokoUseEvent[i];
}

// Once a frame, each slot first takes its walk-in step and then, independently, its hop step, so a
// character can do both at the same time.
void Lineup::lineupPhase() {
  int shown = 0;
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    if (chara[i] && chara[i]->visible) ++shown;
  }

  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    const auto& holder = chara[i];
    if (!holder) {
      kinokoUseEvent[i] = 0;
      continue;
    }
    // A slot that left the window on its way in neither walks on nor greets.
    if (kinokoUseEvent[i] != 0 && (!holder->visible || i > shown)) kinokoUseEvent[i] = 0;
    switch (kinokoUseEvent[i]) {
      case 1: {
        const platform::Point target = lineupPlace(i, shown);
        startCharaFlight(target.x, target.y, i);
        kinokoUseEvent[i] = 2;
        break;
      }
      case 2: {
        // The window changed on the way: walk on from here to the new place.
        const platform::Point target = lineupPlace(i, shown);
        // For the same slot and count lineupPlace returns identical values, so an exact comparison
        // is enough to notice a changed target.
        if (target.x != charaFlight[i].endPoint.x || target.y != charaFlight[i].endPoint.y) startCharaFlight(target.x, target.y, i);
        stepCharaFlight(i);
        if (kinokoUseEvent[i] == 3) {
          // Arrived: stand exactly on the place.
          holder->x = charaFlight[i].endPoint.x;
          holder->y = charaFlight[i].endPoint.y;
        }
        // The hop animation is restarted only from frame 1, so one that is still playing is not
        // cut short.
        if (holder->currentFrame() == 1) holder->gotoAndPlay(Chara::HOP_FRAME);
        break;
      }
      case 3: {
        // The state is cleared before the bubble is looked up, so a slot without a bubble finishes
        // its walk-in too.
        kinokoUseEvent[i] = 0;
        const auto& bubble = charaFukidashi[i];
        if (!bubble) break;
        bubble->x = holder->x;
        bubble->y = holder->y - bubble->height();
        greetInBubble(bubble);
        break;
      }
      default:
        break;
    }

    if (charaJumpEvent[i] != 1) continue;
    // Counting comes before the lookup, so the first hop frame shows table entry 1. Nothing resets
    // the body afterwards: it keeps the pose of the last entry. CHARA_JUMP_SCALE_Y is read with
    // the same index and must be at least as long as CHARA_JUMP_Y.
    ++charaJumpKeikaFrame[i];
    auto character = holder->charaMC();
    auto body = character ? character->getChild<platform::Clip>("mc") : nullptr;
    if (charaJumpKeikaFrame[i] < HOP_FRAMES) {
      if (body) {
        body->y = CHARA_JUMP_Y[charaJumpKeikaFrame[i]];
        body->scaleY = CHARA_JUMP_SCALE_Y[charaJumpKeikaFrame[i]];
      }
    } else {
      charaJumpEvent[i] = 0;
      charaJumpKeikaFrame[i] = 0;
    }
  }
}

// With five places, three characters give slots 2, 3 and 4 (for i = 1: 1 + (5 - 3) / 2 = 2). Two
// characters stand midway between 2 and 3 and between 3 and 4. Keep i within 1..n, or the slot can
// run off the tables.
platform::Point Lineup::lineupPlace(int i, int n) {
  if (n % 2 == 1) {
    // Odd counts stand on slots, centred on slot 3.
    const int slot = i + (PAGE_CHARA_MAX - n) / 2;
    return {CHARA_INIT_X[slot], CHARA_INIT_Y[slot]};
  }
  // Even counts stand between slots.
  const int slot = i + (PAGE_CHARA_MAX - 1 - n) / 2;
  return {(CHARA_INIT_X[slot] + CHARA_INIT_X[slot + 1]) / 2, (CHARA_INIT_Y[slot] + CHARA_INIT_Y[slot + 1]) / 2};
}

void Lineup::setCharaXY() {
  int n = 0;
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    // This n is the highest visible slot, not a count as in lineupPhase; the two agree only while
    // the visible slots have no gaps. The loop below also needs a character in every slot up to n.
    if (chara[i] && chara[i]->visible) n = i;
  }
  for (int i = 1; i <= n; ++i) {
    const platform::Point place = lineupPlace(i, n);
    chara[i]->x = place.x;
    chara[i]->y = place.y;
  }
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    if (!charaFukidashi[i] || !chara[i]) continue;
    charaFukidashi[i]->x = chara[i]->x;
    charaFukidashi[i]->y = chara[i]->y - charaFukidashi[i]->height();
  }
  scene_.board().setKinokoSyutsugenButton();
}

}  // namespace mellowcap
