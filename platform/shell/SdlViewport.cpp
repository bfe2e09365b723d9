/*
 * Works out where the view lands in the client area and converts points between stage units and
 * client pixels. fit settles the picture's place and size once; toStage and toClient both use that
 * rounded size instead of scale_, so one undoes the other up to floating-point error.
 */
#include "platform/shell/SdlViewport.h"

#include <algorithm>
#include <cmath>

namespace platform {

SdlViewport SdlViewport::fit(Rect view, int clientWidth, int clientHeight) {
  SdlViewport v;
  v.view_ = view;
  if (view.empty || view.width <= 0 || view.height <= 0 || clientWidth <= 0 || clientHeight <= 0) return v;
  // The smaller ratio wins so that both sides fit. A 640 x 1120 view in a 1000 x 1120 area has
  // ratios 1.5625 and 1.0: the picture is 640 wide and x_ becomes 180.
  v.scale_ = std::min(clientWidth / view.width, clientHeight / view.height);
  // The side that fills the area takes it whole; the other is rounded and centred.
  v.w_ = std::clamp(static_cast<int>(std::lround(view.width * v.scale_)), 1, clientWidth);
  // The lower bound of 1 keeps a very thin picture from rounding to 0, which would make the
  // viewport empty.
  v.h_ = std::clamp(static_cast<int>(std::lround(view.height * v.scale_)), 1, clientHeight);
  v.x_ = (clientWidth - v.w_) / 2;
  v.y_ = (clientHeight - v.h_) / 2;
  return v;
}

void SdlViewport::defaultWindowSize(Rect view, int usableWidth, int usableHeight, int& width, int& height) {
  // For a 640 x 1120 view on a usable 1280 x 800, h is 680 and w about 388.6, rounded to 389; the
  // width limit of 1088 is not reached.
  const double aspect = (view.empty || view.height <= 0) ? 640.0 / 1120.0 : view.width / view.height;
  double h = usableHeight * 0.85;
  double w = h * aspect;
  if (w > usableWidth * 0.85) {
    w = usableWidth * 0.85;
    h = w / aspect;
  }
  width = std::max(1, static_cast<int>(std::lround(w)));
  height = std::max(1, static_cast<int>(std::lround(h)));
}

bool SdlViewport::sameAs(const SdlViewport& o) const {
  return view_.x == o.view_.x && view_.y == o.view_.y && view_.width == o.view_.width &&
         view_.height == o.view_.height && view_.empty == o.view_.empty && x_ == o.x_ && y_ == o.y_ && w_ == o.w_ &&
         h_ == o.h_;
}

Point SdlViewport::toStage(double pixelX, double pixelY) const {
  // An empty viewport has a zero side, so the division below must not be reached.
  if (empty()) return Point{view_.x, view_.y};
  // Through the picture as drawn: its rounded size spans the whole view.
  return Point{view_.x + (pixelX - x_) * view_.width / w_, view_.y + (pixelY - y_) * view_.height / h_};
}

Point SdlViewport::toClient(double stageX, double stageY) const {
  if (empty()) return Point{static_cast<double>(x_), static_cast<double>(y_)};
  return Point{x_ + (stageX - view_.x) * w_ / view_.width, y_ + (stageY - view_.y) * h_ / view_.height};
}

}  // namespace platform
