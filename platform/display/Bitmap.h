#pragma once
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// Shows a shared picture at (0, 0) of its own space. Hit as part of its parent, by its box.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<const BitmapData> data = nullptr, bool smoothing = true)
      : bitmapData(std::move(data)), smoothing(smoothing) {}

  std::shared_ptr<const BitmapData> bitmapData;
  bool smoothing;

  std::string className() const override { return "Bitmap"; }
  Rect contentBounds() const override {
    if (!bitmapData) return Rect{};
    return Rect::of(0, 0, bitmapData->width(), bitmapData->height());
  }
};

}  // namespace platform
