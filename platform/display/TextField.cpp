/*
 * Turns plain or HTML text into Pango markup, lays it out and draws it with Cairo, straight or
 * through kept pictures. Setting text fills `text_` and `markup_` and calls `changed`, which marks
 * the layout stale; `relayout` rebuilds it when something next measures or draws. `version_` ties
 * the pictures to the content: it grows with each change, and a picture made for an older version
 * no longer matches. The format and wrapping fields can be written without a setter, so `noteLook`
 * compares them before a picture is asked for. `render` then picks between an exact picture, a
 * moved or rescaled one, and drawing straight.
 */
#include "platform/display/TextField.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/display/FontContext.h"
#include "platform/display/SharedPictures.h"

namespace platform {

namespace {

// A stretch of text in one format. `parseHtml` makes them and `runsToMarkup` turns each into one
// span.
struct Run {
  std::string text;  // may hold "\r" line breaks
  TextFormat format;
};

// The cast to unsigned char is needed because `std::tolower` is undefined for negative values,
// which UTF-8 bytes give where char is signed.
std::string lower(std::string s) {
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Takes the name between `&` and `;`. A number becomes UTF-8: `#233` is 0xE9, which gives the two
// bytes C3 A9. A bad number gives nothing.
std::string decodeEntity(const std::string& e) {
  if (e == "lt") return "<";
  if (e == "gt") return ">";
  if (e == "amp") return "&";
  if (e == "quot") return "\"";
  if (e == "apos") return "'";
  if (e == "nbsp") return "\xC2\xA0";
  if (!e.empty() && e[0] == '#') {
    unsigned cp = 0;
    const bool hex = e.size() > 1 && (e[1] == 'x' || e[1] == 'X');
    const char* b = e.data() + (hex ? 2 : 1);
    // Zero is refused because the markup is handed to Pango as a null-terminated string, and a
    // zero byte would end it early.
    if (std::from_chars(b, e.data() + e.size(), cp, hex ? 16 : 10).ec != std::errc() || cp == 0 || cp > 0x10FFFF) {
      return "";
    }
    std::string out;
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
  }
  // An unknown name is put back as it was written, so the reader sees it as plain text.
  return "&" + e + ";";
}

// Attributes of a tag body such as `FONT COLOR="#FF0000" SIZE='30'`.
std::vector<std::pair<std::string, std::string>> attributes(const std::string& body) {
  // The leading tag name is skipped. Keys are lowered while values keep their case, and a key
  // without `=` gets an empty value.
  std::vector<std::pair<std::string, std::string>> out;
  size_t i = 0;
  while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
  while (i < body.size()) {
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    size_t k = i;
    while (k < body.size() && body[k] != '=' && !std::isspace(static_cast<unsigned char>(body[k]))) ++k;
    std::string key = lower(body.substr(i, k - i));
    while (k < body.size() && std::isspace(static_cast<unsigned char>(body[k]))) ++k;
    std::string value;
    if (k < body.size() && body[k] == '=') {
      ++k;
      while (k < body.size() && std::isspace(static_cast<unsigned char>(body[k]))) ++k;
      if (k < body.size() && (body[k] == '"' || body[k] == '\'')) {
        const char q = body[k++];
        size_t e = body.find(q, k);
        // A quote that is not closed takes the rest of the body. `k` may then end one past the
        // size, which the bounds checks and the outer loop accept.
        if (e == std::string::npos) e = body.size();
        value = body.substr(k, e - k);
        k = e + 1;
      } else {
        size_t e = k;
        while (e < body.size() && !std::isspace(static_cast<unsigned char>(body[e]))) ++e;
        value = body.substr(k, e - k);
        k = e;
      }
    }
    if (!key.empty()) out.emplace_back(key, value);
    i = k;
  }
  return out;
}

// Reads `#FF0000`, `0xFF0000` and `FF0000` alike. Empty, non-hex or more than 32-bit input gives
// `fallback`; bits above the lowest 24 are dropped, so `80FF0000` is also 0xFF0000.
uint32_t parseColor(const std::string& v, uint32_t fallback) {
  std::string s = v;
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s = s.substr(2);
  uint32_t c = 0;
  if (s.empty() || std::from_chars(s.data(), s.data() + s.size(), c, 16).ec != std::errc()) return fallback;
  return c & 0xFFFFFF;
}

// Parses the HTML subset into runs of equally formatted text.
std::vector<Run> parseHtml(const std::string& html, const TextFormat& base, TextFormat::Align* align) {
  std::vector<Run> runs;
  // The bottom entry is the base format and is not popped, so `stack.back()` stays valid even with
  // more closing tags than opening ones.
  std::vector<TextFormat> stack{base};
  bool paragraphOpen = false;
  bool sawParagraph = false;
  // Joins text to the last run when the size, colour, weight and font agree. These are the only
  // fields the tags below change; the others are the base's in every run.
  auto append = [&](const std::string& s) {
    if (s.empty()) return;
    if (!runs.empty() && runs.back().format.size == stack.back().size &&
        runs.back().format.color == stack.back().color && runs.back().format.bold == stack.back().bold &&
        runs.back().format.font == stack.back().font) {
      runs.back().text += s;
    } else {
      runs.push_back(Run{s, stack.back()});
    }
  };
  size_t i = 0;
  while (i < html.size()) {
    const char ch = html[i];
    if (ch == '<') {
      const size_t end = html.find('>', i);
      if (end == std::string::npos) {
        // A `<` without a `>` is no tag: the rest of the input is kept as text.
        append(html.substr(i));
        break;
      }
      std::string body = html.substr(i + 1, end - i - 1);
      i = end + 1;
      const bool closing = !body.empty() && body[0] == '/';
      if (closing) body = body.substr(1);
      // Makes `<br/>` the same as `<br>`. In `<br />` a space is left behind, where the scan for
      // the name stops.
      if (!body.empty() && body.back() == '/') body.pop_back();
      size_t n = 0;
      while (n < body.size() && std::isalnum(static_cast<unsigned char>(body[n]))) ++n;
      const std::string tag = lower(body.substr(0, n));
      if (tag == "br") {
        append("\r");
      } else if (tag == "p") {
        if (closing) {
          paragraphOpen = false;
        } else {
          // The break goes before each paragraph but the first, so `<P>a</P><P>b</P>` gives "a\rb"
          // with no break at the end.
          if (sawParagraph) append("\r");
          sawParagraph = true;
          paragraphOpen = true;
          for (auto& [k, v] : attributes(body)) {
            // The field has one alignment, so the last paragraph that names one decides for all.
            // `htmlText` passes null because it already has the alignment.
            if (k == "align" && align) {
              const std::string a = lower(v);
              *align = a == "center" ? TextFormat::Align::Center
                       : a == "right" ? TextFormat::Align::Right
                                      : TextFormat::Align::Left;
            }
          }
        }
      } else if (tag == "font" || tag == "b" || tag == "i" || tag == "u" || tag == "span" || tag == "textformat") {
        // A closing tag drops one format whatever its name. Opening tags therefore push one even
        // when they change nothing, as `<i>` and `<u>` do, to keep the pairs in balance.
        if (closing) {
          if (stack.size() > 1) stack.pop_back();
        } else {
          TextFormat f = stack.back();
          if (tag == "b") f.bold = true;
          for (auto& [k, v] : attributes(body)) {
            if (tag != "font") break;
            if (k == "color") f.color = parseColor(v, f.color);
            if (k == "size") {
              double s = 0;
              // `from_chars` takes no leading plus, so a relative size such as `+2` leaves the
              // size as it was, while `30px` reads as 30.
              if (std::from_chars(v.data(), v.data() + v.size(), s).ec == std::errc() && s > 0) f.size = s;
            }
            if (k == "face" && !v.empty()) f.font = v;
          }
          stack.push_back(f);
        }
      }
      continue;
    }
    if (ch == '&') {
      const size_t semi = html.find(';', i);
      // Only a `;` within ten bytes ends an entity. Otherwise the `&` falls through and is taken
      // as ordinary text.
      if (semi != std::string::npos && semi - i <= 10) {
        append(decodeEntity(html.substr(i + 1, semi - i - 1)));
        i = semi + 1;
        continue;
      }
    }
    // The search starts one past `i`, so a lone `&` lands in the chunk and the loop moves on.
    size_t next = html.find_first_of("<&", i + 1);
    if (next == std::string::npos) next = html.size();
    std::string chunk = html.substr(i, next - i);
    // Raw line ends in HTML are not breaks.
    std::erase(chunk, '\n');
    // In the parsed text "\r" means a line break, which only tags and entities may make, so a raw
    // one becomes a space.
    std::replace(chunk.begin(), chunk.end(), '\r', ' ');
    append(chunk);
    i = next;
  }
  (void)paragraphOpen;
  return runs;
}

// Pango breaks lines at "\n", so the CR is changed here. Each byte of the text still yields one
// byte in the layout once the markup is read, and the caret in `renderStraight` relies on that
// when it uses `text_.size()` as a layout index.
std::string markupEscape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    switch (ch) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "\n"; break;
      default: out += ch;
    }
  }
  return out;
}

