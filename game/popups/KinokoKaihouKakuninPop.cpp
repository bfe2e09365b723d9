/*
 * Fills the panel for the next rank from three sources: the board gives the rank number and price,
 * the tables its name and income, and CharaLookup its character. A missing scene or missing
 * services leave an empty name or zero amounts instead of stopping the fill.
 */
#include "game/popups/KinokoKaihouKakuninPop.h"

#include <cmath>
#include <string>

#include "app/GameServices.h"
#include "app/MyUtil.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/NextRankAmountTexts.h"

namespace mellowcap {

namespace {

constexpr NextRankAmountTexts::Places kIncomeAt{47, 20, 99, 138};
constexpr NextRankAmountTexts::Places kPriceAt{-32, -58, 0, 0};

}  // namespace

void KinokoKaihouKakuninPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  // With a `pageNoMax` of 7 the panel shows rank 8; without a scene it falls back to rank 1.
  const int r = mainScene_ ? mainScene_->board().pageNoMax + 1 : 1;
  // The character keeps moving under its shadow colour.
  if (auto holder = pop ? pop->getChild<Chara>("newChara") : nullptr) {
    holder->changeSilhouette(CharaLookup::setCharaMC(r), false);
  }
  Tables* tables = services_ ? &services_->tables() : nullptr;
  setText(pop, "newKinokoNameText", tables ? tables->getKinokoData(r, 1) : "");
  setText(pop, "newKinokoRank.kinokoRankText", std::to_string(r));
  NextRankAmountTexts::setIncome(pop, tables ? MyUtil::toNumber(tables->getKinokoData(r, 2)) : 0, kIncomeAt);
  const double price = mainScene_ ? mainScene_->board().kaihouPrice(r) : 0;
  // A NaN from kaihouPrice is turned into 0 before it reaches the text setter.
  NextRankAmountTexts::setPrice(pop, std::isnan(price) ? 0 : price, kPriceAt);
  Tutility::toEnabled(pop, true);
}

void KinokoKaihouKakuninPop::_delete() {
  stopAndForgetTaps();
  // The character is released while `pop` can still find it by name.
  if (auto holder = pop ? pop->getChild<Chara>("newChara") : nullptr) holder->_delete();
  releasePanel();
}

}  // namespace mellowcap
