/*
 * Takes the headless game from launch to the title and on into the main scene, and measures single
 * frames. The constructor hooks the drawing into the runtime's loop, so stepping the rig also
 * renders, and a timed frame covers both. The bitmap it draws into is kept between frames and is
 * what keepShot writes.
 */
#include "bench/GameOnScreen.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "game/main_scene/MainScene.h"
#include "platform/display/RasterCache.h"
#include "platform/render/Renderer.h"

namespace bench {

namespace {
constexpr uint32_t kBackground = 0x2B1A0E;
}

GameOnScreen::GameOnScreen() {
  platform::Runtime& rt = *rig.runtime;
  rt.loop().setRenderStep([this, &rt] {
    if (!shown_) return;
    const platform::Rect view = rt.viewRect();
    // Into one kept frame, as the window draws.
    platform::Renderer::renderStageInto(frame_, rt.stage(), view, static_cast<int>(std::lround(view.width)),
                                        static_cast<int>(std::lround(view.height)), kBackground);
  });
}

// The step captures this object, and frame_ is destroyed before rig, so the step must be gone
// before the members are.
GameOnScreen::~GameOnScreen() { rig.runtime->loop().setRenderStep(nullptr); }

bool GameOnScreen::openTitle() {
  rig.start();
  rig.runUntilStarted();
  // A new player's first title asks for consent first; answer it as a player would.
  rig.frames(1);
  rig.agreeToConsent();
  rig.frames(mellowcap::testing::kTitleReadyFrames);
  return rig.controller().isStarted();
}

std::shared_ptr<mellowcap::MainScene> GameOnScreen::enterMainScene() {
  if (!openTitle() || !rig.driver->tap("startButton")) return nullptr;
  // The title acts on the tap in its next frame.
  rig.frames(1);
  rig.runUntilStarted(400);
  rig.frames(30);
  // The cast gives null when the scene that started is a different one.
  return std::dynamic_pointer_cast<mellowcap::MainScene>(rig.controller().getStartScene());
}

void GameOnScreen::keepShot(const std::string& name) const {
  const char* dir = std::getenv("MELLOWCAP_BENCH_SHOTS");
  if (!dir || !frame_) return;
  frame_->writePng(std::string(dir) + "/" + name + ".png");
  // The same frame drawn plainly, without kept pictures, to compare with.
  platform::Runtime& rt = *rig.runtime;
  const platform::Rect view = rt.viewRect();
  // The stage is drawn as it stands now, so call this before stepping another frame or the two
  // pictures will differ. The switch is shared by all drawing and is turned back on straight
  // after.
  platform::RasterCache::setEnabled(false);
  auto plain = platform::Renderer::renderStage(rt.stage(), view, static_cast<int>(std::lround(view.width)),
                                               static_cast<int>(std::lround(view.height)), kBackground);
  platform::RasterCache::setEnabled(true);
  plain->writePng(std::string(dir) + "/" + name + "-plain.png");
}

namespace {
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

double GameOnScreen::shownFrameMs() {
  // The processor clock is read outside the wall clock's span, so reading it adds nothing to the
  // returned time.
  const double cpu0 = processCpuMs();
  const auto t0 = std::chrono::steady_clock::now();
  rig.frames(1);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  lastCpuMs_ = processCpuMs() - cpu0;
  return ms;
}

}  // namespace bench
