/*
 * Reads a text file and keeps its normalised text in a State shared with the queued task. The
 * constructor posts the task to the frame loop, or does the work at once when there is no loop;
 * complete then reads the bytes, passes them through prepare and marks the state loaded. With a
 * running loop, getText therefore still gives "" right after construction.
 */
#include "app/TextLoader.h"

#include "app/MyUtil.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"

namespace mellowcap {

namespace {

constexpr const char* kTag = "TextLoader";

// The bytes of a file in the application folder's textfile/.
platform::FileResult<std::string> readDataFile(const std::string& name) {
  if (std::shared_ptr<platform::Files> files = platform::Files::current())
    return files->readBytes(platform::Files::Folder::TextFiles, name);
  // With no current Files object, a temporary one on the default folders does the read.
  platform::Files fallback(platform::Files::defaultApplicationDir(), platform::Files::defaultStorageDir());
  return fallback.readBytes(platform::Files::Folder::TextFiles, name);
}

}  // namespace

TextLoader::TextLoader(std::string fileName)
    : fileName_(std::move(fileName)), state_(std::make_shared<State>()) {
  platform::FrameLoop* loop = platform::FrameLoop::current();
  if (!loop) {
    // No running loop to complete in (a tool reading the files): complete at once.
    complete(*state_, fileName_);
    return;
  }
  std::weak_ptr<State> weak = state_;
  // The name is copied into the task because the loader, and fileName_ with it, may be gone when
  // the task runs.
  loop->post([weak, name = fileName_] {
    if (std::shared_ptr<State> state = weak.lock()) complete(*state, name);
  });
}

TextLoader::~TextLoader() = default;

void TextLoader::complete(State& state, const std::string& fileName) {
  platform::FileResult<std::string> bytes = readDataFile(fileName);
  if (!bytes) {
    platform::logWarning(kTag, "cannot load textfile/" + fileName + ": " + platform::fileErrorText(bytes.error));
    return;
  }
  state.text = prepare(std::move(bytes.value));
  state.loaded = true;
}

std::string TextLoader::prepare(std::string raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    // The pair is consumed together, otherwise one line end would yield two CRs: "a\r\nb\nc"
    // becomes "a\rb\rc".
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
      out += '\r';
      ++i;
    } else {
      out += c == '\n' ? '\r' : c;
    }
  }
  return MyUtil::trim(out);
}

}  // namespace mellowcap
