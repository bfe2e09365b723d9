/*
 * Fills the encyclopedia page of one rank from the tables and picks the layout of its income line.
 * Binding the children registers the taps but keeps the close button and the character disabled;
 * _start writes the page and enables them as its last step. The tap handlers leave a code in
 * onButtonFlg, and nothing here acts on it. _delete undoes the taps and the two figure clips
 * before it lets the panel go.
 */
#include "game/popups/ZukanSyousaiPop.h"

#include <algorithm>
#include <string>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Sutility.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/MoneyFormat.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"

namespace mellowcap {

namespace {

constexpr int kRankMax = 200;

}  // namespace

void ZukanSyousaiPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "closeButton"), [this] { onCloseButton(); });
  registerTap(child(pop, "chara"), [this] { onChara(); });
  registerTap(child(pop, "shareButton"), [this] { onShareButton(); });
  registerTap(child(pop, "twitterButton"), [this] { onTwitterButton(); });
  registerTap(child(pop, "lineButton"), [this] { onLineButton(); });
  // The close button and the character wait for the page to open.
  Tutility::toEnabled(child(pop, "closeButton"), false);
  Tutility::toEnabled(child(pop, "chara"), false);
}

void ZukanSyousaiPop::_start(MainScene* mainScene, int rank) {
  // A rank read from an imported save may lie outside the book.
  kinokoRank = std::clamp(rank, 1, kRankMax);
  openPopup(mainScene);
  Tables* tables = services_ ? &services_->tables() : nullptr;
  // Without services there are no tables: the name and description stay empty and the income
  // counts as 0, yet the page still opens.
  setText(pop, "nameText", tables ? tables->getKinokoData(kinokoRank, 1) : std::string());
  setText(pop, "rankText", std::to_string(kinokoRank));

  auto holder = std::dynamic_pointer_cast<Chara>(child(pop, "chara"));
  if (holder) {
    holder->change(mainScene ? mainScene->setCharaMC(kinokoRank) : nullptr);
    // Not yet unlocked: no character at all on this page.
    holder->visible = !mainScene || kinokoRank <= mainScene->board().pageNoMax;
  }
  if (auto piece = std::dynamic_pointer_cast<Kinoko>(child(pop, "kinoko"))) {
    piece->changeBig();
    if (piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(kinokoRank);
  }

  const double income = tables ? MyUtil::toNumber(tables->getKinokoData(kinokoRank, 2)) : 0;
  const auto parts = MoneyFormat::getMoneySpecStringText(income);
  setText(pop, "spec1Text", parts[0]);
  setText(pop, "spec2Text", parts[1]);
  setText(pop, "spec3Text", parts[2]);
  // A filled third part means the unit form: the three extra parts show and the labels stand at x
  // 19 and 137. If it is empty they are hidden and the labels move to 45 and 96.
  const bool unitForm = !parts[2].empty();
  for (const char* name : {"spec2Text", "spec3Text", "specPointText"}) setVisible(child(pop, name), unitForm);
  if (auto spec1 = child(pop, "spec1Text")) spec1->x = unitForm ? UNIT_FORM_SPEC1_X : INTEGER_FORM_SPEC1_X;
  if (auto spec4 = child(pop, "spec4Text")) spec4->x = unitForm ? UNIT_FORM_SPEC4_X : INTEGER_FORM_SPEC4_X;

  setText(pop, "setsumeiText", Sutility::kaigyo_henkan(tables ? tables->getKinokoData(kinokoRank, 4) : std::string()));
  Tutility::toEnabled(child(pop, "closeButton"), true);
  // A hidden character keeps the disabled state from bindChildren, so a locked rank never latches
  // BUTTON_CHARA through it.
  if (holder && holder->visible) Tutility::toEnabled(holder, true);
}

void ZukanSyousaiPop::_delete() {
  stopAndForgetTaps();
  // Both figures are looked up through pop, so they go before releasePanel.
  if (auto holder = std::dynamic_pointer_cast<Chara>(child(pop, "chara"))) holder->_delete();
  if (auto piece = std::dynamic_pointer_cast<Kinoko>(child(pop, "kinoko"))) piece->_delete();
  releasePanel();
}

}  // namespace mellowcap