// Pango tries the comma-separated families in order, so glyphs missing from the field's own font
// come from the later ones.
std::string fontFamilies(const std::string& face) {
  return face + ",IPAPGothic,Noto Sans CJK JP,sans";
}

// Writes one span per run. Markup sizes are in 1024ths of a point, so size 30 is written as 30720;
// a colour of 0xFF is padded to `#0000FF`.
std::string runsToMarkup(const std::vector<Run>& runs) {
  std::string m;
  char buf[64];
  for (const auto& r : runs) {
    std::snprintf(buf, sizeof buf, "#%06X", r.format.color & 0xFFFFFF);
    m += "<span font_family=\"" + markupEscape(fontFamilies(r.format.font)) + "\" size=\"" +
         std::to_string(static_cast<long>(r.format.size * PANGO_SCALE)) + "\" foreground=\"" + buf + "\"";
    if (r.format.bold) m += " weight=\"bold\"";
    m += ">" + markupEscape(r.text) + "</span>";
  }
  return m;
}

}  // namespace

TextField::TextField() = default;

TextField::~TextField() {
  // The layout is made by the first `relayout`, so a field that was not measured or drawn has
  // none. The field owns this reference.
  if (layout_) g_object_unref(layout_);
}

std::string TextField::escapeHtml(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

namespace {
// Whether `text` with its line ends made the runtime's CR is `normalised`.
bool sameAfterLineEnds(const std::string& text, const std::string& normalised) {
  // Walks both strings in step without building a copy. It must follow the same line-end rules as
  // the loop in `setText`, or changed text could be taken for the same.
  size_t k = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    const char ch = text[i] == '\n' ? '\r' : text[i];
    if (k >= normalised.size() || normalised[k] != ch) return false;
    ++k;
  }
  return k == normalised.size();
}
}  // namespace

