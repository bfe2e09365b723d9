#pragma once
#include <memory>
#include <string>

namespace platform {
class TextField;
}

namespace mellowcap {

// Keeps a word-wrapped text field vertically centred on the box it was designed in, whatever
// the number of lines of its text.
class TextAutoFitter {
 public:
  explicit TextAutoFitter(std::shared_ptr<platform::TextField> field);

  std::string text() const;
  void setText(const std::string& text);
  std::string htmlText() const;
  void setHtmlText(const std::string& html);
  void destroy() { _tf = nullptr; }

 private:
  void recentre();
  std::shared_ptr<platform::TextField> _tf;
  double _default_y = 0;
  double _default_height = 0;
};

}  // namespace mellowcap
