/*
 * Sets up the menu from the stored sound choice and the scene's state, and ties each button to a
 * handler that only latches a code. Sound and judgement looks have their own methods, so they can
 * be redrawn after a change without opening the menu again. The two onlookers get their characters
 * from the scene at the open and are released before the panel.
 */
#include "game/popups/MenuPop.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/main_scene/MainScene.h"
#include "services/BaseClass.h"
#include "store/Value.h"

namespace mellowcap {

void MenuPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "soundButton"), [this] { onSoundButton(); });
  registerTap(child(pop, "reviewButton"), [this] { onReviewButton(); });
  registerTap(child(pop, "shareButton"), [this] { onShareButton(); });
  registerTap(child(pop, "friendButton"), [this] { onFriendButton(); });
  registerTap(child(pop, "closeButton"), [this] { onCloseButton(); });
  registerTap(child(pop, "openingButton"), [this] { onOpeningButton(); });
  registerTap(child(pop, "ending1Button"), [this] { onEnding1Button(); });
  registerTap(child(pop, "hanteiCellButton"), [this] { onHanteiCellButton(); });
  registerTap(child(pop, "hanteiKinokoButton"), [this] { onHanteiKinokoButton(); });
  registerTap(child(pop, "ending2Button"), [this] { onEnding2Button(); });
}

void MenuPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  showSound(BaseClass::getFromDB("soundNg", Value(0)).toInt());
  if (mainScene) {
    showHantei(mainScene->hanteiCellKinoko);
    // Each ending button depends on the highest rank unlocked, compared with that ending's own
    // limit. Without a scene both buttons keep the look they already have.
    setVisible(child(pop, "ending1Button"), mainScene->board().pageNoMax >= MainScene::ENDING1_KINOKO_MAX);
    setVisible(child(pop, "ending2Button"), mainScene->board().pageNoMax >= MainScene::KINOKO_MAX);
  }
  for (int rank : {1, 2}) {
    auto holder = std::dynamic_pointer_cast<Chara>(child(pop, "chara" + std::to_string(rank)));
    if (!holder) continue;
    holder->change(mainScene ? mainScene->setCharaMC(rank) : nullptr);
    if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
  }
  Tutility::toEnabled(pop, true);
  // The characters only look on.
  Tutility::toEnabled(child(pop, "chara1"), false);
  Tutility::toEnabled(child(pop, "chara2"), false);
}

void MenuPop::showSound(int soundNg) {
  if (auto button = childClip(pop, "soundButton")) button->gotoAndStop(soundNg == 1 ? SOUND_OFF_FRAME : SOUND_ON_FRAME);
}

void MenuPop::showHantei(int hanteiCellKinoko) {
  // One value drives both buttons, so they always show opposite looks: 0 puts the tile button on
  // frame 1 and the mushroom button on frame 2, and 1 swaps them.
  const bool byKinoko = hanteiCellKinoko > 0;
  if (auto cell = childClip(pop, "hanteiCellButton")) cell->gotoAndStop(byKinoko ? OTHER_FRAME : CHOSEN_FRAME);
  if (auto kinoko = childClip(pop, "hanteiKinokoButton")) kinoko->gotoAndStop(byKinoko ? CHOSEN_FRAME : OTHER_FRAME);
}

void MenuPop::_delete() {
  stopAndForgetTaps();
  // The holders are looked up through the panel, so they must be released before releasePanel.
  for (const char* name : {"chara1", "chara2"}) {
    if (auto holder = std::dynamic_pointer_cast<Chara>(child(pop, name))) holder->_delete();
  }
  releasePanel();
}

}  // namespace mellowcap
