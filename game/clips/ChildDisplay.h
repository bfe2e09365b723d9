#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// Small display steps on named children that may not be there: a symbol without the child, a
// popup already gone. Each does nothing with a null object. Paths are dotted names of children
// ("ok.okButton": the child "ok", then its child "okButton").

// The object at a path below `parent`, or null.
inline std::shared_ptr<platform::DisplayObject> child(const std::shared_ptr<platform::Container>& parent,
                                                      std::string_view path) {
  return parent ? parent->getChildByPath(path) : nullptr;
}

// The clip at a path below `parent`, or null (also when the object there is no clip).
inline std::shared_ptr<platform::Clip> childClip(const std::shared_ptr<platform::Container>& parent,
                                                 std::string_view path) {
  return parent ? parent->getChildByPath<platform::Clip>(path) : nullptr;
}

inline void setVisible(const std::shared_ptr<platform::DisplayObject>& object, bool on) {
  if (object) object->visible = on;
}
inline void show(const std::shared_ptr<platform::DisplayObject>& object) { setVisible(object, true); }
inline void hide(const std::shared_ptr<platform::DisplayObject>& object) { setVisible(object, false); }

inline void setVisible(const std::shared_ptr<platform::Container>& parent, std::string_view path, bool on) {
  setVisible(child(parent, path), on);
}

// A speech bubble at rest (frame 2, hidden) pops up from frame 3; one that stands shown is left
// alone unless `asked` starts it again.
inline void popUpBubble(const std::shared_ptr<platform::Clip>& bubble, bool asked) {
  if (!bubble) return;
  if (bubble->currentFrame() == 2 || asked) {
    bubble->visible = true;
    bubble->gotoAndPlay(3);
  }
}

// The text of the text field at a path below `parent`, when there is one.
inline void setText(const std::shared_ptr<platform::Container>& parent, std::string_view path, const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<platform::TextField>(child(parent, path))) field->setText(text);
}

}  // namespace mellowcap
