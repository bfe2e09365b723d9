/*
 * Runs the dropper button: a queue of three items, of which the front one, spo1No, is used next. A
 * ticket is credited as soon as the button is pressed, while the other kinds are carried to a free
 * tile and leave the queue only when they land on one. Each use shifts the queue, and the first
 * use of a full queue starts the wait in spoInterval. If the queue runs empty before that wait is
 * over, spoFuka locks the button until spoSecond has counted it down. The queue changes at once,
 * but the button's icons follow when the drop or ticket animation ends.
 */
#include "game/main_scene/Dropper.h"

#include <algorithm>

#include "app/MyUtil.h"
#include "app/Sutility.h"
#include "app/Tutility.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark2.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/DummyMC.h"
#include "game/clips/Spo.h"
#include "game/clips/Spo0.h"
#include "game/clips/SpoTicket.h"
#include "game/clips/SpoTicketMC.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

namespace {

// The carried item's drop box, in the item's own space.
constexpr double SPO_BOX_X = 20, SPO_BOX_Y = 30, SPO_BOX_SIZE = 80;
// The drop stands this far from the tile it falls on.
constexpr double SPO_MC_DX = -2, SPO_MC_DY = -145;
constexpr int SPO_MC_SUITEKI_FRAME = 18;
constexpr int SPO_TICKET_RELEASE_FRAME = 44;

}  // namespace

// Each slot is drawn independently: a roll up to 3 gives a ticket, 4 to 8 SPO_KINOKO_UP, 9 to 23
// SPO_KINOKO and anything higher SPO_KINOKO_DOWN.
void Dropper::setSpo() {
  auto draw = [] {
    const int r = Tutility::getRandom(1, 100);
    if (r <= 3) return SPO_TICKET;
    if (r <= 8) return SPO_KINOKO_UP;
    if (r <= 23) return SPO_KINOKO;
    return SPO_KINOKO_DOWN;
  };
  spo1No = draw();
  spo2No = draw();
  spo3No = draw();
}

// From a full queue A, B, C the first use leaves B, C, empty and starts the wait. The second
// leaves C and two empties and changes nothing else. The third empties the queue: it is redrawn at
// once if the wait has run out, otherwise the button locks.
void Dropper::nextSpo() {
  auto& s = scene_;
  spo1No = spo2No;
  spo2No = spo3No;
  spo3No = SPO_KARA;
  if (spo1No < SPO_KARA && spo2No < SPO_KARA) {
    // The queue was full before this use: the wait starts.
    spoInterval = SPO_INTERVAL_MAX;
  } else if (spo1No >= SPO_KARA && spo2No >= SPO_KARA) {
    if (spoInterval > 0) {
      spoFuka = 1;
      Tutility::toEnabled(s.spoButton, false);
    } else {
      setSpo();
    }
  }
}

void Dropper::nextSpoMCUpdate() {
  show(child(scene_.spoButton, "spo0"));
  // Has to come before the icons are set, since it may draw a new queue, and after spo0 is shown,
  // since it hides that icon again.
  if (spoFuka == 1) coolingLook();
  showQueueFrames();
}

// The rank follows the board's pageNoMax: at 5, with a best rank of 8, the three kinds give 4, 5
// and 6. At 1, SPO_KINOKO_DOWN would give 0 and is raised to 1.
int Dropper::spoKinokoRank(int kind) const {
  int rank = scene_.board().pageNoMax;
  if (kind == SPO_KINOKO_DOWN) rank -= 1;
  if (kind == SPO_KINOKO_UP) rank += 1;
  // The inner max keeps the upper bound from falling below 1, as std::clamp is undefined when its
  // bounds cross.
  return std::clamp(rank, 1, std::max(1, scene_.board().kinokoMaxRank));
}

