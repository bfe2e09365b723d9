#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ext/ExtensionResult.h"
#include "platform/ext/ExtensionStatus.h"
#include "platform/ext/ExtensionValue.h"

namespace platform {

class ExtensionStandIn;

// The game's end of a native extension: calls by name with arguments and an answer, made
// synchronously, and status events from the extension, delivered asynchronously in the frame
// loop's event step. On the desktop the extension is a stand-in from the ExtensionRegistry.
// Nothing here throws: failures come back as failed results.
class ExtensionContext : public std::enable_shared_from_this<ExtensionContext> {
  struct Passkey {};

 public:
  using Key = const void*;
  using StatusListener = std::function<void(const ExtensionStatus&)>;

  // The context of the extension with this id, or null (and a log line) when none is installed.
  static std::shared_ptr<ExtensionContext> create(std::string_view id, std::string_view type = {});

  ExtensionContext(Passkey, std::string id, std::string type, std::shared_ptr<ExtensionStandIn> standIn);

  const std::string& id() const { return id_; }
  const std::string& type() const { return type_; }

  ExtensionResult call(std::string_view name, const std::vector<ExtensionValue>& args = {});

  // Listeners keyed by owner; adding a key again replaces its listener.
  void addStatusListener(Key key, StatusListener listener);
  void removeStatusListener(Key key);

  // Ends the context: calls fail and no status event arrives any more.
  void dispose();
  bool disposed() const { return disposed_; }

  // The extension's side: queues a status event for this context's listeners.
  void dispatchStatus(ExtensionStatus status);

 private:
  void deliver(const ExtensionStatus& status);

  std::string id_;
  std::string type_;
  std::shared_ptr<ExtensionStandIn> standIn_;
  std::vector<std::pair<Key, StatusListener>> listeners_;
  bool disposed_ = false;
};

}  // namespace platform
