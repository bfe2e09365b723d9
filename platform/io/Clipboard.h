#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The plain-text clipboard. By default an in-memory one (headless runs and tests); the window
// build plugs in the window system's clipboard with `setBackend`.
class Clipboard {
 public:
  // Puts a text on the clipboard; false when the back end refused it.
  using Writer = std::function<bool(std::string_view text)>;
  // The clipboard's text, or nothing when it holds no text (or could not be read).
  using Reader = std::function<std::optional<std::string>()>;

  static Clipboard& current();

  bool setText(std::string_view text);
  std::optional<std::string> text() const;

  // Both functions replace the in-memory store; empty functions restore it.
  void setBackend(Writer writer, Reader reader);

  // Tests: the in-memory back end again, holding no text.
  void reset();

 private:
  Writer writer_;
  Reader reader_;
  std::optional<std::string> memory_;
};

}  // namespace platform
