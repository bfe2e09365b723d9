#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A view of the device's own (an ad, a web page, a system dialog) drawn above the whole display
// tree and placed in device pixels. On the desktop it is a plain panel: a fill, a caption, lines
// of text and buttons, each button with its own tap handler. Views take the pointer before the
// display tree does.
class NativeView {
 public:
  struct Button {
    std::string name;
    double x, y, width, height;  // inside the view, device pixels
    std::string label;
    std::function<void()> onTap;
    uint32_t fill = 0xF2A23A;
  };

  explicit NativeView(std::string name) : name(std::move(name)) {}

  std::string name;
  double x = 0, y = 0, width = 0, height = 0;
  bool visible = true;
  uint32_t fill = 0xFFFFFF;
  double fillAlpha = 1;
  uint32_t textColor = 0x4A2E17;
  std::string caption;
  std::vector<std::string> lines;
  // The caption and lines stand in the middle of the view rather than at its top.
  bool centreText = false;
  std::vector<Button> buttons;
  // A tap on the view outside its buttons.
  std::function<void()> onTap;

  bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

}  // namespace platform
