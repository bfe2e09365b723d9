// One frame of a busy stage: 400 display objects (240 shapes, 60 text fields, 100 bitmaps) on
// 640 × 1120. Reported against the 41.7 ms frame budget at 24 frames a second.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "platform/art/SymbolBuilder.h"
#include "platform/art/Library.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/shell/Runtime.h"

using namespace platform;

namespace {

// Times a stage of 400 overlapping objects in two separate ways. fillStage builds the same mix for
// both benchmarks before their timed loops start. One then takes a screenshot an iteration without
// stepping the frame loop; the other steps the frame loop without asking for a screenshot.
constexpr double kBudgetMs = 1000.0 / 24.0;

void fillStage(Runtime& rt) {
  auto pic = BitmapData::draw(96, 96, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.9, 0.4, 0.3);
    // The end angle lies below the start, so cairo adds a full turn and the arc runs over the top:
    // a half disc from y = 4 to 40.
    cairo_arc(cr, 48, 40, 36, 3.14159, 0);
    cairo_fill(cr);
  });
  art::SymbolBuilder sym("BenchClip", 24);
  sym.shape("s", [](Shape& s) { s.circle(0, 0, 10, Fill::solid(0xffffff)); }).key(24, [](ChildState& st) {
    st.x = 20;
  });
  auto timeline = sym.build();
  for (int i = 0; i < 400; ++i) {
    // Twenty columns 32 apart and, by integer division, twenty rows 56 apart: i = 45 lands at
    // (160, 112).
    const double x = (i % 20) * 32, y = (i / 20) * 56;
    // The order of the tests decides the mix: i = 8 also passes the text test but becomes a
    // bitmap, and i = 43 also passes the clip test but becomes text.
    if (i % 4 == 0 && i / 4 < 100) {
      auto b = std::make_shared<Bitmap>(pic);
      b->x = x;
      b->y = y;
      rt.stage().addChild(b);
    } else if (i % 7 == 1 && i / 7 < 60) {
      auto t = std::make_shared<TextField>();
      t->setBoxSize(120, 40);
      t->defaultTextFormat.size = 26;
      t->setText("きのこ 123");
      t->x = x;
      t->y = y;
      rt.stage().addChild(t);
    } else if (i % 10 == 3) {
      auto c = std::make_shared<Clip>();
      c->setTimeline(timeline);
      c->x = x;
      c->y = y;
      rt.stage().addChild(c);
    } else {
      auto s = std::make_shared<Shape>();
      s->roundRect(0, 0, 100, 100, 24, Fill::linear(0, 0, 0, 100, {{0, 0xA8744A, 1}, {1, 0x6B4326, 1}}),
                   Stroke{4, 0x8A5A2B});
      s->x = x;
      s->y = y;
      rt.stage().addChild(s);
    }
  }
}

void BM_RenderFrame(benchmark::State& state) {
  Runtime rt;
  fillStage(rt);
  for (auto _ : state) {
    auto shot = rt.screenshot();
    benchmark::DoNotOptimize(shot);
  }
  // Mean iteration time over the budget: 50 iterations in 0.625 s against 50 × 0.041667 s give
  // 0.3.
  state.counters["share_of_frame_budget"] = benchmark::Counter(
      state.iterations() * kBudgetMs * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_AdvanceAndDispatch(benchmark::State& state) {
  Runtime rt;
  fillStage(rt);
  int counter = 0;
  // Only the addresses matter: they give the listeners 20 distinct owners.
  int owners[20];
  for (auto& o : owners) rt.loop().addFrameListener(&o, [&counter] { ++counter; });
  for (auto _ : state) {
    rt.loop().runFrame();
  }
  benchmark::DoNotOptimize(counter);
  state.counters["share_of_frame_budget"] = benchmark::Counter(
      state.iterations() * kBudgetMs * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdvanceAndDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
