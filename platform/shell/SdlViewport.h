#pragma once
#include "platform/display/Geometry.h"

namespace platform {

// Where the shown part of the stage sits in the window: the view rect (stage units) fitted into
// the client area with its aspect kept and centred, bars filling the rest. Maps window pixels
// back to stage units for the pointer.
class SdlViewport {
 public:
  // Fits `view` into a `clientWidth` × `clientHeight` pixel area. An empty view or area gives an
  // empty viewport (nothing drawn, scale 0).
  static SdlViewport fit(Rect view, int clientWidth, int clientHeight);

  // The window's size at start: about 85 % of the usable display height, the view's aspect kept,
  // and no wider than 85 % of the usable width.
  static void defaultWindowSize(Rect view, int usableWidth, int usableHeight, int& width, int& height);

  Rect view() const { return view_; }
  // The picture of the view: its place and size in client pixels.
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return w_; }
  int height() const { return h_; }
  // Client pixels per stage unit.
  double scale() const { return scale_; }
  bool empty() const { return w_ <= 0 || h_ <= 0; }

  // The stage point under a client pixel position (outside the picture too, beyond its edges).
  Point toStage(double pixelX, double pixelY) const;
  // The client pixel position of a stage point.
  Point toClient(double stageX, double stageY) const;

  // Same view and same picture place and size.
  bool sameAs(const SdlViewport& o) const;

 private:
  Rect view_;
  int x_ = 0;
  int y_ = 0;
  int w_ = 0;
  int h_ = 0;
  double scale_ = 0;
};

}  // namespace platform
