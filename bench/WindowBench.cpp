// The window's present step at the stage size: the frame copied into the window's texture and
// shown, as each tick of the window does after drawing. Measured with the renderer SDL picks
// first and with its software renderer, as a share of the 41.7 ms budget and as the processor
// time the whole program (all its threads) spends on each present. It needs a display (`make bench` runs under xvfb-run when there is none).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cairo.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/FrameTimes.h"
#include "platform/display/BitmapData.h"
#include "platform/shell/SdlViewport.h"
#include "platform/shell/SdlWindow.h"

namespace {

// Processor time of every thread of this program so far, in milliseconds.
double processCpuMs() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(use.ru_utime) + ms(use.ru_stime);
}

void BM_WindowPresent(benchmark::State& state) {
  const bool software = state.range(0) == 1;
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  if (software) ::setenv("SDL_RENDER_DRIVER", "software", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ::unsetenv("SDL_RENDER_DRIVER");
    state.SkipWithError("SDL video could not start");
    return;
  }
  {
    const platform::Rect view = platform::Rect::of(0, 0, 640, 1120);
    std::string error;
    auto window = platform::SdlWindow::open("Mellowcap bench", view, error);
    if (!window) {
      state.SkipWithError(error.c_str());
    } else {
      int w = 0, h = 0;
      window->clientSize(w, h);
      const platform::SdlViewport viewport = platform::SdlViewport::fit(view, w, h);
      auto frame = platform::BitmapData::draw(viewport.width(), viewport.height(), [](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 1120);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.89, 0.94);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.43, 0.29, 0.18);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
      });
      // The first presents set the renderer's pictures up.
      for (int i = 0; i < 5; ++i) window->present(*frame, viewport);
      bench::FrameTimes times;
      const double cpu0 = processCpuMs();
      for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        window->present(*frame, viewport);
        SDL_PumpEvents();
        times.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      times.report(state);
      state.counters["program_cpu_ms_per_present"] = (processCpuMs() - cpu0) / static_cast<double>(state.iterations());
      state.SetLabel(window->rendererName());
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ::unsetenv("SDL_RENDER_DRIVER");
}
BENCHMARK(BM_WindowPresent)->Arg(0)->Arg(1)->ArgNames({"software"})->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
