/*
 * Runs the second ending on the shared summary: starting it also turns off the speaking mushroom's
 * input, and each frame watches for the end.
 */
#include "game/popups/Ending2Ensyutsu.h"

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"

namespace mellowcap {

Ending2Ensyutsu::Ending2Ensyutsu() : EndingSummary({160, 184, 163, 180, 200, 199, 130, 134}, 5) {}

void Ending2Ensyutsu::_start(MainScene* mainScene) {
  startSummary(mainScene);
  Tutility::toEnabled(childClip(matome, "ending2Chara"), false);
}

void Ending2Ensyutsu::_loop() {
  if (stat == 1) endAtLastFrame();
}

}  // namespace mellowcap
