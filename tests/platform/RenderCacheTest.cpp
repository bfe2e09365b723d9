#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/RasterCache.h"
#include "platform/display/Shape.h"
#include "platform/display/SharedPictures.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/Runtime.h"

namespace platform {
namespace {

constexpr uint32_t kBackground = 0x304050;

// A stage drawn with its kept pictures and drawn plainly, to compare.
struct Scene {
  mutable Runtime rt{Runtime::ClockKind::Virtual, 320, 200};
  double scale = 1;

  std::shared_ptr<BitmapData> draw() const {
    return Renderer::renderStage(rt.stage(), Rect::of(0, 0, 320, 200), static_cast<int>(320 * scale),
                                 static_cast<int>(200 * scale), kBackground);
  }
  std::shared_ptr<BitmapData> drawPlain() const {
    RasterCache::setEnabled(false);
    auto plain = draw();
    RasterCache::setEnabled(true);
    return plain;
  }
};

// The largest difference of any channel of any pixel.
int largestDifference(const BitmapData& a, const BitmapData& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 256;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
      }
    }
  }
  return worst;
}

// Draws two frames (the first notes a change, the second keeps the picture) and a third from
// the kept picture; every frame must match the plain render but for rounding. In the frame of
// a move the picture may stand on the nearest whole pixel (`firstFrameTolerance`).
void expectSameAsPlain(const Scene& scene, const std::string& step, int firstFrameTolerance = 2) {
  for (int frame = 1; frame <= 3; ++frame) {
    const auto kept = scene.draw();
    EXPECT_LE(largestDifference(*kept, *scene.drawPlain()), frame == 1 ? firstFrameTolerance : 2)
        << step << ", frame " << frame;
  }
}

struct FieldCase {
  const char* change;
  std::function<void(TextField&, Scene&)> apply;
  bool moves = false;
};

// A field drawn from its kept picture is redrawn on every change of what it shows.
TEST(RenderCache, AKeptTextPictureFollowsEveryChangeOfTheField) {
  Scene scene;
  auto field = std::make_shared<TextField>();
  field->setBoxSize(260, 80);
  field->defaultTextFormat.size = 28;
  field->defaultTextFormat.color = 0xFFF0C0;
  field->setText("きのこ 123");
  field->x = 20.25;
  field->y = 30.5;
  scene.rt.stage().addChild(field);
  expectSameAsPlain(scene, "first drawn");

  const FieldCase cases[] = {
      {"text", [](TextField& f, Scene&) { f.setText("きのこ 124"); }},
      {"html text", [](TextField& f, Scene&) { f.setHtmlText("<FONT COLOR=\"#FF4040\">赤</FONT>と白"); }},
      {"format colour",
       [](TextField& f, Scene&) {
         TextFormat t = f.defaultTextFormat;
         t.color = 0x40FF40;
         f.setTextFormat(t);
       }},
      {"format size", [](TextField& f, Scene&) {
         TextFormat t = f.defaultTextFormat;
         t.size = 36;
         f.setTextFormat(t);
       }},
      {"outline", [](TextField& f, Scene&) {
         f.defaultTextFormat.outlineWidth = 3;
         f.defaultTextFormat.outlineColor = 0x402010;
         f.setText("フチどり 77");
       }},
      {"outline colour straight on the field", [](TextField& f, Scene&) { f.defaultTextFormat.outlineColor = 0x2040A0; }},
      {"alignment straight on the field", [](TextField& f, Scene&) { f.defaultTextFormat.align = TextFormat::Align::Right; }},
      {"box", [](TextField& f, Scene&) { f.setBoxSize(180, 60); }},
      {"a line longer than the box", [](TextField& f, Scene&) { f.setText("ながい ながい きのこの なまえ です"); }},
      {"word wrap straight on the field", [](TextField& f, Scene&) { f.wordWrap = true; }},
      {"sub-pixel position", [](TextField& f, Scene&) { f.x = 21.7; }, true},
      {"scale", [](TextField& f, Scene&) { f.scaleX = f.scaleY = 1.3; }, true},
      {"device scale", [](TextField&, Scene& s) { s.scale = 2; }, true},
      {"alpha", [](TextField& f, Scene&) { f.alpha = 0.5; }},
      {"colour transform",
       [](TextField& f, Scene&) {
         f.alpha = 1;
         f.colorTransform.redOffset = -80;
       }},
      {"typing into an input field",
       [](TextField& f, Scene&) {
         f.colorTransform = ColorTransform{};
         f.type = TextField::Type::Input;
         f.setFocused(true);
         f.appendTyped("あ");
       }},
      {"focus lost", [](TextField& f, Scene&) { f.setFocused(false); }},
      {"scrolled a line down",
       [](TextField& f, Scene&) {
         f.wordWrap = true;
         f.multiline = true;
         f.setText("一行め\n二行め\n三行め\n四行め");
         f.setScrollV(2);
       }},
      {"emptied", [](TextField& f, Scene&) { f.setText(""); }},
  };
  for (const auto& c : cases) {
    c.apply(*field, scene);
    expectSameAsPlain(scene, c.change, c.moves ? 255 : 2);
  }
}

