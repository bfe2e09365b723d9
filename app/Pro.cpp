/*
 * Works out how far the visible area reaches beyond the stage, halved per side and limited.
 */
#include "app/Pro.h"

#include <algorithm>

#include "app/Main.h"

namespace mellowcap {

namespace {
constexpr int kStdXMin = -120;
}

Pro::Pro(Main* main) : main_(main) {}

int Pro::getStdY() const {
  const int height = main_ ? main_->displayHeight : Main::stageHeight;
  const int maxHeight = main_ ? main_->displayHeightMax : 1270;
  // Integer division truncates towards zero, as the layout expects.
  const int offset = (Main::stageHeight - height) / 2;
  return std::max(offset, (Main::stageHeight - maxHeight) / 2);
}

int Pro::getStdX() const {
  const int width = main_ ? main_->displayWidth : Main::stageWidth;
  // A visible width 300 units above the stage's gives -150, which is held at -120.
  return std::max((Main::stageWidth - width) / 2, kStdXMin);
}

}  // namespace mellowcap