void TextField::setText(const std::string& text) {
  // The same text in the same format as the last time changes nothing.
  const Look look{defaultTextFormat, wordWrap, multiline};
  // `plainSettled_` is cleared by each `changed`, so a new box, scroll or focus also forces the
  // full path, where the auto size is worked out again. The text is compared last because it costs
  // the most.
  if (plainSettled_ && look == plainLook_ && autoSize == plainAutoSize_ && sameAfterLineEnds(text, text_)) return;
  // CR LF and LF become the runtime's CR.
  std::string norm;
  norm.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the CR of a pair is skipped; its LF then becomes the CR, so "a\r\nb" ends as "a\rb".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    norm += text[i] == '\n' ? '\r' : text[i];
  }
  text_ = std::move(norm);
  // Font, size, colour and weight are written into the markup here. A later change of
  // `defaultTextFormat` reaches them through `setText`, `setHtmlText` or `setTextFormat`, not
  // through a new layout alone.
  markup_ = runsToMarkup({Run{text_, defaultTextFormat}});
  isHtml_ = false;
  changed();
  applyAutoSize();
  plainLook_ = look;
  plainAutoSize_ = autoSize;
  // Set last, because `changed` and `applyAutoSize` above both clear it.
  plainSettled_ = true;
}

// Keeps the source as well as the result: `setTextFormat` and `htmlText` parse it again over the
// current default format. The alignment stays the default's unless a paragraph names one.
void TextField::setHtmlText(const std::string& html) {
  TextFormat::Align align = defaultTextFormat.align;
  auto runs = parseHtml(html, defaultTextFormat, &align);
  text_.clear();
  for (const auto& r : runs) text_ += r.text;
  markup_ = runsToMarkup(runs);
  isHtml_ = true;
  htmlRuns_ = html;
  htmlAlign_ = align;
  changed();
  applyAutoSize();
}

