#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

// The holder of one character clip. The character sits in the holder's child `chara` as
// `chara.mc` and takes no input; the holder itself may take taps, on the character's drawing. The holder's own timeline
// rests at frame 1; played from 2 the character hops once and the holder is back at rest after
// frame 25 (a run started from 14 is the hop's second half). Frames 26 to 39 are a second hop
// that also ends at rest.
class Chara : public StageClip {
 public:
  static constexpr const char* kSymbol = "Chara";
  static constexpr int HOP_FRAME = 2;
  static constexpr int HOP_END = 25;
  static constexpr int SECOND_HOP_END = 39;

  Chara();

  std::shared_ptr<platform::Clip> chara;

  // Stops and empties `chara` and puts `clip` there as `chara.mc`, its input off. Null leaves
  // the holder empty.
  void change(const std::shared_ptr<platform::Clip>& clip);
  // Holds `clip` in its pose "new" as a kind not yet unlocked: one flat dark colour, and with
  // `still` every timeline in it stopped.
  void changeSilhouette(const std::shared_ptr<platform::Clip>& clip, bool still);
  // The character clip held (`chara.mc`), or null.
  std::shared_ptr<platform::Clip> charaMC() const;
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