void Dropper::coolingLook() {
  auto& s = scene_;
  // Items move forward on each use, so an empty front slot means the whole queue is empty. The
  // redraw comes before the button check and so does not depend on the button.
  if (spo1No >= SPO_KARA) setSpo();
  if (!s.spoButton) return;
  s.spoButton->gotoAndStop(2);
  hide(child(s.spoButton, "spo0"));
  show(child(s.spoButton, "spo1"));
  setText(s.spoButton, "spoKaifukuTimeText", Sutility::secHenkan(spoInterval));
  show(child(s.spoButton, "spoKaifukuTimeText"));
  show(child(s.spoButton, "spoKaifukuAtoText"));
  Tutility::toEnabled(s.spoButton, false);
}

void Dropper::readyLook() {
  auto& button = scene_.spoButton;
  if (!button) return;
  button->gotoAndStop(1);
  show(child(button, "spo0"));
  hide(child(button, "spo1"));
  hide(child(button, "spoKaifukuTimeText"));
  hide(child(button, "spoKaifukuAtoText"));
  Tutility::toEnabled(button, true);
}

void Dropper::showQueueFrames() {
  auto& s = scene_;
  if (!s.spoButton) return;
  // spo0 and spo1 both show the front item: the ready look uses spo0, the cooling look spo1. The
  // item kinds double as frame numbers.
  const std::pair<const char*, int> frames[] = {{"spo0", spo1No}, {"spo1", spo1No}, {"spo2", spo2No}, {"spo3", spo3No}};
  for (const auto& [name, kind] : frames) {
    if (auto icon = s.spoButton->getChild<platform::Clip>(name)) icon->gotoAndStop(kind);
  }
}

void Dropper::restoreDropper() {
  auto& s = scene_;
  // The carried item with its drop box, hidden until an item is taken.
  spo0Temp = StageClip::create<Spo0>();
  s.insertBelow(s.layerKinokoTempDummy, spo0Temp);
  // An existing hit box is kept and only placed and sized again; one is created only when the clip
  // has none.
  if (!spo0Temp->dummyMC) {
    spo0Temp->dummyMC = StageClip::create<DummyMC>();
    spo0Temp->dummyMC->name = "dummyMC";
    spo0Temp->addChild(spo0Temp->dummyMC);
  }
  spo0Temp->dummyMC->x = SPO_BOX_X;
  spo0Temp->dummyMC->y = SPO_BOX_Y;
  spo0Temp->dummyMC->setWidth(SPO_BOX_SIZE);
  spo0Temp->dummyMC->setHeight(SPO_BOX_SIZE);
  spo0Temp->dummyMC->visible = false;
  spo0Temp->visible = false;

  // A 0 in any slot counts as no saved queue, and all three are then replaced by the new-game
  // queue.
  if (spo1No == 0 || spo2No == 0 || spo3No == 0) {
    spo1No = SPO_NEW_GAME_QUEUE[1];
    spo2No = SPO_NEW_GAME_QUEUE[2];
    spo3No = SPO_NEW_GAME_QUEUE[3];
  } else if (spo1No >= SPO_KARA && spo2No >= SPO_KARA && spo3No >= SPO_KARA) {
    setSpo();
  }
  if (!s.spoButton) return;
  show(child(s.spoButton, "spo0"));
  hide(child(s.spoButton, "spo1"));
  hide(child(s.spoButton, "spoKaifukuTimeText"));
  hide(child(s.spoButton, "spoKaifukuAtoText"));
  if (spoFuka > 0) {
    coolingLook();
  } else {
    s.spoButton->gotoAndStop(1);
  }
  showQueueFrames();
  // Comes last so that the locked look overrides whatever the lines above have shown.
  if (s.board().kinokoMaxRank < SPO_KAIHOU_KINOKO_MAX_RANK) {
    s.spoButton->gotoAndStop(3);
    for (const char* name : {"spo0", "spo1", "spo2", "spo3", "spoKaifukuTimeText", "spoKaifukuAtoText"}) {
      hide(child(s.spoButton, name));
    }
    Tutility::toEnabled(s.spoButton, false);
  }
}