TEST(RenderCache, SettingTheSameTextChangesNothingButANewFormatStillApplies) {
  TextField field;
  field.autoSize = TextField::AutoSize::Left;
  field.setText("a\r\nb");
  const double width = field.boxWidth();
  field.setBoxSize(300, 50);
  // A text set again after the box changed sizes the box again.
  field.setText("a\nb");
  EXPECT_DOUBLE_EQ(field.boxWidth(), width);
  EXPECT_EQ(field.text(), "a\rb");
  field.defaultTextFormat.color = 0xFF0000;
  field.setText("a\rb");
  EXPECT_NE(field.htmlText().find("#FF0000"), std::string::npos);
}

struct ShapeCase {
  const char* change;
  std::function<void(Shape&)> apply;
  int tolerance;
};

// Large, rotated and moving shapes: a still shape's picture matches the plain render; a moving
// one's stays close to it, and once it holds still it matches again.
TEST(RenderCache, KeptShapePicturesMatchThePlainRenderAndFollowChanges) {
  Scene scene;
  auto backdrop = std::make_shared<Shape>();
  backdrop->rect(0, 0, 320, 200, Fill::linear(0, 0, 0, 200, {{0, 0x88CCEE, 1}, {1, 0x336699, 1}}));
  // Larger than the stage: kept as one picture all the same.
  backdrop->ellipse(160, 260, 400, 120, Fill::solid(0x447733));
  scene.rt.stage().addChild(backdrop);
  auto star = std::make_shared<Shape>();
  star->polygon({{0, -30}, {8, -8}, {30, 0}, {8, 8}, {0, 30}, {-8, 8}, {-30, 0}, {-8, -8}}, Fill::solid(0xFFD040),
                Stroke{2, 0x806010});
  star->x = 160.4;
  star->y = 100.6;
  scene.rt.stage().addChild(star);
  expectSameAsPlain(scene, "first drawn");

  const ShapeCase cases[] = {
      {"rotated at rest", [](Shape& s) { s.rotation = 30; }, 60},
      {"turning", [](Shape& s) { s.rotation += 7; }, 60},
      {"growing", [](Shape& s) { s.scaleX = s.scaleY = s.scaleX * 1.17; }, 60},
      {"flipped", [](Shape& s) { s.scaleX = -s.scaleX; }, 60},
      {"unrotated again", [](Shape& s) { s.rotation = 0; s.scaleX = s.scaleY = 1; }, 128},
      {"faded", [](Shape& s) { s.alpha = 0.4; }, 2},
      {"new paths", [](Shape& s) {
         s.clear();
         s.circle(0, 0, 24, Fill::solid(0xE04040));
       }, 2},
  };
  for (const auto& c : cases) {
    // A moving shape changes in each of its frames.
    for (int frame = 1; frame <= 3; ++frame) {
      c.apply(*star);
      const auto kept = scene.draw();
      EXPECT_LE(largestDifference(*kept, *scene.drawPlain()), c.tolerance) << c.change << ", frame " << frame;
      if (c.tolerance <= 2 || std::string(c.change) == "unrotated again") break;
    }
    // Held still, upright, turned or flipped, it is drawn from a picture of its device pixels.
    expectSameAsPlain(scene, std::string(c.change) + ", held still", 2);
  }
  // Turned and held still, it keeps its picture while it stands at one sub-pixel offset and
  // follows it to another.
  star->rotation = 45;
  struct Step {
    double x;
    int tolerance;
  };
  for (const Step step : {Step{160.4, 60}, Step{160.4, 2}, Step{173.85, 60}, Step{173.85, 2}, Step{173.85, 2}}) {
    star->x = step.x;
    const auto kept = scene.draw();
    EXPECT_LE(largestDifference(*kept, *scene.drawPlain()), step.tolerance) << "turned, at x " << step.x;
  }
}

