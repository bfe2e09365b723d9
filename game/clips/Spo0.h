#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

class DummyMC;

// A dropper item's icon: frames 1 to 3 the three droppers, 4 a sprayer ticket, 5 an empty
// place; it stays on the frame its owner picks. `dummyMC` is its drop box when carried.
class Spo0 : public StageClip {
 public:
  static constexpr const char* kSymbol = "Spo0";
  Spo0();

  std::shared_ptr<DummyMC> dummyMC;

  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
