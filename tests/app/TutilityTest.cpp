/*
 * Checks the display helpers: random numbers, tinting, stopping and enabling clips, drawing a clip
 * into a bitmap, picture sprites and the picture master. The picture tests register drawing
 * functions by name in the shared art library; sprites then show the results, and the library's
 * draw counts reveal when a picture was really made. That library and the random source are shared
 * by the whole process, so the tests reseed the source before drawing numbers and register their
 * own pictures.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/BitmapDataMaster.h"
#include "app/MySprite.h"
#include "app/Tutility.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/events/RandomSource.h"

using namespace mellowcap;

TEST(Tutility, GetRandomIncludesBothBoundsAndHandlesReversedOnes) {
  platform::RandomSource::shared().reseed(42);
  std::map<int, int> counts;
  for (int i = 0; i < 20000; ++i) counts[Tutility::getRandom(0, 1)]++;
  EXPECT_EQ(counts.size(), 2u);
  // An even split of 20000 draws has a standard deviation of about 71, so 400 leaves wide room
  // while still catching a lopsided range.
  EXPECT_NEAR(counts[0], 10000, 400);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Tutility::getRandom(5, 5), 5);
    EXPECT_EQ(Tutility::getRandom(1, 0), 1);  // a range one short
    const int wide = Tutility::getRandom(INT32_MIN, INT32_MAX);  // no overflow in 64 bits
    (void)wide;
  }
}

TEST(Tutility, ChangeColorReplacesTheWholeTransform) {
  platform::Clip clip;
  clip.colorTransform.alphaMultiplier = 0.2;
  // The strength blends towards the colour: multipliers become 1 - 0.5, and offsets are the colour
  // times 0.5, so red 0x42 = 66 gives 33 and green 0x21 = 33 gives 16.5. The earlier alpha of 0.2
  // is overwritten with 1.
  Tutility::changeColor(&clip, "0x422100", 0.5);
  EXPECT_DOUBLE_EQ(clip.colorTransform.redMultiplier, 0.5);
  EXPECT_DOUBLE_EQ(clip.colorTransform.redOffset, 33);
  EXPECT_DOUBLE_EQ(clip.colorTransform.greenOffset, 16.5);
  EXPECT_DOUBLE_EQ(clip.colorTransform.blueOffset, 0);
  EXPECT_DOUBLE_EQ(clip.colorTransform.alphaMultiplier, 1);
  // Strength 0 gives the identity transform, which is how a tint is taken off again.
  Tutility::changeColor(&clip, "0x422100", 0);
  EXPECT_TRUE(clip.colorTransform.isIdentity());
  Tutility::changeColor(&clip, "no colour", 1);
  EXPECT_DOUBLE_EQ(clip.colorTransform.redOffset, 0);
}

TEST(Tutility, StopAllClipsReachesDeepClipsAndRunsNoScript) {
  auto tl = platform::art::SymbolBuilder("S", 3).build();
  auto top = std::make_shared<platform::Clip>();
  top->setTimeline(tl);
  // The shape and the text field are not clips; the walk has to pass over them and still reach the
  // chain of clips added after them.
  top->addChild(std::make_shared<platform::Shape>());
  top->addChild(std::make_shared<platform::TextField>());
  std::shared_ptr<platform::Container> at = top;
  std::shared_ptr<platform::Clip> deepest;
  for (int i = 0; i < 5; ++i) {
    auto c = std::make_shared<platform::Clip>();
    c->setTimeline(tl);
    at->addChild(c);
    at = c;
    deepest = c;
  }
  int ran = 0;
  // The script sits on the frame where the clip already stands, so a stop that re-entered the
  // frame would raise the count.
  deepest->addFrameScript(1, [&] { ++ran; });
  Tutility::_stopAllClips(top);
  EXPECT_FALSE(top->isPlaying());
  EXPECT_FALSE(deepest->isPlaying());
  EXPECT_EQ(ran, 0);
}

// Switching the panel off and on touches its own two flags only, so a child that was disabled
// before stays disabled.
TEST(Tutility, ToEnabledLeavesChildSwitchesAlone) {
  auto panel = std::make_shared<platform::Clip>();
  auto child = std::make_shared<platform::Clip>();
  panel->addChild(child);
  child->mouseEnabled = false;
  Tutility::toEnabled(panel, false);
  Tutility::toEnabled(panel, true);
  EXPECT_TRUE(panel->mouseEnabled);
  EXPECT_TRUE(panel->mouseChildren);
  EXPECT_FALSE(child->mouseEnabled);
}

TEST(Tutility, McToBitmapDataDrawsTheSquareAroundTheOrigin) {
  platform::Clip clip;
  auto s = std::make_shared<platform::Shape>();
  s->rect(-24, -24, 24, 48, platform::Fill::solid(0xFF0000));  // left half red
  clip.addChild(s);
  clip.x = 300;
  // The 48-unit square scaled by 200/48 fills 200 pixels. The red half, x from -24 to 0, lands on
  // pixels 0 to 100, so x = 50 is opaque red and x = 150 transparent. The clip's own x of 300 must
  // not shift the drawing.
  auto pic = Tutility::mcToBitmapData(clip, -24, -24, 48, 48, 200.0 / 48);
  EXPECT_EQ(pic->width(), 200);
  EXPECT_EQ(pic->height(), 200);
  EXPECT_EQ(pic->getPixel32(50, 100), 0xFFFF0000u);
  EXPECT_EQ(pic->getPixel32(150, 100) >> 24, 0u);
}

namespace {
void registerDigits() {
  auto& lib = platform::art::Library::shared();
  for (int n = 1; n <= 10; ++n) {
    lib.registerPicture("testDigit_" + std::to_string(n), [n] {
      // Each picture has its own width, 21 to 30, so a sprite's offset tells which picture it was
      // centred on.
      return platform::BitmapData::draw(20 + n, 30, [](cairo_t*) {});
    });
  }
}
std::vector<MySprite::Picture> digitSet() {
  // Frames count from 1, so slot 0 stays empty and ten pictures need eleven slots.
  std::vector<MySprite::Picture> set(11);
  for (int n = 1; n <= 10; ++n) set[n] = platform::art::Library::shared().picture("testDigit_" + std::to_string(n));
  return set;
}
}  // namespace

TEST(MySprite, ClampsWrapsAndCentresOnTheFirstPicture) {
  registerDigits();
  MySprite s(nullptr, PictureList(digitSet()));
  EXPECT_EQ(s.totalFrames, 10);
  // display accepts 0 and shows nothing, while gotoFrame below clamps 0 up to 1 and 250 down to
  // 10.
  s.display(0);
  EXPECT_EQ(s.currentFrame, 0);
  EXPECT_EQ(s.view()->bitmapData, nullptr);
  s.gotoFrame(0);
  EXPECT_EQ(s.currentFrame, 1);
  EXPECT_DOUBLE_EQ(s.view()->x, -10.5);  // centred on picture 1 (21 wide)
  s.gotoFrame(250);
  EXPECT_EQ(s.currentFrame, 10);
  // Centring on picture 10, 30 wide, would give -15 instead.
  EXPECT_DOUBLE_EQ(s.view()->x, -10.5);  // the first offset stays
  s.next();
  EXPECT_EQ(s.currentFrame, 1);
  s.before();
  EXPECT_EQ(s.currentFrame, 10);
  MySprite other(nullptr, PictureList(digitSet()));
  other.gotoFrame(10);
  EXPECT_EQ(other.view()->bitmapData, s.view()->bitmapData);  // the very same picture
  // Deleting one sprite must not take the shared picture away from another that still shows it.
  s._delete();
  EXPECT_NE(other.view()->bitmapData, nullptr);
}

TEST(BitmapDataMaster, PicturesAreMadeOnceWhenFirstShownAndMissingOnesLeaveEmptySlots) {
  auto& lib = platform::art::Library::shared();
  lib.registerPicture("jissekiPicture_1", [] { return platform::BitmapData::draw(48, 48, [](cairo_t*) {}); });
  lib.registerPicture("jissekiPicture_2", [] { return platform::BitmapData::draw(48, 48, [](cairo_t*) {}); });
  BitmapDataMaster master;
  auto a = master.getJissekiPictureAll();
  auto b = master.getJissekiPictureAll();
  // Slot 0 is empty, so the pictures are numbered 1 to 36 and 37 is out of range.
  EXPECT_EQ(a.size(), 37);
  // A whole set costs nothing until one of its pictures is looked at.
  EXPECT_EQ(lib.pictureDrawCount("jissekiPicture_1"), 0);
  EXPECT_EQ(a.at(0), nullptr);
  EXPECT_NE(a.at(1), nullptr);
  EXPECT_EQ(a.at(1), b.at(1));
  EXPECT_EQ(master.getJissekiPicture(1), a.at(1));
  // Read through both sets and through the master, the picture was still drawn once.
  EXPECT_EQ(lib.pictureDrawCount("jissekiPicture_1"), 1);
  EXPECT_EQ(lib.pictureDrawCount("jissekiPicture_2"), 0);
  // A sprite over the set makes the picture it shows, and only that one.
  MySprite sprite(nullptr, master.getJissekiPictureAll());
  sprite.gotoFrame(2);
  EXPECT_NE(sprite.view()->bitmapData, nullptr);
  EXPECT_EQ(lib.pictureDrawCount("jissekiPicture_2"), 1);
  EXPECT_EQ(lib.pictureDrawCount("jissekiPicture_3"), 0);
  sprite._delete();
  EXPECT_EQ(master.getJissekiPicture(2), b.at(2));  // the set keeps it
  EXPECT_EQ(master.getJissekiPicture(37), nullptr);
  EXPECT_EQ(master.getKinoko(0), nullptr);
}

#include "app/MyUtil.h"

TEST(MyUtilDisplay, GlobalPointGoesThroughEveryAncestor) {
  auto outer = std::make_shared<platform::Clip>();
  auto inner = std::make_shared<platform::Clip>();
  outer->x = 100;
  outer->y = 50;
  outer->scaleX = outer->scaleY = 2;
  inner->x = 10;
  inner->y = 5;
  outer->addChild(inner);
  // The inner position is scaled by the outer clip before its offset is added: 10 * 2 + 100 = 120
  // and 5 * 2 + 50 = 60.
  const auto p = MyUtil::getGlobalPoint(*inner);
  EXPECT_DOUBLE_EQ(p.x, 120);
  EXPECT_DOUBLE_EQ(p.y, 60);
  platform::RandomSource::shared().reseed(7);
  for (int i = 0; i < 50; ++i) {
    const int r = MyUtil::xGetRandom(1, 10000);
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 10000);
  }
}
