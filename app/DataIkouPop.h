#pragma once

namespace mellowcap {

// The data-transfer dialog, shown and closed only by the scene controller at the end of every
// scene change.
//
// Least form until the data-transfer issue: it keeps whether the dialog stands, without a clip.
class DataIkouPop {
 public:
  static void show() { showFlg = 1; }
  static void close() {
    if (showFlg == 1) _close();
  }
  static void _close() { showFlg = 0; }

  // 1 while the dialog stands on the display root.
  static inline int showFlg = 0;
};

}  // namespace mellowcap
