#pragma once
#include <memory>

namespace platform {
class Clip;
}

namespace mellowcap {

// The income and price lines of the next rank, as the spawn window and the unlock confirmation
// show them: the amount in the money format over the texts `newKinokoSpec1Text` to
// `newKinokoSpec3Text` with `newKinokoSpecPointText` and the label `newKinokoSpec4Text`, and
// `newKinokoPrice1Text` to `newKinokoPrice3Text` with `newKinokoPricePointText`. Without unit
// letters only the whole part shows; each form has its own places.
class NextRankAmountTexts {
 public:
  struct Places {
    double integerX;     // the whole part alone
    double unitX;        // the whole part before its fraction and unit
    double labelIntegerX;  // the label after a whole amount (income only)
    double labelUnitX;     // the label after an amount with its unit (income only)
  };

  static void setIncome(const std::shared_ptr<platform::Clip>& panel, double income, const Places& at);
  static void setPrice(const std::shared_ptr<platform::Clip>& panel, double price, const Places& at);
};

}  // namespace mellowcap
