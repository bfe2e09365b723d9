// The stage clips: construction with input off, the release, the button hit box, and the rest,
// start and end frames of the effect clips.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "tests/support/AppRig.h"
#include "app/MyClickManager.h"
#include "app/MySprite.h"
#include "game/clips/BookJouka.h"
#include "game/clips/BookJoukaEnsyutsu.h"
#include "game/clips/ButtonHitBox.h"
#include "game/clips/Cell.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/DummyMC.h"
#include "game/clips/FeverEf.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/JissekiOshirase.h"
#include "game/clips/KinokoEne.h"
#include "game/clips/Kiri.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/Moji.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/NewKinokoMC.h"
#include "game/clips/OrderEne.h"
#include "game/clips/OrderStart.h"
#include "game/clips/RankHyouji.h"
#include "game/clips/SakuraMC.h"
#include "game/clips/Spo.h"
#include "game/clips/Spo0.h"
#include "game/clips/SpoTicket.h"
#include "game/clips/StageClip.h"
#include "game/clips/TutorialHaikei1.h"
#include "game/clips/WaterMC1.h"
#include "game/clips/WaterMC2.h"
#include "game/clips/WindowKey.h"
#include "game/clips/Yubi1.h"
#include "game/clips/Yubi2.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/JissekiPicture.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace mellowcap {
namespace {

using platform::Clip;
using platform::Stage;
using platform::art::Library;

// A frame's script has run by the time a step returns, so a frame that jumps elsewhere is not seen
// in currentFrame: the tests read the frame it jumped to.
void step(Clip& clip, int frames) {
  for (int i = 0; i < frames; ++i) clip.advanceFrame();
}

// How an effect clip rests, starts and ends.
struct EffectCase {
  // Compared with the clip's className, so it has to match the class exactly and is more than a
  // label for failures.
  const char* name;
  // A factory and not a clip, so each clip is made inside its own trace and a failure there names
  // its case.
  std::function<std::shared_ptr<Clip>()> make;
  int rest;        // the frame a new clip waits on, stopped
  int start;       // the frame its owner plays it from
  int end;         // the frame its run reaches
  int after;       // where it stands once the run is over (its rest frame, or `end` when it stops)
  bool stopsLast;  // the run stops at the last frame of the timeline
};

template <class T>
std::function<std::shared_ptr<Clip>()> maker() {
  // The pointer to T turns into a pointer to Clip on return, which lets clips of different classes
  // share one table.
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
      {"BookJoukaEnsyutsu", maker<BookJoukaEnsyutsu>(), 2, 3, 32, 32, true},
      {"OrderEne", maker<OrderEne>(), 1, 2, 28, 28, true},
      {"OrderStart", maker<OrderStart>(), 2, 3, 68, 68, true},
      {"WaterMC1", maker<WaterMC1>(), 2, 3, 50, 50, true},
      {"WaterMC2", maker<WaterMC2>(), 1, 2, 26, 26, true},
      {"Spo", maker<Spo>(), 1, 2, 34, 34, true},
      {"SpoTicket", maker<SpoTicket>(), 2, 3, 51, 51, true},
      {"WindowKey", maker<WindowKey>(), 2, 3, 39, 39, true},
      {"Yubi1", maker<Yubi1>(), 1, 2, 24, 2, false},
      {"Yubi2", maker<Yubi2>(), 1, 2, 24, 2, false},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = c.make();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->className(), c.name);
    EXPECT_EQ(clip->currentFrame(), c.rest);
    // Five steps would show a clip that was left playing.
    step(*clip, 5);
    EXPECT_EQ(clip->currentFrame(), c.rest) << "a resting clip stays put";
    clip->gotoAndPlay(c.start);
    // Stops one frame short of the end. For KinokoMergeMC, 21 steps from frame 3 give 24; the next
    // enters 25, whose script has already sent the clip to its rest frame 2.
    step(*clip, c.end - c.start - 1);
    EXPECT_EQ(clip->currentFrame(), c.end - 1);
    step(*clip, 1);
    EXPECT_EQ(clip->currentFrame(), c.after);
    if (c.stopsLast) {
      EXPECT_EQ(clip->totalFrames(), c.end) << "the owner's finished test is frame == total frames";
      // Steps past the end tell a stopped clip from one that would wrap round to frame 1.
      step(*clip, 3);
      EXPECT_EQ(clip->currentFrame(), c.end);
    }
    // True for NewKinokoMC, NewKinokoHikari, Yubi1 and Yubi2, which go back to a frame that is not
    // their rest frame. One lap of NewKinokoHikari is 76 - 8 = 68 steps, from frame 8 round to 8
    // again.
    if (c.after != c.end && c.after != c.rest) {
      // A looping stretch keeps looping until its owner ends it.
      step(*clip, c.end - c.after);
      EXPECT_EQ(clip->currentFrame(), c.after);
    }
  }
}

