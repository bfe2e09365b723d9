#include "bench/FrameTimes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bench {

double FrameTimes::meanMs() const {
  return ms_.empty() ? 0 : std::accumulate(ms_.begin(), ms_.end(), 0.0) / static_cast<double>(ms_.size());
}

double FrameTimes::percentileMs(double p) const {
  if (ms_.empty()) return 0;
  std::vector<double> sorted = ms_;
  std::sort(sorted.begin(), sorted.end());
  const size_t at = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(at, sorted.size() - 1)];
}

double FrameTimes::worstMs() const { return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end()); }

void FrameTimes::report(benchmark::State& state) const {
  state.counters["mean_share_of_budget"] = meanMs() / kBudgetMs;
  state.counters["p95_share_of_budget"] = percentileMs(95) / kBudgetMs;
  state.counters["worst_share_of_budget"] = worstMs() / kBudgetMs;
}

}  // namespace bench
