#pragma once
#include <vector>

namespace benchmark {
class State;
}

namespace bench {

// The 41.7 ms frame of 24 frames a second.
inline constexpr double kBudgetMs = 1000.0 / 24.0;

// Frame times of one benchmark, reported as shares of the frame budget: the mean, the 95th
// percentile and the worst frame.
class FrameTimes {
 public:
  void add(double ms) { ms_.push_back(ms); }
  bool empty() const { return ms_.empty(); }
  double meanMs() const;
  double percentileMs(double p) const;
  double worstMs() const;
  void report(benchmark::State& state) const;

 private:
  std::vector<double> ms_;
};

}  // namespace bench
