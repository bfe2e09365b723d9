#pragma once
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/RasterCache.h"

namespace platform {

// Shows a shared picture at (0, 0) of its own space. Hit as part of its parent, by its box.
// Drawn scaled, it keeps a copy at its device scale while it holds still; while it moves shown
// smaller, it is drawn from the pictures shared by every bitmap showing the same pixels.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<const BitmapData> data = nullptr, bool smoothing = true)
      : bitmapData(std::move(data)), smoothing(smoothing) {}

  std::shared_ptr<const BitmapData> bitmapData;
  bool smoothing;

  std::string className() const override { return "Bitmap"; }
  Kind kind() const override { return Kind::Bitmap; }
  Rect contentBounds() const override {
    if (!bitmapData) return Rect{};
    return Rect::of(0, 0, bitmapData->width(), bitmapData->height());
  }
  RasterCache& restCache() const { return rest_; }

 private:
  mutable RasterCache rest_;
};

}  // namespace platform
