#pragma once
#include <memory>
#include <string>

namespace mellowcap {

// Loads one data file, "textfile/" + name in the application folder. The load starts with the
// construction and completes in a later event of the frame loop (loads started together
// complete in the order they were started). Once complete, every CR LF and every remaining LF
// is a CR and blanks, CR and LF are trimmed from both ends; the text is kept for the run.
// A file that cannot be read never counts as loaded and its text stays "".
class TextLoader {
 public:
  explicit TextLoader(std::string fileName);
  ~TextLoader();
  TextLoader(const TextLoader&) = delete;
  TextLoader& operator=(const TextLoader&) = delete;

  const std::string& fileName() const { return fileName_; }
  bool isLoaded() const { return state_->loaded; }

  // The prepared text once the load has completed, else "".
  const std::string& getText() const { return state_->text; }
  void clearText() { state_->text.clear(); }

  // The raw bytes of a data file as loaded: CR LF and LF become CR; blanks, CR and LF are
  // trimmed from both ends.
  static std::string prepare(std::string raw);

 private:
  struct State {
    std::string text;
    bool loaded = false;
  };
  static void complete(State& state, const std::string& fileName);

  std::string fileName_;
  // Shared with the pending load, which finds nothing to fill once the loader is gone.
  std::shared_ptr<State> state_;
};

}  // namespace mellowcap