TEST(StageClips, OpeningAndClosingRunsStopAtTheWatchedFrameThenAtTheLast) {
  const struct {
    const char* name;
    std::function<std::shared_ptr<Clip>()> make;
    // `inner` is where the opening run stops and waits, `last` is where the closing run stops for
    // good.
    int inner, last;
  } cases[] = {
      {"Kiri", maker<Kiri>(), 43, 56},
      {"FeverNokoriMC", maker<FeverNokoriMC>(), 14, 21},
      {"TutorialHaikei1", maker<TutorialHaikei1>(), 16, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = c.make();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->totalFrames(), c.last);
    clip->gotoAndPlay(3);
    // More steps than the longest run needs (Kiri takes 40, from 3 to 43), so the clip must have
    // stopped there and is not just passing.
    step(*clip, 60);
    EXPECT_EQ(clip->currentFrame(), c.inner);
    // The closing run starts one frame beyond the stop: Kiri goes from 44 to 56, FeverNokoriMC
    // from 15 to 21.
    clip->gotoAndPlay(c.inner + 1);
    step(*clip, 60);
    EXPECT_EQ(clip->currentFrame(), c.last);
  }
}

TEST(StageClips, LastFiveSecondsCountsDownAndHidesBetweenPulses) {
  auto five = StageClip::create<FeverNokoriFive>();
  // Hidden from the start, so an owner has to show it before the first pulse.
  EXPECT_FALSE(five->visible);
  ASSERT_TRUE(five->mc);
  for (int left = 5; left >= 1; --left) {
    // Needed on each round, because the end of the previous pulse hid the clip.
    five->visible = true;
    five->gotoAndPlay(3);
    // The number is a frame of the inner clip, held still while the outer one pulses: 5 seconds
    // left is frame 5.
    five->mc->gotoAndStop(left);
    // From frame 3 this reaches 13, in the middle of the pulse; the 14 steps below complete the
    // 24.
    step(*five, 10);
    EXPECT_TRUE(five->visible);
    EXPECT_EQ(five->mc->currentFrame(), left);
    step(*five, 14);  // a second is 24 frames; the pulse ends at 27
    EXPECT_EQ(five->currentFrame(), 2);
    EXPECT_FALSE(five->visible);
  }
}

TEST(StageClips, KeyWindowsKeyAndPetalsWaitForTheirCue) {
  auto window = StageClip::create<WindowKey>();
  ASSERT_TRUE(window->mc);
  EXPECT_EQ(window->mc->currentFrame(), 2);
  step(*window, 5);
  EXPECT_EQ(window->mc->currentFrame(), 2);
  window->gotoAndPlay(3);
  // The window and its key run on separate timelines, so both have to be started. Playing the
  // window alone does not set off the key.
  window->mc->gotoAndPlay(3);
  // The window needs 36 steps, from 3 to 39. The key starts at 3 as well, so it must not be longer
  // than 53 frames to have finished by now.
  step(*window, 50);
  EXPECT_EQ(window->currentFrame(), 39);
  EXPECT_EQ(window->mc->currentFrame(), window->mc->totalFrames());

  // Made through the library and not through StageClip::create, which turns input off.
  auto sakura = platform::art::Library::shared().make<SakuraMC>(SakuraMC::kSymbol);
  ASSERT_TRUE(sakura->sakura1 && sakura->sakura5);
  EXPECT_TRUE(sakura->mouseEnabled) << "an art-only clip keeps the art's input setting";
  step(*sakura, 5);
  EXPECT_EQ(sakura->currentFrame(), 1);
  EXPECT_EQ(sakura->sakura1->currentFrame(), 1);
  // A petal set off from its frame 2 takes its first step in the same frame as its parent.
  sakura->play();
  step(*sakura, 1);  // frame 2 sets the first petal off
  EXPECT_EQ(sakura->sakura1->currentFrame(), 3);
  EXPECT_EQ(sakura->sakura2->currentFrame(), 1);
  step(*sakura, 13);  // frame 15: the second
  EXPECT_EQ(sakura->sakura2->currentFrame(), 3);
  EXPECT_EQ(sakura->sakura3->currentFrame(), 1);
  step(*sakura, 114);  // frame 129 starts the run again
  EXPECT_EQ(sakura->currentFrame(), 2);
  // Being on 3 again shows that the script on frame 2 ran after the jump and restarted the petal;
  // moving the parent's frame alone would not do that.
  EXPECT_EQ(sakura->sakura1->currentFrame(), 3);
}

