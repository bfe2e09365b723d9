#pragma once
#include <memory>

#include "game/clips/FlipbookHolder.h"

namespace mellowcap {

// A digit of the combo label: digit d is picture d + 1 of `comboNum`.
class ComboNumMC : public FlipbookHolder {
 public:
  static constexpr const char* kSymbol = "ComboNumMC";
  ComboNumMC() : FlipbookHolder(&BitmapDataMaster::getComboNumAll, "comboNum") {}

  std::shared_ptr<MySprite>& comboNum = flipbook();
};

}  // namespace mellowcap
