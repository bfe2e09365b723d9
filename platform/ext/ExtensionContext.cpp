#include "platform/ext/ExtensionContext.h"

#include <algorithm>
#include <exception>

#include "platform/events/FrameLoop.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ExtensionStandIn.h"
#include "platform/io/Log.h"

namespace platform {

std::shared_ptr<ExtensionContext> ExtensionContext::create(std::string_view id, std::string_view type) {
  auto standIn = ExtensionRegistry::current().find(id);
  if (!standIn) {
    logWarning("ext", "no extension \"" + std::string(id) + "\" is installed");
    return nullptr;
  }
  auto context = std::make_shared<ExtensionContext>(Passkey{}, std::string(id), std::string(type), standIn);
  standIn->attach(context);
  return context;
}

ExtensionContext::ExtensionContext(Passkey, std::string id, std::string type, std::shared_ptr<ExtensionStandIn> standIn)
    : id_(std::move(id)), type_(std::move(type)), standIn_(std::move(standIn)) {}

ExtensionResult ExtensionContext::call(std::string_view name, const std::vector<ExtensionValue>& args) {
  if (disposed_) {
    logWarning("ext", id_ + "." + std::string(name) + ": the context was disposed");
    return ExtensionResult::failure("the context was disposed");
  }
  return standIn_->invoke(name, args);
}

void ExtensionContext::addStatusListener(Key key, StatusListener listener) {
  for (auto& [k, l] : listeners_) {
    if (k == key) {
      l = std::move(listener);
      return;
    }
  }
  listeners_.emplace_back(key, std::move(listener));
}

void ExtensionContext::removeStatusListener(Key key) {
  std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
}

void ExtensionContext::dispose() {
  disposed_ = true;
  listeners_.clear();
}

void ExtensionContext::dispatchStatus(ExtensionStatus status) {
  if (disposed_) return;
  FrameLoop* loop = FrameLoop::current();
  if (!loop) {
    logWarning("ext", id_ + ": status \"" + status.code + "\" dropped: no frame loop runs");
    return;
  }
  // The weak reference keeps a queued status from prolonging the context's life; if the context is
  // gone by delivery, the status is dropped. Once locked, `self` holds the context until `deliver`
  // returns, even if a listener lets go of the last other reference.
  loop->post([weak = weak_from_this(), status = std::move(status)] {
    if (auto self = weak.lock()) self->deliver(status);
  });
}

void ExtensionContext::deliver(const ExtensionStatus& status) {
  if (disposed_) return;
  // A copy: listeners may add or remove listeners. One removed meanwhile hears nothing more.
  const auto listeners = listeners_;
  for (const auto& [key, listener] : listeners) {
    if (disposed_) return;
    // Only the key is looked up, so a listener replaced during this delivery still runs its old
    // function from the copy.
    const bool still = std::any_of(listeners_.begin(), listeners_.end(), [k = key](const auto& e) { return e.first == k; });
    if (!still || !listener) continue;
    // Caught per listener, so one failure neither keeps the status from the rest nor escapes into
    // the frame loop.
    try {
      listener(status);
    } catch (const std::exception& e) {
      logError("ext", id_ + ": a status listener failed: " + e.what());
    } catch (...) {
      logError("ext", id_ + ": a status listener failed");
    }
  }
}

}  // namespace platform