// A large drawing with clear margins round its ink (thin rays, turned, over a backdrop whose
// middle is opaque): held still, its kept picture is copied without the margins and gives the
// plain render's pixels, upright, turned, faded and near the frame's edge. (Where the rays' tips
// meet, a turned drawing's edges may round a few levels apart from the plain render's.)
TEST(RenderCache, LargeKeptPicturesWithClearMarginsMatchThePlainRender) {
  Scene scene;
  auto backdrop = std::make_shared<Shape>();
  backdrop->rect(-20, -20, 360, 240, Fill::linear(0, 0, 0, 200, {{0, 0x204060, 1}, {1, 0x608040, 1}}));
  backdrop->circle(60, 60, 30, Fill::solid(0xFFFFFF, 0.5));
  scene.rt.stage().addChild(backdrop);
  auto rays = std::make_shared<Shape>();
  for (int i = 0; i < 6; ++i) {
    const double a = i * 3.14159265 / 3;
    rays->polygon({{0, 0}, {std::cos(a - 0.08) * 150, std::sin(a - 0.08) * 150}, {std::cos(a + 0.08) * 150, std::sin(a + 0.08) * 150}},
                  Fill::radial(0, 0, 150, {{0, 0xFFFFFF, 0.9}, {1, 0xFFD040, 0.5}}));
  }
  rays->x = 160.3;
  rays->y = 100.7;
  scene.rt.stage().addChild(rays);
  struct Pose {
    const char* name;
    double rotation, scaleX, alpha, x;
    int tolerance;
  };
  const Pose poses[] = {
      {"upright", 0, 1, 1, 160.3, 2},           {"turned", 45, 1, 1, 160.3, 12},
      {"turned and faded", 45, 1, 0.6, 160.3, 12}, {"turned at the edge", 20, 1, 1, 300.6, 12},
      {"flipped", 0, -1, 1, 40.2, 12},
  };
  for (const Pose& pose : poses) {
    rays->rotation = pose.rotation;
    rays->scaleX = pose.scaleX;
    rays->alpha = pose.alpha;
    rays->x = pose.x;
    // The frame of the change notes it; the pictures made in the next are copied from then on.
    scene.draw();
    for (int frame = 1; frame <= 3; ++frame) {
      const auto kept = scene.draw();
      EXPECT_LE(largestDifference(*kept, *scene.drawPlain()), pose.tolerance) << pose.name << ", held still";
    }
  }
}

// A picture shown smaller than it is keeps a resampled copy while it holds still, which must give
// the plain render's pixels, and follows every change: a move, a turn, a new picture, new pixels
// painted into the same picture.
TEST(RenderCache, KeptCopiesOfScaledPicturesMatchThePlainRenderAndFollowChanges) {
  Scene scene;
  auto ball = [](uint32_t rgb) {
    return BitmapData::draw(240, 240, [rgb](cairo_t* cr) {
      Shape s;
      s.circle(120, 120, 110, Fill::radial(100, 90, 120, {{0, 0xFFFFFF, 1}, {1, rgb, 1}}), Stroke{6, 0x202020});
      Renderer::draw(cr, s);
    });
  };
  auto picture = ball(0xD04030);
  auto bitmap = std::make_shared<Bitmap>(picture);
  bitmap->x = 100.3;
  bitmap->y = 40.7;
  bitmap->scaleX = bitmap->scaleY = 0.43;
  scene.rt.stage().addChild(bitmap);
  expectSameAsPlain(scene, "first drawn");

  struct BitmapCase {
    const char* change;
    std::function<void(Bitmap&)> apply;
    int tolerance;  // while it changes frame after frame
  };
  const BitmapCase cases[] = {
      // Sliding, it is copied from a copy made at its offset to an eighth of a pixel.
      {"sliding", [](Bitmap& b) { b.x += 1.37; }, 24},
      {"sliding at its own size", [](Bitmap& b) { b.scaleX = b.scaleY = 1; b.x += 1.37; }, 128},
      {"small again", [](Bitmap& b) { b.scaleX = b.scaleY = 0.43; }, 60},
      {"shrinking", [](Bitmap& b) { b.scaleX = b.scaleY = b.scaleX * 0.93; }, 60},
      {"turned", [](Bitmap& b) { b.rotation += 11; }, 60},
      {"upright again", [](Bitmap& b) { b.rotation = 0; }, 128},
      {"shown larger", [](Bitmap& b) { b.scaleX = b.scaleY = 1.6; b.x = 10.5; }, 2},
      {"smaller again", [](Bitmap& b) { b.scaleX = b.scaleY = 0.3; }, 60},
      {"another picture", [&](Bitmap& b) { b.bitmapData = ball(0x30A040); }, 2},
      {"painted over", [&](Bitmap& b) {
         std::const_pointer_cast<BitmapData>(b.bitmapData)->paintOver([](cairo_t* cr) {
           cairo_set_source_rgb(cr, 0.1, 0.2, 0.9);
           cairo_rectangle(cr, 0, 0, 120, 240);
           cairo_fill(cr);
         });
       }, 2},
      {"faded", [](Bitmap& b) { b.alpha = 0.5; }, 2},
  };
  for (const auto& c : cases) {
    for (int frame = 1; frame <= 3; ++frame) {
      c.apply(*bitmap);
      const auto kept = scene.draw();
      EXPECT_LE(largestDifference(*kept, *scene.drawPlain()), c.tolerance) << c.change << ", frame " << frame;
      if (c.tolerance <= 2 || std::string(c.change) == "upright again") break;
    }
    if (bitmap->rotation == 0) {
      expectSameAsPlain(scene, std::string(c.change) + ", held still", 2);
    } else {
      for (int frame = 1; frame <= 2; ++frame) {
        const auto kept = scene.draw();
        EXPECT_LE(largestDifference(*kept, *scene.drawPlain()), 60) << c.change << ", held still";
      }
    }
  }
}

