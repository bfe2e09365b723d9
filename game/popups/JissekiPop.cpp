/*
 * Shows the achievements as pages of numbered slots with a detail view for the one selected. The
 * slots are reused: a page turn changes `pageNo`, and jissekiMCUpdate redraws each slot from the
 * scene's flags. Selecting goes through jissekiUpdate, which fills the name, condition and large
 * picture, marks the slot and turns an unseen flag into a seen one. The selection is stored by
 * achievement number, not by slot, so it survives page turns. _start must find the slots before
 * any of this can run.
 */
#include "game/popups/JissekiPop.h"

#include <string>
#include <tuple>
#include <utility>

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/MySprite.h"
#include "app/Sutility.h"
#include "app/Tables.h"
#include "app/TextAutoFitter.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/figures/JissekiPicture.h"
#include "game/main_scene/MainScene.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

// Frames of a slot's own timeline, chosen by whether the achievement's flag is above 0.
constexpr int kReachedFrame = 1;
constexpr int kNotReachedFrame = 2;
// Where each decoration character starts its hop.
constexpr int kChara1From = Chara::HOP_FRAME;
// Starts the second character at another point of its timeline than the first.
constexpr int kChara2From = 14;

std::shared_ptr<JissekiPicture> pictureOf(const std::shared_ptr<platform::Clip>& slot) {
  return slot ? slot->getChild<JissekiPicture>("jissekiPicture") : nullptr;
}

void showPicture(const std::shared_ptr<platform::Clip>& slot, int jisseki) {
  // The picture exists only once the holder has one, so an unfilled holder is passed over.
  auto holder = pictureOf(slot);
  if (holder && holder->picture) holder->picture->gotoFrame(jisseki);
}

// Turns off a part's input so that a tap on it is the slot's.
void deaf(const std::shared_ptr<platform::DisplayObject>& part) {
  if (!part) return;
  part->mouseEnabled = false;
  // A container must also silence its children, or one of them could still receive the tap.
  if (auto* container = dynamic_cast<platform::Container*>(part.get())) container->mouseChildren = false;
}

}  // namespace

JissekiPop::JissekiPop() : MainScenePopup(LAST_FRAME) {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

JissekiPop::~JissekiPop() = default;

void JissekiPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "fukidashi"), [this] { onFukidashi(); });
  registerTap(child(pop, "closeButton"), [this] { onCloseButton(); });
  registerTap(child(pop, "nextButton"), [this] { onNextButton(); });
  registerTap(child(pop, "prevButton"), [this] { onPrevButton(); });
}

// Reads a flag with bounds: 0 not reached, 1 reached but not yet looked at, 2 looked at. Numbers
// run from 1, so 0 and anything past the table read as not reached.
int JissekiPop::flagOf(int jisseki) const {
  if (!mainScene_ || jisseki < 1 || jisseki >= static_cast<int>(mainScene_->achievements().jissekiFlg.size())) return 0;
  return mainScene_->achievements().jissekiFlg[jisseki];
}

void JissekiPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  pageNo = 1;
  // Rounds up to whole pages: with 20 slots a page, 40 achievements give 39 / 20 + 1 = 2 pages and
  // 41 give 3.
  pageNoMax_ = (MainScene::JISSEKI_NUM - 1) / JISSEKI_MC_NUM + 1;
  // No achievement has number 0, so this means nothing is selected and no slot can match it.
  jissekiSelectNo_ = 0;
  hide(child(pop, "prevButton"));
  setVisible(child(pop, "nextButton"), pageNoMax_ > 1);

  MyClickManager* taps = services_ ? &services_->taps() : nullptr;
  for (int k = 1; k <= JISSEKI_MC_NUM; ++k) {
    auto& slot = jissekiMC[k];
    slot = childClip(pop, "jissekiMC" + std::to_string(k));
    if (!slot) continue;
    setText(slot, "jissekiNoText", std::to_string(k));
    if (auto holder = pictureOf(slot)) holder->change();
    showPicture(slot, k);
    if (mainScene_) mainScene_->bikkuriVisible(childClip(slot, "bikkuri"), flagOf(k) == 1);
    if (taps) {
      taps->addEventListener(slot, [this](platform::PointerEvent& e) {
        // All slots share one handler; the key set below tells which was tapped. The key is the
        // slot's number, which jissekiUpdate turns into an achievement with the page.
        onJissekiMC(services_ ? services_->taps().getKey(e) : 0);
      });
      taps->setDownMeido(slot, 0);
      taps->setKey(slot, k);
    }
    deaf(child(slot, "jissekiPicture"));
    deaf(child(slot, "jissekiNoText"));
    deaf(child(slot, "bikkuri"));
  }
  // Needs the slots found above; it sets their reached or unreached look and turns off taps on the
  // unreached ones.
  jissekiMCUpdate();

  // Two little mushrooms hop beside the list, out of step with each other.
  for (const auto& [name, from, pose] : {std::tuple{"chara1", kChara1From, "stay"}, std::tuple{"chara2", kChara2From, "new"}}) {
    auto holder = pop ? pop->getChild<Chara>(name) : nullptr;
    if (!holder) continue;
    holder->change(CharaLookup::setCharaMC(1));
    if (auto mc = holder->charaMC()) mc->gotoAndStop(pose);
    holder->gotoAndPlay(from);
    deaf(holder);
  }

  auto nameText = std::dynamic_pointer_cast<platform::TextField>(child(pop, "jissekiNameText"));
  if (nameText) nameText->setText("");
  auto joukenText = std::dynamic_pointer_cast<platform::TextField>(child(pop, "jissekiJoukenText"));
  // A fitter is made anew for each start and is absent when the art lacks the text, hence the
  // checks where it is used.
  jissekiJoukenTextFitter_ = joukenText ? std::make_unique<TextAutoFitter>(joukenText) : nullptr;
  if (jissekiJoukenTextFitter_) jissekiJoukenTextFitter_->setText("");

  // Slot 0 is the large view of the selection. It is prepared here but stays hidden until
  // something is chosen, and takes no taps.
  auto large = childClip(pop, "jissekiMC0");
  if (auto holder = pictureOf(large)) holder->change();
  hide(child(large, "jissekiNoText"));
  if (mainScene_) mainScene_->bikkuriVisible(childClip(large, "bikkuri"), false);
  hide(large);
  deaf(large);
  deaf(child(pop, "jissekiSelect"));
  hide(child(pop, "jissekiSelect"));
  auto bubble = childClip(pop, "fukidashi");
  if (bubble) bubble->gotoAndStop(FUKIDASHI_REST);
  // The bubble has nothing to act on before a selection; jissekiUpdate turns it on.
  Tutility::toEnabled(bubble, false);
  for (const char* button : {"closeButton", "nextButton", "prevButton"}) Tutility::toEnabled(child(pop, button), true);
}

void JissekiPop::jissekiMCUpdate() {
  bool selectionShown = false;
  for (int k = 1; k <= JISSEKI_MC_NUM; ++k) {
    const auto& slot = jissekiMC[k];
    if (!slot) continue;
    // With 20 slots a page, slot 3 of page 2 stands for achievement (2 - 1) * 20 + 3 = 23.
    const int j = (pageNo - 1) * JISSEKI_MC_NUM + k;
    // The last page may be only partly filled; its spare slots are hidden.
    if (j > MainScene::JISSEKI_NUM) {
      slot->visible = false;
      continue;
    }
    slot->visible = true;
    setText(slot, "jissekiNoText", std::to_string(j));
    showPicture(slot, j);
    const int flag = flagOf(j);
    if (mainScene_) mainScene_->bikkuriVisible(childClip(slot, "bikkuri"), flag == 1);
    if (flag > 0) {
      slot->gotoAndStop(kReachedFrame);
      hide(child(slot, "jissekiNoText"));
      show(child(slot, "jissekiPicture"));
      // The parts are silenced again after this call, so they end up deaf whatever it did to them.
      Tutility::toEnabled(slot, true);
      // The slot takes the tap itself, wherever on it the finger lands.
      deaf(child(slot, "jissekiPicture"));
      deaf(child(slot, "jissekiNoText"));
      deaf(child(slot, "bikkuri"));
      if (j == jissekiSelectNo_) selectionShown = true;
    } else {
      slot->gotoAndStop(kNotReachedFrame);
      show(child(slot, "jissekiNoText"));
      hide(child(slot, "jissekiPicture"));
      Tutility::toEnabled(slot, false);
    }
  }
  // The frame is drawn only when the selection is on this page; next and prev hide it beforehand,
  // so elsewhere it stays hidden.
  if (selectionShown) markSelection();
}

void JissekiPop::markSelection() {
  // The reverse of the page sum: with 20 slots a page, achievement 23 is slot 3 on page 2. On page
  // 1 it comes out as 23, past the last slot, and is refused.
  const int slotNo = jissekiSelectNo_ - (pageNo - 1) * JISSEKI_MC_NUM;
  auto frame = child(pop, "jissekiSelect");
  if (!frame || slotNo < 1 || slotNo > JISSEKI_MC_NUM || !jissekiMC[slotNo]) return;
  frame->x = jissekiMC[slotNo]->x;
  frame->y = jissekiMC[slotNo]->y;
  frame->visible = true;
}

