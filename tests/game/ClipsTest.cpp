// The stage clips: construction with input off, the release, the button hit box, and the rest,
// start and end frames of the effect clips.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/AppTestRig.h"
#include "app/MyClickManager.h"
#include "app/MySprite.h"
#include "game/clips/BookJouka.h"
#include "game/clips/ButtonHitBox.h"
#include "game/clips/Cell.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/DummyMC.h"
#include "game/clips/FeverEf.h"
#include "game/clips/JissekiOshirase.h"
#include "game/clips/KinokoEne.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/NewKinokoMC.h"
#include "game/clips/RankHyouji.h"
#include "game/clips/StageClip.h"
#include "game/screens/BookRankMC.h"
#include "game/screens/ComboNumMC.h"
#include "game/screens/JissekiPicture.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace mellowcap {
namespace {

using platform::Clip;
using platform::Stage;
using platform::art::Library;

void step(Clip& clip, int frames) {
  for (int i = 0; i < frames; ++i) clip.advanceFrame();
}

// How an effect clip rests, starts and ends.
struct EffectCase {
  const char* name;
  std::function<std::shared_ptr<Clip>()> make;
  int rest;        // the frame a new clip waits on, stopped
  int start;       // the frame its owner plays it from
  int end;         // the frame its run reaches
  int after;       // where it stands once the run is over (its rest frame, or `end` when it stops)
  bool stopsLast;  // the run stops at the last frame of the timeline
};

template <class T>
std::function<std::shared_ptr<Clip>()> maker() {
  return [] { return StageClip::create<T>(); };
}

TEST(StageClips, EffectClipsRestStartAndEndOnTheirFixedFrames) {
  const EffectCase cases[] = {
      {"KinokoEne", maker<KinokoEne>(), 2, 3, 47, 47, true},
      {"KinokoMergeMC", maker<KinokoMergeMC>(), 2, 3, 25, 2, false},
      {"NewKinokoMC", maker<NewKinokoMC>(), 1, 2, 24, 2, false},
      {"NewKinokoHikari", maker<NewKinokoHikari>(), 2, 3, 76, 8, false},
      {"BookJouka", maker<BookJouka>(), 1, 2, 28, 1, false},
      {"ComboMC", maker<ComboMC>(), 2, 3, 36, 36, true},
      {"ComboBonus", maker<ComboBonus>(), 2, 3, 27, 27, true},
      {"FeverEf", maker<FeverEf>(), 2, 3, 32, 2, false},
      {"JissekiOshirase", maker<JissekiOshirase>(), 2, 3, 127, 127, true},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = c.make();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->className(), c.name);
    EXPECT_EQ(clip->currentFrame(), c.rest);
    step(*clip, 5);
    EXPECT_EQ(clip->currentFrame(), c.rest) << "a resting clip stays put";
    clip->gotoAndPlay(c.start);
    step(*clip, c.end - c.start - 1);
    EXPECT_EQ(clip->currentFrame(), c.end - 1);
    step(*clip, 1);
    EXPECT_EQ(clip->currentFrame(), c.after);
    if (c.stopsLast) {
      EXPECT_EQ(clip->totalFrames(), c.end) << "the owner's finished test is frame == total frames";
      step(*clip, 3);
      EXPECT_EQ(clip->currentFrame(), c.end);
    }
    if (c.after != c.end && c.after != c.rest) {
      // A looping stretch keeps looping until its owner ends it.
      step(*clip, c.end - c.after);
      EXPECT_EQ(clip->currentFrame(), c.after);
    }
  }
}

TEST(StageClips, ARepeatableEffectIsIdleOnlyAtItsRestFrame) {
  auto ef = StageClip::create<FeverEf>();
  auto replayIfIdle = [&] {
    if (ef->currentFrame() == 2) ef->gotoAndPlay(3);
  };
  replayIfIdle();
  step(*ef, 10);
  ASSERT_EQ(ef->currentFrame(), 13);
  replayIfIdle();  // drawn again while running: not restarted
  EXPECT_EQ(ef->currentFrame(), 13);
  step(*ef, 19);
  EXPECT_EQ(ef->currentFrame(), 2);
  EXPECT_FALSE(ef->isPlaying());
}

// A clip whose art holds a drawn child that looks like a button.
class ButtonLike : public StageClip {
 public:
  static constexpr const char* kSymbol = "TestClipWithButtonArt";
};

