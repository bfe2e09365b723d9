/*
 * Draws pictures with the game's painters onto off-screen Cairo surfaces and judges them by their
 * pixels. A test hands a painting lambda to render, then measures the returned surface: how much
 * is inked, whether the outer ring is empty, how far two pictures differ, or the exact colour at a
 * chosen point. Size limits are mostly fractions of the picture's area, so they follow a change of
 * size. Most picture tests end by moving their surfaces into rows and saving them as a PNG sheet,
 * so measurements must come before that move. The last test checks instead that painters restore
 * the context they were given.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/AchievementIconPainter.h"
#include "art/CustomerPainter.h"
#include "art/DigitPainter.h"
#include "art/MushroomPainter.h"
#include "art/Palette.h"

namespace mellowcap {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Runs paint on a new image, which Cairo creates fully transparent, so a pixel the painter leaves
// alone reads as alpha 0. The context is destroyed before the surface is returned, so paint must
// not keep the pointer it receives.
Surface render(int w, int h, const std::function<void(cairo_t*)>& paint) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
  cairo_t* cr = cairo_create(s.get());
  paint(cr);
  cairo_destroy(cr);
  // The pixel helpers read the image memory directly, and Cairo requires a flush before such
  // access so that pending drawing has landed.
  cairo_surface_flush(s.get());
  return s;
}

// The stride counts bytes and may be larger than 4 * width, so the row offset is added to the byte
// pointer before the cast to 32-bit pixels. Nothing checks the range: x and y must lie inside the
// surface.
uint32_t pixel(cairo_surface_t* s, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(data + y * stride)[x];
}

// ARGB32 keeps alpha in the top byte of a native 32-bit word, so the shift gives 0 to 255 on
// either byte order.
int alphaOf(uint32_t argb) { return static_cast<int>(argb >> 24); }

// Pixels that are clearly drawn (alpha above a quarter).
int inkedPixels(cairo_surface_t* s) {
  int n = 0;
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x) n += alphaOf(pixel(s, x, y)) > 64;
  return n;
}

// Pixels whose colour or alpha differ noticeably between two pictures of one size.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
  int n = 0;
  // The loops take their limits from a alone, so b must be at least as large.
  for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
      const uint32_t p = pixel(a, x, y), q = pixel(b, x, y);
      int d = 0;
      // Adds the absolute differences of the four channels. The casts to int matter because an
      // unsigned subtraction would wrap when q's channel is the larger.
      for (int shift = 0; shift < 32; shift += 8) d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
      // Four channels that are each 15 apart add up to 60 and do not count; at 16 apart they make
      // 64 and do. Small rounding differences therefore pass as equal.
      n += d > 60;
    }
  }
  return n;
}

// The outermost ring of pixels is empty: nothing of the drawing is cut by the picture's edge.
bool edgeIsClear(cairo_surface_t* s) {
  // Alpha up to 8 of 255 is accepted as empty, so a very faint antialiased fringe on the ring does
  // not fail the check. The corners are visited by both loops, which is harmless.
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int x = 0; x < w; ++x)
    if (alphaOf(pixel(s, x, 0)) > 8 || alphaOf(pixel(s, x, h - 1)) > 8) return false;
  for (int y = 0; y < h; ++y)
    if (alphaOf(pixel(s, 0, y)) > 8 || alphaOf(pixel(s, w - 1, y)) > 8) return false;
  return true;
}

// A sheet of pictures on the table's wood, one row per list, written under the build folder
// for a look. Each row's cells take the size of its first picture.
void writeSheet(const std::string& name, const std::vector<std::vector<Surface>*>& rows, double scale = 1) {
  // Measures the sheet first, because the surface needs its final size up front: the widest row
  // gives the width and the row heights add up. Twelve icons of 48 pixels at scale 3 need 12 *
  // (144 + 8) = 1824 pixels. Each row must hold at least one picture, since its first one is read
  // for the size.
  int width = 0, height = 0;
  for (const auto* row : rows) {
    const int w = cairo_image_surface_get_width((*row)[0].get()), h = cairo_image_surface_get_height((*row)[0].get());
    width = std::max(width, static_cast<int>(row->size()) * (static_cast<int>(std::ceil(w * scale)) + 8));
    height += static_cast<int>(std::ceil(h * scale)) + 8;
  }
  Surface sheet = render(width, height, [&](cairo_t* cr) {
    Palette::setSource(cr, Palette::WOOD_LIGHT);
    cairo_paint(cr);
    int top = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      const auto& row = *rows[r];
      const int w = cairo_image_surface_get_width(row[0].get()), h = cairo_image_surface_get_height(row[0].get());
      const int cw = static_cast<int>(std::ceil(w * scale)) + 8;
      for (size_t i = 0; i < row.size(); ++i) {
        // Without the save and restore around each cell, the translation and scale would pile up
        // from one picture to the next.
        cairo_save(cr);
        // The 4 pixels put the picture in the middle of its cell's 8 pixel margin.
        cairo_translate(cr, static_cast<double>(i * cw + 4), top + 4);
        cairo_rectangle(cr, 0, 0, w * scale, h * scale);
        // Column plus row decides the shade, so neighbouring cells alternate like a chequerboard
        // and the picture bounds stay visible.
        Palette::setSource(cr, ((i + r) % 2) ? Palette::WOOD_LIGHT : Palette::lighten(Palette::WOOD_LIGHT, 0.12));
        cairo_fill(cr);
        // The scale comes after the background, whose size is already multiplied, and before the
        // source is set, because Cairo ties a source to the matrix in force at that moment.
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, row[i].get(), 0, 0);
        // Paints without a clip. A surface source is transparent beyond its own bounds, so the
        // other cells are left untouched.
        cairo_paint(cr);
        cairo_restore(cr);
      }
      top += static_cast<int>(std::ceil(h * scale)) + 8;
    }
  });
  const std::string path = std::string(MELLOWCAP_BINARY_DIR) + "/" + name;
  EXPECT_EQ(cairo_surface_write_to_png(sheet.get(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
}

// ---- Palette ---------------------------------------------------------------------------------

TEST(PaletteTest, ColourArithmetic) {
  struct Case {
    double hue, saturation, lightness;
    uint32_t rgb;
  };
  // Hues outside 0 to 360 wrap round: -120 gives the blue of 240 and 720 the red of 0. A
  // saturation of 2 is held at 1. Grey at half lightness is 127.5, which has to round up to 0x80,
  // and lightness 1 or 0 gives white or black whatever the hue.
  const Case cases[] = {
      {0, 1, 0.5, 0xFF0000},   {120, 1, 0.5, 0x00FF00}, {240, 1, 0.5, 0x0000FF}, {60, 1, 0.5, 0xFFFF00},
      {300, 1, 0.5, 0xFF00FF}, {-120, 1, 0.5, 0x0000FF}, {720, 1, 0.5, 0xFF0000}, {33, 0, 0.5, 0x808080},
      {200, 1, 1, 0xFFFFFF},   {200, 1, 0, 0x000000},   {0, 2, 0.5, 0xFF0000},
  };
  for (const Case& c : cases) EXPECT_EQ(Palette::hsl(c.hue, c.saturation, c.lightness), c.rgb) << c.hue << " " << c.saturation << " " << c.lightness;
  EXPECT_EQ(Palette::mix(0x000000, 0xFFFFFF, 0), 0x000000u);
  EXPECT_EQ(Palette::mix(0x000000, 0xFFFFFF, 1), 0xFFFFFFu);
  // Halfway is taken channel by channel: 0x10 and 0x30 give 0x20, 0x20 and 0x40 give 0x30, 0x30
  // and 0x50 give 0x40. The weight of 7 below is held at 1 and returns the second colour.
  EXPECT_EQ(Palette::mix(0x102030, 0x304050, 0.5), 0x203040u);
  EXPECT_EQ(Palette::mix(0x102030, 0x304050, 7), 0x304050u);
  EXPECT_EQ(Palette::lighten(0x804020, 1), 0xFFFFFFu);
  EXPECT_EQ(Palette::darken(0x804020, 1), 0x000000u);
}

// 0xRRGGBB of an opaque pixel (Cairo keeps premultiplied ARGB).
uint32_t rgbAt(cairo_surface_t* s, int x, int y) { return pixel(s, x, y) & 0xFFFFFF; }

TEST(PaletteTest, PanelAndButtonsWearTheirColours) {
  // The panel covers x 10 to 210 and y 10 to 120. The points read below are its middle, one pixel
  // inside the top edge for the border, three pixels under the bottom edge for the shadow, and
  // eight above the top, where the picture must be empty.
  Surface panel = render(220, 140, [](cairo_t* cr) { Palette::paintPanel(cr, 10, 10, 200, 110); });
  EXPECT_EQ(rgbAt(panel.get(), 110, 60), Palette::PANEL_PAPER);
  EXPECT_EQ(rgbAt(panel.get(), 110, 11), Palette::PANEL_BORDER);
  // The shadow falls below the panel, faint, and nothing is drawn far from it.
  const int below = alphaOf(pixel(panel.get(), 110, 123));
  EXPECT_GT(below, 10);
  EXPECT_LT(below, 128);
  EXPECT_EQ(alphaOf(pixel(panel.get(), 110, 2)), 0);

  using B = Palette::Button;
  std::vector<Surface> buttons;
  // The order of this list fixes the indexes used after the loop: 0 is Positive and 2 is Video.
  for (B kind : {B::Positive, B::Neutral, B::Video, B::Disabled}) {
    buttons.push_back(render(260, 92, [kind](cairo_t* cr) {
      Palette::paintPillButton(cr, 4, 4, 252, Palette::BUTTON_HEIGHT_LARGE, kind);
    }));
    cairo_surface_t* b = buttons.back().get();
    const auto colours = Palette::buttonColours(kind);
    EXPECT_EQ(rgbAt(b, 130, 5), colours.border);
    // The pill starts at y 4 and is taken as 84 tall, so 4 + 84 - 2 = 86 lies on the bottom border
    // as row 5 lies on the top one.
    EXPECT_EQ(rgbAt(b, 130, 4 + 84 - 2), colours.border);
    // The pill's rounded ends leave the box's corners empty.
    EXPECT_EQ(alphaOf(pixel(b, 6, 6)), 0);
    // The face lies between a little lighter and a little darker than the button colour.
    const uint32_t face = rgbAt(b, 200, 46);
    // Compares red, green and blue one at a time, so a large error in one channel cannot be hidden
    // by the other two. The sample is on the middle row, right of the centre.
    for (int shift : {16, 8, 0}) {
      const int f = (face >> shift) & 0xFF, c = (colours.fill >> shift) & 0xFF;
      EXPECT_NEAR(f, c, 40) << std::hex << face;
    }
  }
  // The video button alone carries the play mark at its left end.
  EXPECT_GT(differingPixels(buttons[0].get(), buttons[2].get()), 0);
  // x comes to 4 + 42 + 2 - 16 = 32, inside the left rounded end, and y 46 is the middle row, 4 +
  // 84 / 2.
  EXPECT_EQ(rgbAt(buttons[2].get(), 4 + 42 + 2 - 16, 46), Palette::WHITE);
  std::vector<std::vector<Surface>> rows;
  rows.push_back(std::move(buttons));
  rows.emplace_back().push_back(std::move(panel));
  // The row addresses are taken only after both rows are in place, because adding a row may move
  // the vector's contents and leave earlier pointers dangling.
  writeSheet("palette.png", {&rows[0], &rows[1]});
}

// ---- Mushrooms -------------------------------------------------------------------------------

TEST(MushroomPainterTest, EveryRankIsAWholeDistinctPictureOfOneSize) {
  constexpr int kSize = MushroomPainter::PICTURE_SIZE;
  std::vector<Surface> pictures;
  for (int rank = 1; rank <= MushroomPainter::RANK_MAX; ++rank) {
    pictures.push_back(render(kSize, kSize, [rank](cairo_t* cr) { MushroomPainter::paint(cr, rank); }));
    cairo_surface_t* p = pictures.back().get();
    // At least a fifth of the square has to be inked, which an empty or nearly empty picture
    // fails.
    EXPECT_GT(inkedPixels(p), kSize * kSize / 5) << "rank " << rank;
    EXPECT_TRUE(edgeIsClear(p)) << "rank " << rank << " is cut by the picture's edge";
    if (rank > 1) {
      // Rank n sits at index n - 1, so rank - 2 is the picture before this one. Only neighbouring
      // ranks are compared, and they must differ in a twentieth of the area.
      EXPECT_GT(differingPixels(pictures[rank - 2].get(), p), kSize * kSize / 20) << "ranks " << rank - 1 << " and " << rank;
    }
  }
  std::vector<std::vector<Surface>> rows(10);
  // Twenty ranks go to a row: rank 20 is index 19 in row 0, rank 21 opens row 1 and rank 200 ends
  // row 9. The ten rows made above have no room for a rank past 200.
  for (size_t i = 0; i < pictures.size(); ++i) rows[i / 20].push_back(std::move(pictures[i]));
  std::vector<std::vector<Surface>*> sheet;
  for (auto& row : rows) sheet.push_back(&row);
  writeSheet("mushrooms.png", sheet);
}

TEST(MushroomPainterTest, LookFollowsTierStepAndFaceRules) {
  struct Case {
    int rank;
    MushroomPainter::CapShape shape;
    MushroomPainter::Pattern pattern;
    bool blush, sparkleEyes;
  };
  using S = MushroomPainter::CapShape;
  using P = MushroomPainter::Pattern;
  // The ranks sit on both sides of the changes. 20 and 21 straddle the step from Button to Bell,
  // 60 and 61 the start of the blush, 140 and 141 the start of the sparkling eyes. Rank 163 is
  // tier (163 - 1) / 20 = 8, step 2, and wears Stripes.
  const Case cases[] = {
      {1, S::Button, P::Spots, false, false},     {2, S::Button, P::Rings, false, false},
      {20, S::Button, P::Freckles, false, false}, {21, S::Bell, P::Spots, false, false},
      {60, S::Parasol, P::Freckles, false, false}, {61, S::Cone, P::Spots, true, false},
      {140, S::Crystal, P::Freckles, true, false}, {141, S::Cloud, P::Spots, true, true},
      {163, S::Ember, P::Stripes, true, true},     {200, S::Crown, P::Freckles, true, true},
  };
  for (const Case& c : cases) {
    const auto look = MushroomPainter::lookOf(c.rank);
    EXPECT_EQ(look.shape, c.shape) << c.rank;
    EXPECT_EQ(look.pattern, c.pattern) << c.rank;
    EXPECT_EQ(look.blush, c.blush) << c.rank;
    EXPECT_EQ(look.sparkleEyes, c.sparkleEyes) << c.rank;
  }
  // Within a tier no two ranks share a hue, and the cap only grows.
  for (int tier = 0; tier < MushroomPainter::TIER_COUNT; ++tier) {
    std::set<long> hues;
    for (int step = 0; step < MushroomPainter::TIER_SIZE; ++step) {
      const auto look = MushroomPainter::lookOf(tier * 20 + step + 1);
      // Hues are rounded to whole degrees first, so two that differ by a mere fraction can fall
      // together and make the set smaller than 20.
      hues.insert(std::lround(look.hue));
      // tier * 20 + step is the rank just before this one. Step 0 is skipped because its
      // predecessor belongs to the tier below, where the cap may be grander.
      if (step > 0) {
        EXPECT_GT(look.grandeur, MushroomPainter::lookOf(tier * 20 + step).grandeur);
      }
    }
    EXPECT_EQ(hues.size(), 20u) << "tier " << tier;
  }
  // Ranks outside the family are drawn as the nearest one.
  EXPECT_EQ(MushroomPainter::lookOf(0).rank, 1);
  EXPECT_EQ(MushroomPainter::lookOf(250).rank, 200);
}

TEST(MushroomPainterTest, BreatheLoopsFromSquashToStretchAndStaysInThePicture) {
  // The loop is 24 frames long: 0.97 at frame 1, 1.03 at frame 13, and frame 25 repeats frame 1.
  // Frames 7 and 19 lie six frames either side of 13, so they must match.
  EXPECT_DOUBLE_EQ(MushroomPainter::breatheStretch(1), 0.97);
  EXPECT_NEAR(MushroomPainter::breatheStretch(13), 1.03, 1e-12);
  EXPECT_DOUBLE_EQ(MushroomPainter::breatheStretch(25), MushroomPainter::breatheStretch(1));
  EXPECT_NEAR(MushroomPainter::breatheStretch(7), MushroomPainter::breatheStretch(19), 1e-12);
  for (int frame = 1; frame <= 24; ++frame) {
    EXPECT_GE(MushroomPainter::breatheStretch(frame), 0.97 - 1e-12);
    EXPECT_LE(MushroomPainter::breatheStretch(frame), 1.03 + 1e-12);
  }
  // The tallest and widest of each tier still fit the picture at full stretch and squash.
  constexpr int kSize = MushroomPainter::PICTURE_SIZE;
  // Ranks 20, 40 and so on to 200 are the last steps of their tiers, where the grandeur has grown
  // to its largest.
  for (int rank = 20; rank <= 200; rank += 20) {
    for (double stretch : {0.97, 1.03}) {
      Surface s = render(kSize, kSize, [&](cairo_t* cr) {
        // The body and shadow are drawn relative to the foot point, so the origin has to be moved
        // there first.
        cairo_translate(cr, MushroomPainter::FOOT_X, MushroomPainter::FOOT_Y);
        MushroomPainter::paintShadow(cr, rank);
        MushroomPainter::paintBody(cr, rank, stretch);
      });
      EXPECT_TRUE(edgeIsClear(s.get())) << "rank " << rank << " stretch " << stretch;
    }
  }
  // Stretching moves the top of the cap, not the feet.
  auto topRow = [](cairo_surface_t* s) {
    // Scans downwards, so the first solid pixel found gives the top row of the drawing. An empty
    // picture gives -1.
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
        if (alphaOf(pixel(s, x, y)) > 128) return y;
    return -1;
  };
  Surface squashed = render(kSize, kSize, [](cairo_t* cr) {
    cairo_translate(cr, MushroomPainter::FOOT_X, MushroomPainter::FOOT_Y);
    MushroomPainter::paintBody(cr, 1, 0.97);
  });
  Surface stretched = render(kSize, kSize, [](cairo_t* cr) {
    cairo_translate(cr, MushroomPainter::FOOT_X, MushroomPainter::FOOT_Y);
    MushroomPainter::paintBody(cr, 1, 1.03);
  });
  // Row 0 is the top of the image, so the smaller row is the higher cap. An empty stretched
  // picture would also pass here with -1, but the foot check below would catch it.
  EXPECT_LT(topRow(stretched.get()), topRow(squashed.get()));
  const int foot = static_cast<int>(MushroomPainter::FOOT_Y) - 2;
  EXPECT_GT(alphaOf(pixel(squashed.get(), kSize / 2, foot)), 128);
  EXPECT_GT(alphaOf(pixel(stretched.get(), kSize / 2, foot)), 128);
}

// ---- Digits ----------------------------------------------------------------------------------

TEST(DigitPainterTest, EachSetHasTenDistinctWholeDigitsOfOneSize) {
  using Set = DigitPainter::Set;
  // The rows are built in this order, so rows[1] further down is BookRank.
  const Set sets[] = {Set::NewKinokoRank, Set::BookRank, Set::KinokoRank, Set::ComboNum};
  std::vector<std::vector<Surface>> rows;
  for (Set set : sets) {
    const auto size = DigitPainter::sizeOf(set);
    auto& row = rows.emplace_back();
    for (int picture = 1; picture <= DigitPainter::PICTURE_COUNT; ++picture) {
      row.push_back(render(size.width, size.height, [&](cairo_t* cr) { DigitPainter::paintPicture(cr, set, picture); }));
      EXPECT_GT(inkedPixels(row.back().get()), size.width * size.height / 8) << "picture " << picture;
      EXPECT_TRUE(edgeIsClear(row.back().get())) << "picture " << picture;
    }
    // Compares the 45 pairs of the ten digits, not just neighbours, since similar shapes can be
    // far apart in value.
    for (int a = 0; a < 10; ++a)
      for (int b = a + 1; b < 10; ++b)
        EXPECT_GT(differingPixels(row[a].get(), row[b].get()), size.width * size.height / 25) << "digits " << a << " and " << b;
  }
  // Picture d + 1 is digit d; nothing is drawn outside 0..9.
  const auto size = DigitPainter::sizeOf(Set::BookRank);
  Surface four = render(size.width, size.height, [](cairo_t* cr) { DigitPainter::paint(cr, Set::BookRank, 4); });
  // rows[1][4] is the fifth BookRank picture, number 5, and must match digit 4. This ties the
  // picture numbering to the digit numbering.
  EXPECT_EQ(differingPixels(four.get(), rows[1][4].get()), 0);
  for (int digit : {-1, 10}) {
    Surface none = render(size.width, size.height, [digit](cairo_t* cr) { DigitPainter::paint(cr, Set::BookRank, digit); });
    EXPECT_EQ(inkedPixels(none.get()), 0) << digit;
  }
  // The sets differ from each other in size.
  std::set<std::pair<int, int>> sizes;
  // Sizes are kept as width and height pairs, so two sets may share one of the two measures and
  // still count as different.
  for (Set set : sets) sizes.insert({DigitPainter::sizeOf(set).width, DigitPainter::sizeOf(set).height});
  EXPECT_EQ(sizes.size(), 4u);
  std::vector<std::vector<Surface>*> sheet;
  for (auto& row : rows) sheet.push_back(&row);
  writeSheet("digits.png", sheet, 3);
}

// ---- Customers -------------------------------------------------------------------------------

// Pixels drawn in one picture and empty in the other: how far two silhouettes differ.
int silhouetteDifference(cairo_surface_t* a, cairo_surface_t* b) {
  // Only the outline counts: a pixel is solid or not at alpha 128, and colour plays no part. As in
  // differingPixels, a sets the limits for both.
  int n = 0;
  for (int y = 0; y < cairo_image_surface_get_height(a); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(a); ++x)
      n += (alphaOf(pixel(a, x, y)) > 128) != (alphaOf(pixel(b, x, y)) > 128);
  return n;
}

// The figure is drawn around a foot point in the middle, so the picture is two half widths wide
// and leaves 8 rows free under the feet.
constexpr int kFigureW = static_cast<int>(2 * CustomerPainter::BODY_HALF_WIDTH);
constexpr int kFigureH = static_cast<int>(CustomerPainter::BODY_HEIGHT) + 8;

// Draws one moment of a customer's loop. The phase is a fraction of the loop, and a whole turn
// added to it leads back to the same picture.
Surface figure(int customer, CustomerPainter::Pose pose, double phase) {
  return render(kFigureW, kFigureH, [&](cairo_t* cr) {
    cairo_translate(cr, CustomerPainter::BODY_HALF_WIDTH, CustomerPainter::BODY_HEIGHT);
    CustomerPainter::paintBody(cr, customer, pose, phase);
  });
}

TEST(CustomerPainterTest, FiveDistinctPortraitsAndFiguresThatFitTheirBoxes) {
  constexpr int kSize = CustomerPainter::PORTRAIT_SIZE;
  using Pose = CustomerPainter::Pose;
  // Row 0 collects the portraits, and each customer then adds a row of figures.
  std::vector<std::vector<Surface>> rows(1);
  std::vector<Surface> standing;
  for (int c = 1; c <= CustomerPainter::CUSTOMER_COUNT; ++c) {
    rows[0].push_back(render(kSize, kSize, [c](cairo_t* cr) { CustomerPainter::paintPortrait(cr, c); }));
    EXPECT_GT(inkedPixels(rows[0].back().get()), kSize * kSize / 6) << "portrait " << c;
    EXPECT_TRUE(edgeIsClear(rows[0].back().get())) << "portrait " << c;
    // Adding a row may move the vector, so this reference is good only until the next customer's
    // row is added. That is why the portraits are reached as rows[0] afresh each time.
    auto& row = rows.emplace_back();
    for (Pose pose : {Pose::Walk, Pose::Stay}) {
      // Eight phases from 0 to 0.875 for each pose. Phase 1 is left out because it repeats phase
      // 0.
      for (int i = 0; i < 8; ++i) {
        row.push_back(figure(c, pose, i / 8.0));
        EXPECT_GT(inkedPixels(row.back().get()), kFigureW * kFigureH / 8) << "customer " << c;
        EXPECT_TRUE(edgeIsClear(row.back().get())) << "customer " << c << " phase " << i / 8.0;
      }
    }
    // One figure per customer in the same pose and phase, so that the silhouettes compared below
    // differ by customer and not by movement.
    standing.push_back(figure(c, Pose::Stay, 0));
  }
  for (int a = 0; a < 5; ++a) {
    for (int b = a + 1; b < 5; ++b) {
      EXPECT_GT(silhouetteDifference(standing[a].get(), standing[b].get()), kFigureW * kFigureH / 16) << a + 1 << " and " << b + 1;
      EXPECT_GT(differingPixels(rows[0][a].get(), rows[0][b].get()), kSize * kSize / 8) << a + 1 << " and " << b + 1;
    }
  }
  // Nothing for numbers outside the five.
  for (int c : {0, 6}) {
    // The temporary surface lives until the end of the full expression, so the raw pointer stays
    // valid while the pixels are counted.
    EXPECT_EQ(inkedPixels(render(kSize, kSize, [c](cairo_t* cr) { CustomerPainter::paintPortrait(cr, c); }).get()), 0);
    EXPECT_EQ(inkedPixels(figure(c, Pose::Walk, 0).get()), 0);
  }
  std::vector<std::vector<Surface>*> sheet;
  for (auto& row : rows) sheet.push_back(&row);
  writeSheet("customers.png", sheet, 1.5);
}

TEST(CustomerPainterTest, LoopsMoveAndCloseOnThemselves) {
  using Pose = CustomerPainter::Pose;
  for (int c = 1; c <= CustomerPainter::CUSTOMER_COUNT; ++c) {
    for (Pose pose : {Pose::Walk, Pose::Stay}) {
      const Surface start = figure(c, pose, 0);
      EXPECT_EQ(differingPixels(start.get(), figure(c, pose, 1).get()), 0) << "customer " << c;
      // Whole turns must drop out of the phase, so 2.3 looks like 0.3. Tiny floating point
      // differences between the two stay under the per-pixel tolerance.
      EXPECT_EQ(differingPixels(figure(c, pose, 0.3).get(), figure(c, pose, 2.3).get()), 0) << "customer " << c;
      EXPECT_GT(differingPixels(start.get(), figure(c, pose, 0.25).get()), 40) << "customer " << c << " does not move";
    }
    // The walk lifts the feet; the stay keeps them on the ground.
    EXPECT_GT(differingPixels(figure(c, Pose::Walk, 0.25).get(), figure(c, Pose::Walk, 0.75).get()), 40);
  }
}

// ---- Achievement icons -----------------------------------------------------------------------

TEST(AchievementIconPainterTest, ThirtySixDistinctIconsInTheShareSquare) {
  constexpr int kSize = AchievementIconPainter::ICON_SIZE;
  ASSERT_EQ(kSize, 48);
  std::vector<Surface> icons;
  for (int n = 1; n <= AchievementIconPainter::ICON_COUNT; ++n) {
    icons.push_back(render(kSize, kSize, [n](cairo_t* cr) { AchievementIconPainter::paint(cr, n); }));
    cairo_surface_t* icon = icons.back().get();
    EXPECT_GT(inkedPixels(icon), kSize * kSize / 2) << "icon " << n;
    EXPECT_TRUE(edgeIsClear(icon)) << "icon " << n;
    // Compares each new icon with those before it, 630 pairs for 36 icons. It has to happen here,
    // because the surfaces are moved away into the sheet rows afterwards.
    for (int m = 1; m < n; ++m) {
      EXPECT_GT(differingPixels(icons[m - 1].get(), icon), 40) << "icons " << m << " and " << n;
    }
  }
  std::vector<std::vector<Surface>> rows(3);
  // Twelve icons to a row: index 11 ends row 0 and index 35 ends row 2. After the move the entries
  // in icons are null.
  for (size_t i = 0; i < icons.size(); ++i) rows[i / 12].push_back(std::move(icons[i]));
  for (int n : {0, 37}) {
    EXPECT_EQ(inkedPixels(render(kSize, kSize, [n](cairo_t* cr) { AchievementIconPainter::paint(cr, n); }).get()), 0);
  }
  std::vector<std::vector<Surface>*> sheet;
  for (auto& row : rows) sheet.push_back(&row);
  writeSheet("achievements.png", sheet, 3);
}

TEST(AchievementIconPainterTest, SeriesShareAPictureAndClimbInMedals) {
  using K = AchievementIconPainter::Kind;
  using M = AchievementIconPainter::Medal;
  struct Series {
    K kind;
    std::vector<int> steps;  // achievements from the lowest goal up
  };
  // Each list runs from the lowest goal to the highest, and the medal checks depend on that order.
  // A series with a single step is checked for its kind alone.
  const Series series[] = {
      {K::PlayTime, {1, 2, 25}},   {K::SnailFed, {3, 26}},      {K::SnailTakenBack, {4, 27}},
      {K::Merges, {5, 6, 28}},     {K::Orders, {7, 8, 29}},     {K::WaterDrops, {9, 10, 30}},
      {K::SprayerUses, {11, 12, 31}}, {K::Spawns, {13, 14, 32}}, {K::Fevers, {15, 16, 33}},
      {K::CharacterTaps, {17, 34}}, {K::RewardedVideos, {24, 36}}, {K::ComboSteps, {18}},
      {K::LongestCombo, {19}},     {K::TimeAway, {20}},         {K::FullBoard, {21}},
      {K::AllFriends, {22}},       {K::UnlockHalf, {23}},       {K::UnlockAll, {35}},
  };
  std::set<int> seen;
  for (const Series& s : series) {
    for (size_t i = 0; i < s.steps.size(); ++i) {
      const int n = s.steps[i];
      seen.insert(n);
      EXPECT_EQ(AchievementIconPainter::kindOf(n), s.kind) << n;
      // Compares each step with the one before it. The casts rely on the Medal values rising with
      // their worth, and the strict comparison rejects two equal medals in one series.
      if (i > 0) {
        EXPECT_GT(static_cast<int>(AchievementIconPainter::medalOf(n)), static_cast<int>(AchievementIconPainter::medalOf(s.steps[i - 1]))) << n;
      }
    }
    // Three-step series must end in gold. For two-step series only the climb is required.
    if (s.steps.size() == 3) {
      EXPECT_EQ(AchievementIconPainter::medalOf(s.steps[2]), M::Gold);
    }
  }
  // The table has 36 entries, and the set drops repeats, so 36 distinct numbers show that no
  // achievement is listed twice.
  EXPECT_EQ(seen.size(), 36u);
}

// ---- All painters ---------------------------------------------------------------------------

// Screens draw several pictures into one context: each painter hands it back as it found it.
TEST(PainterContextTest, EveryPainterLeavesTheContextAsItFoundIt) {
  using Pose = CustomerPainter::Pose;
  const std::pair<const char*, std::function<void(cairo_t*)>> painters[] = {
      {"mushroom", [](cairo_t* cr) { MushroomPainter::paint(cr, 150); }},
      {"mushroom body", [](cairo_t* cr) { MushroomPainter::paintBody(cr, 170, 1.03); }},
      {"mushroom shadow", [](cairo_t* cr) { MushroomPainter::paintShadow(cr, 5); }},
      {"digit", [](cairo_t* cr) { DigitPainter::paint(cr, DigitPainter::Set::ComboNum, 8); }},
      {"portrait", [](cairo_t* cr) { CustomerPainter::paintPortrait(cr, 2); }},
      {"figure", [](cairo_t* cr) { CustomerPainter::paintBody(cr, 4, Pose::Walk, 0.3); }},
      {"icon", [](cairo_t* cr) { AchievementIconPainter::paint(cr, 20); }},
      {"panel", [](cairo_t* cr) { Palette::paintPanel(cr, 4, 4, 100, 60); }},
      {"button", [](cairo_t* cr) { Palette::paintPillButton(cr, 4, 4, 100, 64, Palette::Button::Video); }},
  };
  for (const auto& [name, paint] : painters) {
    Surface s = render(160, 160, [&](cairo_t* cr) {
      // Sets a matrix, source, line width and cap that differ from Cairo's defaults, so a painter
      // that resets them instead of restoring them is noticed too.
      cairo_translate(cr, 30, 140);
      cairo_set_source_rgba(cr, 0.1, 0.2, 0.3, 0.4);
      cairo_set_line_width(cr, 7);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_matrix_t before;
      cairo_get_matrix(cr, &before);
      paint(cr);
      cairo_matrix_t after;
      cairo_get_matrix(cr, &after);
      EXPECT_EQ(after.x0, before.x0) << name;
      EXPECT_EQ(after.y0, before.y0) << name;
      EXPECT_EQ(after.xx, before.xx) << name;
      EXPECT_EQ(after.yy, before.yy) << name;
      double r = 0, g = 0, b = 0, a = 0;
      // Cairo returns a colour only for a solid source. A gradient or surface left behind by a
      // painter gives an error status here, and a different solid colour is likely to show in the
      // alpha of 0.4.
      EXPECT_EQ(cairo_pattern_get_rgba(cairo_get_source(cr), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS) << name;
      EXPECT_DOUBLE_EQ(a, 0.4) << name;
      EXPECT_DOUBLE_EQ(cairo_get_line_width(cr), 7) << name;
      EXPECT_EQ(cairo_get_line_cap(cr), CAIRO_LINE_CAP_SQUARE) << name;
      EXPECT_EQ(cairo_get_operator(cr), CAIRO_OPERATOR_OVER) << name;
      // A Cairo context keeps its first error, so a restore without a matching save anywhere
      // inside the painter still shows up at the end.
      EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << name;
    });
  }
}

}  // namespace
}  // namespace mellowcap
