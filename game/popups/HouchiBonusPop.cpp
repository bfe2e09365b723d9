/*
 * Works out and shows the money earned while away, its doubled amount and a hint at the next
 * unlock. _start computes the totals first, because both the choice to show the hint and the later
 * hintStep compare the unlock cost with them. Once the popup stands, _loop counts frames, plays
 * the sound and then lets the hint in. The video's state and the grant go through the scene's
 * time-away data, and the places read in bindChildren let a restart undo earlier moves.
 */
#include "game/popups/HouchiBonusPop.h"

#include <algorithm>
#include <string>

#include "app/GameServices.h"
#include "app/MyUtil.h"
#include "app/SoundMaster.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/MoneyFormat.h"

namespace mellowcap {

namespace {

constexpr const char* kSilhouetteColour = "0x422100";

// Four texts of one amount: whole part, fraction, unit letters and the point.
struct MoneyTexts {
  const char* whole;
  const char* fraction;
  const char* unit;
  const char* point;
};
constexpr MoneyTexts kBonusTexts{"houchiBonus1Text", "houchiBonus2Text", "houchiBonus3Text", "houchiBonusPointText"};
constexpr MoneyTexts kDoubledTexts{"houchiBonusDouga1Text", "houchiBonusDouga2Text", "houchiBonusDouga3Text",
                                   "houchiBonusDougaPointText"};
constexpr MoneyTexts kPriceTexts{"newKinokoPrice1Text", "newKinokoPrice2Text", "newKinokoPrice3Text",
                                 "newKinokoPricePointText"};

// The whole part alone (an amount below 1000, or a cost kept secret), centred on the place of
// the whole amount: from the whole part's place with units to the unit letters' right edge.
void showWholeAlone(const std::shared_ptr<platform::Container>& frame, const MoneyTexts& names, const std::string& text,
                    double wholeUnitX) {
  if (auto whole = std::dynamic_pointer_cast<platform::TextField>(child(frame, names.whole))) {
    whole->setText(text);
    auto unit = child(frame, names.unit);
    // The whole part is right-aligned in its field: the field moves so that its text is centred.
    const double right = unit ? unit->x + unit->width() : wholeUnitX + whole->width();
    whole->x = (wholeUnitX + right + whole->textWidth()) / 2 - whole->width();
  }
  for (const char* name : {names.fraction, names.unit, names.point}) hide(child(frame, name));
}

// Shows `value` in the money format in a frame's four texts; `wholeUnitX` is the whole part's
// place with units, as the art puts it.
void showMoney(const std::shared_ptr<platform::Container>& frame, const MoneyTexts& names, double value,
               double wholeUnitX) {
  const auto parts = MoneyFormat::getMoneySpecStringText(value);
  // No unit part means a small amount, which has no fraction or point to show either.
  if (parts[2].empty()) {
    showWholeAlone(frame, names, parts[0], wholeUnitX);
    return;
  }
  // An earlier small amount may have shifted this field to centre it, so its place with units is
  // put back.
  if (auto whole = child(frame, names.whole)) whole->x = wholeUnitX;
  setText(frame, names.whole, parts[0]);
  setText(frame, names.fraction, parts[1]);
  setText(frame, names.unit, parts[2]);
  for (const char* name : {names.fraction, names.unit, names.point}) show(child(frame, name));
}

// Gives 0 when the text is absent, where there is no field to place anyway.
double wholeX(const std::shared_ptr<platform::Container>& frame, const MoneyTexts& names) {
  auto whole = child(frame, names.whole);
  return whole ? whole->x : 0;
}

}  // namespace

void HouchiBonusPop::bindChildren() {
  RewardedVideoPopup::bindChildren();
  // These places are read before anything moves: hideHint shifts the close button and
  // showWholeAlone the whole parts, so reading them later would take a moved place for the art's.
  if (auto close = child(pop, "closeButton")) closeHomeY_ = close->y;
  bonusWholeX_ = wholeX(childClip(pop, "waku"), kBonusTexts);
  doubledWholeX_ = wholeX(childClip(pop, "jouhouWaku"), kDoubledTexts);
  priceWholeX_ = wholeX(childClip(pop, "kaihouWaku.fukidashi"), kPriceTexts);
}

bool HouchiBonusPop::rewardTaken() const { return mainScene_ && mainScene_->timeAway().getRewardHouchiBonus == 1; }

void HouchiBonusPop::grantReward() {
  if (mainScene_) mainScene_->timeAway().setRewardHouchiBonus();
}

void HouchiBonusPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  Tutility::toEnabled(pop, true);
  auto close = child(pop, "closeButton");
  show(close);
  // A former run may have ended with the button in the hint's place.
  if (close) close->y = closeHomeY_;

  // Must come before the hint is decided, since it sets bonusAddMoney, which the cost is compared
  // with below.
  setHouchiBonus();

