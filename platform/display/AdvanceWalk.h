#pragma once
#include <deque>
#include <memory>
#include <vector>

namespace platform {

class DisplayObject;

// The children a container holds as its advance begins, kept alive for the walk. A frame
// script may remove children (its own clip included) or add them while the tree advances: the
// walk visits the children present at its start, in their order, and the caller skips those
// that have left. Each nesting depth reuses one buffer, so a frame allocates nothing once the
// buffers have grown to the tree's size.
class AdvanceWalk {
 public:
  explicit AdvanceWalk(const std::vector<std::shared_ptr<DisplayObject>>& children);
  ~AdvanceWalk();
  AdvanceWalk(const AdvanceWalk&) = delete;
  AdvanceWalk& operator=(const AdvanceWalk&) = delete;

  std::vector<std::shared_ptr<DisplayObject>>::const_iterator begin() const { return buffer_.begin(); }
  std::vector<std::shared_ptr<DisplayObject>>::const_iterator end() const { return buffer_.end(); }

 private:
  std::vector<std::shared_ptr<DisplayObject>>& buffer_;
  // One buffer per depth; a deque keeps the outer depths' buffers in place as it grows.
  static std::deque<std::vector<std::shared_ptr<DisplayObject>>>& buffers();
  static size_t depth_;
};

}  // namespace platform
