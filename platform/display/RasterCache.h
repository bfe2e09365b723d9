#pragma once
#include <cstdint>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A picture of one object's drawing, kept so that an unchanged object is copied instead of drawn
// again. The picture was drawn for one request: the device scale, the sub-pixel offset and the
// version of the object's content. Each render pass notes what the object asks
// for: an object whose request changed since its last draw is moving (animating, or its content
// changing frame after frame) and its owner draws it some cheaper way; one that holds still gets
// its picture drawn again. Pictures are made within a per-pass time budget, so that the first
// frame of a new screen does not fill every cache at once; beyond it objects are drawn directly.
class RasterCache {
 public:
  // The device matrix's linear part (a b; c d as Cairo's xx yx; xy yy), the sub-pixel offset
  // the picture was drawn at and the content's version.
  struct Request {
    double a = 0, b = 0, c = 0, d = 0;
    double fracX = 0, fracY = 0;
    uint64_t version = 0;
    bool operator==(const Request&) const = default;
  };

  RasterCache() = default;
  ~RasterCache();
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  // Whether the picture was drawn for `request`.
  bool holds(const Request& request) const { return enabled_ && surface_ && drawn_ == request; }
  // Notes this draw's request; true when it is the one of the object's previous draw (or the
  // object's first draw), false while the object moves.
  bool notesStill(const Request& request);
  // The content version of the last request noted (0 before any).
  uint64_t lastVersion() const { return asked_ ? last_.version : 0; }
  // Whether the last request noted had `request`'s linear part and content: the object has
  // moved since by a translation alone (or not at all).
  bool lastHadShapeOf(const Request& request) const {
    return asked_ && last_.a == request.a && last_.b == request.b && last_.c == request.c && last_.d == request.d &&
           last_.version == request.version;
  }

  // A new transparent picture for `request` of `width` × `height` device pixels whose top-left
  // lies at (originX, originY) from the object's device origin; null when it cannot be made.
  cairo_surface_t* remake(const Request& request, int width, int height, int originX, int originY);
  // Takes (a reference to) a picture made for `request` elsewhere, alike pixel for pixel.
  void adopt(const Request& request, cairo_surface_t* surface, int originX, int originY);
  void drop();
  // Called once the new picture is drawn. Where a large picture is opaque over a whole
  // rectangle (a background), that rectangle is copied over what lies beneath instead of blended
  // with it: the same pixels, at the cost of a plain copy. Clear margins round a large
  // picture's ink are left out of the copy.
  void settle();

  // Copies the picture with its top-left corner at whole device pixel (x, y) plus its origin.
  // (A picture kept at a sub-pixel offset is drawn from the whole pixel below the object.)
  void paintAt(cairo_t* cr, double x, double y, double alpha) const;
  // Copies a picture made at (sx, sy) device pixels per unit through the current matrix,
  // whatever its rotation, flip or scale, from the object's origin.
  void paintThrough(cairo_t* cr, double sx, double sy, double alpha) const {
    paintThrough(cr, surface_, originX_, originY_, sx, sy, alpha);
  }
  static void paintThrough(cairo_t* cr, cairo_surface_t* picture, int originX, int originY, double sx, double sy,
                           double alpha);
  // A moving object's scale rounded up to a step of a quarter octave: its picture is made again
  // only when the scale crosses a step, and copied at most 19 % smaller.
  static double stepUp(double scale);

  cairo_surface_t* surface() const { return surface_; }
  const Request& drawnFor() const { return drawn_; }
  int originX() const { return originX_; }
  int originY() const { return originY_; }
  int width() const;
  int height() const;

  // The render pass: each frame drawn is one pass. A picture drawn for the game's own use (a
  // capture) is a pass of its own and leaves the frame's carried time to the frame.
  static void beginPass();
  static void beginFramePass();
  // Whether a picture may still be made in this pass, and the time spent making them.
  static bool mayMake();
  static void spent(double ms) { spentMs_ += ms; }
  // Work done in this frame before its render (a scene built in the frame) that counts towards
  // the frame's render budget, so that the frame as a whole stays within its time. It holds for
  // this frame only: the next frame drops what no render took (headless draws no frames).
  static void spendInNextPass(double ms) { carriedMs_ = ms; }
  static void dropCarried() { carriedMs_ = 0; }
  // Counts the making of one picture, from construction to destruction, towards the pass's
  // budget. It counts this thread's processor time: a busy machine taking the processor away
  // mid-picture does not use up the budget.
  class Making {
   public:
    Making();
    ~Making();
    Making(const Making&) = delete;
    Making& operator=(const Making&) = delete;

   private:
    double startMs_;
  };
  // While one is held no picture is made: a drawing made once (a picture for a file) draws
  // straight what has no picture yet.
  class NoneMade {
   public:
    NoneMade() : was_(making_) { making_ = false; }
    ~NoneMade() { making_ = was_; }
    NoneMade(const NoneMade&) = delete;
    NoneMade& operator=(const NoneMade&) = delete;

   private:
    bool was_;
  };
  // The time a pass may spend making pictures.
  static constexpr double kMakeBudgetMs = 12.0;
  // With pictures off everything is drawn straight, nothing is left out under a cover: the
  // plain picture the kept ones are compared with.
  static void setEnabled(bool on) { enabled_ = on; }
  static bool enabled() { return enabled_; }

 private:
  cairo_surface_t* surface_ = nullptr;
  Request drawn_;
  Request last_;
  bool asked_ = false;
  // The opaque rectangle, in the picture's pixels; empty when there is none worth copying.
  int opaqueX0_ = 0, opaqueY0_ = 0, opaqueX1_ = 0, opaqueY1_ = 0;
  // The rectangle holding every pixel with ink (the whole picture until it settles).
  int inkX0_ = 0, inkY0_ = 0, inkX1_ = 0, inkY1_ = 0;
  int originX_ = 0, originY_ = 0;
  static double spentMs_;
  static double carriedMs_;
  static bool enabled_;
  static bool making_;
};

}  // namespace platform
