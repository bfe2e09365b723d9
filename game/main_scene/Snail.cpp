/*
 * Feeds board pieces to the snail, holds the last one in its mouth and can fly it back to a free
 * tile. feedGomi() copies the piece into kinokoGomi1, empties its tile and sets gomiEvent;
 * gomiPhase() then ends the chewing and walks gomiCancelEvent through its steps, with kinokoGomi2
 * as the flying copy. Feeding and giving back both adjust ticketGomiNum and refresh the bubble.
 * The frame of the bubble's inner clip is state too: 1 is the counter, 2 the ticket, 3 the
 * stuck-board notice, and several methods decide by it.
 */
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/Snail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Pro.h"
#include "app/SoundMaster.h"
#include "app/Sutility.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark.h"
#include "game/clips/CellMark2.h"
#include "game/clips/ComboMC.h"
#include "game/clips/DummyMC.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/NewKinokoMC.h"
#include "game/clips/RankHyouji.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// A rank is refused only if it is at least kinokoMaxRank and also above pageNoMax. With
// kinokoMaxRank 40 and pageNoMax 35, rank 40 is refused and 39 is eaten. Once kinokoMaxRank has
// reached KINOKO_MAX, the board is counted: a single top piece is refused, but with two of them
// one may go.
bool Snail::snailRefuses(int rank) const {
  if (rank < scene_.board().kinokoMaxRank || rank <= scene_.board().pageNoMax) return false;
  if (scene_.board().kinokoMaxRank < KINOKO_MAX) return true;
  int top = 0;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (scene_.board().kinoko[y][x] && scene_.board().kinoko[y][x]->rank >= scene_.board().kinokoMaxRank) ++top;
    }
  }
  return top <= 1;
}

// Reads the picture on show instead of ticketGomiNum, because the stuck-board notice can cover a
// ticket that the count has already earned.
bool Snail::snailShowsTicket() const {
  auto inner = childClip(scene_.gomiFukidashi, "fukidashi");
  return inner && inner->currentFrame() == 2;
}

void Snail::gomiStay() {
  if (scene_.gomi) scene_.gomi->gotoAndStop("stay");
  placeMouthful(MOUTHFUL_REST_X, 0);
}

void Snail::placeMouthful(double x, double rotation) {
  const auto& piece = scene_.kinokoGomi1;
  if (!piece) return;
  piece->rotation = rotation;
  // Without a snail or a parent there is no space to convert between, so x is taken as it stands
  // and y is left alone.
  if (!scene_.gomi || !piece->parent()) {
    piece->x = x;
    return;
  }
  // Only the distance from the rest place counts. Eating at 80 gives -70 + (80 - 86) = -76, six
  // units further to the side the snail faces; at rest it gives exactly MOUTH_X.
  const platform::Point mouth{MOUTH_X + (x - MOUTHFUL_REST_X), MOUTH_Y};
  const platform::Point at = piece->parent()->globalToLocal(scene_.gomi->localToGlobal(mouth));
  piece->x = at.x;
  piece->y = at.y;
}

void Snail::feedGomi() {
  const auto& source = scene_.board().kinoko[scene_.carry().catchPlaceY][scene_.carry().catchPlaceX];
  scene_.playSE("se_gomi");
  if (scene_.gomi) scene_.gomi->gotoAndPlay("eat2");
  // The previous mouthful drops out of the mouth. This has to run before the new rank is stored
  // below, since the falling picture is chosen by the old rank.
  if (scene_.kinokoGomi1 && scene_.kinokoGomi1->rank > 0 && scene_.kinokoGomiOchiru) {
    if (scene_.kinokoGomiOchiru->kinokoSprite()) scene_.kinokoGomiOchiru->kinokoSprite()->gotoFrame(scene_.kinokoGomi1->rank);
    scene_.kinokoGomiOchiru->visible = true;
    scene_.kinokoGomiOchiru->gotoAndPlay(3);
    if (scene_.kinokoGomiOchiru->kinoko) scene_.kinokoGomiOchiru->kinoko->gotoAndPlay(2);
  }
  if (scene_.kinokoGomi1) {
    scene_.kinokoGomi1->rank = source->rank;
    scene_.kinokoGomi1->time = source->time;
    scene_.board().showPieceRank(scene_.kinokoGomi1);
    // Hidden while the snail eats; gomiPhase() shows it again when the eating run ends.
    scene_.kinokoGomi1->visible = false;
    placeMouthful(MOUTHFUL_EAT_X, MOUTHFUL_EAT_ROTATION);
  }
  // The tile is emptied only after its rank and time have been copied, because source refers to
  // the board's own piece.
  scene_.board().emptyPiece(source);
  scene_.achievements().raise(scene_.achievements().gomiUseJisseki, JISSEKI_NO_GOMI_USE);
  if (scene_.gomiCancelButton) {
    scene_.gomiCancelButton->visible = true;
    scene_.gomiCancelButton->gotoAndStop(1);
  }
  scene_.sprayer().kirifukiFukidashiUpdate();
  // The stuck-board check goes first: if feeding has freed the board, it puts the notice away, and
  // the update below can then set the counter or ticket picture.
  gomiFukidashiUpdateMergeFuka();
  ticketGomiNum = std::min(ticketGomiNum + 1, JISSEKI_PARAM_MAX);
  gomiFukidashiUpdate(true);
  gomiEvent = 1;
  if (scene_.gomiCancelButton) Tutility::toEnabled(scene_.gomiCancelButton, true);
}

