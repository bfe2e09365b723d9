// Flights: the one way a sprite of the scene moves to a point. A start stores where the sprite
// stands, the target, their midpoint and the distance; each step shrinks the remaining distance
// by a factor or a fixed step and puts the sprite on the straight way back from the target, and
// under one pixel the flight arrives. The board piece's flight carries the merge arrival.
#include <algorithm>
#include <cmath>

#include "app/MySprite.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/ComboMC.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/OrderEne.h"
#include "game/clips/SpoTicketMC.h"
#include "game/clips/Yubi1.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Chara.h"
#include "game/pieces/ComboNumMC.h"
#include "game/pieces/Kinoko.h"

namespace mellowcap {

namespace {

// Exp particles of one merge step: place in the spread and offset from the merge effect.
constexpr int EXP_PER_STEP = 5;
constexpr int EXP_HAICHI[EXP_PER_STEP] = {0, 1, 3, 4, 2};
constexpr double EXP_OFFSET_X[EXP_PER_STEP] = {0, -20, -40, 40, 20};
constexpr double EXP_OFFSET_Y[EXP_PER_STEP] = {0, -6, -12, 12, 6};

int capped(int value) { return std::min(value, MainSceneConst::JISSEKI_PARAM_MAX); }

}  // namespace

// ---- The shared record -------------------------------------------------------------------

void MainScene::flightStart(const platform::DisplayObject& sprite, const FlightRecord& r, double endX,
                            double endY) {
  *r.start = {sprite.x, sprite.y};
  *r.end = {endX, endY};
  *r.chukei = {(sprite.x + endX) / 2, (sprite.y + endY) / 2};
  const double d = std::hypot(endX - sprite.x, endY - sprite.y);
  *r.dis = d;
  *r.disMax = d;
}

bool MainScene::flightStep(platform::DisplayObject& sprite, const FlightRecord& r, double factor, double step) {
  double dis = step > 0 ? *r.dis - step : *r.dis * factor;
  if (!(dis > 0)) dis = 0;
  *r.dis = dis;
  if (dis > 0 && *r.disMax > 0) {
    const double t = dis / *r.disMax;
    const double a = t * t, b = 2 * t * (1 - t), c = (1 - t) * (1 - t);
    sprite.x = a * r.start->x + b * r.chukei->x + c * r.end->x;
    sprite.y = a * r.start->y + b * r.chukei->y + c * r.end->y;
  }
  return dis < 1;
}

// ---- Board piece ------------------------------------------------------------------------------

MainScene::FlightRecord MainScene::kinokoFlight(int x, int y) {
  return {&startPoint_kinoko[y][x], &endPoint_kinoko[y][x], &chukeiPoint_kinoko[y][x], &dis_kinoko[y][x],
          &disMax_kinoko[y][x]};
}

void MainScene::setPos_kinoko(double endX, double endY, int x, int y) {
  if (!kinoko[y][x]) return;
  flightStart(*kinoko[y][x], kinokoFlight(x, y), endX, endY);
  gotoTargetPos_kinoko(x, y);
}

void MainScene::gotoTargetPos_kinoko(int x, int y) {
  const auto& piece = kinoko[y][x];
  if (!piece) return;
  const FlightRecord r = kinokoFlight(x, y);
  bool arrived;
  if (kinokoMergeGuideEvent[y][x] > 0) {
    arrived = flightStep(*piece, r, 1, *r.disMax / 12);
  } else {
    arrived = flightStep(*piece, r, orderHousyuuKinokoEvent == 2 ? 0.9 : 0.6);
  }
  if (!arrived) return;

  const int ev = kinokoMergeEvent[y][x];
  const int g = mergeGroupOf(ev);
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
  const bool centreShowsRank = sprite && sprite->currentFrame == centre->rank;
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
      newKinokoEvent = 1;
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
      if (feverEvent == 5) ++feverComboNum;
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
  kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_ARRIVED);
}

// ---- Stacked piece -----------------------------------------------------------------------------

void MainScene::setPos_kinokoMergeTemp(double endX, double endY, int x, int y) {
  const auto& stacked = kinokoMergeTemp[y][x];
  if (!stacked) return;
  flightStart(*stacked, {&startPoint_kinokoMergeTemp[y][x], &endPoint_kinokoMergeTemp[y][x],
                         &chukeiPoint_kinokoMergeTemp[y][x], &dis_kinokoMergeTemp[y][x], &disMax_kinokoMergeTemp[y][x]},
              endX, endY);
  gotoTargetPos_kinokoMergeTemp(x, y);
}

void MainScene::gotoTargetPos_kinokoMergeTemp(int x, int y) {
  const auto& stacked = kinokoMergeTemp[y][x];
  if (!stacked) return;
  const FlightRecord r{&startPoint_kinokoMergeTemp[y][x], &endPoint_kinokoMergeTemp[y][x],
                       &chukeiPoint_kinokoMergeTemp[y][x], &dis_kinokoMergeTemp[y][x], &disMax_kinokoMergeTemp[y][x]};
  if (!flightStep(*stacked, r, 0.6)) return;
  const int ev = kinokoMergeEvent[y][x];
  if (ev == MERGE_IDLE || mergeStateOf(ev) != MERGE_BONUS_STACK_FLYING) return;
  stacked->x = cellPosX(x, y);
  stacked->y = cellPosY(x, y);
  stacked->visible = false;
  if (kinoko[y][x]) kinoko[y][x]->visible = true;
  kinokoMergeEvent[y][x] = mergeEvent(mergeGroupOf(ev), MERGE_SETTLED);
}

