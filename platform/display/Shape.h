#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/RasterCache.h"

typedef struct _cairo cairo_t;

namespace platform {

// A fill: solid colour, or a linear or radial gradient of colour stops.
struct Fill {
  enum class Kind { None, Solid, Linear, Radial };
  struct Stop {
    double offset;  // 0..1
    uint32_t rgb;
    double alpha;
  };
  Kind kind = Kind::None;
  uint32_t rgb = 0;
  double alpha = 1;
  std::vector<Stop> stops;
  // Linear: from (x0, y0) to (x1, y1). Radial: centre (x0, y0), radius r1 (inner radius r0).
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r0 = 0, r1 = 0;

  static Fill none() { return Fill{}; }
  static Fill solid(uint32_t rgb, double alpha = 1) {
    Fill f;
    f.kind = Kind::Solid;
    f.rgb = rgb;
    f.alpha = alpha;
    return f;
  }
  static Fill linear(double x0, double y0, double x1, double y1, std::vector<Stop> stops) {
    Fill f;
    f.kind = Kind::Linear;
    f.x0 = x0, f.y0 = y0, f.x1 = x1, f.y1 = y1;
    f.stops = std::move(stops);
    return f;
  }
  static Fill radial(double cx, double cy, double radius, std::vector<Stop> stops, double innerRadius = 0) {
    Fill f;
    f.kind = Kind::Radial;
    f.x0 = cx, f.y0 = cy, f.r0 = innerRadius, f.r1 = radius;
    f.stops = std::move(stops);
    return f;
  }
};

struct Stroke {
  double width = 0;  // 0: no stroke
  uint32_t rgb = 0;
  double alpha = 1;
};

// A drawn shape: an ordered list of filled and stroked paths. Shapes are hit as part of their
// parent (they take no input of their own).
class Shape : public DisplayObject {
 public:
  struct Op {
    enum class Kind { Move, Line, Curve, Close, Rect, RoundRect, Ellipse };
    Kind kind;
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  };
  struct Path {
    std::vector<Op> ops;
    Fill fill;
    Stroke stroke;
  };

  std::string className() const override { return "Shape"; }
  Kind kind() const override { return Kind::Shape; }

  // Each call adds one path with its own fill and stroke.
  Shape& rect(double x, double y, double w, double h, Fill fill, Stroke stroke = {});
  Shape& roundRect(double x, double y, double w, double h, double radius, Fill fill, Stroke stroke = {});
  Shape& ellipse(double cx, double cy, double rx, double ry, Fill fill, Stroke stroke = {});
  Shape& circle(double cx, double cy, double r, Fill fill, Stroke stroke = {}) {
    return ellipse(cx, cy, r, r, std::move(fill), stroke);
  }
  Shape& line(double x0, double y0, double x1, double y1, Stroke stroke);
  Shape& polygon(const std::vector<Point>& points, Fill fill, Stroke stroke = {});
  // A free path: moveTo/lineTo/curveTo/close, ended by `endPath` with its fill and stroke.
  Shape& moveTo(double x, double y);
  Shape& lineTo(double x, double y);
  Shape& curveTo(double cx1, double cy1, double cx2, double cy2, double x, double y);
  Shape& closePath();
  Shape& endPath(Fill fill, Stroke stroke = {});
  void clear();

  const std::vector<Path>& paths() const { return paths_; }

  Rect contentBounds() const override;
  bool hitTestLocal(Point local) const override;

  // Emits one path into a Cairo context (used by the renderer and by hit tests).
  static void tracePath(cairo_t* cr, const Path& path);

  // The renderer keeps the shape's pixels so that an unchanged shape is copied rather than
  // filled again: at rest, at the exact device scale it stands at (any change to the paths drops
  // it); while its scale or rotation animates, in the pictures shared by every shape that draws
  // the same paths, found by `contentKey`.
  RasterCache& restCache() const { return rest_; }
  uint64_t version() const { return version_; }
  // Equal for shapes whose paths are equal (a hash of every path's steps, fill and stroke).
  uint64_t contentKey() const;
  ~Shape() override;

 private:
  Shape& addPath(std::vector<Op> ops, Fill fill, Stroke stroke);
  std::vector<Path> paths_;
  std::vector<Op> pending_;
  void dropCache();
  mutable RasterCache rest_;
  uint64_t version_ = 1;
  mutable uint64_t contentKey_ = 0;
  mutable uint64_t keyVersion_ = 0;  // the version contentKey_ was taken at
  mutable Rect bounds_;
  mutable bool boundsValid_ = false;
};

}  // namespace platform
