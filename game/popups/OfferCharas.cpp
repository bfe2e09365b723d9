/*
 * Fills, animates and releases the two character holders of an offer panel; a null panel or an
 * absent holder is skipped.
 */
#include "game/popups/OfferCharas.h"

#include <utility>

#include "game/figures/Chara.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

void OfferCharas::fill(const std::shared_ptr<platform::Clip>& pop, MainScene* mainScene) {
  for (auto [name, rank] : {std::pair{"chara1", 1}, std::pair{"chara2", 2}}) {
    if (auto holder = pop ? pop->getChild<Chara>(name) : nullptr) {
      holder->change(mainScene ? mainScene->setCharaMC(rank) : nullptr);
      // The pose is set after `change`, on the character the holder then has.
      if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
    }
  }
}

void OfferCharas::hop(const std::shared_ptr<platform::Clip>& pop) {
  if (auto hopper = pop ? pop->getChild<Chara>("chara2") : nullptr) {
    // Only a holder at rest on frame 1 starts, so frequent calls do not restart a hop under way.
    if (hopper->currentFrame() == 1) hopper->gotoAndPlay(Chara::HOP_FRAME);
  }
}

void OfferCharas::release(const std::shared_ptr<platform::Clip>& pop) {
  for (const char* name : {"chara1", "chara2"}) {
    if (auto holder = pop ? pop->getChild<Chara>(name) : nullptr) holder->_delete();
  }
}

}  // namespace mellowcap
