/*
 * Writes the next rank's income or price into a panel that the caller owns, keeping no state of
 * its own. Both methods hand their name prefix to `setAmount`, and `setIncome` uses the form it
 * returns to place its label.
 */
#include "game/popups/NextRankAmountTexts.h"

#include <string>

#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MoneyFormat.h"
#include "platform/display/Clip.h"

namespace mellowcap {

namespace {

// Fills one amount's texts; true when it has unit letters.
bool setAmount(const std::shared_ptr<platform::Clip>& panel, const std::string& prefix, double value, const NextRankAmountTexts::Places& at) {
  const auto parts = MoneyFormat::getMoneySpecStringText(value);
  // An empty third part means there is no unit; the fraction, unit and point are then hidden and
  // the whole part moves to `integerX`.
  const bool unitForm = !parts[2].empty();
  setText(panel, prefix + "1Text", parts[0]);
  setText(panel, prefix + "2Text", parts[1]);
  setText(panel, prefix + "3Text", parts[2]);
  show(child(panel, prefix + "1Text"));
  for (const std::string& name : {prefix + "2Text", prefix + "3Text", prefix + "PointText"}) {
    setVisible(child(panel, name), unitForm);
  }
  if (auto whole = child(panel, prefix + "1Text")) whole->x = unitForm ? at.unitX : at.integerX;
  return unitForm;
}

}  // namespace

void NextRankAmountTexts::setIncome(const std::shared_ptr<platform::Clip>& panel, double income, const Places& at) {
  const bool unitForm = setAmount(panel, "newKinokoSpec", income, at);
  if (auto label = child(panel, "newKinokoSpec4Text")) {
    label->visible = true;
    label->x = unitForm ? at.labelUnitX : at.labelIntegerX;
  }
}

void NextRankAmountTexts::setPrice(const std::shared_ptr<platform::Clip>& panel, double price, const Places& at) {
  // The returned form is dropped, as the price has no label to place.
  setAmount(panel, "newKinokoPrice", price, at);
}

}  // namespace mellowcap
