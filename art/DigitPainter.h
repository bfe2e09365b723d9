#pragma once

typedef struct _cairo cairo_t;

namespace mellowcap {

// The four digit picture sets, each in its own style and of its own size. In every set picture
// d + 1 shows the digit d (picture 1 is "0", picture 10 is "9"). The digits are drawn as round
// strokes, not from a font, so they look the same on every machine.
class DigitPainter {
 public:
  enum class Set {
    NewKinokoRank,  // big gold show digits of the new-kind show
    BookRank,       // small white digits: the book rank in the header, ranks over the pieces
    KinokoRank,     // ink digits for rank labels on paper
    ComboNum,       // bouncy warm digits of the combo counter
  };
  static constexpr int PICTURE_COUNT = 10;

  struct Size {
    int width;
    int height;
  };
  // Every picture of a set has its set's size.
  static Size sizeOf(Set set);

  // Draws digit 0..9 filling its set's picture box at the origin; other values draw nothing.
  static void paint(cairo_t* cr, Set set, int digit);
  // The same by picture number 1..10 (digit picture - 1), as the picture sets count.
  static void paintPicture(cairo_t* cr, Set set, int picture) { paint(cr, set, picture - 1); }
};

}  // namespace mellowcap
