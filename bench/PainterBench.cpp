// Drawing the picture sets. The first mushroom shown draws all 200 mushroom pictures at once, so
// that set is reported against the 41.7 ms frame budget at 24 frames a second; the other sets
// are small and drawn the same way.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "art/AchievementIconPainter.h"
#include "art/CustomerPainter.h"
#include "art/DigitPainter.h"
#include "art/MushroomPainter.h"

using namespace mellowcap;

namespace {

// Times painting whole picture sets, each picture on an off-screen cairo surface of its own. The
// two benchmarks walk the painters' pictures and hand drawPicture a lambda that paints one of
// them, so creating and destroying the surfaces counts in the measured time. After the timed loop
// they call frameShare, which turns the iteration count into the number of frame budgets one pass
// takes.
constexpr double kBudgetMs = 1000.0 / 24.0;

template <class Paint>
void drawPicture(int width, int height, Paint paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  // The context goes before the flush, and the surface last, because the data pointer read below
  // belongs to it.
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_surface_destroy(surface);
}

void frameShare(benchmark::State& state) {
  // Called after the timed loop, when the iteration count is final. The inverted rate is elapsed
  // seconds over iterations times budget: 10 passes in 0.8333 s against 10 × 0.041667 s give 2
  // frames.
  state.counters["frames_of_budget"] = benchmark::Counter(
      state.iterations() * kBudgetMs * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AllMushroomPictures(benchmark::State& state) {
  constexpr int kSize = MushroomPainter::PICTURE_SIZE;
  for (auto _ : state) {
    for (int rank = 1; rank <= MushroomPainter::RANK_MAX; ++rank) {
      drawPicture(kSize, kSize, [rank](cairo_t* cr) { MushroomPainter::paint(cr, rank); });
    }
  }
  frameShare(state);
}
BENCHMARK(BM_AllMushroomPictures)->Unit(benchmark::kMillisecond);

void BM_DigitCustomerAndIconSets(benchmark::State& state) {
  using Set = DigitPainter::Set;
  for (auto _ : state) {
    for (Set set : {Set::NewKinokoRank, Set::BookRank, Set::KinokoRank, Set::ComboNum}) {
      const auto size = DigitPainter::sizeOf(set);
      for (int picture = 1; picture <= DigitPainter::PICTURE_COUNT; ++picture) {
        // Capturing by reference is enough here, as drawPicture calls the lambda before it
        // returns.
        drawPicture(size.width, size.height, [&](cairo_t* cr) { DigitPainter::paintPicture(cr, set, picture); });
      }
    }
    for (int c = 1; c <= CustomerPainter::CUSTOMER_COUNT; ++c) {
      constexpr int kSize = CustomerPainter::PORTRAIT_SIZE;
      drawPicture(kSize, kSize, [c](cairo_t* cr) { CustomerPainter::paintPortrait(cr, c); });
    }
    for (int n = 1; n <= AchievementIconPainter::ICON_COUNT; ++n) {
      constexpr int kSize = AchievementIconPainter::ICON_SIZE;
      drawPicture(kSize, kSize, [n](cairo_t* cr) { AchievementIconPainter::paint(cr, n); });
    }
  }
  frameShare(state);
}
BENCHMARK(BM_DigitCustomerAndIconSets)->Unit(benchmark::kMillisecond);

}  // namespace
