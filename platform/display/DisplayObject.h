#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/PointerEvent.h"

namespace platform {

class Container;
class Stage;

// The base of every object in the display tree. Objects are shared-pointer owned; a parent holds
// its children, a child knows its parent by a plain pointer.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  using Listener = std::function<void(PointerEvent&)>;

  DisplayObject() = default;
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  std::string name;
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;
  ColorTransform colorTransform;

  Container* parent() const { return parent_; }
  // The stage this object is on, or null when it is not below a stage.
  Stage* stage() const;
  // Class name for the tree dump; clip classes override it with their registered name.
  virtual std::string className() const { return "DisplayObject"; }
  // What the renderer draws the object as, asked on every draw instead of a type query.
  enum class Kind { Other, Shape, Bitmap, Text, Container };
  virtual Kind kind() const { return Kind::Other; }

  // Whether the object can be an input target itself (containers, clips, text fields). Pictures
  // and drawn shapes are hit as part of their parent.
  virtual bool isInteractive() const { return false; }

  // The object whose drawn area is this object's input area. It may be one of its own children,
  // and it keeps defining the area while hidden.
  void setHitArea(std::shared_ptr<DisplayObject> area);
  const std::shared_ptr<DisplayObject>& hitArea() const { return hitArea_; }
  bool isHitAreaOfSomething() const { return hitAreaOwner_ != nullptr; }

  // The object whose bounds clip this object's drawing and input: only the part of this object
  // inside the mask's bounds is drawn and can be touched. The mask itself is never drawn and
  // takes no input while it masks. Null: no mask.
  void setMask(std::shared_ptr<DisplayObject> maskObject);
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  bool isMaskOfSomething() const { return maskOwner_ != nullptr; }
  // Whether a point of the parent's space lies inside the mask's bounds (true without a mask).
  bool maskContains(Point inParent) const;
  // The mask's bounds in the parent's space (empty without a mask).
  Rect maskBoundsInParent() const;

  Matrix localMatrix() const;
  // From own space to the stage's (the root of the tree this object is in).
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
  Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

  // Bounds of the drawn content (and children) in own space.
  virtual Rect contentBounds() const { return Rect{}; }
  // Bounds in the space of `space` (null: the root's space, i.e. the stage).
  Rect getBounds(const DisplayObject* space) const;
  Rect boundsInParent() const { return localMatrix().apply(contentBounds()); }
  double width() const { return boundsInParent().width; }
  double height() const { return boundsInParent().height; }
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // Whether a stage point falls on this object: on its bounds, or with `shapeFlag` on its drawn
  // pixels' shapes. Hidden children are skipped, the object's own visibility is not considered.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag) const;
  // Shape test in own coordinates (own drawing and visible children).
  virtual bool hitTestLocal(Point local) const;

  // Pointer listeners. Returns an id for removal; ids are never 0.
  uint64_t addEventListener(PointerEventType type, Listener fn);
  void removeEventListener(uint64_t id);
  void removeEventListeners(PointerEventType type);
  bool hasEventListener(PointerEventType type) const;
  // Runs this object's listeners of the event's type (no bubbling).
  void dispatchToSelf(PointerEvent& event);

  // One timeline step for this object and everything below it (clips override).
  virtual void advanceFrame() {}

 protected:
  friend class Container;
  Container* parent_ = nullptr;

 private:
  struct Entry {
    uint64_t id;
    PointerEventType type;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  std::shared_ptr<DisplayObject> hitArea_;
  DisplayObject* hitAreaOwner_ = nullptr;
  std::shared_ptr<DisplayObject> mask_;
  DisplayObject* maskOwner_ = nullptr;
  static uint64_t nextListenerId_;
};

}  // namespace platform