// An eight-pointed star of one colour with a dark edge.
std::shared_ptr<Shape> star(uint32_t rgb) {
  auto s = std::make_shared<Shape>();
  s->polygon({{0, -30}, {8, -8}, {30, 0}, {8, 8}, {0, 30}, {-8, 8}, {-30, 0}, {-8, -8}}, Fill::solid(rgb),
             Stroke{2, 0x806010});
  return s;
}

// A shaded ball filling a square picture of `size` pixels.
std::shared_ptr<BitmapData> ballPicture(int size) {
  return BitmapData::draw(size, size, [size](cairo_t* cr) {
    Shape s;
    const double c = size / 2.0;
    s.circle(c, c, size * 0.45, Fill::radial(c * 0.8, c * 0.8, c, {{0, 0xFFFFFF, 1}, {1, 0x4060C0, 1}}));
    Renderer::draw(cr, s);
  });
}

// Moving drawings of the same paths or the same pixels at the same step of scale are drawn from
// one picture; a drawing of other paths never borrows it.
TEST(RenderCache, MovingTwinsShareOnePictureAndOthersMakeTheirOwn) {
  // Pictures other drawings left would already hold some of these.
  SharedPictures::clear();
  Scene scene;
  auto picture = ballPicture(200);
  const std::shared_ptr<DisplayObject> objects[] = {star(0xFFD040), star(0xFFD040), star(0x40D0FF),
                                                    std::make_shared<Bitmap>(picture),
                                                    std::make_shared<Bitmap>(picture)};
  for (size_t i = 0; i < std::size(objects); ++i) {
    objects[i]->x = 40 + 60 * i;
    objects[i]->y = 100;
    objects[i]->scaleX = objects[i]->scaleY = i < 3 ? 1 : 0.25;
    scene.rt.stage().addChild(objects[i]);
  }
  scene.draw();
  scene.draw();
  for (int frame = 1; frame <= 3; ++frame) {
    for (const auto& o : objects) o->scaleX = o->scaleY = o->scaleX * 1.3;
    const long before = SharedPictures::made();
    const auto kept = scene.draw();
    // One picture for the two gold stars, one for the blue star, one for the two bitmaps.
    EXPECT_EQ(SharedPictures::made() - before, 3) << "frame " << frame;
    EXPECT_LE(largestDifference(*kept, *scene.drawPlain()), 60) << "frame " << frame;
  }
}

