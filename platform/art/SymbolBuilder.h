#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/display/Timeline.h"

namespace platform::art {

class SymbolBuilder;

// Keyframes of one child of a symbol under construction. Every call adds to or changes the
// track's keyframes; the first key is made from `at`, `scale`, `alpha`, `hidden` and friends.
class TrackBuilder {
 public:
  TrackBuilder(SymbolBuilder& owner, size_t index) : owner_(owner), index_(index) {}

  TrackBuilder& at(double x, double y);
  TrackBuilder& scale(double s) { return scale(s, s); }
  TrackBuilder& scale(double sx, double sy);
  TrackBuilder& rotation(double degrees);
  TrackBuilder& alpha(double a);
  TrackBuilder& hidden();
  // The frames the child exists on (both included).
  TrackBuilder& frames(int first, int last);
  // A keyframe at `frame` made from the last key's state changed by `change`. With `tween` the
  // state moves linearly from the key before it to this one; otherwise it jumps at `frame`.
  TrackBuilder& key(int frame, const std::function<void(ChildState&)>& change, bool tween = true);
  // Holds the previous key's state on `frame` (ends a tween there).
  TrackBuilder& hold(int frame);

 private:
  ChildTrack& track();
  SymbolBuilder& owner_;
  size_t index_;
};

// A symbol of the art: its frame count, labels and children in depth order (first at the back).
class SymbolBuilder {
 public:
  explicit SymbolBuilder(std::string name, int frames = 1);

  const std::string& name() const { return name_; }
  SymbolBuilder& label(const std::string& label, int frame);

  // A child made from another symbol, class or picture of the library by name.
  TrackBuilder child(const std::string& instanceName, const std::string& symbol);
  // A drawn shape.
  TrackBuilder shape(const std::string& instanceName, std::function<void(Shape&)> draw);
  // A text field of the given box, format and first text (plain text).
  TrackBuilder text(const std::string& instanceName, double width, double height, const TextFormat& format,
                    const std::string& initial = "", bool wordWrap = false, bool multiline = false);
  // A child made by any function (called once per clip instance).
  TrackBuilder custom(const std::string& instanceName, std::function<std::shared_ptr<DisplayObject>()> make);

  std::shared_ptr<const Timeline> build() const;
  // Adds the symbol to the shared library.
  void define() const;

 private:
  friend class TrackBuilder;
  TrackBuilder addTrack(const std::string& instanceName, std::function<std::shared_ptr<DisplayObject>()> make);
  std::string name_;
  Timeline timeline_;
};

}  // namespace platform::art
