#pragma once
#include <memory>

#include "platform/display/Clip.h"

namespace mellowcap {

// Falling petals of the art: rests at frame 1; once played, its five petals `sakura1` to
// `sakura5` set off one after another (at frames 2, 15, 23, 27 and 33) and the whole run
// repeats from frame 2 at 129. A petal waits on its frame 1 until its turn.
class SakuraMC : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "SakuraMC";
  SakuraMC();

  std::shared_ptr<platform::Clip> sakura1;
  std::shared_ptr<platform::Clip> sakura2;
  std::shared_ptr<platform::Clip> sakura3;
  std::shared_ptr<platform::Clip> sakura4;
  std::shared_ptr<platform::Clip> sakura5;

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
