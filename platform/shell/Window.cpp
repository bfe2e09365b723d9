#include "platform/shell/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/io/Clipboard.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Log.h"
#include "platform/shell/SdlLibrary.h"
#include "platform/native/NativeViewLayer.h"
#include "platform/render/Renderer.h"
#include "platform/shell/HangupSignal.h"
#include "platform/shell/SdlEventRouter.h"
#include "platform/shell/SdlFramePacer.h"
#include "platform/shell/SdlViewport.h"
#include "platform/shell/SdlWindow.h"

namespace platform {

namespace {

constexpr int kFallbackFrames = 120;
constexpr uint32_t kBackground = 0x2B1A0E;
// How often native views are painted while no frame runs.
constexpr int64_t kNativePaintUs = 100000;

int64_t nowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

bool haveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

int runWithoutDisplay(const Settings& settings, const GameStarter& start, const std::string& why) {
  Settings s = settings;
  s.headless = true;
  if (s.frames == 0) s.frames = kFallbackFrames;
  std::error_code ec;
  if (s.screenshot.empty()) {
    // Next to the program (the build folder), not wherever it was started from.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    s.screenshot = ec ? std::string("play-screenshot.png") : (exe.parent_path() / "play-screenshot.png").string();
    ec.clear();
  }
  const auto shot = std::filesystem::absolute(s.screenshot, ec);
  if (!ec) s.screenshot = shot.string();
  std::printf("No display (%s): running Mellowcap headless for %d frames.\n", why.c_str(), s.frames);
  std::fflush(stdout);
  const int rc = runHeadless(s, start);
  if (rc == 0) std::printf("Screenshot: %s\n", s.screenshot.c_str());
  return rc;
}

// The window system's clipboard while the window is up.
void plugClipboard() {
  Clipboard::current().setBackend(
      [](std::string_view text) { return sdl().SetClipboardText(std::string(text).c_str()) == 0; },
      []() -> std::optional<std::string> {
        if (!sdl().HasClipboardText()) return std::nullopt;
        char* text = sdl().GetClipboardText();
        if (!text) return std::nullopt;
        std::string out(text);
        sdl().free(text);
        return out;
      });
}

// Everything the window shows and hears for one run.
int play(Runtime& runtime, SdlWindow& window, const Settings& settings, const GameStarter& start,
         const HangupSignal& hangup) {
  SdlEventRouter router(runtime);
  SdlViewport viewport;
  std::shared_ptr<BitmapData> lastFrame;

  // Keeps the surface size and the viewport in step with the client area and the view rect.
  auto sync = [&] {
    int w = 0, h = 0;
    window.clientSize(w, h);
    if (w > 0 && h > 0 && (w != runtime.surfaceWidth() || h != runtime.surfaceHeight())) {
      runtime.setSurfaceSize(w, h);
      // The game reads the screen's size from the device: here it is the client area.
      DeviceProfile::current().screenResolutionX = w;
      DeviceProfile::current().screenResolutionY = h;
    }
    const SdlViewport now = SdlViewport::fit(runtime.viewRect(), w, h);
    const bool changed = !now.sameAs(viewport);
    viewport = now;
    router.setViewport(viewport, window.pixelsPerPoint());
    return changed;
  };
  sync();

  runtime.loop().setRenderStep([&] {
    sync();
    if (router.minimized() || viewport.empty()) return;
    // One frame surface, painted over each frame.
    Renderer::renderStageInto(lastFrame, runtime.stage(), runtime.viewRect(), viewport.width(), viewport.height(),
                              kBackground);
    window.present(*lastFrame, viewport);
  });

  // The system's text input (and its input method) runs while a text field has the focus.
  sdl().StopTextInput();
  runtime.stage().onTextInput = [](bool on) { on ? sdl().StartTextInput() : sdl().StopTextInput(); };

  auto game = start ? start(runtime) : nullptr;

  SdlFramePacer pacer;
  FrameLoop& loop = runtime.loop();
  int64_t lastNativePaintUs = 0;
  while (!runtime.appEvents().quitRequested()) {
    const int64_t t = nowUs();
    if (pacer.frameDue(t, loop.frameRate())) {
      loop.runFrame();
    } else if (loop.frameRate() <= 0) {
      loop.pump();
      // A video ad or another native view keeps moving while the game stands still.
      if (NativeViewLayer::current().anyVisible() && t - lastNativePaintUs >= kNativePaintUs) {
        lastNativePaintUs = t;
        if (!router.minimized() && !viewport.empty()) {
          auto frame = Renderer::renderStage(runtime.stage(), runtime.viewRect(), viewport.width(), viewport.height(),
                                             kBackground);
          if (frame) {
            window.present(*frame, viewport);
            lastFrame = std::move(frame);
          }
        }
      }
    }
    if (runtime.appEvents().quitRequested()) break;
    // Sleep until the next frame, waking for input; input is delivered between frames.
    const int64_t waitUs = pacer.waitUs(nowUs(), loop.frameRate());
    SDL_Event e;
    if (sdl().WaitEventTimeout(&e, static_cast<int>((waitUs + 999) / 1000))) {
      do {
        router.handle(e);
      } while (!router.closing() && sdl().PollEvent(&e));
    }
    // A hang-up (the launching terminal closed) ends the game like a quit request: saved first.
    if (router.closing() || hangup.received()) {
      runtime.appEvents().close();
      break;
    }
    const bool resized = sync();
    const bool exposed = router.takeRedraw();
    if ((resized || exposed) && lastFrame && !router.minimized()) window.presentAgain(viewport);
  }

  int rc = 0;
  if (!settings.screenshot.empty()) {
    // The last frame as it was shown; one is drawn now when none was (frame rate 0 throughout).
    auto shot = lastFrame;
    if (!shot && !viewport.empty()) {
      shot = Renderer::renderStage(runtime.stage(), runtime.viewRect(), viewport.width(), viewport.height(),
                                   kBackground);
    }
    if (!shot || !shot->writePng(settings.screenshot)) {
      std::fprintf(stderr, "mellowcap: could not write %s\n", settings.screenshot.c_str());
      rc = 1;
    }
  }
  runtime.loop().setRenderStep(nullptr);
  runtime.stage().onTextInput = nullptr;
  game.reset();
  return rc;
}

}  // namespace

int runWindow(const Settings& settings, const GameStarter& start) {
  // Noted from the very start: a hang-up while the game is being made still saves it.
  HangupSignal hangup;
  if (!haveDisplay()) return runWithoutDisplay(settings, start, "DISPLAY and WAYLAND_DISPLAY are not set");
  if (std::string why; !SdlLibrary::load(&why)) return runWithoutDisplay(settings, start, why);
  if (sdl().Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string why = sdl().GetError();
    sdl().Quit();
    return runWithoutDisplay(settings, start, why);
  }
  // Without a usable X or Wayland display SDL may settle on an off-screen driver: nothing would
  // be seen. A driver chosen on purpose through SDL_VIDEODRIVER is taken as it is.
  const char* driver = sdl().GetCurrentVideoDriver();
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const std::string name = driver ? driver : "";
  if (!(chosen && *chosen) && name != "x11" && name != "wayland") {
    sdl().Quit();
    return runWithoutDisplay(settings, start, "no X or Wayland display could be opened");
  }
  // Sound is welcome but not required: without an output the game plays silently.
  if (sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) logWarning("window", std::string("no audio: ") + sdl().GetError());
  auto runtime = std::make_unique<Runtime>(Runtime::ClockKind::Real);
  std::string error;
  auto window = SdlWindow::open("Mellowcap", runtime->viewRect(), error);
  if (!window) {
    runtime.reset();
    sdl().Quit();
    return runWithoutDisplay(settings, start, error);
  }
  plugClipboard();
  const int rc = play(*runtime, *window, settings, start, hangup);
  Clipboard::current().setBackend({}, {});
  runtime.reset();
  window.reset();
  sdl().Quit();
  return rc;
}

}  // namespace platform
