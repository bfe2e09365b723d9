/*
 * Passes text to the plugged-in functions, or keeps it in memory where none is set, and turns a
 * std::exception from them into a log line and a failure result.
 */
#include "platform/io/Clipboard.h"

#include <exception>

#include "platform/io/Log.h"

namespace platform {

Clipboard& Clipboard::current() {
  static Clipboard clipboard;
  return clipboard;
}

bool Clipboard::setText(std::string_view text) {
  if (!writer_) {
    memory_ = std::string(text);
    return true;
  }
  try {
    if (writer_(text)) return true;
    logWarning("clipboard", "the clipboard refused the text");
  } catch (const std::exception& e) {
    logWarning("clipboard", std::string("writing the clipboard failed: ") + e.what());
  }
  return false;
}

std::optional<std::string> Clipboard::text() const {
  // Reader and writer are tested separately, so set or clear them together; otherwise a text
  // written to one store is looked for in the other.
  if (!reader_) return memory_;
  try {
    return reader_();
  } catch (const std::exception& e) {
    logWarning("clipboard", std::string("reading the clipboard failed: ") + e.what());
  }
  return std::nullopt;
}

void Clipboard::setBackend(Writer writer, Reader reader) {
  writer_ = std::move(writer);
  reader_ = std::move(reader);
}

void Clipboard::reset() {
  writer_ = nullptr;
  reader_ = nullptr;
  memory_.reset();
}

}  // namespace platform
