/*
 * Builds a mushroom's look inside the `kinoko` holder and takes it down again. Both change() and
 * changeBig() go through rebuildPicture(), which releases the earlier parts first, so either may
 * follow the other. Neither builds anything until bindChildren() has found the holder.
 */
#include "game/figures/Kinoko.h"

#include "app/MySprite.h"
#include "app/Tutility.h"
#include "game/clips/DummyMC.h"
#include "game/clips/Flipbooks.h"
#include "game/clips/KinokoEne.h"
#include "game/clips/NewKinokoMC.h"
#include "game/clips/RankHyouji.h"
#include "game/figures/BookRankMC.h"

namespace mellowcap {

namespace {
constexpr double kBoardScale = 0.95;
constexpr double kBoardPictureY = -30;
constexpr double kEneY = -55;
}  // namespace

Kinoko::Kinoko() : StageClip(false) {
  stopAt(1);
  // Ends the pulse here; without this stop a run from 2 would go on into the appear run at 20.
  stopAt(PULSE_END);
  stopAt(APPEAR_END);
  stopAt(SPARE_END);
}

void Kinoko::bindChildren() {
  kinoko = getChild<platform::Clip>("kinoko");
  if (kinoko) Tutility::toEnabled(kinoko, false);
}

// Needs a non-null `kinoko`, which both callers check first. The icon and label are dropped here
// too, so after changeBig() their accessors give null even if change() ran before.
void Kinoko::rebuildPicture() {
  Flipbooks::release(sprite_);
  deleteChild(ene_);
  deleteChild(label_);
  sprite_ = Flipbooks::build(*kinoko, services_, &BitmapDataMaster::getKinokoAll, "kinoko");
}

void Kinoko::change() {
  if (!kinoko) return;
  rebuildPicture();
  sprite_->scaleX = sprite_->scaleY = kBoardScale;
  sprite_->y = kBoardPictureY;

  ene_ = StageClip::create<KinokoEne>();
  ene_->name = "kinokoEne";
  ene_->y = kEneY;
  kinoko->addChild(ene_);

  label_ = StageClip::create<RankHyouji>();
  label_->name = "rankHyouji";
  kinoko->addChild(label_);
  for (auto* digit : {&label_->rank1, &label_->rank2, &label_->rank3}) {
    // A digit that the label did not bind is null and is skipped.
    if (*digit) (*digit)->change();
  }
}

void Kinoko::changeBig() {
  if (!kinoko) return;
  rebuildPicture();
}

void Kinoko::_delete() {
  releaseServices();
  Flipbooks::release(sprite_);
  // The parts get their own `_delete` before the holder is emptied, because emptyChild() calls
  // removeChildren() on the holder and no `_delete` on what it held.
  deleteChild(ene_);
  deleteChild(label_);
  deleteChild(dummyMC);
  deleteChild(newKinokoMC);
  emptyChild(kinoko);
  removeChildren();
}

}  // namespace mellowcap
