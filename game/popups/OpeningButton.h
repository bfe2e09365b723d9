#pragma once

#include "game/clips/StageClip.h"

namespace mellowcap {

// The continue button after the opening's last line. Hidden at rest on frame 2; the owner
// shows it and plays it from 3, and it stands shown at 18, its last frame. The whole clip is a
// tap target that only latches its code.
class OpeningButton : public StageClip {
 public:
  static constexpr const char* kSymbol = "OpeningButton";
  static constexpr int BUTTON_OPENING = 1;
  static constexpr int OPEN_FRAME = 3;
  static constexpr int LAST_FRAME = 18;

  OpeningButton();

  int onButtonFlg = 0;

  void onOpeningButton() { onButtonFlg = BUTTON_OPENING; }

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
