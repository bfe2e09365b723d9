// The flights of the board's sprites and what their arrivals do; the board piece's flight
// carries the merge arrival.
#include <algorithm>

#include "app/MySprite.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/ComboMC.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Chara.h"
#include "game/pieces/ComboNumMC.h"
#include "game/pieces/Kinoko.h"

namespace mellowcap {

namespace {

// Exp particles of one merge step: place in the spread and offset from the merge effect.
constexpr int EXP_PER_STEP = 5;
// The three tables share one index: the count of particles taken so far in this merge step, not
// the slot number. The third one taken (index 2) gets haichi 3 and starts at (-40, -12) from the
// effect.
constexpr int EXP_HAICHI[EXP_PER_STEP] = {0, 1, 3, 4, 2};
constexpr double EXP_OFFSET_X[EXP_PER_STEP] = {0, -20, -40, 40, 20};
constexpr double EXP_OFFSET_Y[EXP_PER_STEP] = {0, -6, -12, 12, 6};

int capped(int value) { return std::min(value, MainSceneConst::JISSEKI_PARAM_MAX); }

}  // namespace

// ---- Board piece ------------------------------------------------------------------------------

void MainScene::startKinokoFlight(double endX, double endY, int x, int y) {
  if (!kinoko[y][x]) return;
  kinokoFlight[y][x].start(*kinoko[y][x], endX, endY, Flight::KINOKO);
  // The first step is taken inside this call, so the tile's event state has to be set before the
  // flight starts: the step reads it to choose the speed rule and, on arrival, what happens next.
  stepKinokoFlight(x, y);
}

// Moves the piece one step and, once the step reports arrival, runs the first branch that matches:
// merge states come before the preview, the change and the order reward. The arguments are x, y
// while the grids are indexed [y][x].
void MainScene::stepKinokoFlight(int x, int y) {
  const auto& piece = kinoko[y][x];
  if (!piece) return;
  Flight& flight = kinokoFlight[y][x];
  // The preview wobble goes its whole way in equal steps; an order reward lands slower.
  if (kinokoMergeGuideEvent[y][x] > 0) {
    flight.rule = Flight::stepping(flight.disMax / Flight::KINOKO_GUIDE_STEPS);
  } else {
    // The rule is chosen anew on each step, replacing the one given at the start. The reward state
    // is one value for the whole board, so while it is 2 a flight on another tile slows down too,
    // unless it is a preview.
    flight.rule = orderHousyuuKinokoEvent == 2 ? Flight::KINOKO_HOUSYUU : Flight::KINOKO;
  }
  if (!flight.step(*piece)) return;

  const int ev = kinokoMergeEvent[y][x];
  const int g = mergeGroupOf(ev);
  // g and s are unpacked from the single number ev and are used only after a test that ev is not
  // MERGE_IDLE.
  const int s = mergeStateOf(ev);
  const double homeX = cellPosX(x, y), homeY = cellPosY(x, y);
  if (ev != MERGE_IDLE && s == MERGE_FLYING) {
    mergeArrival(x, y, g);
  } else if (ev != MERGE_IDLE && s == MERGE_BONUS_FLYING) {
    piece->x = homeX;
    piece->y = homeY;
    kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_SETTLED);
  } else if (kinokoMergeGuideEvent[y][x] == 3) {
    const int cx = kinokoMergeGuidePlaceX, cy = kinokoMergeGuidePlaceY;
    // The preview stops a quarter of the way to the merge centre: with home at 100 and the centre
    // at 180 the piece rests at 100 + 80 / 4 = 120. State 6 is the way back and ends at home in
    // state 2.
    piece->x = homeX + (cellPosX(cx, cy) - homeX) / 4;
    piece->y = homeY + (cellPosY(cx, cy) - homeY) / 4;
    kinokoMergeGuideEvent[y][x] = 4;
  } else if (kinokoMergeGuideEvent[y][x] == 6) {
    piece->x = homeX;
    piece->y = homeY;
    kinokoMergeGuideEvent[y][x] = 2;
  } else if (kinokoChangeEvent[y][x] == 3) {
    piece->x = homeX;
    piece->y = homeY;
    kinokoChangeEvent[y][x] = 4;
  } else if (orderHousyuuKinokoEvent == 2) {
    piece->x = homeX;
    piece->y = homeY;
    orderHousyuuKinokoEvent = 3;
  }
}