// ---- Exp particles, walkers and the give-back ---------------------------------------------------

void MainScene::setPos_bookJouka(double endX, double endY, int i) {
  if (!bookJouka[i]) return;
  flightStart(*bookJouka[i], {&startPoint_bookJouka[i], &endPoint_bookJouka[i], &chukeiPoint_bookJouka[i],
                              &dis_bookJouka[i], &disMax_bookJouka[i]},
              endX, endY);
}

void MainScene::gotoTargetPos_bookJouka(int i) {
  if (!bookJouka[i]) return;
  const FlightRecord r{&startPoint_bookJouka[i], &endPoint_bookJouka[i], &chukeiPoint_bookJouka[i], &dis_bookJouka[i],
                       &disMax_bookJouka[i]};
  if (!flightStep(*bookJouka[i], r, 0.82)) return;
  bookJouka[i]->gotoAndPlay(2);
  ++bookJoukaEvent[i];
  bookJoukaKeikaFrame[i] = 0;
}

void MainScene::setPos_chara(double endX, double endY, int i) {
  if (!chara[i]) return;
  flightStart(*chara[i], {&startPoint_chara[i], &endPoint_chara[i], &chukeiPoint_chara[i], &dis_chara[i], &disMax_chara[i]},
              endX, endY);
}

void MainScene::gotoTargetPos_chara(int i) {
  if (!chara[i]) return;
  const FlightRecord r{&startPoint_chara[i], &endPoint_chara[i], &chukeiPoint_chara[i], &dis_chara[i], &disMax_chara[i]};
  if (flightStep(*chara[i], r, 1, CHARA_MOVE)) ++kinokoUseEvent[i];
}

void MainScene::setPos_orderChara(double endX, double endY) {
  if (!orderChara) return;
  flightStart(*orderChara, {&startPoint_orderChara, &endPoint_orderChara, &chukeiPoint_orderChara, &dis_orderChara,
                            &disMax_orderChara},
              endX, endY);
}

void MainScene::gotoTargetPos_orderChara() {
  if (!orderChara) return;
  const FlightRecord r{&startPoint_orderChara, &endPoint_orderChara, &chukeiPoint_orderChara, &dis_orderChara,
                       &disMax_orderChara};
  if (flightStep(*orderChara, r, 1, CHARA_MOVE)) ++orderCharaEvent;
}

void MainScene::setPos_kinokoGomi(double endX, double endY) {
  if (!kinokoGomi2) return;
  flightStart(*kinokoGomi2, {&startPoint_kinokoGomi, &endPoint_kinokoGomi, &chukeiPoint_kinokoGomi, &dis_kinokoGomi,
                             &disMax_kinokoGomi},
              endX, endY);
}

void MainScene::gotoTargetPos_kinokoGomi() {
  if (!kinokoGomi2) return;
  const FlightRecord r{&startPoint_kinokoGomi, &endPoint_kinokoGomi, &chukeiPoint_kinokoGomi, &dis_kinokoGomi,
                       &disMax_kinokoGomi};
  if (flightStep(*kinokoGomi2, r, 0.6)) ++gomiCancelEvent;
}

// ---- The tutorial finger, the order coins and the dropper's ticket ------------------------------

void MainScene::setPos_yubi(double endX, double endY) {
  if (!yubi1) return;
  flightStart(*yubi1, {&startPoint_yubi, &endPoint_yubi, &chukeiPoint_yubi, &dis_yubi, &disMax_yubi}, endX, endY);
}

void MainScene::gotoTargetPos_yubi() {
  if (!yubi1) return;
  if (!flightStep(*yubi1, {&startPoint_yubi, &endPoint_yubi, &chukeiPoint_yubi, &dis_yubi, &disMax_yubi}, 0.7)) return;
  ++tutorialMerge;
  tutorialMergeKeikaFrame = 0;
}

void MainScene::setPos_orderEne(double endX, double endY, int i) {
  if (!orderEne[i]) return;
  flightStart(*orderEne[i], {&startPoint_orderEne[i], &endPoint_orderEne[i], &chukeiPoint_orderEne[i], &dis_orderEne[i],
                             &disMax_orderEne[i]},
              endX, endY);
}

void MainScene::gotoTargetPos_orderEne(int i) {
  if (!orderEne[i]) return;
  const FlightRecord r{&startPoint_orderEne[i], &endPoint_orderEne[i], &chukeiPoint_orderEne[i], &dis_orderEne[i],
                       &disMax_orderEne[i]};
  if (flightStep(*orderEne[i], r, 0.85)) ++orderEneEvent[i];
}

void MainScene::setPos_spoTicketMC(double endX, double endY) {
  if (!spoTicketMC) return;
  flightStart(*spoTicketMC, {&startPoint_spoTicketMC, &endPoint_spoTicketMC, &chukeiPoint_spoTicketMC, &dis_spoTicketMC,
                             &disMax_spoTicketMC},
              endX, endY);
}

void MainScene::gotoTargetPos_spoTicketMC() {
  if (!spoTicketMC) return;
  const FlightRecord r{&startPoint_spoTicketMC, &endPoint_spoTicketMC, &chukeiPoint_spoTicketMC, &dis_spoTicketMC,
                       &disMax_spoTicketMC};
  if (!flightStep(*spoTicketMC, r, 0.85)) {
    // Close to the sprayer button the ticket fades out.
    if (dis_spoTicketMC < 20) spoTicketMC->alpha = std::max(0.0, spoTicketMC->alpha - 0.1);
    return;
  }
  releaseClip(spoTicketMC);
}

}  // namespace mellowcap
