// The book's experience: the particles that every merge step sends up to the header's meter,
// the meter they fill, and the start of a book rank-up once it is full.
#include <algorithm>

#include "app/MyUtil.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/main_scene/MainScene.h"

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

void MainScene::setBookMeter() {
  auto meter = header ? header->getChildByName("meter") : nullptr;
  if (!meter) return;
  meter->scaleX = nextExp > 0 ? std::min(1.0, static_cast<double>(exp) / nextExp) : 1;
}

void MainScene::bookJoukaPhase() {
  for (int i = 1; i <= BOOK_JOUKA_MAX; ++i) {
    const auto& particle = bookJouka[i];
    if (!particle) {
      bookJoukaEvent[i] = 0;
      continue;
    }
    switch (bookJoukaEvent[i]) {
      case 1: {
        particle->visible = true;
        auto meter = header ? header->getChildByName("meter") : nullptr;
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
        if (newKinokoEvent != 0) break;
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
void MainScene::startBookRankUp() {
  if (exp != nextExp) return;
  playSE("se_bookRankUp");
  if (auto badge = childClip(header, "bookRankUpMC")) {
    badge->visible = true;
    badge->gotoAndPlay(3);
  }
}

}  // namespace mellowcap
