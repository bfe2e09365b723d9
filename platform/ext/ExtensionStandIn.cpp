#include "platform/ext/ExtensionStandIn.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/events/FrameLoop.h"
#include "platform/ext/ExtensionContext.h"
#include "platform/io/Log.h"

namespace platform {

ExtensionStandIn::ExtensionStandIn(std::string id) : id_(std::move(id)) {}

void ExtensionStandIn::queueOutcome(std::string call, Outcome outcome) {
  script_[std::move(call)].push_back(std::move(outcome));
}

void ExtensionStandIn::queueThrow(std::string call, std::string message) {
  Outcome outcome;
  outcome.thrown = std::move(message);
  queueOutcome(std::move(call), std::move(outcome));
}

void ExtensionStandIn::clearScript() { script_.clear(); }

size_t ExtensionStandIn::queuedOutcomes(std::string_view call) const {
  const auto it = script_.find(call);
  return it == script_.end() ? 0 : it->second.size();
}

size_t ExtensionStandIn::callCount(std::string_view name) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [name](const Call& c) { return c.name == name; }));
}

void ExtensionStandIn::attach(const std::shared_ptr<ExtensionContext>& context) {
  // Expired entries are dropped at each attach and each send, so the list doesn't grow with
  // contexts that are gone. Duplicates aren't checked: a context attached twice gets each event
  // twice.
  std::erase_if(contexts_, [](const auto& weak) { return weak.expired(); });
  contexts_.push_back(context);
}

std::string ExtensionStandIn::describeArgument(std::string_view, size_t, const ExtensionValue& value) const {
  // Texts can be ids or tokens: the log shows their length only.
  if (const auto* text = std::get_if<std::string>(&value)) return "text(" + std::to_string(text->size()) + ")";
  return describeExtensionValue(value);
}

ExtensionResult ExtensionStandIn::respond(std::string_view name, const std::vector<ExtensionValue>&) {
  return ExtensionResult::failure("no call \"" + std::string(name) + "\" in " + id_);
}

ExtensionResult ExtensionStandIn::invoke(std::string_view name, const std::vector<ExtensionValue>& args) {
  std::string line = id_ + "." + std::string(name) + "(";
  for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + describeArgument(name, i, args[i]);
  logInfo("ext", line + ")");
  // Recorded before the outcome is known, so failed calls count in `callCount` too.
  calls_.push_back({std::string(name), args});

  ExtensionResult result;
  try {
    const auto it = script_.find(name);
    if (it != script_.end() && !it->second.empty()) {
      // Taken off the queue before it is acted on, so a throwing outcome is used up as well. With
      // two queued, the third call goes to `respond`.
      Outcome outcome = std::move(it->second.front());
      it->second.pop_front();
      // Thrown ahead of `emitAll`, so the events of a throwing outcome are not sent.
      if (outcome.thrown) throw std::runtime_error(*outcome.thrown);
      emitAll(std::move(outcome.events), outcome.delayMs);
      result = std::move(outcome.result);
    } else {
      result = respond(name, args);
    }
  } catch (const std::exception& e) {
    result = ExtensionResult::failure(e.what());
  } catch (...) {
    result = ExtensionResult::failure("the extension failed");
  }
  if (!result.ok) logWarning("ext", id_ + "." + std::string(name) + " failed: " + result.error);
  return result;
}

void ExtensionStandIn::emitStatus(ExtensionStatus status, int64_t delayMs) {
  std::vector<ExtensionStatus> events;
  events.push_back(std::move(status));
  emitAll(std::move(events), delayMs);
}

void ExtensionStandIn::emitAll(std::vector<ExtensionStatus> events, int64_t delayMs) {
  if (events.empty()) return;
  std::erase_if(contexts_, [](const auto& weak) { return weak.expired(); });
  auto send = [contexts = contexts_, events = std::move(events)] {
    for (const auto& weak : contexts) {
      if (auto context = weak.lock()) {
        for (const auto& e : events) context->dispatchStatus(e);
      }
    }
  };
  FrameLoop* loop = FrameLoop::current();
  // Without a frame loop nothing can time the delay, so the events go out at once.
  if (delayMs <= 0 || !loop) {
    send();  // each context queues its events for the next event step
  } else {
    loop->setTimeout(delayMs, std::move(send));
  }
}

}  // namespace platform