void Dropper::spoSecond(int seconds) {
  if (scene_.board().kinokoMaxRank < SPO_KAIHOU_KINOKO_MAX_RANK) return;
  // The clock runs only after a use has left the last slot empty or while the button is locked; a
  // full queue has nothing to wait for.
  if (!(spo3No >= SPO_KARA || spoFuka > 0)) return;
  spoInterval = countDown(spoInterval, seconds);
  if (spoInterval <= 0 && spoFuka > 0) {
    spoInterval = 0;
    spoFuka = 0;
    // The wait can end while the last drop is still falling, before coolingLook has refilled the
    // queue, so the refill is made here.
    if (spo1No >= SPO_KARA) {
      setSpo();
      showQueueFrames();
    }
    readyLook();
  }
  setText(scene_.spoButton, "spoKaifukuTimeText", Sutility::secHenkan(spoInterval));
}

// ---- Taking an item -----------------------------------------------------------------------

void Dropper::onSpoButtonCode() {
  auto& s = scene_;
  if (s.isBoardHeld() || s.carry().catchFlg != 0 || holdsPickUp() || spoTicket) return;
  if (s.board().kinokoMaxRank < SPO_KAIHOU_KINOKO_MAX_RANK || spoFuka > 0) return;
  if (spo1No == SPO_TICKET) {
    s.playSE("se_kirifukiTicket");
    s.sprayer().kirifukiTicket = std::min(s.sprayer().kirifukiTicket + 1, KIRIFUKI_TICKET_MAX);
    hide(child(s.spoButton, "spo0"));
    spoTicket = StageClip::create<SpoTicket>();
    s.insertBelow(s.layerKinokoTempDummy, spoTicket);
    if (s.spoButton) {
      spoTicket->x = s.spoButton->x;
      spoTicket->y = s.spoButton->y - spoTicket->height() - 10;
    }
    spoTicket->gotoAndPlay(3);
    nextSpo();
  } else if (spo1No >= SPO_KINOKO_DOWN && spo1No <= SPO_KINOKO_UP && spo0Temp) {
    // The item stays at the front of the queue while carried, so letting go outside a free tile
    // costs nothing.
    spoCatchFlg = 1;
    spo0Temp->gotoAndStop(spo1No);
    spo0Temp->visible = true;
    hide(child(s.spoButton, "spo0"));
    placeSpo0Temp();
  }
}

void Dropper::placeSpo0Temp() {
  if (!spo0Temp) return;
  spo0Temp->x = scene_.catchX;
  spo0Temp->y = scene_.catchY - spo0Temp->height() - 10;
}

bool Dropper::spoTarget(int& x, int& y) const {
  if (!spo0Temp || !spo0Temp->dummyMC) return false;
  if (!scene_.board().boardHitTest(*spo0Temp->dummyMC, x, y)) return false;
  // A tile in a merge may be empty while its piece flies to the merge centre: the merge would
  // build over the drop, so it takes none.
  return scene_.board().isFreeTile(x, y);
}

void Dropper::hideCellMark2() {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (scene_.board().cellMark2[y][x]) scene_.board().cellMark2[y][x]->visible = false;
    }
  }
}

void Dropper::spoDragPhase() {
  if (spoCatchFlg != 1 || (scene_.onButtonDownFlg != 1 && scene_.onButtonDownFlg != 2)) return;
  placeSpo0Temp();
  hideCellMark2();
  int tx = 0, ty = 0;
  if (spoTarget(tx, ty) && scene_.board().cellMark2[ty][tx]) scene_.board().cellMark2[ty][tx]->visible = true;
}

