#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

// A sprayer ticket popping out of the dropper button: rests at frame 2; played from 3 it rises
// and shines (the owner hides `mc.ticket` at 44 and sends a flying copy on) and stops at its
// last frame, 51.
class SpoTicket : public StageClip {
 public:
  static constexpr const char* kSymbol = "SpoTicket";
  SpoTicket();

  std::shared_ptr<platform::Clip> mc;
  std::shared_ptr<platform::DisplayObject> ticket;

  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