  auto kaihou = childClip(pop, "kaihouWaku");
  const int next = mainScene->board().pageNoMax + 1;
  // Cleared at each start, so that a restart cannot keep the hint of an earlier next rank.
  hintRank_ = false;
  if (mainScene->board().pageNoMax < MainScene::KINOKO_MAX) {
    auto holder = kaihou ? kaihou->getChildByPath<Chara>("fukidashi.newChara") : nullptr;
    if (holder) {
      holder->change(mainScene->setCharaMC(next));
      if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
      Tutility::changeColor(holder, kSilhouetteColour, 1);
      Tutility::_stopAllClips(holder);
    }
    Tables* tables = services_ ? &services_->tables() : nullptr;
    // Without tables the cost is 0, which any money not below zero covers, so a known rank then
    // gets no hint.
    newKinokoPrice = tables ? MyUtil::toNumber(tables->getKinokoData(next, 3)) : 0;
    auto bubble = childClip(kaihou, "fukidashi");
    if (mainScene->board().kinokoMaxRank >= next) {
      hintRank_ = true;
      showMoney(bubble, kPriceTexts, newKinokoPrice, priceWholeX_);
      // The hint is for a rank still out of reach: with 100 money and a bonus of 50, a cost of 150
      // hides it and 151 keeps it.
      if (newKinokoPrice <= bonusAddMoney) hideHint();
    } else {
      // A rank never grown keeps its cost to itself, and no hint is given for it.
      showWholeAlone(bubble, kPriceTexts, UNKNOWN_PRICE, priceWholeX_);
      hideHint();
    }
  } else {
    hideHint();
  }

  setHouchiBonusDouga();
  hide(child(pop, "dougaMC"));
  hide(child(pop, "oshiraseMC"));

  setVideoReward();
  Tutility::toEnabled(child(pop, "dougaButton"), true);
  Tutility::toEnabled(close, true);
  if (auto caption = child(pop, "dougaButton.xText")) caption->mouseEnabled = false;
}

void HouchiBonusPop::hideHint() {
  auto kaihou = childClip(pop, "kaihouWaku");
  hide(kaihou);
  auto close = child(pop, "closeButton");
  auto place = child(pop, "closeButtonPlace");
  // Without a marker in the art the button stays at home.
  if (close && place) close->y = place->y;
}

void HouchiBonusPop::setHouchiBonus() {
  if (!mainScene_) return;
  // Taken by reference, so the cap is written back to the scene's own bonus and not just to the
  // figure shown.
  double& bonus = mainScene_->timeAway().houchiMoney;
  bonus = std::min(bonus, MainScene::MONEY_MAX);
  bonusAddMoney = std::min(mainScene_->wallet().money + bonus, MainScene::MONEY_MAX);
  // Both totals start from the present money: 100 with a bonus of 50 gives 150 here above and 200
  // doubled.
  bonusDougaAddMoney = std::min(mainScene_->wallet().money + 2 * bonus, MainScene::MONEY_MAX);
  showMoney(childClip(pop, "waku"), kBonusTexts, bonus, bonusWholeX_);
}

void HouchiBonusPop::setHouchiBonusDouga() {
  if (!mainScene_) return;
  // The doubled bonus by itself, without the money already held, and capped on its own.
  showMoney(childClip(pop, "jouhouWaku"), kDoubledTexts, std::min(2 * mainScene_->timeAway().houchiMoney, MainScene::MONEY_MAX),
            doubledWholeX_);
}

void HouchiBonusPop::showPaidLook() {
  // The offer, its button and the hint have nothing left to propose once the bonus is doubled.
  for (const char* name : {"kaihouWaku", "jouhouWaku", "oshiraseMC", "dougaButton"}) hide(child(pop, name));
  if (auto waku = child(pop, "waku")) waku->y = WAKU_PAID_Y;
  show(child(pop, "dougaMC"));
}

void HouchiBonusPop::_loop() {
  if (stat != 1) return;
  countVideoRefresh();
  if (currentFrame() == SHOWN_FRAME) {
    // The count is not reset by _start, so a restarted popup neither repeats the sound nor waits
    // for the hint again.
    ++shownFrames;
    if (shownFrames == 1 && services_) services_->sound().playSE("se_houchiBonus");
    if (shownFrames >= HINT_DELAY_FRAMES) hintStep();
  }
  endAtLastFrame();
}

// Called on every frame after the delay, so each step tests the panel's frame to know how far the
// hint has come.
void HouchiBonusPop::hintStep() {
  if (!mainScene_ || !hintRank_ || mainScene_->board().pageNoMax >= MainScene::KINOKO_MAX) return;
  auto kaihou = childClip(pop, "kaihouWaku");
  if (!kaihou) return;
  // Playing moves the panel off its rest frame, so the opening starts only once per rest.
  if (kaihou->currentFrame() == KAIHOU_REST_FRAME && newKinokoPrice > bonusAddMoney) {
    kaihou->visible = true;
    kaihou->gotoAndPlay(KAIHOU_OPEN_FRAME);
  }
  // Waits until the panel has come in. With totals of 150 and 200, a cost of 180 brings the
  // notice, while 250 leaves the hint alone because even the doubled bonus falls short.
  if (kaihou->currentFrame() == kaihou->totalFrames() - 1 && newKinokoPrice > bonusAddMoney &&
      newKinokoPrice <= bonusDougaAddMoney) {
    show(child(pop, "oshiraseMC"));
  }
}

}  // namespace mellowcap