TEST(StageClips, ANewStageClipTakesNoTouches) {
  platform::art::SymbolBuilder art(ButtonLike::kSymbol, 1);
  art.shape("plate", [](platform::Shape& s) { s.rect(-60, -60, 120, 120, platform::Fill::solid(0x336699)); });
  art.child("button", "TestClipButtonArt").at(0, 0);
  art.define();
  platform::art::SymbolBuilder button("TestClipButtonArt", 1);
  button.shape("pill", [](platform::Shape& s) { s.roundRect(-40, -20, 80, 40, 20, platform::Fill::solid(0x5DBB63)); });
  button.define();

  auto stage = std::make_shared<Stage>();
  for (auto clip : std::initializer_list<std::shared_ptr<Clip>>{
           StageClip::create<ButtonLike>(), StageClip::create<Cell>(), StageClip::create<KinokoMergeMC>()}) {
    SCOPED_TRACE(clip->className());
    clip->x = 320;
    clip->y = 560;
    stage->addChild(clip);
    EXPECT_FALSE(clip->mouseEnabled);
    EXPECT_FALSE(clip->mouseChildren);
    EXPECT_EQ(stage->inputTargetAt(320, 560).get(), stage.get());
    stage->removeChild(clip);
  }
}

TEST(StageClips, AButtonTakesTouchesOnlyInsideItsHiddenBox) {
  platform::art::SymbolBuilder art("TestBoxedButton", 1);
  art.shape("art", [](platform::Shape& s) { s.roundRect(-120, -42, 240, 84, 42, platform::Fill::solid(0xF2A23A)); });
  art.child("dummy", DummyMC::kSymbol).scale(0.8, 0.6);  // 80 × 60 round the middle
  art.define();
  auto button = Library::shared().createClip("TestBoxedButton");
  ASSERT_TRUE(button);
  ASSERT_TRUE(ButtonHitBox::apply(*button));
  auto stage = std::make_shared<Stage>();
  button->x = 320;
  button->y = 500;
  stage->addChild(button);

  EXPECT_FALSE(button->getChildByName("dummy")->visible);
  EXPECT_EQ(stage->inputTargetAt(320, 500), button);        // inside the box
  EXPECT_EQ(stage->inputTargetAt(355, 525), button);        // its corner
  EXPECT_EQ(stage->inputTargetAt(420, 500).get(), stage.get());  // on the drawn art, outside the box
  EXPECT_EQ(stage->inputTargetAt(320, 535).get(), stage.get());

  auto plain = std::make_shared<Clip>();
  EXPECT_FALSE(ButtonHitBox::apply(*plain));
}

class StageClipRelease : public ::testing::Test {
 protected:
  void SetUp() override { rig.start(); }
  testing::AppRig rig;
};

TEST_F(StageClipRelease, DeleteStopsForgetsTapsEmptiesAndMayRunTwice) {
  auto label = StageClip::create<RankHyouji>();
  ASSERT_TRUE(label->holdsMain());
  ASSERT_TRUE(label->rank1 && label->rank2 && label->rank3);
  for (auto* digit : {&label->rank1, &label->rank2, &label->rank3}) (*digit)->change();
  auto digit = label->rank2;
  auto parent = std::make_shared<Clip>();
  parent->addChild(label);
  label->play();
  int taps = 0;
  rig.main->myClickManager->addEventListener(digit, [&](platform::PointerEvent&) { ++taps; });
  ASSERT_EQ(rig.main->myClickManager->myClickArr.size(), 1u);

  label->_delete();
  EXPECT_FALSE(label->holdsMain());
  EXPECT_FALSE(label->isPlaying());
  EXPECT_TRUE(rig.main->myClickManager->myClickArr.empty());
  EXPECT_EQ(label->numChildren(), 0);
  EXPECT_EQ(label->rank1, nullptr);
  EXPECT_EQ(digit->rank, nullptr) << "each digit released by its own release";
  EXPECT_EQ(digit->numChildren(), 0);
  EXPECT_EQ(label->parent(), parent.get()) << "leaving the parent is the owner's step";

  label->_delete();
  EXPECT_EQ(label->numChildren(), 0);

  auto cell = StageClip::create<Cell>();
  ASSERT_TRUE(cell->dummy2);
  cell->_delete();
  cell->_delete();
  EXPECT_EQ(cell->dummy2, nullptr);
  EXPECT_EQ(cell->numChildren(), 0);
}

TEST_F(StageClipRelease, LabelsThatHoldDigitsBuildThemWhenMade) {
  auto combo = StageClip::create<ComboMC>();
  ASSERT_TRUE(combo->mc && combo->combo1 && combo->combo2);
  ASSERT_TRUE(combo->combo1->comboNum);
  combo->combo1->comboNum->gotoFrame(10);
  EXPECT_EQ(combo->combo1->comboNum->currentFrame, 10);

  auto toast = StageClip::create<JissekiOshirase>();
  ASSERT_TRUE(toast->jissekiMC && toast->jissekiNameText && toast->jissekiPicture);
  ASSERT_TRUE(toast->jissekiPicture->picture);
  EXPECT_EQ(toast->jissekiPicture->picture->totalFrames, 36);
  EXPECT_TRUE(toast->jissekiMC->getChildByName("bikkuri"));
  EXPECT_TRUE(toast->jissekiMC->getChildByName("jissekiNoText"));
}

}  // namespace
}  // namespace mellowcap