void Snail::startKinokoGomiFlight(double endX, double endY) {
  if (scene_.kinokoGomi2) kinokoGomiFlight.start(*scene_.kinokoGomi2, endX, endY, Flight::KINOKO_GOMI);
}

void Snail::stepKinokoGomiFlight() {
  // The increment turns state 2 into 3 on landing, so this belongs to state 2 only.
  if (scene_.kinokoGomi2 && kinokoGomiFlight.step(*scene_.kinokoGomi2)) ++gomiCancelEvent;
}

void Snail::gomiPhase() {
  // The eating run is over once the snail rests (frame 1 or 2) or stands at its last frame:
  // the mouthful shows in its mouth.
  if (gomiEvent == 1 && scene_.gomi) {
    const int frame = scene_.gomi->currentFrame();
    if (frame == 1 || frame == 2 || frame == scene_.gomi->totalFrames()) {
      if (scene_.kinokoGomi1 && scene_.kinokoGomi1->rank > 0) {
        scene_.kinokoGomi1->visible = true;
        scene_.kinokoGomi1->gotoAndPlay(Kinoko::APPEAR_FRAME);
        placeMouthful(MOUTHFUL_REST_X, 0);
      }
      gomiEvent = 0;
    }
  }

  switch (gomiCancelEvent) {
    case 1: {
      int x = 0, y = 0;
      // No free tile: the request is dropped and the mouthful stays for a later try.
      if (!scene_.kinokoGomi1 || scene_.kinokoGomi1->rank <= 0 || !scene_.kinokoGomi2 || !scene_.board().firstFreeTile(x, y)) {
        gomiCancelEvent = 0;
        break;
      }
      scene_.playSE("se_button");
      if (scene_.gomiCancelButton) scene_.gomiCancelButton->visible = false;
      // Back to the rest place first, because the flying copy takes its starting x and y from the
      // mouthful.
      gomiStay();
      scene_.achievements().raise(scene_.achievements().gomiCancelJisseki, JISSEKI_NO_GOMI_CANCEL);
      // The tile is remembered for the landing; its piece is not filled until state 3, so nothing
      // shows there during the flight.
      gomiCancelPlaceX = x;
      gomiCancelPlaceY = y;
      scene_.kinokoGomi2->rank = scene_.kinokoGomi1->rank;
      scene_.kinokoGomi2->time = scene_.kinokoGomi1->time;
      scene_.board().showPieceRank(scene_.kinokoGomi2);
      scene_.kinokoGomi2->x = scene_.kinokoGomi1->x;
      scene_.kinokoGomi2->y = scene_.kinokoGomi1->y;
      scene_.kinokoGomi2->visible = true;
      startKinokoGomiFlight(cellPosX(x, y), cellPosY(x, y));
      Tutility::_stopAllClips(scene_.kinokoGomi1);
      // Rank 0 marks the mouth as empty: another give-back request is then dropped, and the next
      // feeding lets nothing fall.
      scene_.kinokoGomi1->rank = 0;
      scene_.kinokoGomi1->time = 0;
      scene_.kinokoGomi1->visible = false;
      ticketGomiNum = std::max(0, ticketGomiNum - 1);
      gomiFukidashiUpdate(true);
      gomiCancelEvent = 2;
      break;
    }
    case 2:
      stepKinokoGomiFlight();
      break;
    case 3: {
      const auto& piece = scene_.board().kinoko[gomiCancelPlaceY][gomiCancelPlaceX];
      if (piece && scene_.kinokoGomi2) {
        // The tile takes the flying copy's values, since the mouthful was already cleared at
        // take-off.
        piece->rank = scene_.kinokoGomi2->rank;
        piece->time = scene_.kinokoGomi2->time;
        scene_.board().showPieceRank(piece);
        piece->visible = true;
        scene_.hud().setRankHyouji(piece);
      }
      if (scene_.kinokoGomi2) {
        Tutility::_stopAllClips(scene_.kinokoGomi2);
        scene_.kinokoGomi2->rank = 0;
        scene_.kinokoGomi2->time = 0;
        scene_.kinokoGomi2->visible = false;
        if (scene_.kinokoGomi1) {
          scene_.kinokoGomi2->x = scene_.kinokoGomi1->x;
          scene_.kinokoGomi2->y = scene_.kinokoGomi1->y;
        }
      }
      gomiCancelEvent = 0;
      // Giving a piece back also takes back the use that feedGomi() counted, but never below zero.
      scene_.achievements().gomiUseJisseki = std::max(0, scene_.achievements().gomiUseJisseki - 1);
      scene_.sprayer().kirifukiFukidashiUpdate();
      gomiFukidashiUpdateMergeFuka();
      break;
    }
    default:
      break;
  }

  // The counter bubble hides itself two seconds after it has fully opened; the ticket picture
  // and the stuck-board notice stay.
  if (scene_.gomiFukidashi) {
    auto inner = childClip(scene_.gomiFukidashi, "fukidashi");
    if (inner && inner->currentFrame() == 1 && scene_.gomiFukidashi->currentFrame() == scene_.gomiFukidashi->totalFrames()) {
      ++gomiFukidashiKeikaFrame;
      // At 30 frames per second this is the 60th counted frame. gomiFukidashiUpdate() sets the
      // count back to zero, so each refresh gives the bubble its full time again.
      if (gomiFukidashiKeikaFrame >= 2 * scene_.fps()) scene_.gomiFukidashi->gotoAndStop(2);
    }
  }
}

