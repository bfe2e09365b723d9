#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object holding children in depth order (index 0 at the back).
class Container : public DisplayObject {
 public:
  bool mouseChildren = true;

  Container() = default;
  // Children that outlive the container (a field of the game may still hold one) forget it.
  ~Container() override;

  std::string className() const override { return "Container"; }
  Kind kind() const override { return Kind::Container; }
  bool isInteractive() const override { return true; }

  // Adding a child that has a parent moves it. Returns the child.
  std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
  // Index clamped to 0..numChildren.
  std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
  // Returns the removed child, or null when it is not a child of this container.
  std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
  std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
  }
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren();
  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> getChild(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  // How each name of a dotted path is looked up below the object the path has reached so far.
  enum class PathStep {
    // Among that object's children ("ok.okButton": the child "ok", then its child "okButton").
    Child,
    // Among its visible descendants, the shallowest first (breadth-first, in child order):
    // "pop.okButton" is a "pop" anywhere below, then an "okButton" anywhere below that.
    VisibleDescendant,
  };
  // The object at a dotted name path below this container, or null when a name is not found
  // (empty names are skipped; a path of none finds nothing).
  std::shared_ptr<DisplayObject> getChildByPath(std::string_view path, PathStep step = PathStep::Child) const;
  template <class T>
  std::shared_ptr<T> getChildByPath(std::string_view path, PathStep step = PathStep::Child) const {
    return std::dynamic_pointer_cast<T>(getChildByPath(path, step));
  }
  // -1 when not a child.
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(const DisplayObject* child, int index);
  // True for this container itself and any object below it.
  bool contains(const DisplayObject* object) const;
  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  Rect contentBounds() const override;
  bool hitTestLocal(Point local) const override;
  void advanceFrame() override;

 protected:
  // Called after the set of children changed (clips refresh their named-child fields).
  virtual void childrenChanged() {}

 private:
  std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace platform
