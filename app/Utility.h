#pragma once

namespace mellowcap {

// Geometry helpers of the screens.
class Utility {
 public:
  Utility() = delete;

  // The distance between two positions on one axis, |a − b|.
  static double _abs2pt(double a, double b);
};

}  // namespace mellowcap