void TextField::setTextFormat(const TextFormat& format) {
  defaultTextFormat = format;
  if (isHtml_) {
    setHtmlText(htmlRuns_);
  } else {
    // `text_` is passed to its own setter by reference. That works because `setText` reads it to
    // the end before replacing it.
    setText(text_);
  }
}

// Writes one P element per line and one FONT element per run in it, so a run that crosses a line
// break is closed and opened again. HTML input is parsed anew rather than returned as it came.
std::string TextField::htmlText() const {
  const TextFormat::Align alignment = isHtml_ ? htmlAlign_ : defaultTextFormat.align;
  const char* alignName = alignment == TextFormat::Align::Center ? "CENTER"
                          : alignment == TextFormat::Align::Right ? "RIGHT"
                                                                   : "LEFT";
  std::vector<Run> runs = isHtml_ ? parseHtml(htmlRuns_, defaultTextFormat, nullptr)
                                  : std::vector<Run>{Run{text_, defaultTextFormat}};
  auto fontOpen = [](const TextFormat& f) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<FONT FACE=\"%s\" SIZE=\"%g\" COLOR=\"#%06X\" LETTERSPACING=\"0\" KERNING=\"0\">%s",
                  f.font.c_str(), f.size, f.color & 0xFFFFFF, f.bold ? "<B>" : "");
    return std::string(buf);
  };
  auto fontClose = [](const TextFormat& f) { return std::string(f.bold ? "</B>" : "") + "</FONT>"; };
  std::string out = std::string("<P ALIGN=\"") + alignName + "\">";
  for (const auto& r : runs) {
    size_t start = 0;
    // Runs once more than there are breaks, so "a\r" gives "a" and then an empty paragraph.
    while (true) {
      const size_t br = r.text.find('\r', start);
      const std::string piece = r.text.substr(start, br == std::string::npos ? std::string::npos : br - start);
      out += fontOpen(r.format) + escapeHtml(piece) + fontClose(r.format);
      if (br == std::string::npos) break;
      out += std::string("</P><P ALIGN=\"") + alignName + "\">";
      start = br + 1;
    }
  }
  // Only HTML without any text leaves no runs, as plain text has one even when empty. An empty
  // FONT pair still reports the format.
  if (runs.empty()) out += fontOpen(defaultTextFormat) + fontClose(defaultTextFormat);
  out += "</P>";
  return out;
}

void TextField::setBoxSize(double w, double h) {
  boxWidth_ = std::max(0.0, w);
  boxHeight_ = std::max(0.0, h);
  changed();
}

void TextField::setWidth(double w) { setBoxSize(w, boxHeight_); }
void TextField::setHeight(double h) { setBoxSize(boxWidth_, h); }

