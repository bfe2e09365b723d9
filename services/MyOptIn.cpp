#include "services/MyOptIn.h"

#include "platform/events/FrameLoop.h"

namespace mellowcap {

MyOptIn::MyOptIn(IdfaCallback callback) : BaseClass("MyOptIn"), callback_(std::move(callback)) {
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) {
    std::weak_ptr<bool> alive = alive_;
    loop->post([this, alive] {
      if (alive.lock()) deliverIdfa("");
    });
  } else {
    deliverIdfa("");
  }
}

MyOptIn::~MyOptIn() = default;

void MyOptIn::deliverIdfa(const std::string& idfa) {
  if (callback_) callback_(idfa);
}

}  // namespace mellowcap