TEST(StageClips, StateClipsHoldTheFrameTheirOwnerPicks) {
  auto icon = StageClip::create<Spo0>();
  EXPECT_EQ(icon->totalFrames(), 5);
  ASSERT_TRUE(icon->dummyMC);
  for (int kind = 1; kind <= 5; ++kind) {
    // The kind is the frame number. Three steps in a five-frame clip cannot come back to the same
    // frame, so a clip left playing would be caught.
    icon->gotoAndStop(kind);
    step(*icon, 3);
    EXPECT_EQ(icon->currentFrame(), kind);
  }
  auto drop = StageClip::create<Spo>();
  ASSERT_TRUE(drop->spo && drop->suiteki);
  drop->spo->gotoAndStop(3);
  drop->suiteki->gotoAndStop(3);
  drop->gotoAndPlay(2);
  // The run ends at 34, 32 steps from frame 2, so this goes beyond it. The frames picked on the
  // two children must survive the whole run.
  step(*drop, 40);
  EXPECT_EQ(drop->spo->currentFrame(), 3);
  EXPECT_EQ(drop->suiteki->currentFrame(), 3);

  auto label = StageClip::create<RankHyouji>();
  step(*label, 3);
  EXPECT_EQ(label->currentFrame(), 1);

  auto caption = StageClip::create<Moji>();  // no scripts: it loops while shown
  caption->gotoAndPlay(3);
  // As many steps as there are frames makes one full lap, through the wrap from the last frame to
  // the first, and back to 3.
  step(*caption, caption->totalFrames());
  EXPECT_EQ(caption->currentFrame(), 3);
  EXPECT_TRUE(caption->isPlaying());
}

TEST(StageClips, ARepeatableEffectIsIdleOnlyAtItsRestFrame) {
  auto ef = StageClip::create<FeverEf>();
  auto replayIfIdle = [&] {
    // Frame 2 is both the rest frame and the sign of being idle, which works because the run
    // itself starts at 3 and does not pass through 2 before it ends.
    if (ef->currentFrame() == 2) ef->gotoAndPlay(3);
  };
  replayIfIdle();
  step(*ef, 10);
  ASSERT_EQ(ef->currentFrame(), 13);
  replayIfIdle();  // drawn again while running: not restarted
  EXPECT_EQ(ef->currentFrame(), 13);
  // 13 + 19 = 32, the frame that returns the clip to rest, where replayIfIdle would start it
  // again.
  step(*ef, 19);
  EXPECT_EQ(ef->currentFrame(), 2);
  EXPECT_FALSE(ef->isPlaying());
}

// A clip whose art holds a drawn child that looks like a button.
class ButtonLike : public StageClip {
 public:
  // Ties the class to the art that the test below defines under the same name.
  static constexpr const char* kSymbol = "TestClipWithButtonArt";
};

