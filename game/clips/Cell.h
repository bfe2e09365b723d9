#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

class DummyMC;

// A tile of the board. Its drop box `dummy2` is what a carried piece or dropper is tested
// against; its origin is where the tile's piece stands.
class Cell : public StageClip {
 public:
  static constexpr const char* kSymbol = "Cell";
  Cell();

  std::shared_ptr<DummyMC> dummy2;

  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
