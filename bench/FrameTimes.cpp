/*
 * Reduces the recorded times to a mean, a percentile and a maximum, which report divides by the
 * frame budget, so 1 means a frame that used all of it.
 */
#include "bench/FrameTimes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bench {

namespace {

double mean(const std::vector<double>& ms) {
  return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
}

double percentile(const std::vector<double>& ms, double p) {
  if (ms.empty()) return 0;
  // Sorts a copy, leaving the recorded order untouched.
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank, without interpolation: for 30 frames and p of 95, 28.5 rounds up to 29, which is
  // index 28.
  const size_t at = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(at, sorted.size() - 1)];
}

double worst(const std::vector<double>& ms) { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }

}  // namespace

double FrameTimes::meanMs() const { return mean(ms_); }
double FrameTimes::percentileMs(double p) const { return percentile(ms_, p); }
double FrameTimes::worstMs() const { return worst(ms_); }

void FrameTimes::report(benchmark::State& state) const {
  state.counters["mean_share_of_budget"] = meanMs() / kBudgetMs;
  state.counters["p95_share_of_budget"] = percentileMs(95) / kBudgetMs;
  state.counters["worst_share_of_budget"] = worstMs() / kBudgetMs;
  // Without processor times the counters are left out, so that they don't appear as zero.
  if (cpuMs_.empty()) return;
  state.counters["cpu_mean_share_of_budget"] = mean(cpuMs_) / kBudgetMs;
  state.counters["cpu_p95_share_of_budget"] = percentile(cpuMs_, 95) / kBudgetMs;
  state.counters["cpu_worst_share_of_budget"] = worst(cpuMs_) / kBudgetMs;
}

}  // namespace bench
