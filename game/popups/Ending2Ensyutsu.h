#pragma once

#include "game/popups/EndingSummary.h"

namespace mellowcap {

// The second ending, when rank 200 is unlocked (and again from the menu): the new kinds gathered
// under the evening sky, the last one in its delighted pose, and the first mushroom of the table
// (`matome.ending2Chara`, sighing from "stay2", in hearts from "stay3") speaking three lines in
// a bubble that the main scene puts on the panel. The OK comes once the last line is written.
class Ending2Ensyutsu : public EndingSummary {
 public:
  static constexpr const char* kSymbol = "Ending2Ensyutsu";
  // Where the scene puts the dialogue's bubble on the panel.
  static constexpr double FUKIDASHI_X = 324;
  static constexpr double FUKIDASHI_Y = 589;

  Ending2Ensyutsu();

  void _start(MainScene* mainScene);
  void _loop();
};

}  // namespace mellowcap
