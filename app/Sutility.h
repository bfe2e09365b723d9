#pragma once
#include <string>

namespace mellowcap {

// Text helpers of the screens: the countdown text and the line-break markers of the data files.
class Sutility {
 public:
  Sutility() = delete;

  // Minutes and seconds of what is left after whole hours, "mm:ss": "00:00" for 0 or less (and
  // for a value that is not a finite number); 59.9 gives "00:59", 3599 "59:59", 3600 "00:00".
  static std::string secHenkan(double seconds);

  // Every "@" and every full-width "＠" becomes a line break (CR); nothing else changes.
  static std::string kaigyo_henkan(const std::string& text);
};

}  // namespace mellowcap
