// The lineup above the board: a character whose rank newly joins the spawn window walks in from
// the left, hopping all the way, and greets; the character whose rank has just spawned hops.
#include "game/main_scene/MainScene.h"
#include "game/pieces/Chara.h"

namespace mellowcap {

namespace {

// The hop lasts as many frames as its table has entries; entry 0 is the body at rest.
constexpr int HOP_FRAMES = static_cast<int>(MainSceneConst::CHARA_JUMP_Y.size());

}  // namespace

void MainScene::lineupPhase() {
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
        if (target.x != charaFlight[i].endPoint.x || target.y != charaFlight[i].endPoint.y) startCharaFlight(target.x, target.y, i);
        stepCharaFlight(i);
        if (kinokoUseEvent[i] == 3) {
          // Arrived: stand exactly on the place.
          holder->x = charaFlight[i].endPoint.x;
          holder->y = charaFlight[i].endPoint.y;
        }
        if (holder->currentFrame() == 1) holder->gotoAndPlay(Chara::HOP_FRAME);
        break;
      }
      case 3: {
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

}  // namespace mellowcap
