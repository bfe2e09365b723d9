#pragma once
#include <deque>
#include <memory>
#include <vector>

namespace platform {

class DisplayObject;

// The children a container holds as its advance begins. A frame script may remove children (its
// own clip included) or add them while the tree advances: the walk visits the children present
// at its start, in their order, and the caller skips those that have left. A child removed while
// any walk is under way is kept alive until the outermost walk ends, so the walk holds plain
// pointers. Each nesting depth reuses one buffer, so a frame allocates nothing once the buffers
// have grown to the tree's size.
class AdvanceWalk {
 public:
  explicit AdvanceWalk(const std::vector<std::shared_ptr<DisplayObject>>& children);
  ~AdvanceWalk();
  AdvanceWalk(const AdvanceWalk&) = delete;
  AdvanceWalk& operator=(const AdvanceWalk&) = delete;

  std::vector<DisplayObject*>::const_iterator begin() const { return buffer_.begin(); }
  std::vector<DisplayObject*>::const_iterator end() const { return buffer_.end(); }

  // Called for each child leaving its container: while a walk is under way the child stays
  // alive until the outermost walk has ended.
  static void leaving(const std::shared_ptr<DisplayObject>& child);

 private:
  std::vector<DisplayObject*>& buffer_;
  // One buffer per depth; a deque keeps the outer depths' buffers in place as it grows.
  static std::deque<std::vector<DisplayObject*>>& buffers();
  // The children that left during the walk.
  static std::vector<std::shared_ptr<DisplayObject>>& left();
  static size_t depth_;
};

}  // namespace platform
