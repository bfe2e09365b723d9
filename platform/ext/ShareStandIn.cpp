/*
 * Stands in for a share sheet by writing what is shared to files in the storage folder. `respond`
 * answers the simple queries itself and passes a share to `share`, which writes the text, then the
 * picture, and only then reports the outcome by events. When a step fails, the call returns a
 * failure and no event follows. A `shareFile` call writes nothing and only sends the events.
 */
#include "platform/ext/ShareStandIn.h"

#include <filesystem>
#include <fstream>

#include "platform/display/BitmapData.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/Settings.h"

namespace platform {

namespace {

constexpr const char* kTag = "share";

// Without an error the level is "activityType=desktop.saveToFolder,error=", so the error key is
// present even when it has no text.
std::string levelOf(const std::string& error = {}) {
  return std::string("activityType=") + ShareStandIn::kActivity + ",error=" + error;
}

int64_t nowMs() {
  FrameLoop* loop = FrameLoop::current();
  return loop ? loop->clock().wallMs() : 0;
}

}  // namespace

ShareStandIn::ShareStandIn() : ExtensionStandIn(kId) {}

std::string ShareStandIn::sharesFolder() {
  const auto files = Files::current();
  if (!files) return {};
  return (std::filesystem::path(files->folderPath(Files::Folder::Storage)) / kFolder).string();
}

std::string ShareStandIn::describeArgument(std::string_view call, size_t index, const ExtensionValue& value) const {
  // What the player shares stays out of the log: its size only (a shared file's path is shown).
  const auto* text = std::get_if<std::string>(&value);
  // The indexes follow each call's argument order: message 0, picture 1 and link 2 for `share`;
  // title 1 and message 2 for `shareFile`.
  const bool players = (call == "share" && index != 1) || (call == "shareFile" && (index == 1 || index == 2));
  if (text && players) return "text of " + std::to_string(text->size()) + " bytes";
  return ExtensionStandIn::describeArgument(call, index, value);
}

ExtensionResult ShareStandIn::respond(std::string_view name, const std::vector<ExtensionValue>& args) {
  if (name == "init") return ExtensionResult::success(true);
  if (name == "isSupported") return ExtensionResult::success(Settings::current().value("shareSheet", "1") != "0");
  if (name == "isInstalled") return ExtensionResult::success(false);
  if (name == "share") return share(args);
  if (name == "shareFile") {
    sendOutcome();
    return ExtensionResult::success(true);
  }
  return ExtensionStandIn::respond(name, args);
}

ExtensionResult ShareStandIn::share(const std::vector<ExtensionValue>& args) {
  // An empty message is accepted and gives an empty file; a missing one or another type fails.
  const auto* message = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
  if (!message) return ExtensionResult::failure("a share needs its message");
  const std::string folder = sharesFolder();
  if (folder.empty()) return ExtensionResult::failure("no storage folder");
  std::error_code error;
  // This form reports through `error` instead of throwing, and a folder that already exists is no
  // error.
  std::filesystem::create_directories(folder, error);
  if (error) return ExtensionResult::failure("cannot make " + folder);

  // Named by the clock and a counter only: nothing the game hands over reaches a path.
  const std::string stem = (std::filesystem::path(folder) / ("share-" + std::to_string(nowMs()) + "-" +
                                                             std::to_string(++counter_))).string();
  lastTextPath_ = stem + ".txt";
  {
    // Binary mode keeps the bytes as they are; text mode on Windows would turn each line feed into
    // two characters.
    std::ofstream out(lastTextPath_, std::ios::binary | std::ios::trunc);
    out.write(message->data(), static_cast<std::streamsize>(message->size()));
    if (!out) return ExtensionResult::failure("cannot write " + lastTextPath_);
  }
  logInfo(kTag, "message kept in " + lastTextPath_);
  // Cleared so that a share without a picture doesn't leave the path of an earlier one behind.
  lastPicturePath_.clear();
  const auto* picture = args.size() > 1 ? std::get_if<std::shared_ptr<const BitmapData>>(&args[1]) : nullptr;
  // The value can hold a picture pointer that is null, so type and pointer are both checked;
  // failing either means a share without a picture.
  if (picture && *picture) {
    lastPicturePath_ = stem + ".png";
    // The text file is already written by now and stays when the picture fails.
    if (!(*picture)->writePng(lastPicturePath_)) return ExtensionResult::failure("cannot write " + lastPicturePath_);
    logInfo(kTag, "picture kept in " + lastPicturePath_);
  }
  sendOutcome();
  return ExtensionResult::success(true);
}

void ShareStandIn::sendOutcome() {
  // The sheet closes after the call has returned, as a real one does.
  emitStatus({"completed", levelOf()});
  emitStatus({"closed", levelOf()});
}

}  // namespace platform
