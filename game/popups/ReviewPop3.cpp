/*
 * Adds a leaf to the character at the start, then sets the leaf's height during the run from the
 * frame the character's `mc` is on. The leaf is created here and not placed in the art, so
 * `_delete` also has to detach and release it.
 */
#include "game/popups/ReviewPop3.h"

#include "app/Tutility.h"
#include "game/clips/CharaHa.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/StageClip.h"
#include "game/figures/Chara.h"

namespace mellowcap {

void ReviewPop3::_start(MainScene* mainScene) {
  openPopup(mainScene);
  auto holder = pop ? pop->getChild<Chara>("chara") : nullptr;
  if (holder) {
    holder->change(CharaLookup::setCharaMC(1));
    if (auto mc = holder->charaMC()) {
      mc->gotoAndStop("new");
      charaHa = StageClip::create<CharaHa>();
      if (charaHa) {
        charaHa->x = HA_X;
        charaHa->y = HA_Y;
        mc->addChild(charaHa);
      }
    }
  }
  Tutility::toEnabled(child(pop, "closeButton"), true);
}

double ReviewPop3::haY(int f) {
  if (f >= 26) return 0;
  // Integer division groups the frames by five: 1 to 5 give 0, so -1; 6 to 10 give 1, so 0; 21 to
  // 25 give 4, so -1 again.
  return ((f - 1) / 5) % 2 == 0 ? -1 : 0;
}

void ReviewPop3::_loop() {
  if (stat != 1) return;
  auto holder = pop ? pop->getChild<Chara>("chara") : nullptr;
  auto mc = holder ? holder->charaMC() : nullptr;
  auto body = mc ? mc->getChild<platform::Clip>("mc") : nullptr;
  if (charaHa && body) charaHa->y = haY(body->currentFrame());
  endAtLastFrame();
}

void ReviewPop3::_delete() {
  stopAndForgetTaps();
  if (charaHa) {
    if (auto* parent = charaHa->parent()) parent->removeChild(charaHa.get());
    charaHa->_delete();
    charaHa = nullptr;
  }
  if (auto holder = pop ? pop->getChild<Chara>("chara") : nullptr) holder->_delete();
  releasePanel();
}

}  // namespace mellowcap