// Does nothing while the layout is current. `alignOffset` and `scrollOffset` read `layout_`
// directly, so their caller must run this first.
void TextField::relayout() const {
  if (!dirty_ && layout_) return;
  if (!layout_) layout_ = pango_layout_new(FontContext::shared());
  pango_layout_set_markup(layout_, markup_.c_str(), -1);
  const TextFormat::Align alignment = isHtml_ ? htmlAlign_ : defaultTextFormat.align;
  pango_layout_set_alignment(layout_, alignment == TextFormat::Align::Center  ? PANGO_ALIGN_CENTER
                                      : alignment == TextFormat::Align::Right ? PANGO_ALIGN_RIGHT
                                                                              : PANGO_ALIGN_LEFT);
  pango_layout_set_spacing(layout_, static_cast<int>(defaultTextFormat.leading * PANGO_SCALE));
  if (wordWrap) {
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    // The box loses a 2-unit gutter on each side: a width of 100 leaves 96, or 98304 Pango units.
    // The floor of 1 keeps the width from going negative, which Pango takes as no wrapping.
    pango_layout_set_width(layout_, static_cast<int>(std::max(1.0, boxWidth_ - 4) * PANGO_SCALE));
  } else {
    // Without word wrap a line never breaks, whatever its alignment: the lines align with one
    // another here and the block is placed in the box when drawn.
    pango_layout_set_width(layout_, -1);
  }
  dirty_ = false;
}

// Places an unwrapped block in the box; with wrapping Pango has already aligned the lines to the
// width. For a box of 100 and text of 60 the room is 36, so the shift is 18 for centre and 36 for
// right.
double TextField::alignOffset() const {
  if (wordWrap) return 0;
  const TextFormat::Align alignment = isHtml_ ? htmlAlign_ : defaultTextFormat.align;
  if (alignment == TextFormat::Align::Left) return 0;
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  // A line wider than the box starts at the left gutter and runs out on the right.
  const double room = boxWidth_ - 4 - static_cast<double>(logical.width) / PANGO_SCALE;
  if (room <= 0) return 0;
  return alignment == TextFormat::Align::Center ? room / 2 : room;
}

double TextField::textWidth() const {
  relayout();
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  if (text_.empty()) return 0;
  // Width of the widest line's ink advance, not of the wrapping box.
  int widest = 0;
  for (GSList* l = pango_layout_get_lines_readonly(layout_); l; l = l->next) {
    PangoRectangle r;
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(l->data), nullptr, &r);
    widest = std::max(widest, r.width);
  }
  return static_cast<double>(widest) / PANGO_SCALE;
}

double TextField::textHeight() const {
  relayout();
  // Pango gives an empty layout the height of one line, so empty text is answered here.
  if (text_.empty()) return 0;
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  return static_cast<double>(logical.height) / PANGO_SCALE;
}

int TextField::numLines() const {
  relayout();
  return pango_layout_get_line_count(layout_);
}

// Fits the box to the text plus the gutters while holding the edge or centre the mode names. Going
// from 100 wide to 60 moves `x` by 20 for centre and 40 for right. With word wrap only the height
// follows the text.
void TextField::applyAutoSize() {
  if (autoSize == AutoSize::None) return;
  const double oldW = boxWidth_;
  const double h = textHeight() + 4;
  if (!wordWrap) {
    const double w = textWidth() + 4;
    if (autoSize == AutoSize::Center) x += (oldW - w) / 2;
    if (autoSize == AutoSize::Right) x += oldW - w;
    boxWidth_ = w;
  }
  boxHeight_ = h;
  changed();
}

void TextField::setFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  // The caret is part of the picture, so a change of focus needs a new version.
  changed();
}

