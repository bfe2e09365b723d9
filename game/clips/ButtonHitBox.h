#pragma once

namespace platform {
class Clip;
}

namespace mellowcap {

// The first step of every button symbol: its child box `dummy` becomes the button's hit area and
// is hidden, so that the invisible box alone is where the button can be touched.
class ButtonHitBox {
 public:
  // False, changing nothing, when the button has no `dummy` child.
  static bool apply(platform::Clip& button);
};

}  // namespace mellowcap
