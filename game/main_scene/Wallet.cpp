/*
 * Turns the player's money and the board's income into header text, both limited to MONEY_MAX and
 * laid out by the same unit rule. Code that changes money calls setMoney afterwards, and code that
 * changes the board's pieces calls setSpec; neither calls the other. The spawn button's badge is
 * refreshed with the money, not with the income.
 */
#include "game/main_scene/Wallet.h"

#include <cmath>

#include "app/MyUtil.h"
#include "app/Tables.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/MoneyFormat.h"
#include "platform/display/Clip.h"
#include "platform/io/Log.h"

namespace mellowcap {

namespace {

// Header children come with the layout art and may be absent: each helper skips a missing one.
void setChildX(const MainSceneRoom::ClipPtr& parent, const char* name, double x) {
  if (!parent) return;
  if (auto child = parent->getChildByName(name)) child->x = x;
}

}  // namespace

void Wallet::setMoney() {
  // This test comes before the cap because a comparison with NaN is false, so the cap alone would
  // let it through. On a first call the fallback is 0.
  if (std::isnan(money)) {
    // A broken amount was added somewhere: drop that change rather than let it reach the save.
    platform::logWarning("MainScene", "money was not a number; kept the last amount shown");
    money = moneyShown_;
  }
  if (money > MONEY_MAX) money = MONEY_MAX;
  moneyShown_ = money;

  const auto& header = scene_.header;
  const auto text = MoneyFormat::getMoneySpecStringText(money);
  setText(header, "money1Text", text[0]);
  setText(header, "money2Text", text[1]);
  setText(header, "money3Text", text[2]);
  const bool withUnit = !text[2].empty();
  // An amount without a unit leaves the third text empty; the lone number then sits at -45 instead
  // of -73 and the other parts are hidden.
  setChildX(header, "money1Text", withUnit ? -73 : -45);
  for (const char* name : {"money2Text", "money3Text", "moneyPointText"}) {
    setVisible(header, name, withUnit);
  }

  if (scene_.kinokoSyutsugenButton) {
    scene_.hud().bikkuriVisible(scene_.kinokoSyutsugenButton->getChild<platform::Clip>("bikkuri"),
                                scene_.board().isNextKaihouReady());
  }
}

void Wallet::setSpec() {
  spec = 0;
  if (Tables* t = scene_.tables()) {
    // Board rows and columns count from 1, both limits included. Without tables the sum stays 0
    // and is still shown.
    for (int y = 1; y <= MAP_Y_MAX; ++y) {
      for (int x = 1; x <= MAP_X_MAX; ++x) {
        const auto& piece = scene_.board().kinoko[y][x];
        if (!piece || piece->rank <= 0 || piece->rank > KINOKO_MAX) continue;
        spec += MyUtil::toNumber(t->getKinokoData(piece->rank, 2));
      }
    }
  }
  // One NaN term makes the whole sum NaN. Zero is enough here, as the next call sums the board
  // afresh.
  if (std::isnan(spec)) spec = 0;
  if (spec > MONEY_MAX) spec = MONEY_MAX;

  const auto& header = scene_.header;
  const auto text = MoneyFormat::getMoneySpecStringText(spec);
  setText(header, "spec1Text", text[0]);
  setText(header, "spec2Text", text[1]);
  setText(header, "spec3Text", text[2]);
  const bool withUnit = !text[2].empty();
  setChildX(header, "spec1Text", withUnit ? -60 : -39);
  for (const char* name : {"spec2Text", "spec3Text", "specPointText"}) {
    setVisible(header, name, withUnit);
  }
  setChildX(header, "spec4Text", withUnit ? 53 : 13);

  // Compared after the NaN check and the cap, so neither a NaN nor an income above MONEY_MAX is
  // recorded here.
  if (specHiScore < spec) specHiScore = spec;
}

}  // namespace mellowcap