void JissekiPop::jissekiUpdate(int slot) {
  const int s = (pageNo - 1) * JISSEKI_MC_NUM + slot;
  // A key of 0, from a tap without services, and the spare slots of the last page are refused here
  // before the selection changes.
  if (slot < 1 || slot > JISSEKI_MC_NUM || s > MainScene::JISSEKI_NUM) return;
  jissekiSelectNo_ = s;
  markSelection();

  Tables* tables = services_ ? &services_->tables() : nullptr;
  // The data's texts are shown as they stand, never read as markup.
  setText(pop, "jissekiNameText", tables ? tables->getJissekiData(s, 1) : std::string());
  // Without tables, both the name and the condition are emptied instead of keeping those of the
  // former selection.
  if (jissekiJoukenTextFitter_) {
    jissekiJoukenTextFitter_->setText(Sutility::kaigyo_henkan(tables ? tables->getJissekiData(s, 2) : std::string()));
  }
  auto large = childClip(pop, "jissekiMC0");
  show(large);
  showPicture(large, s);

  if (mainScene_ && flagOf(s) == 1) {
    // Marks it as looked at. This comes before the footer's mark is worked out, so that the
    // question below is asked of the updated flags.
    mainScene_->achievements().jissekiFlg[s] = 2;
    mainScene_->bikkuriVisible(childClip(jissekiMC[slot], "bikkuri"), false);
    mainScene_->bikkuriVisible(childClip(mainScene_->footer, "mokuhyouButton.bikkuri"), mainScene_->achievements().hasUnseenJisseki());
  }

  auto bubble = childClip(pop, "fukidashi");
  // Played in from its rest frame only; choosing another achievement while it is out does not
  // replay the entrance.
  if (bubble && bubble->currentFrame() == FUKIDASHI_REST) bubble->gotoAndPlay(FUKIDASHI_IN);
  Tutility::toEnabled(bubble, true);
}

void JissekiPop::next() {
  ++pageNo;
  // Reaching the last page hides the button, and a call beyond it is held there.
  if (pageNo >= pageNoMax_) {
    pageNo = pageNoMax_;
    hide(child(pop, "nextButton"));
  }
  show(child(pop, "prevButton"));
  // The frame belongs to a slot of the page being left; the update brings it back if the selection
  // is on the new one.
  hide(child(pop, "jissekiSelect"));
  jissekiMCUpdate();
}

void JissekiPop::prev() {
  --pageNo;
  // The mirror of next: held at page 1, where there is nothing before to turn to.
  if (pageNo <= 1) {
    pageNo = 1;
    hide(child(pop, "prevButton"));
  }
  show(child(pop, "nextButton"));
  hide(child(pop, "jissekiSelect"));
  jissekiMCUpdate();
}

void JissekiPop::keepDecorationHopping() {
  // A hop that has ended starts again from its beginning.
  for (const char* name : {"chara1", "chara2"}) {
    auto holder = pop ? pop->getChild<Chara>(name) : nullptr;
    // Each character restarts when its own hop is back at frame 1, so the two keep the offset they
    // were started with.
    if (holder && holder->currentFrame() == 1) holder->gotoAndPlay(Chara::HOP_FRAME);
  }
}

void JissekiPop::_loop() {
  if (stat != 1) return;
  keepDecorationHopping();
  endAtLastFrame();
}

void JissekiPop::_delete() {
  stopAndForgetTaps();
  for (auto& slot : jissekiMC) {
    if (!slot) continue;
    // The picture is reached through the slot, so it is released before the slot is emptied.
    if (auto holder = pictureOf(slot)) holder->_delete();
    slot->removeChildren();
    slot = nullptr;
  }
  // The large view is not in the slot array and is released separately, while `pop` still holds
  // it.
  if (auto holder = pictureOf(childClip(pop, "jissekiMC0"))) holder->_delete();
  for (const char* name : {"chara1", "chara2"}) {
    if (auto holder = pop ? pop->getChild<Chara>(name) : nullptr) holder->_delete();
  }
  // The fitter works on a text inside `pop`, so it is ended before the panel is emptied.
  if (jissekiJoukenTextFitter_) jissekiJoukenTextFitter_->destroy();
  jissekiJoukenTextFitter_ = nullptr;
  emptyChild(pop);
  MainScenePopup::_delete();
}

}  // namespace mellowcap
