#pragma once
#include <vector>

namespace benchmark {
class State;
}

namespace bench {

// The 41.7 ms frame of 24 frames a second.
inline constexpr double kBudgetMs = 1000.0 / 24.0;

// Frame times of one benchmark, reported as shares of the frame budget: the mean, the 95th
// percentile and the worst frame, in wall time and, where given, in the processor time the
// program spent on the frame (every thread's), which a busy machine does not stretch.
class FrameTimes {
 public:
  void add(double ms) { ms_.push_back(ms); }
  void add(double ms, double cpuMs) {
    ms_.push_back(ms);
    cpuMs_.push_back(cpuMs);
  }
  bool empty() const { return ms_.empty(); }
  double meanMs() const;
  double percentileMs(double p) const;
  double worstMs() const;
  void report(benchmark::State& state) const;

 private:
  std::vector<double> ms_;
  std::vector<double> cpuMs_;
};

}  // namespace bench
