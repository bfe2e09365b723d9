#pragma once
#include <memory>

#include "app/TextWrite.h"
#include "game/clips/StageClip.h"

namespace mellowcap {

// The speech bubble of the opening story and of the second ending's dialogue. Hidden at rest on
// frame 2; the owner shows it and plays it from 3, and it stands shown at 18, its last frame.
// Its child `mc` holds the text `fukidashiText`, which the typewriter `textWrite` writes one
// character every second frame, and the tap mark `tapMC` that the owner shows once a line is
// written. The whole bubble is a tap target that only latches its code.
class OpeningFukidashi : public StageClip {
 public:
  static constexpr const char* kSymbol = "OpeningFukidashi";
  static constexpr int BUTTON_OPENING_FUKIDASHI = 1;
  static constexpr int OPEN_FRAME = 3;
  static constexpr int LAST_FRAME = 18;
  static constexpr int WRITE_SPEED = 2;

  OpeningFukidashi();

  std::shared_ptr<platform::Clip> mc;
  std::unique_ptr<TextWrite> textWrite;
  int onButtonFlg = 0;

  // One step of the typewriter; the owner calls it every frame while the bubble exists.
  void _loop();
  // The tap mark inside `mc` (null without the art).
  std::shared_ptr<platform::DisplayObject> tapMC() const;
  void onOpeningFukidashi() { onButtonFlg = BUTTON_OPENING_FUKIDASHI; }
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
