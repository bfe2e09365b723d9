#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
};

// An axis-aligned rectangle. An empty rectangle (no content) has width and height 0 and
// `empty` set; a union with it gives the other operand.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool empty = true;

  static Rect of(double x, double y, double w, double h) { return Rect{x, y, w, h, false}; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool contains(Point p) const { return !empty && p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
  Rect united(const Rect& o) const {
    if (empty) return o;
    if (o.empty) return *this;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    const double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return Rect::of(l, t, r - l, b - t);
  }
  bool intersects(const Rect& o) const {
    return !empty && !o.empty && x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
  }
};

// An affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translate(double x, double y) { return Matrix{1, 0, 0, 1, x, y}; }
  static Matrix scale(double sx, double sy) { return Matrix{sx, 0, 0, sy, 0, 0}; }
  // `this` applied after `inner`.
  Matrix operator*(const Matrix& inner) const {
    return Matrix{a * inner.a + c * inner.b,       b * inner.a + d * inner.b,
                  a * inner.c + c * inner.d,       b * inner.c + d * inner.d,
                  a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Point apply(Point p) const { return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // False for a (near) zero scale: such a transform flattens everything to a line or a point.
  bool invertible() const { return std::abs(a * d - b * c) >= 1e-12; }
  // The inverse; all zeros when there is none (so every point maps to the origin).
  Matrix inverted() const {
    const double det = a * d - b * c;
    if (!invertible()) return Matrix{0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect apply(const Rect& r) const {
    if (r.empty) return r;
    const Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                        apply(Point{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return Rect::of(l, t, rr - l, bb - t);
  }
};

// Per-channel multiply and offset (offsets in 0..255 units), with an alpha multiplier and offset.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  bool affectsColour() const {
    return redMultiplier != 1 || greenMultiplier != 1 || blueMultiplier != 1 || redOffset != 0 ||
           greenOffset != 0 || blueOffset != 0 || alphaOffset != 0;
  }
  // `this` applied after `inner`.
  ColorTransform concat(const ColorTransform& inner) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * inner.redMultiplier;
    r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
    r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
    r.redOffset = redMultiplier * inner.redOffset + redOffset;
    r.greenOffset = greenMultiplier * inner.greenOffset + greenOffset;
    r.blueOffset = blueMultiplier * inner.blueOffset + blueOffset;
    r.alphaOffset = alphaMultiplier * inner.alphaOffset + alphaOffset;
    return r;
  }
  // Brightness in -1..1 as the layout editor defines it: darker scales towards black, brighter
  // moves towards white.
  static ColorTransform brightness(double v) {
    ColorTransform t;
    v = std::clamp(v, -1.0, 1.0);
    const double m = 1 - std::abs(v);
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = m;
    const double off = v > 0 ? v * 255 : 0;
    t.redOffset = t.greenOffset = t.blueOffset = off;
    return t;
  }
  // A tint of `rgb` at `strength` 0..1.
  static ColorTransform tint(unsigned rgb, double strength) {
    ColorTransform t;
    strength = std::clamp(strength, 0.0, 1.0);
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - strength;
    t.redOffset = ((rgb >> 16) & 0xff) * strength;
    t.greenOffset = ((rgb >> 8) & 0xff) * strength;
    t.blueOffset = (rgb & 0xff) * strength;
    return t;
  }
};

}  // namespace platform
