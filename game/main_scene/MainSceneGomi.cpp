// The snail beside the board: the end of its eating run, the give-back flight of its last
// mouthful to a free tile, and the timer that hides its counter bubble.
#include <algorithm>

#include "app/Tutility.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Kinoko.h"

namespace mellowcap {

namespace {

// Where the mouthful stands while the snail is not chewing.
constexpr double kMouthX = 86;

}  // namespace

void MainScene::gomiPhase() {
  // The eating run is over once the snail rests (frame 1 or 2) or stands at its last frame:
  // the mouthful shows in its mouth.
  if (gomiEvent == 1 && gomi) {
    const int frame = gomi->currentFrame();
    if (frame == 1 || frame == 2 || frame == gomi->totalFrames()) {
      if (kinokoGomi1 && kinokoGomi1->rank > 0) {
        kinokoGomi1->visible = true;
        kinokoGomi1->gotoAndPlay(Kinoko::APPEAR_FRAME);
        kinokoGomi1->x = kMouthX;
        kinokoGomi1->rotation = 0;
      }
      gomiEvent = 0;
    }
  }

  switch (gomiCancelEvent) {
    case 1: {
      int x = 0, y = 0;
      // No free tile: the request is dropped and the mouthful stays for a later try.
      if (!kinokoGomi1 || kinokoGomi1->rank <= 0 || !kinokoGomi2 || !firstFreeTile(x, y)) {
        gomiCancelEvent = 0;
        break;
      }
      playSE("se_button");
      if (gomiCancelButton) gomiCancelButton->visible = false;
      gomiStay();
      gomiCancelJisseki = std::min(gomiCancelJisseki + 1, JISSEKI_PARAM_MAX);
      for (int n : JISSEKI_NO_GOMI_CANCEL) jissekiUpdate(n, gomiCancelJisseki);
      gomiCancelPlaceX = x;
      gomiCancelPlaceY = y;
      kinokoGomi2->rank = kinokoGomi1->rank;
      kinokoGomi2->time = kinokoGomi1->time;
      showPieceRank(kinokoGomi2);
      kinokoGomi2->x = kinokoGomi1->x;
      kinokoGomi2->y = kinokoGomi1->y;
      kinokoGomi2->visible = true;
      startKinokoGomiFlight(cellPosX(x, y), cellPosY(x, y));
      Tutility::_stopAllClips(kinokoGomi1);
      kinokoGomi1->rank = 0;
      kinokoGomi1->time = 0;
      kinokoGomi1->visible = false;
      ticketGomiNum = std::max(0, ticketGomiNum - 1);
      gomiFukidashiUpdate(true);
      gomiCancelEvent = 2;
      break;
    }
    case 2:
      stepKinokoGomiFlight();
      break;
    case 3: {
      const auto& piece = kinoko[gomiCancelPlaceY][gomiCancelPlaceX];
      if (piece && kinokoGomi2) {
        piece->rank = kinokoGomi2->rank;
        piece->time = kinokoGomi2->time;
        showPieceRank(piece);
        piece->visible = true;
        setRankHyouji(piece);
      }
      if (kinokoGomi2) {
        Tutility::_stopAllClips(kinokoGomi2);
        kinokoGomi2->rank = 0;
        kinokoGomi2->time = 0;
        kinokoGomi2->visible = false;
        if (kinokoGomi1) {
          kinokoGomi2->x = kinokoGomi1->x;
          kinokoGomi2->y = kinokoGomi1->y;
        }
      }
      gomiCancelEvent = 0;
      gomiUseJisseki = std::max(0, gomiUseJisseki - 1);
      kirifukiFukidashiUpdate();
      gomiFukidashiUpdateMergeFuka();
      break;
    }
    default:
      break;
  }

  // The counter bubble hides itself two seconds after it has fully opened; the ticket picture
  // and the stuck-board notice stay.
  if (gomiFukidashi) {
    auto inner = childClip(gomiFukidashi, "fukidashi");
    if (inner && inner->currentFrame() == 1 && gomiFukidashi->currentFrame() == gomiFukidashi->totalFrames()) {
      ++gomiFukidashiKeikaFrame;
      if (gomiFukidashiKeikaFrame >= 2 * fps()) gomiFukidashi->gotoAndStop(2);
    }
  }
}

}  // namespace mellowcap
