#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

// The character of one mushroom rank, the one class behind the 200 character symbols "Chara1"
// to "Chara200", which differ only in their art. A new character stands on frame 1; callers pose
// it at the labels "new" or "stay". Its body `mc` breathes in a loop whatever the pose, and is
// what the lineup's hop moves and squashes.
class CharaClip : public StageClip {
 public:
  static constexpr const char* kSymbolPrefix = "Chara";
  static constexpr int RANK_MAX = 200;

  CharaClip();

  std::shared_ptr<platform::Clip> mc;

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
