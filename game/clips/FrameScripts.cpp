/*
 * Attaches small scripts to a clip's frames. Each captures the clip by reference, so it must not
 * run after the clip is gone.
 */
#include "game/clips/FrameScripts.h"

#include "platform/display/Clip.h"

namespace mellowcap {

void FrameScripts::stopAt(platform::Clip& clip, int frame) {
  clip.addFrameScript(frame, [&clip] { clip.stop(); });
}

void FrameScripts::hiddenRestAt(platform::Clip& clip, int frame) {
  clip.addFrameScript(frame, [&clip] {
    clip.stop();
    clip.visible = false;
  });
}

void FrameScripts::goToAndStopAt(platform::Clip& clip, int frame, int target) {
  // The target is copied because the script runs after this call has returned.
  clip.addFrameScript(frame, [&clip, target] { clip.gotoAndStop(target); });
}

void FrameScripts::playFromAt(platform::Clip& clip, int frame, int target) {
  clip.addFrameScript(frame, [&clip, target] { clip.gotoAndPlay(target); });
}

void FrameScripts::playFromAt(platform::Clip& clip, int frame, const std::string& label) {
  // The label is copied too, since the caller's string may be temporary.
  clip.addFrameScript(frame, [&clip, label] { clip.gotoAndPlay(label); });
}

}  // namespace mellowcap
