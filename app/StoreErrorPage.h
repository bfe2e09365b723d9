#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace platform {
class Shape;
class TextField;
}  // namespace platform

namespace mellowcap {

// The save store's error page: an opaque panel over the whole visible area with a message in
// the Japanese gothic font and at most one button. It cannot be closed; taps on it reach nothing
// beneath.
class StoreErrorPage : public platform::Container {
 public:
  // The device's Japanese gothic font.
  static constexpr const char* FONT = "IPAGothic";
  static constexpr uint32_t BACKGROUND_COLOR = 0xFAFAD2;
  static constexpr uint32_t BUTTON_COLOR = 0x66CCFF;

  StoreErrorPage();
  std::string className() const override { return "StoreErrorPage"; }

  // Builds the children (hidden); called once after construction by the owner.
  void build();

  // Shows `html` (the runtime's HTML subset) and, with a label, the button that runs `action`.
  // A later call replaces the text and the button of the one before. The page is laid out on the
  // visible area, which is centred on the stage.
  void show(const std::string& html, const std::string& buttonLabel, std::function<void()> action,
            double stageWidth, double stageHeight, double displayWidth, double displayHeight);

  const std::string& messageHtml() const { return html_; }
  bool buttonShown() const;
  std::string buttonLabel() const;
  // What a click on the button does (also for tests and scripted play).
  void pressButton();

  std::shared_ptr<platform::Shape> background;
  std::shared_ptr<platform::TextField> message;
  std::shared_ptr<platform::Container> errBtn;
  std::shared_ptr<platform::Shape> errBtnFace;
  std::shared_ptr<platform::TextField> errBtnLabel;

 private:
  std::string html_;
  std::string label_;
  std::function<void()> action_;
};

}  // namespace mellowcap
