/*
 * Remembers a text field's original position and height and shifts the field vertically after each
 * text change; with no field, setters do nothing and getters return "".
 */
#include "app/TextAutoFitter.h"

#include "platform/display/TextField.h"

namespace mellowcap {

TextAutoFitter::TextAutoFitter(std::shared_ptr<platform::TextField> field) : _tf(std::move(field)) {
  if (!_tf) return;
  // Taken before autoSize is set, because autosizing lets the box height follow the text.
  _default_y = _tf->y;
  _default_height = _tf->boxHeight();
  _tf->wordWrap = true;
  _tf->autoSize = platform::TextField::AutoSize::Center;
  _tf->defaultTextFormat.align = platform::TextFormat::Align::Center;
}

std::string TextAutoFitter::text() const { return _tf ? _tf->text() : std::string(); }
std::string TextAutoFitter::htmlText() const { return _tf ? _tf->htmlText() : std::string(); }

void TextAutoFitter::setText(const std::string& text) {
  if (!_tf) return;
  _tf->setText(text);
  recentre();
}

void TextAutoFitter::setHtmlText(const std::string& html) {
  if (!_tf) return;
  _tf->setHtmlText(html);
  recentre();
}

// Half the height difference: a 60-high box shrunk to 20 moves down 20, one grown to 90 moves up
// 15.
void TextAutoFitter::recentre() { _tf->y = _default_y + (_default_height - _tf->boxHeight()) / 2; }

}  // namespace mellowcap