// A member of group g has reached the centre: it waits hidden on its own tile; the first
// arrival of a merge step shows the centre's new rank with its effect, celebrates a new best
// rank, sends exp to the book meter and counts the combo and the merge.
void MainScene::mergeArrival(int x, int y, int g) {
  const auto& piece = kinoko[y][x];
  piece->x = cellPosX(x, y);
  piece->y = cellPosY(x, y);
  piece->visible = false;

  auto& effect = kinokoMergeMC[g];
  if (!effect) {
    effect = StageClip::create<KinokoMergeMC>();
    insertBelow(layerKinokoMergeMCDummy, effect);
    effect->scaleX = effect->scaleY = 1.1;
  }
  const auto& centre = kinoko[kinokoMergePlaceY[g]][kinokoMergePlaceX[g]];
  const auto& sprite = centre ? centre->kinokoSprite() : nullptr;
  // The sprite's frame number is the rank it pictures. The centre's rank is not raised here but
  // before the arrival, so a mismatch means this step has not been shown yet.
  const bool centreShowsRank = sprite && sprite->currentFrame == centre->rank;
  // The arrival that passes updates the sprite and sends the effect from frame 2 to frame 3.
  // Members landing right after it then fail both tests, which keeps the exp, combo and merge
  // counts at one per step.
  if (centre && (effect->currentFrame() == 2 || !centreShowsRank)) {
    showPieceRank(centre);
    effect->x = centre->x + (centre->kinoko ? centre->kinoko->x : 0) + (sprite ? sprite->x : 0);
    effect->y = centre->y + (centre->kinoko ? centre->kinoko->y : 0) + (sprite ? sprite->y : 0);
    if (centre->rank > kinokoMaxRank) {
      playSE("se_newKinokoNarisou");
      releaseClip(newKinokoHikari);
      newKinokoHikari = StageClip::create<NewKinokoHikari>();
      insertBelow(layerKinokoMergeMCDummy, newKinokoHikari);
      newKinokoHikari->scaleX = newKinokoHikari->scaleY = 1.1;
      newKinokoHikari->x = effect->x;
      newKinokoHikari->y = effect->y;
      newKinokoHikari->gotoAndPlay(3);
      centre->gotoAndPlay(Kinoko::APPEAR_FRAME);
      effect->visible = false;
      // The closing show of the fever holds back its result until this is 0 again.
      newKinokoEvent = 1;
      // Raised before the two checks below, which test for equality: each button opens when the
      // best rank lands on its threshold, not again at higher ranks.
      kinokoMaxRank = centre->rank;
      if (kinokoMaxRank == FEVER_KAIHOU_KINOKO_MAX_RANK && feverButton) {
        feverButton->visible = true;
        feverButton->gotoAndPlay(3);
        if (auto mc = childClip(feverButton, "mc")) {
          mc->gotoAndPlay(2);
          if (auto waku = childClip(mc, "waku")) waku->gotoAndStop(1);
          for (const char* name : {"fever", "hikari"}) {
            if (auto part = mc->getChildByName(name)) part->visible = true;
          }
          for (const char* name : {"feverIntervalText", "nokoriText"}) {
            if (auto part = mc->getChildByName(name)) part->visible = false;
          }
        }
      }
      if (kinokoMaxRank == SPO_KAIHOU_KINOKO_MAX_RANK && spoButton) {
        spoButton->gotoAndStop(1);
        for (const char* name : {"spo0", "spo2", "spo3"}) {
          if (auto part = spoButton->getChildByName(name)) part->visible = true;
        }
      }
      for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
        for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
          if (kinoko[ty][tx] && kinoko[ty][tx]->rank > 0) setRankHyouji(kinoko[ty][tx]);
        }
      }
      zukanBikkuriVisibleFlg = 1;
      bikkuriVisible(childClip(zukanButton, "bikkuri"), true);
    } else {
      playSE("se_kirakira");
      effect->visible = true;
      centre->gotoAndPlay(Kinoko::APPEAR_FRAME);
    }
    effect->gotoAndPlay(3);

    if (bookRank < BOOK_RANK_MAX) {
      int taken = 0;
      for (int i = 1; i <= BOOK_JOUKA_MAX && taken < EXP_PER_STEP; ++i) {
        // A slot is free when its event is 0 and its clip exists; setting the event to 1 claims
        // it. With only three free slots, three particles are sent and the other two are left out.
        if (bookJoukaEvent[i] != 0 || !bookJouka[i]) continue;
        bookJoukaEvent[i] = 1;
        bookJouka[i]->haichi = EXP_HAICHI[taken];
        bookJouka[i]->x = effect->x + EXP_OFFSET_X[taken];
        bookJouka[i]->y = effect->y + EXP_OFFSET_Y[taken];
        ++taken;
      }
    }

    ++comboNum[g];
    ++comboNumTotal;
    if (comboNumTotal >= 2) {
      for (int i = 1; i <= COMBO_MC_MAX; ++i) {
        // The first empty slot takes the label. When all are in use no label appears, but the
        // counts below still go up.
        if (comboMC[i]) continue;
        auto label = StageClip::create<ComboMC>();
        insertBelow(layerComboDummy, label);
        label->scaleX = label->scaleY = 1.1;
        label->x = effect->x;
        label->y = effect->y - label->height();
        // Two digits show the total; past 99 the label stays at 99.
        const int total = std::min(comboNumTotal, 99);
        auto digit = [](const std::shared_ptr<ComboNumMC>& holder, int d, double at) {
          if (!holder) return;
          holder->change();
          holder->visible = true;
          holder->x = at;
          // Frames start at 1, so digit 0 is on frame 1. A total of 37 gives digits 3 and 7 on
          // frames 4 and 8; 120 is cut to 99 and shows two nines.
          if (holder->comboNum) holder->comboNum->gotoFrame(d + 1);
        };
        if (comboNumTotal >= 10) {
          digit(label->combo1, total / 10, -10);
          digit(label->combo2, total % 10, 10);
        } else {
          digit(label->combo1, total, 0);
          if (label->combo2) label->combo2->visible = false;
        }
        label->gotoAndPlay(3);
        comboMC[i] = label;
        break;
      }
      if (feverEvent == 5) feverComboNum = countUp(feverComboNum);
      comboNumJisseki = capped(comboNumJisseki + 1);
      jissekiUpdate(JISSEKI_NO_COMBO_NUM, comboNumJisseki);
    }
    kinokoMergeJisseki = capped(kinokoMergeJisseki + 1);
    for (int n : JISSEKI_NO_KINOKO_MERGE) jissekiUpdate(n, kinokoMergeJisseki);
    if (comboMaxJisseki < comboNumTotal) {
      comboMaxJisseki = capped(comboNumTotal);
      jissekiUpdate(JISSEKI_NO_COMBO_MAX, comboMaxJisseki);
    }
    setRankHyouji(centre);
  }
  // Set for each arrival, including those that skipped the block above.
  kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_ARRIVED);
}

