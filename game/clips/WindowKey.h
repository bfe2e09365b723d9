#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

// The fever's key window: rests at frame 2; played from 3 together with its key `mc`, the key
// turns (the owner listens at 8) and the clip stops at its last frame, 39.
class WindowKey : public StageClip {
 public:
  static constexpr const char* kSymbol = "WindowKey";
  WindowKey();

  std::shared_ptr<platform::Clip> mc;

  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