// Still drawings alike share one picture at rest: the next round's effects and the tiles of a
// board are not drawn again. Another colour, another scale, another sub-pixel offset or another
// smoothing of a scaled bitmap makes its own, and a twin given new paths draws them.
TEST(RenderCache, StillTwinsShareOnePictureAndOthersMakeTheirOwn) {
  SharedPictures::clear();
  Scene scene;
  auto picture = ballPicture(120);
  struct Placed {
    std::shared_ptr<DisplayObject> object;
    double x, y, scale;
  };
  const std::vector<Placed> placed = {
      {star(0xFFD040), 40, 50, 1},         {star(0xFFD040), 110.25, 50, 1},    {star(0xFFD040), 180, 50, 1.5},
      {star(0x40D0FF), 250, 50, 1},        {std::make_shared<Bitmap>(picture), 10.5, 110, 0.5},
      {std::make_shared<Bitmap>(picture), 90.5, 110, 0.5}, {std::make_shared<Bitmap>(picture), 170.25, 110, 0.5},
      {std::make_shared<Bitmap>(picture, false), 250.5, 110, 0.5},
  };
  for (const Placed& p : placed) {
    p.object->x = p.x;
    p.object->y = p.y;
    p.object->scaleX = p.object->scaleY = p.scale;
    scene.rt.stage().addChild(p.object);
  }
  const long before = SharedPictures::made();
  expectSameAsPlain(scene, "first drawn");
  // The two gold stars at scale 1 share one (an upright shape lands on whole pixels), the large
  // one and the blue one have their own; the smoothed bitmaps at one offset share one, the third
  // has its own, and so has the unsmoothed one at their offset.
  EXPECT_EQ(SharedPictures::made() - before, 6);
  auto& twin = static_cast<Shape&>(*placed[1].object);
  twin.clear();
  twin.circle(0, 0, 25, Fill::solid(0xC04040));
  expectSameAsPlain(scene, "one twin given new paths");
}

// A picture shown by nearest pixel and the same picture smoothed look apart at any scale: each
// keeps its own copy, at rest and sliding, and one bitmap switched between the two follows.
TEST(RenderCache, SmoothedAndCrispCopiesOfOnePictureStayApart) {
  SharedPictures::clear();
  Scene scene;
  auto checks = BitmapData::draw(8, 8, [](cairo_t* cr) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if ((x + y) % 2 == 0) cairo_rectangle(cr, x, y, 1, 1);
      }
    }
    cairo_set_source_rgb(cr, 1, 0.9, 0.2);
    cairo_fill(cr);
  });
  auto smooth = std::make_shared<Bitmap>(checks, true);
  auto crisp = std::make_shared<Bitmap>(checks, false);
  for (auto& [b, x] : {std::pair{smooth, 20.0}, std::pair{crisp, 160.0}}) {
    b->x = x;
    b->y = 40;
    b->scaleX = b->scaleY = 2;
    scene.rt.stage().addChild(b);
  }
  expectSameAsPlain(scene, "at rest");
  for (int step = 1; step <= 3; ++step) {
    smooth->x += 0.375;
    crisp->x += 0.375;
    EXPECT_LE(largestDifference(*scene.draw(), *scene.drawPlain()), 2) << "sliding, step " << step;
  }
  crisp->smoothing = true;
  expectSameAsPlain(scene, "switched to smoothed", 255);
}

// Fields showing the same text alike share one picture; a field whose text, colour, box or
// offset differs makes its own, and each draws what it shows.
TEST(RenderCache, TwinTextFieldsShareOnePictureAndOthersMakeTheirOwn) {
  SharedPictures::clear();
  Scene scene;
  struct Field {
    const char* text;
    uint32_t colour;
    double width, x, y;
  };
  const Field fields[] = {
      {"コンボ!", 0xFFFFFF, 120, 10, 10},  {"コンボ!", 0xFFFFFF, 120, 170, 10}, {"コンボ!", 0xFFFFFF, 120, 10, 60},
      {"コンボ!", 0xFF8080, 120, 170, 60}, {"ボーナス!", 0xFFFFFF, 120, 10, 110}, {"コンボ!", 0xFFFFFF, 100, 170, 110},
      {"コンボ!", 0xFFFFFF, 120, 10.5, 150},
  };
  std::vector<std::shared_ptr<TextField>> made;
  for (const Field& f : fields) {
    auto field = std::make_shared<TextField>();
    field->setBoxSize(f.width, 36);
    field->defaultTextFormat.size = 22;
    field->defaultTextFormat.color = f.colour;
    field->defaultTextFormat.outlineWidth = 2;
    field->defaultTextFormat.outlineColor = 0x7A2A0C;
    field->setText(f.text);
    field->x = f.x;
    field->y = f.y;
    scene.rt.stage().addChild(field);
    made.push_back(field);
  }
  const long before = SharedPictures::made();
  expectSameAsPlain(scene, "first drawn");
  // The first three share one; each of the other four is its own.
  EXPECT_EQ(SharedPictures::made() - before, 5);
  // A twin changed afterwards draws its new text; the others keep theirs.
  made[1]->setText("コンボ!!");
  expectSameAsPlain(scene, "one twin changed");
  made[1]->setText("コンボ!");
  expectSameAsPlain(scene, "changed back");
}

