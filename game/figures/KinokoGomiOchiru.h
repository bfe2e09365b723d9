#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

class MySprite;

// The mushroom that drops out of the snail. It rests at frame 2; its owner shows the rank on
// the flipbook, plays it from 3 (it stops at 29) and plays the fall `kinoko` from its frame 2.
// The fall moves the picture holder `kinoko.kinoko`, which holds the flipbook
// `kinoko.kinoko.kinoko`. The clip takes no input.
class KinokoGomiOchiru : public StageClip {
 public:
  static constexpr const char* kSymbol = "KinokoGomiOchiru";
  static constexpr int DROP_END = 29;

  KinokoGomiOchiru();

  // The fall, placed in the art: rests at frame 1 and stops at its last frame.
  std::shared_ptr<platform::Clip> kinoko;

  // Empties the picture holder and builds a flipbook over the 200 mushrooms, showing picture 1.
  void change();
  void _delete();

  const std::shared_ptr<MySprite>& kinokoSprite() const { return sprite_; }

 protected:
  void bindChildren() override;

 private:
  std::shared_ptr<platform::Clip> holder_;
  std::shared_ptr<MySprite> sprite_;
};

}  // namespace mellowcap