// Picks the counter or the ticket from ticketGomiNum, and makes the bubble tappable only for the
// ticket. While the board is stuck the inner picture is left as it is. The asked flag is true only
// for a change between counter and ticket, not for coming from the notice.
void Snail::gomiFukidashiUpdate(bool shown) {
  if (!scene_.gomiFukidashi) return;
  auto inner = childClip(scene_.gomiFukidashi, "fukidashi");
  bool asked = false;
  if (scene_.board().kinokoMergeFukaKensyutsu() == 0 && inner) {
    if (ticketGomiNum >= TICKET_GOMI_MAX) {
      asked = inner->currentFrame() == 1;
      inner->gotoAndStop(2);
      setVisible(inner, "ticketGomiNumText", false);
      setVisible(inner, "ticketGomiMaxText", false);
      Tutility::toEnabled(scene_.gomiFukidashi, true);
    } else {
      asked = inner->currentFrame() == 2;
      inner->gotoAndStop(1);
      setText(inner, "ticketGomiNumText", std::to_string(ticketGomiNum));
      setText(inner, "ticketGomiMaxText", " / " + std::to_string(TICKET_GOMI_MAX));
      setVisible(inner, "ticketGomiNumText", true);
      setVisible(inner, "ticketGomiMaxText", true);
      Tutility::toEnabled(scene_.gomiFukidashi, false);
    }
  }
  popUpBubble(scene_.gomiFukidashi, asked);
  // A caller that does not want the bubble shown still gets the ticket or the notice; only the
  // plain counter is hidden.
  if (!shown && inner && inner->currentFrame() == 1) scene_.gomiFukidashi->gotoAndStop(2);
  gomiFukidashiKeikaFrame = 0;
}

void Snail::gomiFukidashiUpdateMergeFuka() {
  if (!scene_.gomiFukidashi) return;
  auto inner = childClip(scene_.gomiFukidashi, "fukidashi");
  if (scene_.board().kinokoMergeFukaKensyutsu() == 1) {
    bool asked = false;
    if (inner) {
      asked = inner->currentFrame() != 3;
      inner->gotoAndStop(3);
    }
    setVisible(inner, "ticketGomiNumText", false);
    setVisible(inner, "ticketGomiMaxText", false);
    Tutility::toEnabled(scene_.gomiFukidashi, false);
    popUpBubble(scene_.gomiFukidashi, asked);
  } else if (inner && inner->currentFrame() == 3) {
    // Only the outer bubble is hidden here. The inner clip stays on frame 3 until
    // gomiFukidashiUpdate() chooses a new picture.
    scene_.gomiFukidashi->gotoAndStop(2);
  }
}

}  // namespace mellowcap