TEST(StageClips, ANewStageClipTakesNoTouches) {
  // Both symbols have to be defined before a ButtonLike is created. The plate names its child
  // symbol before that symbol exists, so the two definitions may come in this order.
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
    // The point is the clip's own origin, in the middle of the plate and of the button drawn on
    // it. The touch passes through to the stage although there is art under it.
    EXPECT_EQ(stage->inputTargetAt(320, 560).get(), stage.get());
    // Taken off again so the next clip is tried alone at the same point.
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
  // True tells that a `dummy` child was found and put to use; the plain clip at the end has none
  // and gives false.
  ASSERT_TRUE(ButtonHitBox::apply(*button));
  auto stage = std::make_shared<Stage>();
  button->x = 320;
  button->y = 500;
  stage->addChild(button);

  EXPECT_FALSE(button->getChildByName("dummy")->visible);
  EXPECT_EQ(stage->inputTargetAt(320, 500), button);        // inside the box
  // With the button at 320, 500 the box covers x 280 to 360 and y 470 to 530, so this point is 5
  // inside both edges.
  EXPECT_EQ(stage->inputTargetAt(355, 525), button);        // its corner
  EXPECT_EQ(stage->inputTargetAt(420, 500).get(), stage.get());  // on the drawn art, outside the box
  // 5 below the box, yet still on the art, which reaches down to 542.
  EXPECT_EQ(stage->inputTargetAt(320, 535).get(), stage.get());

  auto plain = std::make_shared<Clip>();
  EXPECT_FALSE(ButtonHitBox::apply(*plain));
}

class StageClipRelease : public ::testing::Test {
 protected:
  // These tests look at taps and services, so the rig has to be running before a clip is made.
  void SetUp() override { rig.start(); }
  testing::AppRig rig;
};

TEST_F(StageClipRelease, DeleteStopsForgetsTapsEmptiesAndMayRunTwice) {
  auto label = StageClip::create<RankHyouji>();
  ASSERT_TRUE(label->holdsServices());
  ASSERT_TRUE(label->rank1 && label->rank2 && label->rank3);
  // Gives the digits something to let go of before their release is checked.
  for (auto* digit : {&label->rank1, &label->rank2, &label->rank3}) (*digit)->change();
  // A second owner: it keeps the digit alive once the label has cleared its own pointer, so the
  // digit's release can be seen.
  auto digit = label->rank2;
  auto parent = std::make_shared<Clip>();
  parent->addChild(label);
  // Made to rest stopped, the label has to be set playing for the stopped check below to mean
  // something.
  label->play();
  int taps = 0;
  // The tap is registered on a digit and not on the label, so the empty list later shows that the
  // release also reaches the children.
  rig.main->myClickManager->addEventListener(digit, [&](platform::PointerEvent&) { ++taps; });
  ASSERT_EQ(rig.main->myClickManager->myClickArr.size(), 1u);

  label->_delete();
  EXPECT_FALSE(label->holdsServices());
  EXPECT_FALSE(label->isPlaying());
  EXPECT_TRUE(rig.main->myClickManager->myClickArr.empty());
  EXPECT_EQ(label->numChildren(), 0);
  EXPECT_EQ(label->rank1, nullptr);
  EXPECT_EQ(digit->rank, nullptr) << "each digit released by its own release";
  EXPECT_EQ(digit->numChildren(), 0);
  EXPECT_EQ(label->parent(), parent.get()) << "leaving the parent is the owner's step";

  // The pointers are null and the child list empty by now, and a repeated release must accept
  // both.
  label->_delete();
  EXPECT_EQ(label->numChildren(), 0);

  // The named children each clip releases.
  auto cell = StageClip::create<Cell>();
  auto banner = StageClip::create<FeverNokoriMC>();
  auto drop = StageClip::create<Spo>();
  auto icon = StageClip::create<Spo0>();
  auto ticket = StageClip::create<SpoTicket>();
  auto water = StageClip::create<WaterMC1>();
  auto window = StageClip::create<WindowKey>();
  // Checked first, because the null checks at the end would prove nothing about a child that had
  // not been there.
  ASSERT_TRUE(cell->dummy2 && banner->mc && banner->nokoriText && drop->spo && drop->suiteki && icon->dummyMC &&
              ticket->mc && ticket->ticket && water->water && window->mc);
  // Kept beyond the banner's own pointer, to see that the panel was emptied as well as dropped.
  auto bannerPanel = banner->mc;
  // The second round meets clips that have already been released.
  for (int run = 0; run < 2; ++run) {
    cell->_delete();
    banner->_delete();
    drop->_delete();
    icon->_delete();
    ticket->_delete();
    water->_delete();
    window->_delete();
  }
  EXPECT_EQ(cell->dummy2, nullptr);
  EXPECT_EQ(banner->mc, nullptr);
  EXPECT_EQ(bannerPanel->numChildren(), 0);
  EXPECT_EQ(drop->spo, nullptr);
  EXPECT_EQ(drop->suiteki, nullptr);
  EXPECT_EQ(icon->dummyMC, nullptr);
  EXPECT_EQ(ticket->mc, nullptr);
  EXPECT_EQ(water->water, nullptr);
  EXPECT_EQ(window->mc, nullptr);
  // The casts bring four unrelated pointer types to one base so that they fit in a single list.
  for (platform::Container* c : {static_cast<platform::Container*>(cell.get()), static_cast<platform::Container*>(banner.get()),
                                 static_cast<platform::Container*>(drop.get()), static_cast<platform::Container*>(window.get())}) {
    EXPECT_EQ(c->numChildren(), 0);
  }
}