// A picture for a file is drawn once: it keeps no new pictures, draws what has none straight
// (the plain picture), and leaves the next frame to make them.
TEST(RenderCache, APictureForAFileKeepsNoNewPictures) {
  SharedPictures::clear();
  Scene scene;
  auto star = std::make_shared<Shape>();
  star->polygon({{0, -40}, {10, -10}, {40, 0}, {10, 10}, {0, 40}, {-10, 10}, {-40, 0}, {-10, -10}},
                Fill::radial(0, 0, 40, {{0, 0xFFFFFF, 1}, {1, 0xFFA020, 1}}), Stroke{3, 0x804010});
  star->x = 80;
  star->y = 100;
  scene.rt.stage().addChild(star);
  const long before = SharedPictures::made();
  {
    const RasterCache::NoneMade once;
    EXPECT_LE(largestDifference(*scene.draw(), *scene.drawPlain()), 2);
  }
  HeadlessDriver driver(scene.rt);
  const std::string path = ::testing::TempDir() + "/once.png";
  ASSERT_TRUE(driver.screenshot(path));
  std::remove(path.c_str());
  EXPECT_EQ(star->restCache().surface(), nullptr);
  EXPECT_EQ(SharedPictures::made(), before);
  expectSameAsPlain(scene, "framed after");
  EXPECT_NE(star->restCache().surface(), nullptr);
}

// What an opaque cover hides is left out, and what shows around a smaller cover is drawn.
TEST(RenderCache, OnlyWhatAnOpaqueCoverHidesIsLeftOut) {
  Scene scene;
  auto field = std::make_shared<TextField>();
  field->setBoxSize(200, 60);
  field->setText("下のもじ");
  scene.rt.stage().addChild(field);
  auto cover = std::make_shared<Shape>();
  cover->rect(0, 0, 320, 100, Fill::solid(0x000000));
  scene.rt.stage().addChild(cover);
  expectSameAsPlain(scene, "half covered");
  cover->clear();
  cover->rect(-10, -10, 340, 220, Fill::solid(0x000000));
  expectSameAsPlain(scene, "covered");
  cover->clear();
  cover->rect(-10, -10, 340, 220, Fill::solid(0x000000, 0.5));
  expectSameAsPlain(scene, "see-through cover");
  cover->alpha = 1;
  cover->scaleX = 0;
  expectSameAsPlain(scene, "cover at zero scale");
  // A masked cover paints only inside its mask; a cover that masks something paints nothing.
  cover->scaleX = 1;
  cover->clear();
  cover->rect(-10, -10, 340, 220, Fill::solid(0x000000));
  auto hole = std::make_shared<Shape>();
  hole->rect(100, 50, 60, 60, Fill::solid(0xFFFFFF));
  scene.rt.stage().addChild(hole);
  cover->setMask(hole);
  expectSameAsPlain(scene, "cover seen through a small mask");
  cover->setMask(nullptr);
  field->setMask(cover);
  expectSameAsPlain(scene, "cover masking the text");
}

// Time a frame spent before its render (a scene built in it) counts towards that frame's render
// alone: a capture drawn meanwhile neither takes it nor is held back by it, and a frame that drew
// nothing (headless) leaves none for a later one.
TEST(RenderCache, TimeCarriedIntoARenderCountsForItsOwnFrameOnly) {
  RasterCache::spendInNextPass(RasterCache::kMakeBudgetMs + 1);
  RasterCache::beginPass();  // a capture
  EXPECT_TRUE(RasterCache::mayMake());
  RasterCache::beginFramePass();
  EXPECT_FALSE(RasterCache::mayMake());
  RasterCache::beginFramePass();
  EXPECT_TRUE(RasterCache::mayMake());
  // Two scenes built before one render carry the last one's time, not their sum.
  RasterCache::spendInNextPass(RasterCache::kMakeBudgetMs - 2);
  RasterCache::spendInNextPass(1);
  RasterCache::beginFramePass();
  EXPECT_TRUE(RasterCache::mayMake());
  RasterCache::spendInNextPass(RasterCache::kMakeBudgetMs + 1);
  RasterCache::dropCarried();
  RasterCache::beginFramePass();
  EXPECT_TRUE(RasterCache::mayMake());
}

}  // namespace
}  // namespace platform
