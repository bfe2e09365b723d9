/*
 * Follows typed text from the filter that decides which characters survive, through an input
 * field's append and backspace, to a stage that routes keys to whichever field has the focus. The
 * later tests go through the stage: a press or setFocus picks the field, typing changes it, and
 * the rendered picture must follow both. The last test drives the same path from a script.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/Runtime.h"

namespace platform {
namespace {

// The box covers 200 by 40 units from (x, y), so presses in these tests must land inside it to
// give focus. A maxChars of 0 means no limit.
std::shared_ptr<TextField> inputField(double x, double y, size_t maxChars = 0) {
  auto f = std::make_shared<TextField>();
  f->type = TextField::Type::Input;
  f->maxChars = maxChars;
  f->x = x;
  f->y = y;
  f->setBoxSize(200, 40);
  return f;
}

TEST(TextEntryTest, TypedTextKeepsPrintableCharactersUpToTheLimit) {
  struct Case {
    const char* in;
    size_t max;
    const char* out;
  };
  const Case cases[] = {
      {"AB12cd34", 0, "AB12cd34"},
      {"A\tB\r\nC", 0, "A\tB\r\nC"},                // tab, CR and LF stay
      {"A\x01" "B\x1b\x7f" "C", 0, "ABC"},          // other control characters go
      {"\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86", 2, "\xe3\x81\x82\xe3\x81\x84"},  // characters, not bytes
      {"ok\xff\xe3\x81", 0, "ok"},                  // broken UTF-8 goes
      {"123456789", 4, "1234"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextField::typedText(c.in, c.max), c.out) << c.in;
  // The explicit length carries the NUL into the call; a plain C string would end at "A".
  EXPECT_EQ(TextField::typedText(std::string("A\0B", 3), 0), "AB");
}

TEST(TextEntryTest, AnInputFieldAppendsAndTakesBackAtItsEnd) {
  auto f = inputField(0, 0, 5);
  EXPECT_TRUE(f->appendTyped("ab"));
  // Two of five places are taken, so only three of these five characters fit. The call still
  // reports true because something was added.
  EXPECT_TRUE(f->appendTyped("\xe3\x81\x82" "cdef"));
  EXPECT_EQ(f->text(), "ab\xe3\x81\x82" "cd");
  EXPECT_FALSE(f->appendTyped("x"));  // full
  EXPECT_TRUE(f->backspace());
  EXPECT_TRUE(f->backspace());
  EXPECT_TRUE(f->backspace());  // the whole three-byte character
  EXPECT_EQ(f->text(), "ab");
  EXPECT_TRUE(f->backspace());
  EXPECT_TRUE(f->backspace());
  EXPECT_FALSE(f->backspace());

  TextField shown;  // a field that only shows text takes no typing
  EXPECT_FALSE(shown.appendTyped("x"));
}

TEST(TextEntryTest, APressFocusesAnInputFieldAndTypingGoesThere) {
  Stage stage(640, 1120);
  auto key = inputField(10, 10);
  auto id = inputField(10, 100);
  stage.addChild(key);
  stage.addChild(id);
  std::vector<bool> textInput;
  stage.onTextInput = [&](bool on) { textInput.push_back(on); };

  stage.typeText("lost");  // nothing has the focus
  stage.pointerDown(50, 20);
  stage.pointerUp(50, 20);
  EXPECT_EQ(stage.focus(), key);
  EXPECT_TRUE(key->focused());
  stage.typeText("AB12");
  // Focus moves on the press itself, with no release needed before typing.
  stage.pointerDown(50, 110);
  stage.typeText("9z");
  stage.typeBackspace();
  EXPECT_EQ(key->text(), "AB12");
  EXPECT_EQ(id->text(), "9");
  EXPECT_FALSE(key->focused());
  // A press elsewhere takes the focus away; a hidden field takes nothing.
  stage.pointerDown(600, 1000);
  EXPECT_EQ(stage.focus(), nullptr);
  stage.setFocus(id);
  id->visible = false;
  stage.typeText("x");
  EXPECT_EQ(id->text(), "9");
  EXPECT_EQ(stage.focus(), nullptr);
  // Only changes between some focus and none are reported: true at the first press, nothing when
  // focus passes from key to id, false at the press elsewhere, true at setFocus, false after id is
  // hidden.
  EXPECT_EQ(textInput, (std::vector<bool>{true, false, true, false}));
}

TEST(TextEntryTest, TheFocusedFieldDrawsItsCaret) {
  Stage stage(200, 60);
  auto f = inputField(0, 0);
  f->defaultTextFormat.color = 0x000000;
  stage.addChild(f);
  auto dark = [&] {
    auto shot = Renderer::renderStage(stage, Rect::of(0, 0, 200, 60), 200, 60, 0xFFFFFF);
    int n = 0;
    // Counts pixels whose blue byte is under 128. On the white background these can only come from
    // the black text or caret.
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 200; ++x) n += (shot->getPixel32(x, y) & 0xFF) < 128;
    }
    return n;
  };
  EXPECT_EQ(dark(), 0);
  stage.setFocus(f);
  const int caret = dark();
  EXPECT_GT(caret, 0);  // the caret in an empty field
  // The kept picture of the field follows each key and the focus.
  stage.typeText("8");
  const int typed = dark();
  EXPECT_GT(typed, caret);
  stage.typeBackspace();
  // An equal count shows that the glyph is gone and the caret is drawn again as in the empty
  // field.
  EXPECT_EQ(dark(), caret);
  stage.typeText("8");
  // Without focus the caret goes but the "8" stays, so the count drops below typed without
  // reaching zero.
  stage.setFocus(nullptr);
  EXPECT_LT(dark(), typed);
  EXPECT_GT(dark(), 0);
}

TEST(TextEntryTest, ScriptsTypeIntoTheFocusedFieldAndWaitForTheNetwork) {
  Runtime runtime;
  HeadlessDriver driver(runtime);
  auto f = inputField(10, 10);
  runtime.stage().addChild(f);
  std::string error;
  // The typed text keeps its inner space and the tab before the #, while the comment is dropped.
  ASSERT_TRUE(driver.runScript("press 50 20\nrelease 50 20\ntype AB 12\t# a comment\nwait-net\n", error)) << error;
  EXPECT_EQ(f->text(), "AB 12\t");
  EXPECT_FALSE(HeadlessDriver::checkScript("wait-net 5\n", error));
}

}  // namespace
}  // namespace platform
