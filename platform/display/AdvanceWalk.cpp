#include "platform/display/AdvanceWalk.h"

#include "platform/display/DisplayObject.h"

namespace platform {

size_t AdvanceWalk::depth_ = 0;

std::deque<std::vector<DisplayObject*>>& AdvanceWalk::buffers() {
  static std::deque<std::vector<DisplayObject*>> all;
  return all;
}

std::vector<std::shared_ptr<DisplayObject>>& AdvanceWalk::left() {
  static std::vector<std::shared_ptr<DisplayObject>> kept;
  return kept;
}

AdvanceWalk::AdvanceWalk(const std::vector<std::shared_ptr<DisplayObject>>& children)
    : buffer_(depth_ < buffers().size() ? buffers()[depth_] : buffers().emplace_back()) {
  ++depth_;
  buffer_.clear();
  for (const auto& c : children) buffer_.push_back(c.get());
}

AdvanceWalk::~AdvanceWalk() {
  buffer_.clear();
  if (--depth_ > 0) return;
  // The children that left may go now; releasing them may release others, outside any walk.
  std::vector<std::shared_ptr<DisplayObject>> going;
  going.swap(left());
  going.clear();
  if (left().empty()) left().swap(going);  // keep the grown buffer
}

void AdvanceWalk::leaving(const std::shared_ptr<DisplayObject>& child) {
  if (depth_ > 0 && child) left().push_back(child);
}

}  // namespace platform
