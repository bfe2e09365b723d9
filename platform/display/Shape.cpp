/*
 * Collects vector paths and measures them through Cairo: tracePath replays a path's steps into a
 * context, and both bounds and hit tests run it on one shared off-screen context. Changes to the
 * finished path list end in dropCache, which discards the resting picture and raises the version,
 * so the content key is worked out afresh when next asked for. The bounds have a separate flag
 * that must be cleared along with it.
 */
#include "platform/display/Shape.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace platform {

Shape::~Shape() = default;

void Shape::dropCache() {
  rest_.drop();
  ++version_;
}

namespace {

// FNV-1a over the bytes of each value.
struct KeyHash {
  uint64_t h = 1469598103934665603ull;
  template <class T>
  void add(const T& value) {
    // The raw bytes are hashed, so a type with padding would give unstable keys; structs are
    // therefore added field by field.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  }
};

}  // namespace

uint64_t Shape::contentKey() const {
  // Versions start at 1 and keyVersion_ at 0, so the first call always computes.
  if (keyVersion_ == version_) return contentKey_;
  KeyHash k;
  // Counts go in ahead of their items, so that two paths of one step each do not hash like one
  // path of two.
  k.add(paths_.size());
  for (const auto& p : paths_) {
    k.add(p.ops.size());
    for (const auto& op : p.ops) {
      k.add(static_cast<int>(op.kind));
      for (double v : {op.a, op.b, op.c, op.d, op.e, op.f}) k.add(v);
    }
    const Fill& f = p.fill;
    k.add(static_cast<int>(f.kind));
    k.add(f.rgb);
    for (double v : {f.alpha, f.x0, f.y0, f.x1, f.y1, f.r0, f.r1}) k.add(v);
    k.add(f.stops.size());
    for (const auto& stop : f.stops) {
      k.add(stop.offset);
      k.add(stop.rgb);
      k.add(stop.alpha);
    }
    k.add(p.stroke.width);
    k.add(p.stroke.rgb);
    k.add(p.stroke.alpha);
  }
  // Bitmaps' keys have the top bit set; shapes' never do.
  contentKey_ = k.h & ~(1ull << 63);
  keyVersion_ = version_;
  return contentKey_;
}

Shape& Shape::addPath(std::vector<Op> ops, Fill fill, Stroke stroke) {
  paths_.push_back(Path{std::move(ops), std::move(fill), stroke});
  // The bounds and the cached pictures are invalidated separately; leaving out either would serve
  // stale results after a change.
  boundsValid_ = false;
  dropCache();
  return *this;
}

Shape& Shape::rect(double x, double y, double w, double h, Fill fill, Stroke stroke) {
  return addPath({Op{Op::Kind::Rect, x, y, w, h}}, std::move(fill), stroke);
}

Shape& Shape::roundRect(double x, double y, double w, double h, double radius, Fill fill, Stroke stroke) {
  return addPath({Op{Op::Kind::RoundRect, x, y, w, h, radius}}, std::move(fill), stroke);
}

Shape& Shape::ellipse(double cx, double cy, double rx, double ry, Fill fill, Stroke stroke) {
  return addPath({Op{Op::Kind::Ellipse, cx, cy, rx, ry}}, std::move(fill), stroke);
}

Shape& Shape::line(double x0, double y0, double x1, double y1, Stroke stroke) {
  return addPath({Op{Op::Kind::Move, x0, y0}, Op{Op::Kind::Line, x1, y1}}, Fill::none(), stroke);
}

Shape& Shape::polygon(const std::vector<Point>& points, Fill fill, Stroke stroke) {
  std::vector<Op> ops;
  for (size_t i = 0; i < points.size(); ++i) {
    // Three points become Move, Line, Line, Close. An empty list still adds a path, one without
    // steps.
    ops.push_back(Op{i == 0 ? Op::Kind::Move : Op::Kind::Line, points[i].x, points[i].y});
  }
  if (!ops.empty()) ops.push_back(Op{Op::Kind::Close});
  return addPath(std::move(ops), std::move(fill), stroke);
}

// Pending steps touch neither bounds nor version: nothing of a free path is drawn or hit until
// endPath hands it over.
Shape& Shape::moveTo(double x, double y) {
  pending_.push_back(Op{Op::Kind::Move, x, y});
  return *this;
}
Shape& Shape::lineTo(double x, double y) {
  pending_.push_back(Op{Op::Kind::Line, x, y});
  return *this;
}
Shape& Shape::curveTo(double cx1, double cy1, double cx2, double cy2, double x, double y) {
  pending_.push_back(Op{Op::Kind::Curve, cx1, cy1, cx2, cy2, x, y});
  return *this;
}
Shape& Shape::closePath() {
  pending_.push_back(Op{Op::Kind::Close});
  return *this;
}
Shape& Shape::endPath(Fill fill, Stroke stroke) {
  auto ops = std::move(pending_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly for the next free
  // path.
  pending_.clear();
  return addPath(std::move(ops), std::move(fill), stroke);
}

void Shape::clear() {
  paths_.clear();
  // Steps of a free path not yet ended are thrown away too.
  pending_.clear();
  boundsValid_ = false;
  dropCache();
}

void Shape::tracePath(cairo_t* cr, const Path& path) {
  // Drops whatever path the context still held. The traced path is left in place for the caller to
  // fill, stroke or measure.
  cairo_new_path(cr);
  for (const Op& op : path.ops) {
    switch (op.kind) {
      case Op::Kind::Move: cairo_move_to(cr, op.a, op.b); break;
      case Op::Kind::Line: cairo_line_to(cr, op.a, op.b); break;
      case Op::Kind::Curve: cairo_curve_to(cr, op.a, op.b, op.c, op.d, op.e, op.f); break;
      case Op::Kind::Close: cairo_close_path(cr); break;
      case Op::Kind::Rect: cairo_rectangle(cr, op.a, op.b, op.c, op.d); break;
      case Op::Kind::RoundRect: {
        const double x = op.a, y = op.b, w = op.c, h = op.d;
        // The radius is held to half the shorter side: 100 by 20 with radius 16 gets 10, which
        // makes the ends half circles. A negative radius gives square corners.
        const double r = std::max(0.0, std::min({op.e, w / 2, h / 2}));
        const double pi = std::numbers::pi;
        // Without a new sub-path the first arc would be joined by a line to the current point. The
        // straight edges come from Cairo joining each arc to the one before.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
        cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
        cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
        cairo_close_path(cr);
        break;
      }
      case Op::Kind::Ellipse: {
        // Scaling by zero would put the context into a lasting error state, which would spoil all
        // later drawing with it.
        if (op.c <= 0 || op.d <= 0) break;
        cairo_save(cr);
        cairo_translate(cr, op.a, op.b);
        cairo_scale(cr, op.c, op.d);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
        // The scale is undone before any stroking, so the outline keeps an even width; the points
        // already traced stay where they are.
        cairo_restore(cr);
        break;
      }
    }
  }
}

namespace {
// A tiny Cairo context for path geometry (bounds and hit tests); never drawn into.
cairo_t* geometryContext() {
  // Created on first use and shared by all shapes without a lock, so bounds and hit tests must not
  // run on two threads at once.
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  static cairo_t* cr = cairo_create(surface);
  return cr;
}
}  // namespace

Rect Shape::contentBounds() const {
  if (boundsValid_) return bounds_;
  Rect r;
  cairo_t* cr = geometryContext();
  for (const auto& p : paths_) {
    tracePath(cr, p);
    double x1, y1, x2, y2;
    if (p.stroke.width > 0) {
      // The extents take in half the line width on each side: a square from 10 to 20 with a stroke
      // of 4 spans 8 to 22.
      cairo_set_line_width(cr, p.stroke.width);
      cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    } else {
      cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    }
    // An empty path reports zeros, which would stretch the bounds to the origin. A path flat in
    // only one direction still counts.
    if (x2 > x1 || y2 > y1) r = r.united(Rect::of(x1, y1, x2 - x1, y2 - y1));
  }
  cairo_new_path(cr);
  bounds_ = r;
  boundsValid_ = true;
  return r;
}

bool Shape::hitTestLocal(Point local) const {
  // The cached bounds turn away most distant points before any path is traced.
  if (!contentBounds().contains(local)) return false;
  cairo_t* cr = geometryContext();
  for (const auto& p : paths_) {
    tracePath(cr, p);
    bool in = false;
    // Only the kind of fill matters, not its alpha: a fully transparent fill is still hit.
    if (p.fill.kind != Fill::Kind::None) in = cairo_in_fill(cr, local.x, local.y);
    if (!in && p.stroke.width > 0) {
      cairo_set_line_width(cr, p.stroke.width);
      in = cairo_in_stroke(cr, local.x, local.y);
    }
    if (in) {
      cairo_new_path(cr);
      return true;
    }
  }
  cairo_new_path(cr);
  return false;
}

}  // namespace platform
