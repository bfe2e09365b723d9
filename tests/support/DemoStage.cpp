/*
 * Fills a runtime's stage with a background, a turning clip, a title and a button. The clip and
 * button are instances of symbols registered in the shared art library. Pointer listeners darken
 * the button while it is pressed and change the title on a click.
 */
#include "tests/support/DemoStage.h"

#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace platform::testkit {

std::shared_ptr<void> startDemoStage(Runtime& runtime) {
  using art::SymbolBuilder;
  auto& lib = art::Library::shared();
  // The library outlives a single stage, so a second start must not define the symbols again. One
  // name answers for both, as they are defined together.
  if (!lib.hasSymbol("DemoSpinner")) {
    // The last key is 345 degrees, not 360: 23 steps of 15, with the loop back to the first frame
    // as the 24th. A key at 360 would show the same pose twice.
    SymbolBuilder spin("DemoSpinner", 24);
    spin.shape("dot", [](Shape& s) { s.circle(0, -60, 18, Fill::solid(0xF5C542)); })
        .key(24, [](ChildState& st) { st.rotation = 345; });
    spin.define();
    SymbolBuilder button("DemoButton", 1);
    button.shape("art", [](Shape& s) {
      s.roundRect(-160, -42, 320, 84, 42, Fill::solid(0x5DBB63), Stroke{4, 0x2F7D36});
    });
    TextFormat f;
    f.size = 34;
    f.color = 0xFFFFFF;
    f.align = TextFormat::Align::Center;
    f.outlineColor = 0x2F7D36;
    f.outlineWidth = 2;
    button.text("label", 300, 48, f, "タップしてね").at(-150, -24);
    button.define();
  }
  auto& stage = runtime.stage();
  auto bg = std::make_shared<Shape>();
  bg->rect(0, 0, 640, 1120, Fill::linear(0, 0, 0, 1120, {{0, 0xA8744A, 1}, {1, 0x6B4326, 1}}));
  stage.addChild(bg);
  auto spinner = lib.createClip("DemoSpinner");
  spinner->x = 320;
  spinner->y = 420;
  stage.addChild(spinner);
  TextFormat title;
  title.size = 44;
  title.color = 0xFFFFFF;
  title.outlineColor = 0x3A2412;
  title.outlineWidth = 3;
  title.align = TextFormat::Align::Center;
  auto text = std::make_shared<TextField>();
  text->defaultTextFormat = title;
  text->setBoxSize(600, 60);
  text->x = 20;
  text->y = 200;
  text->setText("メロウキャップ");
  stage.addChild(text);
  auto button = lib.createClip("DemoButton");
  button->name = "demoButton";
  button->x = 320;
  button->y = 700;
  button->mouseChildren = false;
  stage.addChild(button);
  // The button stores its listeners, so a shared pointer to itself in them would keep it alive
  // forever.
  std::weak_ptr<Clip> weak = button;
  button->addEventListener(PointerEventType::Press, [weak](PointerEvent&) {
    if (auto b = weak.lock()) b->colorTransform = ColorTransform::brightness(-0.3);
  });
  auto restore = [weak](PointerEvent&) {
    if (auto b = weak.lock()) b->colorTransform = ColorTransform{};
  };
  button->addEventListener(PointerEventType::Release, restore);
  // A press dragged off the button may be released elsewhere, so leaving it restores the colour
  // too.
  button->addEventListener(PointerEventType::RollOut, restore);
  button->addEventListener(PointerEventType::Click, [text](PointerEvent&) { text->setText("ありがとう！"); });
  // There is nothing for the caller to keep: the stage holds the objects.
  return nullptr;
}

}  // namespace platform::testkit
