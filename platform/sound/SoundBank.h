#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/SoundData.h"
#include "platform/sound/SoundLibrary.h"

namespace platform {

// The game's sound set, synthesised by code (no audio files ship): 34 effects
// ("se_…") and 11 music tracks ("bgm_…"), each under its library class name. Each sound is
// mastered for the gain it is played at, so that no gain up to 2.5 clips, no effect is louder
// than the music, and the music loops run over their seam from their start offset.
class SoundBank {
 public:
  // Every class name of the set, effects first, in a fixed order.
  static std::vector<std::string> names();
  // Synthesises one sound; null for a name that is not in the set. The same every time.
  static std::shared_ptr<const SoundData> make(std::string_view name);
  // The same sound with its length known at once and its samples synthesised the first time
  // they are read; null for a name that is not in the set.
  static std::shared_ptr<const SoundData> makeOnFirstRead(std::string_view name);
  // Puts the whole set into `library`, each sound made the first time it is asked for and its
  // samples synthesised the first time they are read.
  static void install(SoundLibrary& library);
};

}  // namespace platform
