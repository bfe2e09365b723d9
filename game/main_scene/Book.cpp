/*
 * Runs the experience meter and the book rank. Particles fly to the meter, one of each spread adds
 * a point, and a full meter opens the rank-up show. The show then passes through its own phases:
 * the new rank is committed partway through, and after it closes either moss is cleaned away or
 * the sprayer gains capacity. Both phase methods advance by one step a call and keep their place
 * in event numbers, where 0 means idle.
 */
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/Book.h"

#include <algorithm>

#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/BookJoukaEnsyutsu.h"
#include "game/clips/Cell.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/FeverEf.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/RankHyouji.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/Kinoko.h"
#include "game/popups/BookRankUpEnsyutsu.h"

namespace mellowcap {

namespace {

// Particles land on this span to the right of the meter's origin.
constexpr int METER_SPAN = 182;
// The particle that carries a merge step's experience point.
constexpr int CARRIER_HAICHI = 1;

// A particle is out of sight at its rest frame and just before its burst wraps back to it.
bool atRestOrBurstEnd(const BookJouka& particle) {
  const int frame = particle.currentFrame();
  return frame == 1 || frame == particle.totalFrames() - 1;
}

}  // namespace

void Book::setBookMeter() {
  auto meter = scene_.header ? scene_.header->getChildByName("meter") : nullptr;
  if (!meter) return;
  // A requirement of 0, as at the last rank, shows a full meter and avoids the division. Surplus
  // experience is cut at full width: 30 of 40 gives 0.75, 45 of 40 gives 1.
  meter->scaleX = nextExp > 0 ? std::min(1.0, static_cast<double>(exp) / nextExp) : 1;
}

// Each slot walks from 1 to 5 and back to 0: launch, flight, count, wait for the rank check, then
// hide after the burst. A slot without a particle drops back to 0.
void Book::bookJoukaPhase() {
  for (int i = 1; i <= BOOK_JOUKA_MAX; ++i) {
    const auto& particle = bookJouka[i];
    if (!particle) {
      bookJoukaEvent[i] = 0;
      continue;
    }
    switch (bookJoukaEvent[i]) {
      case 1: {
        particle->visible = true;
        auto meter = scene_.header ? scene_.header->getChildByName("meter") : nullptr;
        // Without a meter the particle aims from its own position, so the sequence still runs to
        // its end.
        const platform::Point at = meter ? MyUtil::getGlobalPoint(*meter) : platform::Point{particle->x, particle->y};
        startBookJoukaFlight(at.x + Tutility::getRandom(0, METER_SPAN), at.y, i);
        bookJoukaKeikaFrame[i] = 0;
        bookJoukaEvent[i] = 2;
        break;
      }
      case 2:
        // The spread leaves in turn: two frames apart by place.
        ++bookJoukaKeikaFrame[i];
        // The counter rises before the test, so a particle with haichi 3 first moves on the sixth
        // call. Arrival inside the step moves the event on to 3.
        if (bookJoukaKeikaFrame[i] >= particle->haichi * 2) stepBookJoukaFlight(i);
        break;
      case 3:
        // Just one particle of a spread counts; otherwise a single merge step would pay once for
        // each particle.
        if (particle->haichi == CARRIER_HAICHI) {
          exp = countUp(exp);
          setBookMeter();
        }
        bookJoukaEvent[i] = 4;
        break;
      case 4:
        // The wait can outlast the burst, so the particle is hidden here too and does not show its
        // frames again.
        if (atRestOrBurstEnd(*particle)) particle->visible = false;
        // A new best kind's show goes first; the rank-up waits behind it.
        if (scene_.popups().newKinokoEvent != 0) break;
        if (particle->haichi == CARRIER_HAICHI) {
          // A rank-up in progress blocks a second one. Experience that already fills the next rank
          // waits for the next carrier to be checked.
          if (exp >= nextExp && bookRankUpEvent == 0 && bookRank < BOOK_RANK_MAX) openBookRankUp();
          setBookMeter();
        }
        bookJoukaEvent[i] = 5;
        break;
      case 5:
        if (atRestOrBurstEnd(*particle)) {
          particle->visible = false;
          bookJoukaEvent[i] = 0;
        }
        break;
      default:
        break;
    }
  }
}

void Book::openBookRankUp() {
  auto& popups = scene_.popups();
  // If the popup does not open, the event stays 0 and a later carrier can try again.
  if (!popups.openPopup(popups.bookRankUpEnsyutsu, "se_bookRankUp", scene_.layerEnsyutsuDummy,
                        [this](BookRankUpEnsyutsu& show) { show._start(&scene_); })) {
    return;
  }
  if (auto badge = childClip(scene_.header, "bookRankUpMC")) {
    badge->visible = true;
    badge->gotoAndPlay(3);
  }
  bookRankUpEvent = 1;
}

// Phase 1 waits for the show's commit frame, 2 for the screen to clear, and 3 for the moss to
// fade.
void Book::bookRankUpPhase() {
  auto& popups = scene_.popups();
  switch (bookRankUpEvent) {
    case 1:
      if (!popups.bookRankUpEnsyutsu || popups.bookRankUpEnsyutsu->currentFrame() < BookRankUpEnsyutsu::COMMIT_FRAME) break;
      commitBookRank();
      bookRankUpEvent = 2;
      scene_.sprayer().kirifukiFukidashiUpdate();
      scene_.snail().gomiFukidashiUpdateMergeFuka();
      break;
    case 2:
      if (popups.bookRankUpEnsyutsu || popups.screenCovered()) break;
      // The rank was already raised in phase 1, so this tests the new one.
      if (bookRank <= MAP_MAX_BOOK_RANK) {
        startJouka();
      } else {
        growKirifuki();
      }
      break;
    case 3:
      fadeKoke();
      break;
    default:
      break;
  }
}

void Book::commitBookRank() {
  // Taken before readMapData replaces nextExp with the next rank's need. With 12 experience and a
  // need of 10, the new rank starts at 2.
  const int passedExp = nextExp;
  bookRank = std::min(bookRank + 1, static_cast<int>(BOOK_RANK_MAX));
  setBookRankMC();
  scene_.board().readMapData();
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (const auto& cell = scene_.board().cell[y][x]) cell->visible = scene_.board().map[y][x] == 1;
    }
  }
  if (bookRank < BOOK_RANK_MAX) {
    // The surplus carries over to the next rank.
    exp -= passedExp;
  } else {
    exp = 0;
    nextExp = 0;
  }
  setBookMeter();
  if (scene_.fever().feverEvent > 0) scene_.setFeverEf();
}

