/*
 * Times the first ending: while the summary stands it counts frames, starts the ending music on
 * the first and later swaps it for the scene's.
 */
#include "game/popups/EndingEnsyutsu.h"

#include "app/GameServices.h"
#include "app/SoundMaster.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

EndingEnsyutsu::EndingEnsyutsu() : EndingSummary({39, 79, 99, 1, 94, 50, 30}, 0) {}

void EndingEnsyutsu::_start(MainScene* mainScene) {
  startSummary(mainScene);
  frameCount_ = 0;
}

void EndingEnsyutsu::_loop() {
  if (stat != 1) return;
  if (currentFrame() == SHOWN_FRAME) {
    ++frameCount_;
    const int fps = services_ && services_->frameRate() > 0 ? services_->frameRate() : 24;
    if (frameCount_ == 1 && services_) services_->sound().playBGM("bgm_ending");
    // At 24 frames a second this is frame 96; showOk moves the holder off its rest frame, so the
    // swap happens once.
    if (frameCount_ >= fps * OK_SECONDS && okAtRest()) {
      const bool fever = mainScene_ && mainScene_->fever().feverEvent != 0;
      if (services_) services_->sound().playBGM(fever ? "bgm_main3" : "bgm_main1");
      showOk();
    }
  }
  endAtLastFrame();
}

}  // namespace mellowcap
