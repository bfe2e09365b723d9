/*
 * Presents the results of a fever as a timed reveal. _start copies the counts, records and bonus
 * from the scene, writes the texts and hides them; _loop then counts frames at the shown frame and
 * uncovers one line at a time, the OK last. The OK tap only latches a flag, so closing is up to
 * the owner.
 */
#include "game/clips/ChildDisplay.h"
#include "game/popups/FeverResult.h"

#include <string>

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/SoundMaster.h"
#include "app/Tutility.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/MoneyFormat.h"
#include "game/figures/Chara.h"

namespace mellowcap {

namespace {

// Everything that the reveal uncovers later; a text or badge missing from this list would show
// from the opening.
constexpr const char* kHiddenAtStart[] = {"kinokoMergeText", "kinokoSyutsugenText", "comboText",
                                          "kinokoMergeNew",  "kinokoSyutsugenNew",  "comboNew",
                                          "bonus1Text",      "bonus2Text",          "bonus3Text",
                                          "bonusPointText"};

}  // namespace

FeverResult::FeverResult() : MainScenePopup(LAST_FRAME) {
  // Frame 1 plays on to the rest frame 2; the summary waits at the shown frame for its OK.
  stopAt(2);
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void FeverResult::bindChildren() {
  matome = getChild<platform::Clip>("matome");
  if (!matome) return;
  // The OK holder rests until the reveal plays it in, and stops at its end.
  if (auto ok = childClip(matome, "ok")) {
    // The scripts hold a raw pointer because the clip owns them: a shared one would keep the clip
    // alive through itself.
    ok->addFrameScript(1, [o = ok.get()] { o->stop(); });
    ok->addFrameScript(ok->totalFrames(), [o = ok.get()] { o->stop(); });
    ok->gotoAndStop(1);
  }
  if (services_) {
    if (auto button = child(childClip(matome, "ok"), "okButton")) {
      services_->taps().addEventListener(button, [this](platform::PointerEvent&) { onOKButton(); });
      services_->taps().setDownMeido(button, 0);
    }
  }
}

void FeverResult::_start(MainScene* mainScene) {
  openPopup(mainScene);
  // Starting the count again makes a reopened summary reveal its lines from the first.
  keikaFrame_ = 0;

  if (auto chara = std::dynamic_pointer_cast<Chara>(child(matome, "chara"))) {
    chara->change(mainScene ? mainScene->setCharaMC(1) : nullptr);
  }
  const int merged = mainScene ? mainScene->fever().feverKinokoMergeNum : 0;
  const int sprang = mainScene ? mainScene->fever().feverKinokoSyutsugenNum : 0;
  const int combos = mainScene ? mainScene->fever().feverComboNum : 0;
  // The record flags are kept as members because their badges are decided many frames later, in
  // _loop.
  newMerge_ = mainScene && mainScene->fever().feverKinokoMergeNew > 0;
  newSyutsugen_ = mainScene && mainScene->fever().feverKinokoSyutsugenNew > 0;
  newCombo_ = mainScene && mainScene->fever().feverComboNew > 0;
  setText(matome, "kinokoMergeText", std::to_string(merged));
  setText(matome, "kinokoSyutsugenText", std::to_string(sprang));
  setText(matome, "comboText", std::to_string(combos));
  const auto bonus = MoneyFormat::getMoneySpecStringText(mainScene ? mainScene->fever().feverBonus : 0);
  setText(matome, "bonus1Text", bonus[0]);
  setText(matome, "bonus2Text", bonus[1]);
  setText(matome, "bonus3Text", bonus[2]);
  // An empty third part means an amount without a unit letter; then the fraction, unit and point
  // stay hidden and the whole part stands alone.
  bonusInUnits_ = !bonus[2].empty();
  for (const char* name : kHiddenAtStart) hide(child(matome, name));
  // The hidden lines wait for the count, and so does the OK: it takes no taps before OK_AT.
  Tutility::toEnabled(child(matome, "ok"), false);
}

void FeverResult::_loop() {
  if (stat != 1) return;
  if (currentFrame() == SHOWN_FRAME) {
    ++keikaFrame_;
    // The count grows by one a frame, so each case is met exactly once: merges at 24, sprung
    // mushrooms at 36, combos at 48, bonus at 60, OK at 72. Past 72 nothing more fires.
    switch (keikaFrame_) {
      case MERGE_AT:
        playSE("se_newKinokoMoji");
        show(child(matome, "kinokoMergeText"));
        setVisible(child(matome, "kinokoMergeNew"), newMerge_);
        break;
      case SYUTSUGEN_AT:
        playSE("se_newKinokoMoji");
        show(child(matome, "kinokoSyutsugenText"));
        setVisible(child(matome, "kinokoSyutsugenNew"), newSyutsugen_);
        break;
      case COMBO_AT:
        playSE("se_newKinokoMoji");
        show(child(matome, "comboText"));
        setVisible(child(matome, "comboNew"), newCombo_);
        break;
      case BONUS_AT:
        playSE("se_newKinokoMoji");
        show(child(matome, "bonus1Text"));
        for (const char* name : {"bonus2Text", "bonus3Text", "bonusPointText"}) setVisible(child(matome, name), bonusInUnits_);
        break;
      case OK_AT:
        playBGM("bgm_main1");
        if (auto ok = childClip(matome, "ok")) {
          // Frame 3 lies past the holder's rest, so it plays on to the stop at its last frame.
          ok->gotoAndPlay(3);
          Tutility::toEnabled(ok, true);
        }
        break;
      default:
        break;
    }
  }
  endAtLastFrame();
}

void FeverResult::playSE(const char* name) const {
  if (services_) services_->sound().playSE(name);
}

void FeverResult::playBGM(const char* name) const {
  if (services_) services_->sound().playBGM(name);
}

void FeverResult::_delete() {
  stopAndForgetTaps();
  // The character is looked up through `matome`, so it must be deleted before the panel is
  // emptied.
  if (auto chara = std::dynamic_pointer_cast<Chara>(child(matome, "chara"))) chara->_delete();
  if (matome) matome->removeChildren();
  matome = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
