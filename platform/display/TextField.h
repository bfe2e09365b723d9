#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/display/RasterCache.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace platform {

// The format of a text field's text as designed.
struct TextFormat {
  enum class Align { Left, Center, Right };
  std::string font = "IPAPGothic";
  double size = 26;  // stage units
  uint32_t color = 0x000000;
  bool bold = false;
  Align align = Align::Left;
  double leading = 0;  // extra space between lines
  // Our addition for text on dark backgrounds: an outline drawn under the glyphs.
  uint32_t outlineColor = 0x000000;
  double outlineWidth = 0;

  bool operator==(const TextFormat&) const = default;
};

// A text field: a box of `boxWidth` × `boxHeight` with a 2-unit gutter, showing plain text or
// the runtime's subset of HTML (font colour, size and face, bold, <br>, <p align>). Text is laid
// out and measured by Pango with the game's Japanese gothic font, identically headless and in
// the window. In plain text, CR and LF are line breaks.
//
// An input field (`type` Input) takes the player's typing while it has the stage's focus (a
// press on it gives it the focus): typed and pasted text is appended at the end, where a caret
// shows, and Backspace takes the last character away.
class TextField : public DisplayObject {
 public:
  enum class AutoSize { None, Left, Center, Right };
  enum class Type { Dynamic, Input };

  TextField();
  ~TextField() override;

  std::string className() const override { return "TextField"; }
  Kind kind() const override { return Kind::Text; }
  bool isInteractive() const override { return true; }

  TextFormat defaultTextFormat;
  bool wordWrap = false;
  bool multiline = false;
  AutoSize autoSize = AutoSize::None;
  Type type = Type::Dynamic;
  // An input field's most characters (0: no limit).
  size_t maxChars = 0;

  // Set by the stage: whether typing goes to this field (it then draws its caret).
  bool focused() const { return focused_; }
  void setFocused(bool focused);
  // Appends typed or pasted text as far as maxChars allows, without control characters but
  // tab, CR and LF, and without broken UTF-8. True when anything was taken.
  bool appendTyped(std::string_view text);
  // Takes the last character away; false when there was none.
  bool backspace();
  // `text` without what appendTyped drops, cut to `maxChars` characters (0: no limit).
  static std::string typedText(std::string_view text, size_t maxChars);
  // Characters (code points) of UTF-8 text.
  static size_t characterCount(std::string_view text);

  void setText(const std::string& text);
  // The plain text (line breaks as "\r", as the runtime reports them).
  const std::string& text() const { return text_; }
  void setHtmlText(const std::string& html);
  // The field's HTML: paragraphs wrapped in <P ALIGN=..><FONT FACE=.. SIZE=".." COLOR=".."
  // LETTERSPACING="0" KERNING="0">…</FONT></P>, one paragraph per line of the field's text.
  std::string htmlText() const;

  // Changes the format of the present text and of text set later.
  void setTextFormat(const TextFormat& format);

  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  void setBoxSize(double w, double h);
  void setWidth(double w) override;
  void setHeight(double h) override;

  double textWidth() const;
  double textHeight() const;
  int numLines() const;

  // Scrolling: the first line shown (from 1), and the largest value that still shows lines
  // (1 when the whole text fits). Setting it is clamped to 1..maxScrollV and redraws the field.
  int scrollV() const { return scrollV_; }
  void setScrollV(int line);
  int maxScrollV() const;

  Rect contentBounds() const override { return Rect::of(0, 0, boxWidth_, boxHeight_); }

  // Draws the text into a Cairo context in the field's own space, faded by `alpha`. An unrotated
  // field is drawn once into a picture at its device scale and sub-pixel offset and copied from
  // then on; the picture is drawn again when anything drawn changes (text, format, box, scale,
  // offset), once the field holds still for a frame; while it keeps changing it is drawn
  // straight. Fields showing the same text alike at one scale and offset (the labels of five
  // effects at once) share one picture.
  void render(cairo_t* cr, double alpha = 1.0) const;
  // Makes the picture `render` would draw from, without drawing (a field hidden under a cover).
  void prepare(cairo_t* cr) const;

  // Escapes text for use inside htmlText.
  static std::string escapeHtml(const std::string& text);

 private:
  void relayout() const;
  // How far the laid-out lines move right to sit aligned in the box (after `relayout`).
  double alignOffset() const;
  void applyAutoSize();
  // Every change to what the field draws comes through here.
  void changed();
  void renderStraight(cairo_t* cr, double alpha) const;
  // A new version when the public fields changed what is drawn.
  void noteLook() const;
  bool makePicture(RasterCache& cache, const RasterCache::Request& request, double scaleX, double scaleY) const;
  // Equal for fields that draw the same pixels at one scale and offset: the text, its format,
  // the box, the scroll position and the caret.
  uint64_t pictureKey() const;

  // What `render` draws that the game may change through the public fields.
  struct Look {
    TextFormat format;
    bool wordWrap = false;
    bool multiline = false;
    bool operator==(const Look&) const = default;
  };

  std::string text_;
  std::string markup_;  // Pango markup of the content
  bool isHtml_ = false;
  std::string htmlRuns_;  // the HTML as set
  TextFormat::Align htmlAlign_ = TextFormat::Align::Left;
  double boxWidth_ = 100;
  double boxHeight_ = 100;
  mutable PangoLayout* layout_ = nullptr;
  mutable bool dirty_ = true;
  bool focused_ = false;
  int scrollV_ = 1;
  // How far the text moves up for the lines scrolled past (after `relayout`).
  double scrollOffset() const;
  // Bumped by every change to what is drawn; the picture is drawn for one version.
  mutable uint64_t version_ = 1;
  mutable Look look_;
  mutable RasterCache picture_;
  mutable RasterCache moving_;
  mutable uint64_t pictureKey_ = 0;
  mutable uint64_t keyVersion_ = 0;  // the version pictureKey_ was taken at
  // The format and settings of the last plain text set, while nothing else has changed since.
  bool plainSettled_ = false;
  Look plainLook_;
  AutoSize plainAutoSize_ = AutoSize::None;
};

}  // namespace platform
