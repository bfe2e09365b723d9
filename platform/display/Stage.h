#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/TextField.h"

namespace platform {

// The root of the display tree: 640 × 1120 units by default. Pointer input enters here (from the
// window or the headless driver) and is delivered to the deepest visible object that takes input
// (its own `mouseEnabled`, every ancestor's `mouseChildren`), hit-tested against its hit area
// where set, else its drawn shapes. Press, release, move and click then bubble up the parents;
// click needs press and release on the same object. Roll-over and roll-out are delivered to one
// object alone when the pointer enters or leaves its whole area.
class Stage : public Container {
 public:
  Stage(double width = 640, double height = 1120) : stageWidth(width), stageHeight(height) {}

  std::string className() const override { return "Stage"; }

  double stageWidth;
  double stageHeight;

  // Advances every playing clip below the stage by one frame.
  void advanceClips() { advanceFrame(); }

  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  // The pointer left the stage (or the window): every object under it gets its roll-out.
  void pointerLeave();

  bool pointerIsDown() const { return down_; }
  Point pointerPosition() const { return pointer_; }

  // The text field that takes typing: a press on an input field focuses it, a press anywhere
  // else takes the focus away. Null when none has it.
  std::shared_ptr<TextField> focus() const;
  void setFocus(const std::shared_ptr<TextField>& field);
  // Called with true when a field gains the focus and false when none has it any more (the
  // window starts and stops the system's text input with it).
  std::function<void(bool)> onTextInput;
  // Typing and pasting into the focused field (nothing when no field is focused, or it is no
  // longer shown on the stage).
  void typeText(std::string_view text);
  void typeBackspace();

  // The object a press at this point would reach (the stage itself when nothing else takes it).
  std::shared_ptr<DisplayObject> inputTargetAt(double x, double y);

 private:
  void bubble(PointerEventType type, const std::shared_ptr<DisplayObject>& target, double x, double y);
  void updateRollState(const std::shared_ptr<DisplayObject>& target, double x, double y);

  bool down_ = false;
  Point pointer_;
  std::weak_ptr<DisplayObject> pressTarget_;
  std::weak_ptr<TextField> focus_;
  // The focused field while it is shown on this stage, else null (and the focus is dropped).
  std::shared_ptr<TextField> shownFocus();
  std::vector<std::weak_ptr<DisplayObject>> overChain_;
};

}  // namespace platform
