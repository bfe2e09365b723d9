/*
 * Plays the celebration of a newly grown rank on two timelines: the popup's own, which stops at
 * frame 17, and that of its panel `matome`, which starts there. `bindChildren` must come first,
 * since it wires the panel and notes where the digits are drawn. `_start` then fixes `kinokoRank`,
 * sets the big picture and hides the texts, and `_loop` fires each later step when a timeline
 * stands on its frame. The digits, name and income are all worked out from `kinokoRank` at the
 * reveal.
 */
#include "game/clips/ChildDisplay.h"
#include "game/popups/NewKinokoEnsyutsu.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/SoundMaster.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/MoneyFormat.h"
#include "game/figures/Kinoko.h"
#include "game/figures/NewKinokoRankMC.h"
#include "services/AdManager.h"

namespace mellowcap {

namespace {

// In place order, so index 0 is the leading digit; `rankDrawnX_` counts places from 1, hence the
// `i + 1` wherever the two meet.
constexpr const char* kRankNames[] = {"rank1", "rank2", "rank3"};
// `_start` hides all of these so nothing shows early; the reveal brings back only those that the
// rank and the amount need.
constexpr const char* kRevealed[] = {"rank1",     "rank2",         "rank3",     "nameText",  "ene",
                                     "spec1Text", "specPointText", "spec2Text", "spec3Text", "spec4Text"};
// Where the income line stands in its two forms (the x of the whole part and of the label).
constexpr double kIntegerFormSpec1X = 416;
constexpr double kIntegerFormSpec4X = 487;
// With a unit the whole part stands 25 further left and the label 53 further right, which leaves
// room for the point, fraction and unit between them.
constexpr double kUnitFormSpec1X = 391;
constexpr double kUnitFormSpec4X = 540;
// The store-review layout: the panel closes up where the ad slot would stand.
constexpr const char* kMovedDown[] = {"book",      "kinoko",        "hikari",    "kinokoWaku", "rank1",
                                      "rank2",     "rank3",         "nameText",  "ene",        "spec1Text",
                                      "specPointText", "spec2Text", "spec3Text", "spec4Text",  "syea"};
constexpr double kReviewDown = 200;
constexpr double kReviewLogoDown = 150;
constexpr double kReviewOkUp = 200;
constexpr int kRankMax = 200;

}  // namespace

NewKinokoEnsyutsu::NewKinokoEnsyutsu() : MainScenePopup(LAST_FRAME) {
  // Frame 1 plays on to the rest frame 2; the shown frame 17 starts the summary's reveal.
  stopAt(2);
  // The parts are looked up when the frame is reached, because `matome` is still null while the
  // constructor runs.
  addFrameScript(SHOWN_FRAME, [this] {
    stop();
    for (auto& part : {matome, childClip(matome, "rogo"), childClip(matome, "kinoko"), childClip(matome, "hikari")}) {
      // Frame 2 lies past the stop that `bindChildren` puts on frame 1 of these clips.
      if (part) part->gotoAndPlay(2);
    }
  });
  stopAt(LAST_FRAME);
}

void NewKinokoEnsyutsu::bindChildren() {
  matome = getChild<platform::Clip>("matome");
  if (!matome) return;
  // The summary rests at 1 and runs its reveal once to its last frame; the share button comes
  // in at 38 and the OK button at 72.
  matome->addFrameScript(1, [m = matome.get()] { m->stop(); });
  // These scripts capture a bare pointer: the clip keeps its own scripts, so a shared pointer in
  // one would keep the clip alive through itself.
  matome->addFrameScript(SHARE_IN_FRAME, [m = matome.get()] {
    if (auto syea = std::dynamic_pointer_cast<platform::Clip>(m->getChildByName("syea"))) syea->gotoAndPlay(2);
  });
  matome->addFrameScript(BUTTONS_FRAME, [m = matome.get()] {
    if (auto ok = std::dynamic_pointer_cast<platform::Clip>(m->getChildByName("ok"))) ok->gotoAndPlay(3);
  });
  matome->addFrameScript(SUMMARY_LAST_FRAME, [m = matome.get()] { m->stop(); });
  matome->gotoAndStop(1);
  // The logo, the picture's holder and the OK button rest until played and stop at their
  // ends; the halo turns for as long as the show stands.
  for (const char* name : {"rogo", "kinoko", "ok", "syea"}) {
    if (auto part = childClip(matome, name)) {
      part->addFrameScript(1, [p = part.get()] { p->stop(); });
      part->addFrameScript(part->totalFrames(), [p = part.get()] { p->stop(); });
      part->gotoAndStop(1);
    }
  }
  if (auto hikari = childClip(matome, "hikari")) {
    hikari->addFrameScript(1, [h = hikari.get()] { h->stop(); });
    // The turn loops back to 2 and not 1, where the stop script would end it.
    hikari->addFrameScript(hikari->totalFrames(), [h = hikari.get()] { h->gotoAndPlay(2); });
    hikari->gotoAndStop(1);
  }
  for (int i = 0; i < 3; ++i) {
    // Read before `setRankDigits` ever moves a digit; a later reading could take a shifted place
    // for the drawn one.
    if (auto digit = child(matome, kRankNames[i])) rankDrawnX_[i + 1] = digit->x;
  }
  rankPlacesKept_ = true;

  if (services_) {
    auto& taps = services_->taps();
    if (auto share = child(matome, "syea.shareButton")) {
      // The handlers hold a bare `this`, so they must not outlive the popup.
      taps.addEventListener(share, [this](platform::PointerEvent&) { onShareButton(); });
      taps.setDownMeido(share, 0);
    }
    if (auto ok = child(matome, "ok.okButton")) {
      taps.addEventListener(ok, [this](platform::PointerEvent&) { onOKButton(); });
      taps.setDownMeido(ok, 0);
    }
  }
}

void NewKinokoEnsyutsu::_start(MainScene* mainScene, int rank) {
  // A rank read from an imported save may lie outside the book.
  kinokoRank = std::clamp(rank, 1, kRankMax);
  openPopup(mainScene);

  // The new kind's big picture.
  if (auto piece = kinokoPiece()) {
    // The sprite is asked for only after `changeBig`; its frame number is the rank itself, so rank
    // 5 shows frame 5.
    piece->changeBig();
    if (piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(kinokoRank);
  }
  for (const char* name : kRevealed) hide(child(matome, name));

  AdManager* ads = services_ ? &services_->ads() : nullptr;
  // Without services the normal layout stays, which matches the test in `_loop` that then shows
  // the slot.
  if (ads && !ads->sinsaCheck()) {
    rectanStop();
    for (const char* name : kMovedDown) {
      // The offsets are added to the present places, not set, so this layout counts on `_start`
      // running once for each instance.
      if (auto part = child(matome, name)) part->y += kReviewDown;
    }
    if (auto logo = child(matome, "rogo")) logo->y += kReviewLogoDown;
    if (auto ok = child(matome, "ok")) ok->y -= kReviewOkUp;
    hide(child(matome, "waku"));
  }
  // The share and OK buttons are turned on again by `_loop` at panel frame 72; the picture stays
  // off.
  for (const char* name : {"syea", "ok", "kinoko"}) Tutility::toEnabled(child(matome, name), false);
}

// Steps are matched by exact frame, so the owner has to call this on every frame: a skipped call
// could miss the reveal or leave the buttons off.
void NewKinokoEnsyutsu::_loop() {
  if (stat != 1) return;
  const int frame = currentFrame();
  if (frame == AD_FRAME) {
    AdManager* ads = services_ ? &services_->ads() : nullptr;
    if (!ads || ads->sinsaCheck()) {
      rectanStart();
    } else {
      hide(child(matome, "rectan540"));
    }
  } else if (frame == SHOWN_FRAME && matome) {
    // The popup rests at 17 while the panel runs on. Frames 26, 52 and 72 are passed without a
    // stop, so each step fires once.
    const int step = matome->currentFrame();
    if (step == REVEAL_FRAME) {
      reveal();
    } else if (step == CHARA_SE_FRAME) {
      playSE("se_chara");
    } else if (step == BUTTONS_FRAME) {
      if (auto ok = childClip(matome, "ok")) ok->gotoAndPlay(3);
      for (const char* name : {"syea", "ok"}) Tutility::toEnabled(child(matome, name), true);
    }
  }
  endAtLastFrame();
}

void NewKinokoEnsyutsu::reveal() {
  playSE("se_newKinokoMoji");
  setRankDigits();
  Tables* tables = services_ ? &services_->tables() : nullptr;
  if (tables) {
    setText(matome, "nameText", tables->getKinokoData(kinokoRank, 1));
  }
  show(child(matome, "nameText"));
  show(child(matome, "ene"));
  setIncome();
}

// Shows the rank without leading zeros, centred over the three drawn places. Each digit first goes
// back to its drawn x, so the shifts below start from the art. If a digit clip is missing the
// method ends before it shows any.
void NewKinokoEnsyutsu::setRankDigits() {
  std::array<std::shared_ptr<NewKinokoRankMC>, 4> digit{};
  for (int i = 0; i < 3; ++i) {
    digit[i + 1] = std::dynamic_pointer_cast<NewKinokoRankMC>(child(matome, kRankNames[i]));
    if (!digit[i + 1]) return;
    digit[i + 1]->change();
    digit[i + 1]->x = rankDrawnX_[i + 1];
  }
  auto set = [&](int place, int d) {
    // Frames count from 1, so digit 0 is frame 1 and digit 9 is frame 10.
    if (digit[place]->rank) digit[place]->rank->gotoFrame(d + 1);
    digit[place]->visible = true;
  };
  const int r = kinokoRank;
  // Rank 137 splits into 1, 37 / 10 = 3 and 137 % 10 = 7.
  if (r >= 100) {
    set(1, r / 100);
    set(2, (r % 100) / 10);
    set(3, r % 10);
  } else if (r >= 10) {
    set(1, r / 10);
    set(2, r % 10);
    digit[3]->visible = false;
    // Two digits stand midway between neighbouring places: with places at 0, 100 and 200 they go
    // to 50 and 150, centred on the middle one.
    digit[1]->x = (rankDrawnX_[1] + rankDrawnX_[2]) / 2;
    digit[2]->x = (rankDrawnX_[2] + rankDrawnX_[3]) / 2;
  } else {
    set(1, r);
    // A single digit takes the middle place.
    digit[1]->x = rankDrawnX_[2];
    digit[2]->visible = false;
    digit[3]->visible = false;
  }
}

void NewKinokoEnsyutsu::setIncome() {
  Tables* tables = services_ ? &services_->tables() : nullptr;
  // Without tables the income falls back to 0, so the line is still filled.
  const double income = tables ? MyUtil::toNumber(tables->getKinokoData(kinokoRank, 2)) : 0;
  const auto parts = MoneyFormat::getMoneySpecStringText(income);
  setText(matome, "spec1Text", parts[0]);
  setText(matome, "spec2Text", parts[1]);
  setText(matome, "spec3Text", parts[2]);
  // The third part is the unit. When it is empty, the fraction and point are hidden as well and
  // the label moves in towards the whole part.
  const bool unitForm = !parts[2].empty();
  for (const char* name : {"spec1Text", "spec4Text"}) show(child(matome, name));
  for (const char* name : {"spec2Text", "spec3Text", "specPointText"}) setVisible(child(matome, name), unitForm);
  if (auto spec1 = child(matome, "spec1Text")) spec1->x = unitForm ? kUnitFormSpec1X : kIntegerFormSpec1X;
  if (auto spec4 = child(matome, "spec4Text")) spec4->x = unitForm ? kUnitFormSpec4X : kIntegerFormSpec4X;
}

void NewKinokoEnsyutsu::rectanStart() {
  show(child(matome, "rectan540"));
  AdManager* ads = services_ ? &services_->ads() : nullptr;
  // The slot shows even without an ad manager, but the ad itself needs one and a true
  // `sinsaCheck`.
  if (ads && ads->sinsaCheck()) ads->showRectan(child(matome, "rectan540.ad"));
}

void NewKinokoEnsyutsu::rectanStop() {
  if (AdManager* ads = services_ ? &services_->ads() : nullptr) ads->closeRectan();
  hide(child(matome, "rectan540"));
}

std::shared_ptr<Kinoko> NewKinokoEnsyutsu::kinokoPiece() const {
  // The outer `kinoko` is the holder with its own timeline, the inner one the piece; the result is
  // null when either is absent or the piece has another type.
  return std::dynamic_pointer_cast<Kinoko>(child(matome, "kinoko.kinoko"));
}

void NewKinokoEnsyutsu::playSE(const char* name) const {
  if (services_) services_->sound().playSE(name);
}

void NewKinokoEnsyutsu::_delete() {
  stopAndForgetTaps();
  // The digits and the piece are found through `matome`, so they are released before the panel is
  // emptied and dropped.
  for (int i = 0; i < 3; ++i) {
    if (auto digit = std::dynamic_pointer_cast<NewKinokoRankMC>(child(matome, kRankNames[i]))) digit->_delete();
  }
  if (auto piece = kinokoPiece()) piece->_delete();
  if (matome) matome->removeChildren();
  matome = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
