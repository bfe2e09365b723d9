/*
 * Gives an axis distance that is the same in either order.
 */
#include "app/Utility.h"

#include <cmath>

namespace mellowcap {

double Utility::_abs2pt(double a, double b) { return std::fabs(a - b); }

}  // namespace mellowcap
