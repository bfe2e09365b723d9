/*
 * Wraps a position text in a small copyable type and declares nine shared instances of it, whose
 * text is read back with getPosition().
 */
#pragma once
#include <string>

namespace mellowcap {

// Where the mediation extension puts a banner on the screen.
class MaxAdViewPosition {
 public:
  explicit MaxAdViewPosition(std::string position) : position_(std::move(position)) {}
  const std::string& getPosition() const { return position_; }

  // The class is still incomplete at this point, so these are declarations only and need their
  // definitions outside the class body.
  static const MaxAdViewPosition TOP_LEFT;
  static const MaxAdViewPosition TOP_CENTER;
  static const MaxAdViewPosition TOP_RIGHT;
  static const MaxAdViewPosition CENTER_LEFT;
  static const MaxAdViewPosition CENTERED;
  static const MaxAdViewPosition CENTER_RIGHT;
  static const MaxAdViewPosition BOTTOM_LEFT;
  static const MaxAdViewPosition BOTTOM_CENTER;
  static const MaxAdViewPosition BOTTOM_RIGHT;

 private:
  std::string position_;
};

}  // namespace mellowcap