void Book::startJouka() {
  scene_.playSE("se_jouka");
  int made = 0;
  int patch = 1;
  // Covers the groups of all ranks passed so far, so moss left from an earlier rank is cleaned as
  // well. Patch numbers run on through the groups and must advance for skipped patches too, or
  // later effects would land on the wrong moss.
  for (int group = 1; group < bookRank && group < static_cast<int>(KOKE_MAX.size()); ++group) {
    for (int j = 1; j <= KOKE_MAX[group]; ++j, ++patch) {
      const auto& moss = kokeVec[patch];
      // Patches beyond the effect limit stay visible and are picked up at a later rank-up.
      if (!moss || !moss->visible || made >= BOOK_JOUKA_ENSYUTSU_MAX) continue;
      auto effect = StageClip::create<BookJoukaEnsyutsu>();
      if (!effect) continue;
      ++made;
      scene_.insertBelow(scene_.layerKinokoMergeMCDummy, effect);
      const platform::Point at = MyUtil::getGlobalPoint(*moss);
      effect->x = at.x;
      effect->y = at.y;
      effect->gotoAndPlay(3);
      bookJoukaEnsyutsu[made] = effect;
      bookJoukaEnsyutsuKokeNo[made] = patch;
    }
  }
  // A rank whose moss is already gone has nothing to clean: the rank-up is over.
  bookRankUpEvent = made > 0 ? 3 : 0;
}

void Book::growKirifuki() {
  auto& sprayer = scene_.sprayer();
  // Worked out from the rank and not added to the old value, so a repeat gives the same size; the
  // first rank past the map's last gains one.
  sprayer.kirifukiMax = KIRIFUKI_MAX + bookRank - MAP_MAX_BOOK_RANK;
  sprayer.showKirifukiGauge();
  bookRankUpEvent = 0;
}

void Book::fadeKoke() {
  for (int n = 1; n <= BOOK_JOUKA_ENSYUTSU_MAX; ++n) {
    if (!bookJoukaEnsyutsu[n]) continue;
    const int patch = bookJoukaEnsyutsuKokeNo[n];
    const auto& moss = patch >= 1 && patch <= KOKE_TOTAL ? kokeVec[patch] : nullptr;
    // Full opacity takes about twenty calls to fade out.
    if (moss && moss->visible && moss->alpha > 0) moss->alpha = std::max(0.0, moss->alpha - 0.05);
  }
  // Effects are stored from slot 1 without gaps, so the first one times the end for all of them.
  const auto& first = bookJoukaEnsyutsu[1];
  if (first && first->currentFrame() != first->totalFrames()) return;
  for (int n = 1; n <= BOOK_JOUKA_ENSYUTSU_MAX; ++n) {
    MainScene::releaseClip(bookJoukaEnsyutsu[n]);
    const int patch = bookJoukaEnsyutsuKokeNo[n];
    if (patch >= 1 && patch <= KOKE_TOTAL && kokeVec[patch]) kokeVec[patch]->visible = false;
    bookJoukaEnsyutsuKokeNo[n] = 0;
  }
  bookRankUpEvent = 0;
}

void Book::startBookJoukaFlight(double endX, double endY, int i) {
  if (bookJouka[i]) bookJoukaFlight[i].start(*bookJouka[i], endX, endY, Flight::BOOK_JOUKA);
}

void Book::stepBookJoukaFlight(int i) {
  if (!bookJouka[i] || !bookJoukaFlight[i].step(*bookJouka[i])) return;
  bookJouka[i]->gotoAndPlay(2);
  // Moves the slot from flight (2) to counting (3), so call this only in the flight state.
  ++bookJoukaEvent[i];
  bookJoukaKeikaFrame[i] = 0;
}

void Book::setBookRankMC() {
  auto rank1 = scene_.header ? scene_.header->getChild<BookRankMC>("bookRank1") : nullptr;
  auto rank2 = scene_.header ? scene_.header->getChild<BookRankMC>("bookRank2") : nullptr;
  auto rankMax = scene_.header ? scene_.header->getChildByName("bookRankMax") : nullptr;
  if (bookRank >= BOOK_RANK_MAX) {
    hide(rank1);
    hide(rank2);
    if (rankMax) rankMax->visible = true;
    return;
  }
  hide(rankMax);
  if (bookRank >= 10) {
    BookRankMC::showDigit(rank1, bookRank / 10 % 10, -100);
    BookRankMC::showDigit(rank2, bookRank % 10, -85);
  } else {
    // A single digit stands midway between the two places, -100 and -85.
    BookRankMC::showDigit(rank1, std::max(0, bookRank), -92.5);
    hide(rank2);
  }
}

}  // namespace mellowcap
