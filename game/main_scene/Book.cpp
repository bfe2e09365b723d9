#include "game/clips/ChildDisplay.h"
#include "game/main_scene/Book.h"

#include <algorithm>

#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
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

// Shows digit d (0..9) on a digit holder: picture d + 1.
void showDigit(const std::shared_ptr<BookRankMC>& holder, int digit, double x) {
  if (!holder) return;
  holder->visible = true;
  holder->x = x;
  if (holder->rank) holder->rank->gotoFrame(digit + 1);
}

}  // namespace

void Book::setBookMeter() {
  auto meter = scene_.header ? scene_.header->getChildByName("meter") : nullptr;
  if (!meter) return;
  meter->scaleX = nextExp > 0 ? std::min(1.0, static_cast<double>(exp) / nextExp) : 1;
}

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
        const platform::Point at = meter ? MyUtil::getGlobalPoint(*meter) : platform::Point{particle->x, particle->y};
        startBookJoukaFlight(at.x + Tutility::getRandom(0, METER_SPAN), at.y, i);
        bookJoukaKeikaFrame[i] = 0;
        bookJoukaEvent[i] = 2;
        break;
      }
      case 2:
        // The spread leaves in turn: two frames apart by place.
        ++bookJoukaKeikaFrame[i];
        if (bookJoukaKeikaFrame[i] >= particle->haichi * 2) stepBookJoukaFlight(i);
        break;
      case 3:
        if (particle->haichi == CARRIER_HAICHI) {
          exp = countUp(exp);
          setBookMeter();
        }
        bookJoukaEvent[i] = 4;
        break;
      case 4:
        if (atRestOrBurstEnd(*particle)) particle->visible = false;
        // A new best kind's show goes first; the rank-up waits behind it.
        if (scene_.popups().newKinokoEvent != 0) break;
        if (particle->haichi == CARRIER_HAICHI) {
          if (exp >= nextExp && bookRankUpEvent == 0) startBookRankUp();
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

// The full book announces its rank-up: the sound and the header's badge. The rank-up's own
// performance, which raises the rank and opens the new tiles at its height, is not in the game
// yet; until it is, the rank stays, the meter stays full and the surplus keeps counting, so the
// game never waits on a performance that cannot come, and only the point that fills the book
// announces it.
void Book::startBookRankUp() {
  if (exp != nextExp) return;
  scene_.playSE("se_bookRankUp");
  if (auto badge = childClip(scene_.header, "bookRankUpMC")) {
    badge->visible = true;
    badge->gotoAndPlay(3);
  }
}

void Book::startBookJoukaFlight(double endX, double endY, int i) {
  if (bookJouka[i]) bookJoukaFlight[i].start(*bookJouka[i], endX, endY, Flight::BOOK_JOUKA);
}

void Book::stepBookJoukaFlight(int i) {
  if (!bookJouka[i] || !bookJoukaFlight[i].step(*bookJouka[i])) return;
  bookJouka[i]->gotoAndPlay(2);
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
    showDigit(rank1, bookRank / 10 % 10, -100);
    showDigit(rank2, bookRank % 10, -85);
  } else {
    showDigit(rank1, std::max(0, bookRank), -92.5);
    hide(rank2);
  }
}

}  // namespace mellowcap
