#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

// A dropper letting its drop fall on a tile: rests at frame 1; played from 2 the drop falls
// (the owner listens at 18) and the clip stops at its last frame, 34. Its owner sets the
// dropper `spo` and the drop `suiteki` to the dropper's kind (frame 1 to 3).
class Spo : public StageClip {
 public:
  static constexpr const char* kSymbol = "Spo";
  Spo();

  std::shared_ptr<platform::Clip> spo;
  std::shared_ptr<platform::Clip> suiteki;

  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
