#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ext/ExtensionResult.h"
#include "platform/ext/ExtensionStatus.h"
#include "platform/ext/ExtensionValue.h"

namespace platform {

class ExtensionContext;

// The desktop's stand-in for one native extension. Every call is written to the log, its text
// arguments by length only (they can be ids or tokens), and kept whole in `calls()`. Tests script it: outcomes queued for a call name answer that call's next
// invocations in order (an answer, status events after a delay, or a throw, which the stand-in
// catches and turns into a failed result); calls without a queued outcome go to `respond`,
// which subclasses give the extension's desktop behaviour.
class ExtensionStandIn {
 public:
  struct Call {
    std::string name;
    std::vector<ExtensionValue> args;
  };

  struct Outcome {
    ExtensionResult result;               // the call's answer
    std::vector<ExtensionStatus> events;  // status events that follow the call
    int64_t delayMs = 0;                  // after how long (frame loop clock); 0: the next event step
    std::optional<std::string> thrown;    // the call throws this message instead of answering
  };

  explicit ExtensionStandIn(std::string id);
  virtual ~ExtensionStandIn() = default;
  ExtensionStandIn(const ExtensionStandIn&) = delete;
  ExtensionStandIn& operator=(const ExtensionStandIn&) = delete;

  const std::string& id() const { return id_; }

  // The folder where the device keeps the extension (its descriptor file lies there); none when
  // the extension has no folder.
  void setDirectory(std::string directory) { directory_ = std::move(directory); }
  const std::optional<std::string>& directory() const { return directory_; }

  // Scripting.
  void queueOutcome(std::string call, Outcome outcome);
  void queueThrow(std::string call, std::string message);
  void clearScript();
  size_t queuedOutcomes(std::string_view call) const;

  // The call log.
  const std::vector<Call>& calls() const { return calls_; }
  size_t callCount(std::string_view name) const;
  void clearCalls() { calls_.clear(); }

  // Sends a status event to every live context of this extension, `delayMs` from now on the
  // frame loop's clock (0: in the next event step).
  void emitStatus(ExtensionStatus status, int64_t delayMs = 0);

  // The context's side.
  ExtensionResult invoke(std::string_view name, const std::vector<ExtensionValue>& args);
  void attach(const std::shared_ptr<ExtensionContext>& context);

 protected:
  // How the call log line shows one argument; an extension that is handed what the player
  // wrote shows less of it.
  virtual std::string describeArgument(std::string_view call, size_t index, const ExtensionValue& value) const;
  // An unscripted call. By default the extension knows no call.
  virtual ExtensionResult respond(std::string_view name, const std::vector<ExtensionValue>& args);

 private:
  void emitAll(std::vector<ExtensionStatus> events, int64_t delayMs);

  std::string id_;
  std::optional<std::string> directory_;
  std::map<std::string, std::deque<Outcome>, std::less<>> script_;
  std::vector<Call> calls_;
  std::vector<std::weak_ptr<ExtensionContext>> contexts_;
};

}  // namespace platform