// ---- Stacked piece -----------------------------------------------------------------------------

void MainScene::startKinokoMergeTempFlight(double endX, double endY, int x, int y) {
  const auto& stacked = kinokoMergeTemp[y][x];
  if (!stacked) return;
  kinokoMergeTempFlight[y][x].start(*stacked, endX, endY, Flight::KINOKO_MERGE_TEMP);
  stepKinokoMergeTempFlight(x, y);
}

void MainScene::stepKinokoMergeTempFlight(int x, int y) {
  const auto& stacked = kinokoMergeTemp[y][x];
  if (!stacked) return;
  if (!kinokoMergeTempFlight[y][x].step(*stacked)) return;
  const int ev = kinokoMergeEvent[y][x];
  // An arrival in another state changes nothing. Otherwise the stacked piece goes home hidden, the
  // tile's own piece shows in its place, and the tile settles with its group number kept.
  if (ev == MERGE_IDLE || mergeStateOf(ev) != MERGE_BONUS_STACK_FLYING) return;
  stacked->x = cellPosX(x, y);
  stacked->y = cellPosY(x, y);
  stacked->visible = false;
  if (kinoko[y][x]) kinoko[y][x]->visible = true;
  kinokoMergeEvent[y][x] = mergeEvent(mergeGroupOf(ev), MERGE_SETTLED);
}

// ---- Exp particles, walkers and the give-back ---------------------------------------------------

void MainScene::startBookJoukaFlight(double endX, double endY, int i) {
  if (bookJouka[i]) bookJoukaFlight[i].start(*bookJouka[i], endX, endY, Flight::BOOK_JOUKA);
}

void MainScene::stepBookJoukaFlight(int i) {
  if (!bookJouka[i] || !bookJoukaFlight[i].step(*bookJouka[i])) return;
  bookJouka[i]->gotoAndPlay(2);
  ++bookJoukaEvent[i];
  bookJoukaKeikaFrame[i] = 0;
}

void MainScene::startCharaFlight(double endX, double endY, int i) {
  if (chara[i]) charaFlight[i].start(*chara[i], endX, endY, Flight::CHARA);
}

void MainScene::stepCharaFlight(int i) {
  if (chara[i] && charaFlight[i].step(*chara[i])) ++kinokoUseEvent[i];
}

void MainScene::startKinokoGomiFlight(double endX, double endY) {
  if (kinokoGomi2) kinokoGomiFlight.start(*kinokoGomi2, endX, endY, Flight::KINOKO_GOMI);
}

// gomiPhase steps this flight only in phase 2, so the arrival moves gomiCancelEvent to 3, where
// the mouthful is put on its tile.
void MainScene::stepKinokoGomiFlight() {
  if (kinokoGomi2 && kinokoGomiFlight.step(*kinokoGomi2)) ++gomiCancelEvent;
}

}  // namespace mellowcap