// Leaves the button flag set. CarryDrop::releasePhase clears it, so this phase would miss the
// release if it ran after that one in the same frame.
void Dropper::spoReleasePhase() {
  auto& s = scene_;
  if (spoCatchFlg != 1 || (s.onButtonUpFlg != 1 && s.onButtonUpFlg != 2)) return;
  hideCellMark2();
  int tx = 0, ty = 0;
  if (spoTarget(tx, ty)) {
    spoPlaceX = tx;
    spoPlaceY = ty;
    if (!spoMC) spoMC = StageClip::create<Spo>();
    s.insertBelow(s.layerKinokoTempDummy, spoMC);
    if (const auto& cell = s.board().cell[ty][tx]) {
      spoMC->x = cell->x + SPO_MC_DX;
      spoMC->y = cell->y + SPO_MC_DY;
    }
    spoMC->gotoAndPlay(2);
    // The clip's frames and the new rank are both taken from spo1No, so they must be set before
    // nextSpo shifts the queue.
    if (spoMC->spo) spoMC->spo->gotoAndStop(spo1No);
    if (spoMC->suiteki) spoMC->suiteki->gotoAndStop(spo1No);
    // The tile holds its new rank at once and shows it when the drop lands.
    const auto& piece = s.board().kinoko[ty][tx];
    piece->rank = spoKinokoRank(spo1No);
    piece->time = 0;
    s.board().showPieceRank(piece);
    s.hud().setRankHyouji(piece);
    // Hidden until spoPhase reaches the last frame of the drop, but the rank is already set, so
    // the tile no longer counts as empty.
    piece->visible = false;
    nextSpo();
    s.board().freeTilesChanged();
  } else {
    show(child(s.spoButton, "spo0"));
  }
  if (spo0Temp) spo0Temp->visible = false;
  spoCatchFlg = 0;
}

// ---- The drop and the ticket on screen -------------------------------------------------------

void Dropper::spoPhase() {
  auto& s = scene_;
  if (spoMC) {
    const int frame = spoMC->currentFrame();
    if (frame == SPO_MC_SUITEKI_FRAME) {
      s.playSE("se_suiteki");
    } else if (frame == spoMC->totalFrames()) {
      s.playSE("se_shikkeRankUp");
      if (isOnBoard(spoPlaceX, spoPlaceY)) {
        if (const auto& piece = s.board().kinoko[spoPlaceY][spoPlaceX]) {
          piece->gotoAndPlay(Kinoko::APPEAR_FRAME);
          piece->visible = true;
        }
      }
      nextSpoMCUpdate();
      MainScene::releaseClip(spoMC);
    }
  }
  if (spoTicket) {
    const int frame = spoTicket->currentFrame();
    if (frame == SPO_TICKET_RELEASE_FRAME) {
      // The ticket sits inside its own clip while the flying copy is placed in the scene, so the
      // position goes through global coordinates.
      const platform::Point from = spoTicket->ticket ? MyUtil::getGlobalPoint(*spoTicket->ticket)
                                                     : MyUtil::getGlobalPoint(*spoTicket);
      if (spoTicket->ticket) spoTicket->ticket->visible = false;
      if (!spoTicketMC) spoTicketMC = StageClip::create<SpoTicketMC>();
      s.insertBelow(s.layerKinokoTempDummy, spoTicketMC);
      const platform::Point at = s.globalToLocal(from);
      spoTicketMC->x = at.x;
      spoTicketMC->y = at.y;
      spoTicketMC->alpha = 1;
      spoTicketMC->visible = true;
      // Without the footer button the flight ends where it starts.
      platform::Point to = at;
      if (auto button = childClip(s.footer, "kirifukiButton")) to = s.globalToLocal(MyUtil::getGlobalPoint(*button));
      spoTicketFlight.start(*spoTicketMC, to.x, to.y, Flight::SPO_TICKET_MC);
    } else if (frame == spoTicket->totalFrames()) {
      nextSpoMCUpdate();
      MainScene::releaseClip(spoTicket);
    }
  }
  if (spoTicketMC) {
    const bool arrived = spoTicketFlight.step(*spoTicketMC);
    // Within 20 of the goal the ticket loses 0.1 alpha a call, so it would be gone after 10 such
    // calls if it had not arrived by then.
    if (!arrived && spoTicketFlight.dis < 20) spoTicketMC->alpha = std::max(0.0, spoTicketMC->alpha - 0.1);
    if (arrived) MainScene::releaseClip(spoTicketMC);
  }
}

void Dropper::releaseClips() {
  MainScene::releaseClip(spoMC);
  MainScene::releaseClip(spoTicket);
  MainScene::releaseClip(spoTicketMC);
  MainScene::releaseClip(spo0Temp);
}

}  // namespace mellowcap
