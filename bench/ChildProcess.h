#pragma once
#include <string>
#include <vector>

namespace bench {

// Runs a program as a whole process (its output discarded) and measures its wall time and the
// processor time of all its threads.
class ChildProcess {
 public:
  // The exit status (-1 when it could not start or did not end normally), `wallMs` and, when
  // given, `cpuMs` (user and system time).
  static int run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, double& wallMs,
                 double* cpuMs = nullptr);
  // This benchmark program's own path.
  static std::string self();
};

}  // namespace bench