TEST_F(StageClipRelease, LabelsThatHoldDigitsBuildThemWhenMade) {
  auto combo = StageClip::create<ComboMC>();
  ASSERT_TRUE(combo->mc && combo->combo1 && combo->combo2);
  ASSERT_TRUE(combo->combo1->comboNum);
  combo->combo1->comboNum->gotoFrame(10);
  // On these pictures currentFrame and totalFrames are fields, while on a Clip they are methods.
  EXPECT_EQ(combo->combo1->comboNum->currentFrame, 10);

  auto toast = StageClip::create<JissekiOshirase>();
  ASSERT_TRUE(toast->jissekiMC && toast->jissekiNameText && toast->jissekiPicture);
  ASSERT_TRUE(toast->jissekiPicture->picture);
  EXPECT_EQ(toast->jissekiPicture->picture->totalFrames, 36);
  // The typed look-up gives a pointer only if the child is a Clip as well as having the name; the
  // line below asks for the name alone.
  EXPECT_TRUE(toast->jissekiMC->getChild<Clip>("bikkuri")) << "the badge is the blinking clip";
  EXPECT_TRUE(toast->jissekiMC->getChildByName("jissekiNoText"));
}

}  // namespace
}  // namespace mellowcap

// This test and the next stand outside the namespace, so library names are written in full. They
// still belong to the StageClips suite, which goes by its name.
TEST(StageClips, EveryButtonSymbolTakesItsHiddenBoxAsItsHitArea) {
  // Every symbol of the game's art with a `dummy` box is a button: made by the library, the box
  // is its hit area and hidden.
  auto& library = platform::art::Library::shared();
  library.reset();  // the game's art alone, without the symbols other tests define
  std::set<std::string> buttons;
  for (const auto& name : library.symbolNames()) {
    auto clip = library.createClip(name);
    // A name that yields no clip is passed over in the same way as a clip without a box.
    auto box = clip ? clip->getChildByName("dummy") : nullptr;
    if (!box) continue;
    SCOPED_TRACE(name);
    buttons.insert(name);
    EXPECT_EQ(clip->hitArea(), box);
    EXPECT_FALSE(box->visible);
  }
  // Among them the main screen's, the popups' and the title's.
  for (const char* known : {"SprayerButtonClip", "SpawnButtonClip", "TopRankButtonClip", "SnailBin", "FeverButtonClip",
                            "PopupCloseButton", "TitleStartButton"}) {
    // Keeps the loop above from passing with nothing checked: if no symbol had a `dummy` child,
    // its expectations would not run at all.
    EXPECT_EQ(buttons.count(known), 1u) << known;
  }
}

TEST(StageClips, EverySymbolOfTheGamesArtIsDefinedOnce) {
  // Two art modules defining one name would leave only the later drawing, silently.
  auto& library = platform::art::Library::shared();
  // Clears what other tests defined, so that a test symbol registered again, as happens when the
  // tests are repeated in one process, is not counted against the game's art.
  library.reset();
  EXPECT_TRUE(library.definedTwice().empty()) << ::testing::PrintToString(library.definedTwice());
}
