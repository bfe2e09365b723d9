/*
 * Fills, unlocks and tears down the panel that the endings share. The constructor takes the cast,
 * startSummary puts it into the numbered holders of `matome`, and the OK stays shut until an
 * ending calls showOk. Taps only set `onButtonFlg`.
 */
#include "game/popups/EndingSummary.h"

#include <string>
#include <utility>

#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"

namespace mellowcap {

namespace {

std::shared_ptr<Chara> holder(const std::shared_ptr<platform::Clip>& matome, size_t n) {
  return matome ? matome->getChild<Chara>("chara" + std::to_string(n)) : nullptr;
}

}  // namespace

EndingSummary::EndingSummary(std::vector<int> ranks, int newPose)
    : MainScenePopup(LAST_FRAME), ranks_(std::move(ranks)), newPose_(newPose) {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void EndingSummary::bindChildren() {
  matome = getChild<platform::Clip>("matome");
  registerTap(child(matome, "shareButton"), [this] { onShareButton(); });
  registerTap(child(matome, "ok.okButton"), [this] { onOKButton(); });
}

void EndingSummary::startSummary(MainScene* mainScene) {
  openPopup(mainScene);
  // Holders are numbered from 1 and ranks_ from 0, so `chara1` takes ranks_[0]; a holder absent
  // from the art is skipped.
  for (size_t n = 1; n <= ranks_.size(); ++n) {
    auto place = holder(matome, n);
    if (!place) continue;
    place->change(CharaLookup::setCharaMC(ranks_[n - 1]));
    if (static_cast<int>(n) == newPose_) {
      if (auto mc = place->charaMC()) mc->gotoAndStop("new");
    }
    Tutility::toEnabled(place, false);
  }
  Tutility::toEnabled(childClip(matome, "ok"), false);
  Tutility::toEnabled(child(matome, "shareButton"), true);
}

// False when there is no holder, so an ending that waits on this never goes on to its OK.
bool EndingSummary::okAtRest() const {
  auto ok = childClip(matome, "ok");
  return ok && ok->currentFrame() == OK_REST_FRAME;
}

void EndingSummary::showOk() {
  auto ok = childClip(matome, "ok");
  if (!ok) return;
  ok->gotoAndPlay(OK_IN_FRAME);
  Tutility::toEnabled(ok, true);
}

void EndingSummary::_delete() {
  stopAndForgetTaps();
  // The characters are reached through `matome`, so they are deleted before it is emptied.
  for (size_t n = 1; n <= ranks_.size(); ++n) {
    if (auto place = holder(matome, n)) place->_delete();
  }
  // Emptying the panel takes whatever the scene put on it (the second ending's bubble) too.
  emptyChild(matome);
  MainScenePopup::_delete();
}

}  // namespace mellowcap
