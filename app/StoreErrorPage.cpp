/*
 * Builds the error page once and lays it out anew on every `show`. `build` creates the children
 * and their fixed formats; `show` then breaks and measures the message, sizes the background and
 * places the button under the text, so `build` must run first. A click and a direct `pressButton`
 * take the same path to the stored action.
 */
#include "app/StoreErrorPage.h"

#include "app/JapaneseLineBreak.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {
constexpr double TEXT_SIZE = 24;
constexpr double MESSAGE_X = 50;
constexpr double MESSAGE_Y = 50;
constexpr double MESSAGE_WIDTH = 540;
constexpr double BUTTON_X = 100;
constexpr double PADDING = 20;
}  // namespace

StoreErrorPage::StoreErrorPage() {
  name = "storeErrorPage";
  visible = false;
}

void StoreErrorPage::build() {
  background = std::make_shared<platform::Shape>();
  background->name = "background";
  addChild(background);

  message = std::make_shared<platform::TextField>();
  message->name = "message";
  platform::TextFormat f;
  f.font = FONT;
  f.size = TEXT_SIZE;
  message->defaultTextFormat = f;
  message->wordWrap = true;
  message->multiline = true;
  message->mouseEnabled = false;
  message->x = MESSAGE_X;
  message->y = MESSAGE_Y;
  message->setBoxSize(MESSAGE_WIDTH, 100);
  addChild(message);

  errBtn = std::make_shared<platform::Container>();
  errBtn->name = "errBtn";
  // Stays hidden until `show` is given a non-empty label.
  errBtn->visible = false;
  errBtnFace = std::make_shared<platform::Shape>();
  errBtn->addChild(errBtnFace);
  errBtnLabel = std::make_shared<platform::TextField>();
  platform::TextFormat lf;
  lf.size = TEXT_SIZE;
  lf.align = platform::TextFormat::Align::Center;
  errBtnLabel->defaultTextFormat = lf;
  errBtnLabel->mouseEnabled = false;
  errBtn->addChild(errBtnLabel);
  errBtn->addEventListener(platform::PointerEventType::Click, [this](platform::PointerEvent&) { pressButton(); });
  addChild(errBtn);
}

void StoreErrorPage::show(const std::string& html, const std::string& buttonLabel, std::function<void()> action,
                          double stageWidth, double stageHeight, double displayWidth, double displayHeight) {
  // Keeps the text as passed in, before line breaks are added, for `messageHtml`.
  html_ = html;
  label_ = buttonLabel;
  action_ = std::move(action);

  message->setBoxSize(MESSAGE_WIDTH, 100);
  // The lines are broken here by the rules of Japanese text, each measured as the page draws it,
  // inside the field's 2-unit gutters.
  platform::TextField measuring;
  // The same format as the message field, so that measured widths match the drawn ones.
  measuring.defaultTextFormat = message->defaultTextFormat;
  const auto measure = [&measuring](const std::string& text) {
    measuring.setText(text);
    return measuring.textWidth();
  };
  // The limit is 540 - 4 = 536 units, one 2-unit gutter off each side.
  message->setHtmlText(JapaneseLineBreak::breakHtml(html, MESSAGE_WIDTH - 4, measure));
  // The height is known only once the text is set. A text 90 high gives a box of 110, and the
  // button below then starts at y = 50 + 110 = 160.
  message->setBoxSize(MESSAGE_WIDTH, message->textHeight() + PADDING);

  // The page can be shown repeatedly, so the previous rectangle is cleared before the new one is
  // drawn.
  background->clear();
  background->rect(0, 0, displayWidth, displayHeight, platform::Fill::solid(BACKGROUND_COLOR));
  // Moves the page's origin to the visible area's corner: a stage 640 wide with 800 visible gives
  // x = -80.
  x = (stageWidth - displayWidth) / 2;
  y = (stageHeight - displayHeight) / 2;

  if (!buttonLabel.empty()) {
    // A roomy box while measuring; the final size is set from the measured text below.
    errBtnLabel->setBoxSize(1000, 100);
    errBtnLabel->setHtmlText(buttonLabel);
    // A label measuring 100 by 28 gives a face of 120 by 48; its box is 38 high and starts at y =
    // 10, ending level with the face.
    double w = errBtnLabel->textWidth() + PADDING;
    double h = errBtnLabel->textHeight() + PADDING;
    // The label is centred in a box its text plus the padding; the button face takes its size.
    errBtnLabel->setBoxSize(w, h - PADDING / 2);
    errBtnLabel->x = 0;
    errBtnLabel->y = PADDING / 2;
    errBtnFace->clear();
    errBtnFace->rect(0, 0, w, h, platform::Fill::solid(BUTTON_COLOR));
    errBtn->x = BUTTON_X;
    errBtn->y = MESSAGE_Y + message->boxHeight();
    errBtn->visible = true;
  } else {
    errBtn->visible = false;
  }
  visible = true;
}

// `errBtn` is null until `build` has run, which counts as not shown.
bool StoreErrorPage::buttonShown() const { return errBtn && errBtn->visible; }

std::string StoreErrorPage::buttonLabel() const { return buttonShown() ? label_ : std::string(); }

void StoreErrorPage::pressButton() {
  // Direct calls arrive here without a click, so a hidden button must be refused too, and calling
  // an empty `std::function` would throw.
  if (!buttonShown() || !action_) return;
  // The action may replace the page's button and action: run a copy.
  auto action = action_;
  action();
}

}  // namespace mellowcap