namespace {
// The length of the UTF-8 sequence starting at text[i], or 0 when it is broken.
size_t sequenceLength(std::string_view text, size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  // The high bits of the first byte give the length: 0xE3 starts with 1110, so three bytes. A
  // continuation byte in first place gives 0.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}
}  // namespace

// Keeps whole UTF-8 sequences up to `maxChars` characters, where 0 means no limit. Control
// characters are dropped and not counted, except tab and line ends.
std::string TextField::typedText(std::string_view text, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < text.size() && (maxChars == 0 || chars < maxChars);) {
    const size_t n = sequenceLength(text, i);
    if (n == 0) {
      ++i;  // a broken byte is skipped
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    const bool control = n == 1 && (c < 0x20 || c == 0x7F) && c != '\t' && c != '\r' && c != '\n';
    if (!control) {
      out.append(text.substr(i, n));
      ++chars;
    }
    i += n;
  }
  return out;
}

size_t TextField::characterCount(std::string_view text) {
  size_t chars = 0;
  // Counts the bytes that do not continue a sequence, so a two-byte letter counts once.
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return chars;
}

bool TextField::appendTyped(std::string_view text) {
  if (type != Type::Input) return false;
  const size_t have = characterCount(text_);
  // Must come before the subtraction below: a full field would pass 0, which `typedText` takes as
  // no limit, and an overfull one would wrap round.
  if (maxChars != 0 && have >= maxChars) return false;
  const std::string taken = typedText(text, maxChars == 0 ? 0 : maxChars - have);
  if (taken.empty()) return false;
  // `setText` makes the field plain, so typing into HTML text gives all of it the default format.
  setText(text_ + taken);
  return true;
}

bool TextField::backspace() {
  if (type != Type::Input || text_.empty()) return false;
  // Steps back over continuation bytes to the start of the last character: for the bytes 61 C3 A9
  // `end` goes from 2 to 1, leaving "a".
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  setText(text_.substr(0, end));
  return true;
}

// Each flag serves a different reader: `dirty_` the layout, `version_` the pictures and their key,
// `plainSettled_` the shortcut in `setText`.
void TextField::changed() {
  dirty_ = true;
  ++version_;
  plainSettled_ = false;
}

// The answer counts lines from 1. With ten lines of 20 units in a box 64 high the room is 60, so
// the last three lines fit and the result is 8.
int TextField::maxScrollV() const {
  relayout();
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  std::vector<int> tops;
  int bottom = 0;
  do {
    int y0 = 0, y1 = 0;
    pango_layout_iter_get_line_yrange(it, &y0, &y1);
    tops.push_back(y0);
    bottom = y1;
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  // The first line from which the rest fits in the box (inside its 2-unit gutters).
  const double room = (boxHeight_ - 4) * PANGO_SCALE;
  for (size_t i = 0; i < tops.size(); ++i) {
    if (bottom - tops[i] <= room) return static_cast<int>(i) + 1;
  }
  // Not even the last line fits, so scrolling may go as far as that line.
  return static_cast<int>(tops.size());
}

void TextField::setScrollV(int line) {
  const int clamped = std::clamp(line, 1, maxScrollV());
  if (clamped == scrollV_) return;
  scrollV_ = clamped;
  changed();
}

// The scroll line is not clamped again when the text gets shorter, so the walk stops at the last
// line if `scrollV_` lies beyond it.
double TextField::scrollOffset() const {
  if (scrollV_ <= 1) return 0;
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  int line = 1;
  while (line < scrollV_ && pango_layout_iter_next_line(it)) ++line;
  int y0 = 0, y1 = 0;
  pango_layout_iter_get_line_yrange(it, &y0, &y1);
  pango_layout_iter_free(it);
  return static_cast<double>(y0) / PANGO_SCALE;
}

void TextField::renderStraight(cairo_t* cr, double alpha) const {
  relayout();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
  cairo_clip(cr);
  // A faded field fades as one picture, no larger than its box.
  if (alpha < 0.999) cairo_push_group(cr);
  const double left = 2 + alignOffset();
  const double top = 2 - scrollOffset();
  cairo_move_to(cr, left, top);
  if (defaultTextFormat.outlineWidth > 0) {
    pango_cairo_layout_path(cr, layout_);
    const uint32_t c = defaultTextFormat.outlineColor;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0);
    // The stroke is centred on the glyph's edge and the fill drawn afterwards covers its inner
    // half, so a width of 2 needs a stroke of 4 to show 2 outside.
    cairo_set_line_width(cr, defaultTextFormat.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Stroking clears the path and with it the current point, from which the layout is drawn.
    cairo_move_to(cr, left, top);
  }
  pango_cairo_show_layout(cr, layout_);
  if (focused_) {
    // The caret, after the last character, in the text's colour.
    PangoRectangle caret;
    pango_layout_get_cursor_pos(layout_, static_cast<int>(text_.size()), &caret, nullptr);
    const uint32_t c = defaultTextFormat.color;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0);
    const double height = caret.height > 0 ? static_cast<double>(caret.height) / PANGO_SCALE : defaultTextFormat.size;
    cairo_rectangle(cr, left + static_cast<double>(caret.x) / PANGO_SCALE, 2 + static_cast<double>(caret.y) / PANGO_SCALE,
                    2, height);
    cairo_fill(cr);
  }
  if (alpha < 0.999) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

uint64_t TextField::pictureKey() const {
  // Hashing the whole markup is worth doing once per version, so the key is kept until `version_`
  // moves on.
  if (keyVersion_ == version_) return pictureKey_;
  // FNV-1a over everything the picture shows.
  uint64_t h = 1469598103934665603ull;
  auto bytes = [&h](const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  auto add = [&bytes](const auto& value) { bytes(&value, sizeof value); };
  auto addText = [&](const std::string& t) {
    // The length goes in before the bytes, so that neighbouring strings cannot run together: "ab"
    // then "c" differs from "a" then "bc".
    add(t.size());
    bytes(t.data(), t.size());
  };
  addText(markup_);
  add(text_.size());
  add(isHtml_);
  add(static_cast<int>(htmlAlign_));
  const TextFormat& f = defaultTextFormat;
  addText(f.font);
  add(f.size);
  add(f.color);
  add(f.bold);
  add(static_cast<int>(f.align));
  add(f.leading);
  add(f.outlineColor);
  add(f.outlineWidth);
  add(wordWrap);
  add(multiline);
  add(boxWidth_);
  add(boxHeight_);
  add(focused_);
  add(scrollV_);
  pictureKey_ = h;
  keyVersion_ = version_;
  return pictureKey_;
}

bool TextField::makePicture(RasterCache& cache, const RasterCache::Request& request, double scaleX, double scaleY) const {
  // The box at the device scale, from one pixel left of and above the whole pixel the field
  // starts in, drawn at the field's exact sub-pixel offset.
  const int w = static_cast<int>(std::ceil(boxWidth_ * scaleX + request.fracX)) + 2;
  // The two extra pixels are the margin before the box and one after it. A height of 20 at scale
  // 1.5 and offset 0.25 gives 31 + 2 = 33.
  const int h = static_cast<int>(std::ceil(boxHeight_ * scaleY + request.fracY)) + 2;
  constexpr double kMaxPixels = 2560.0 * 2560.0;
  // The product is taken in double because two large sides could overflow an int. The callers draw
  // in another way when this returns false.
  if (static_cast<double>(w) * h > kMaxPixels) return false;
  // A label's picture is shared with the fields that show the same text alike at this scale
  // and offset; a large block of text keeps its own.
  constexpr double kMaxSharedPixels = 256.0 * 256.0;
  const bool shared = static_cast<double>(w) * h <= kMaxSharedPixels;
  SharedPictures::Key key;
  if (shared) {
    // The key leaves out `version_`, which is each field's own count and would keep equal texts in
    // different fields from meeting. The exact bits of scale and offset are mixed in instead.
    uint64_t content = pictureKey();
    for (const double v : {request.a, request.d, request.fracX, request.fracY}) {
      uint64_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      content = (content ^ bits) * 1099511628211ull;
    }
    // Texts' keys have the top bit clear, apart from the bitmaps' copies at an exact scale.
    key = SharedPictures::Key{content & ~(1ull << 63), SharedPictures::kExactScale, SharedPictures::kExactScale};
    if (const SharedPictures::Picture* found = SharedPictures::find(key)) {
      // The found picture is valid only until the next `add`, so it is handed on at once.
      cache.adopt(request, found->surface, found->originX, found->originY);
      return true;
    }
  }
  if (!RasterCache::mayMake()) return false;
  const RasterCache::Making making;
  cairo_surface_t* surface = cache.remake(request, w, h, -1, -1);
  if (!surface) return false;
  cairo_t* pc = cairo_create(surface);
  // The text's origin lands one pixel plus the fraction into the picture. A field at 10.25 has its
  // picture start at pixel 9 and its origin at 1.25 within it.
  cairo_matrix_t m{scaleX, 0, 0, scaleY, 1 + request.fracX, 1 + request.fracY};
  cairo_set_matrix(pc, &m);
  // Drawn opaque, since the fade is applied when the picture is painted; one picture then serves
  // every alpha.
  renderStraight(pc, 1.0);
  cairo_destroy(pc);
  cairo_surface_flush(surface);
  if (shared) SharedPictures::add(key, surface, -1, -1);
  return true;
}

// Catches format and wrapping fields written directly. It must run before a request is built, as
// the request carries `version_`.
void TextField::noteLook() const {
  const Look look{defaultTextFormat, wordWrap, multiline};
  if (!(look == look_)) {
    look_ = look;
    ++version_;
    // Wrapping or a new format lays the text out anew.
    dirty_ = true;
  }
}

// Makes the picture ahead of drawing and paints nothing. The request is built just as in `render`,
// so that the picture made here matches there.
void TextField::prepare(cairo_t* cr) const {
  if (text_.empty() && !focused_) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Pictures are kept only for upright, unmirrored scales; `render` draws all other cases
  // straight.
  if (!(m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0)) return;
  noteLook();
  const double left = std::floor(m.x0), top = std::floor(m.y0);
  const RasterCache::Request request{m.xx, 0, 0, m.yy, m.x0 - left, m.y0 - top, version_};
  if (picture_.notesStill(request) && !picture_.holds(request)) makePicture(picture_, request, m.xx, m.yy);
}

void TextField::render(cairo_t* cr, double alpha) const {
  if (text_.empty() && !focused_) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (!(m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0)) {
    renderStraight(cr, alpha);
    return;
  }
  noteLook();
  const double left = std::floor(m.x0), top = std::floor(m.y0);
  const RasterCache::Request request{m.xx, 0, 0, m.yy, m.x0 - left, m.y0 - top, version_};
  // Asked on each draw that gets this far, outside the condition below, where a picture that
  // already holds would skip the call.
  const bool still = picture_.notesStill(request);
  if (picture_.holds(request) || (still && makePicture(picture_, request, m.xx, m.yy))) {
    picture_.paintAt(cr, left, top, alpha);
    return;
  }
  // A field that moves with its text unchanged is copied from the picture of its text at its
  // scale, on the whole pixel nearest to where it stands; while its scale changes, from a
  // picture at its scale rounded up to a step. A changed text is drawn straight until it holds.
  const RasterCache::Request& drawn = picture_.drawnFor();
  if (!still && picture_.surface() && drawn.version == version_) {
    if (drawn.a == m.xx && drawn.d == m.yy) {
      // Taking off the fraction the picture was drawn with keeps the error within half a pixel:
      // drawn at 0.25 and now at 14.6, it goes to pixel 14 and the text starts at 14.25.
      picture_.paintAt(cr, std::round(m.x0 - drawn.fracX), std::round(m.y0 - drawn.fracY), alpha);
      return;
    }
    const double qx = RasterCache::stepUp(m.xx), qy = RasterCache::stepUp(m.yy);
    // The offset is left at zero so that the same picture fits wherever the field moves while its
    // scale stays within one step.
    const RasterCache::Request stepped{qx, 0, 0, qy, 0, 0, version_};
    // `moving_` is kept apart from `picture_`, so that a change of scale does not overwrite the
    // picture of the text at rest.
    if (moving_.holds(stepped) || makePicture(moving_, stepped, qx, qy)) {
      moving_.paintThrough(cr, qx, qy, alpha);
      return;
    }
  }
  renderStraight(cr, alpha);
}

}  // namespace platform
