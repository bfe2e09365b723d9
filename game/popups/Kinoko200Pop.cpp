#include "game/clips/ChildDisplay.h"
#include "game/popups/Kinoko200Pop.h"

#include <string>

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"

namespace mellowcap {

namespace {

std::shared_ptr<Chara> holder(const std::shared_ptr<platform::Clip>& pop, int n) {
  return pop ? pop->getChild<Chara>("mikaihouChara" + std::to_string(n)) : nullptr;
}

// A kind not yet grown: its character in the "new" pose as a flat dark shape, standing still.
void showSilhouette(const std::shared_ptr<Chara>& place, int rank, double x) {
  if (!place) return;
  place->changeSilhouette(CharaLookup::setCharaMC(rank), true);
  place->x = x;
  place->visible = true;
}

}  // namespace

void Kinoko200Pop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  fillCharacters();
  Tutility::toEnabled(pop, true);
}

void Kinoko200Pop::fillCharacters() {
  if (auto first = pop ? pop->getChild<Chara>("chara") : nullptr) {
    first->change(CharaLookup::setCharaMC(1));
    if (auto mc = first->charaMC()) mc->gotoAndStop("stay");
  }
  // The last kinds past the highest unlocked rank, as silhouettes centred in their row.
  std::shared_ptr<Chara> place[4] = {nullptr, holder(pop, 1), holder(pop, 2), holder(pop, 3)};
  if (!place[1] || !place[2] || !place[3]) return;
  const double drawnX[4] = {0, place[1]->x, place[2]->x, place[3]->x};
  const int unlocked = mainScene_ ? mainScene_->board().pageNoMax : 1;
  if (unlocked >= MainScene::KINOKO_MAX - 1) {
    showSilhouette(place[1], MainScene::KINOKO_MAX, drawnX[2]);
    place[2]->visible = false;
    place[3]->visible = false;
  } else if (unlocked == MainScene::KINOKO_MAX - 2) {
    showSilhouette(place[1], MainScene::KINOKO_MAX - 1, (drawnX[1] + drawnX[2]) / 2);
    showSilhouette(place[2], MainScene::KINOKO_MAX, (drawnX[2] + drawnX[3]) / 2);
    place[3]->visible = false;
  } else {
    for (int n = 1; n <= 3; ++n) showSilhouette(place[n], MainScene::KINOKO_MAX - 3 + n, drawnX[n]);
  }
}

void Kinoko200Pop::_delete() {
  // Timelines stop and taps go before anything is released, as for every popup.
  stopAndForgetTaps();
  if (pop) {
    for (const char* name : {"chara", "mikaihouChara1", "mikaihouChara2", "mikaihouChara3"}) {
      if (auto place = pop->getChild<Chara>(name)) place->_delete();
    }
  }
  releasePanel();
}

}  // namespace mellowcap
