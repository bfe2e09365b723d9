/*
 * Shows the character and texts of an unlocked rank, then reveals the greeting and the OK button
 * by counting loop ticks. _start resets the count and puts OK to sleep, _loop wakes it when the
 * count is up, and the tap handlers only store a code in `onButtonFlg`. The OK clip's own frame
 * serves as the record of whether the reveal is over.
 */
#include "game/popups/KinokoKaihouKanryouPop.h"

#include <algorithm>
#include <string>

#include "app/GameServices.h"
#include "app/SoundMaster.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

void KinokoKaihouKanryouPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  // The greeting and OK rest out of sight until their reveal; each stops at its end.
  for (const char* name : {"fukidashi", "okButton"}) {
    if (auto part = childClip(pop, name)) {
      // The script holds a raw pointer because a shared one would make the clip own itself through
      // its own script.
      part->addFrameScript(part->totalFrames(), [p = part.get()] { p->stop(); });
      part->gotoAndStop(1);
    }
  }
  registerTap(child(pop, "okButton"), [this] { onOKButton(); });
  registerTap(child(pop, "shareButton"), [this] { onButtonFlg = BUTTON_SHARE; });
  registerTap(child(pop, "twitterButton"), [this] { onButtonFlg = BUTTON_TWITTER; });
  registerTap(child(pop, "lineButton"), [this] { onButtonFlg = BUTTON_LINE; });
}

void KinokoKaihouKanryouPop::_start(MainScene* mainScene, int rank) {
  openPopup(mainScene);
  onButtonFlg = 0;
  keikaFrame = 0;
  // Clamped before use, so the lookups below get a rank from 1 to KINOKO_MAX; 0 becomes 1.
  kinokoRank = std::clamp(rank, 1, MainScene::KINOKO_MAX);
  if (auto holder = pop ? pop->getChild<Chara>("chara") : nullptr) {
    holder->change(CharaLookup::setCharaMC(kinokoRank));
    if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
  }
  Tables* tables = services_ ? &services_->tables() : nullptr;
  const std::string name = tables ? tables->getKinokoData(kinokoRank, 1) : "";
  setText(pop, "nameText", name);
  setText(pop, "rankText", std::to_string(kinokoRank));
  setText(pop, "setsumeiText", name + " will grow.");
  const int line = Tutility::getRandom(0, static_cast<int>(MainScene::CHARA_FUKIDASHI.size()) - 1);
  setText(pop, "fukidashi.fukidashi.fukidashiText", std::string(MainScene::CHARA_FUKIDASHI[line]));
  Tutility::toEnabled(pop, true);
  // Comes after the whole panel is enabled, so OK stays asleep until _loop wakes it.
  Tutility::toEnabled(child(pop, "okButton"), false);
}

void KinokoKaihouKanryouPop::_loop() {
  if (stat != 1) return;
  auto ok = childClip(pop, "okButton");
  // Ticks count only while the popup rests on the shown frame. Once OK has jumped to REVEAL_FRAME
  // this test fails and the count ends; without an OK clip the greeting does not come either.
  if (currentFrame() == SHOWN_FRAME && ok && ok->currentFrame() < REVEAL_FRAME) {
    ++keikaFrame;
    const int fps = services_ && services_->frameRate() > 0 ? services_->frameRate() : 24;
    // At 24 frames a second this is tick 48, and OK follows at tick 72. The equality makes the
    // sound and the bubble start once.
    if (keikaFrame == fps * 2) {
      if (services_) services_->sound().playSE("se_chara");
      if (auto bubble = childClip(pop, "fukidashi")) bubble->gotoAndPlay(REVEAL_FRAME);
    }
    if (keikaFrame >= fps * 3) {
      if (mainScene_) mainScene_->popups().playMainBGM(mainScene_->fever().feverEvent > 0);
      ok->gotoAndPlay(REVEAL_FRAME);
      Tutility::toEnabled(ok, true);
      keikaFrame = 0;
    }
  }
  endAtLastFrame();
}

void KinokoKaihouKanryouPop::_delete() {
  stopAndForgetTaps();
  if (auto holder = pop ? pop->getChild<Chara>("chara") : nullptr) holder->_delete();
  releasePanel();
}

}  // namespace mellowcap
