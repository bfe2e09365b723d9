#include "platform/display/AdvanceWalk.h"

#include "platform/display/DisplayObject.h"

namespace platform {

size_t AdvanceWalk::depth_ = 0;

std::deque<std::vector<std::shared_ptr<DisplayObject>>>& AdvanceWalk::buffers() {
  static std::deque<std::vector<std::shared_ptr<DisplayObject>>> all;
  return all;
}

AdvanceWalk::AdvanceWalk(const std::vector<std::shared_ptr<DisplayObject>>& children)
    : buffer_(depth_ < buffers().size() ? buffers()[depth_] : buffers().emplace_back()) {
  ++depth_;
  buffer_.assign(children.begin(), children.end());
}

AdvanceWalk::~AdvanceWalk() {
  // The walk's references go with it: a child removed during the walk may now be released.
  buffer_.clear();
  --depth_;
}

}  // namespace platform
