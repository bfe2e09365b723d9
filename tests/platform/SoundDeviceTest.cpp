/*
 * Pins down how a sound device reports position, gain and completion. Most tests use the silent
 * device on a virtual clock: time moves only when the test advances it and completions arrive only
 * when the frame loop runs, so the timings are exact to the millisecond. The SDL tests choose an
 * audio driver through the environment, which has to be set before the device is opened, and cover
 * the fallback to silence and the mixing on a separate thread.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/events/FrameLoop.h"
#include "platform/io/Log.h"
#include "platform/sound/SdlSoundDevice.h"
#include "platform/sound/SilentSoundDevice.h"

using namespace platform;

namespace {

// The sample count is ms * rate / 1000, so 150 ms at 24000 Hz gives 3600 samples.
std::shared_ptr<const SoundData> tone(double ms, int rate = 24000) {
  return std::make_shared<SoundData>(rate, std::vector<float>(static_cast<size_t>(ms * rate / 1000), 0.1f));
}

class SilentDevice : public ::testing::Test {
 protected:
  // Moves the time first and then runs one frame, so whatever falls due at the new time is
  // delivered within the call. Moving the clock alone changes positions but delivers no
  // completion.
  void advance(int64_t ms) {
    clock.advance(ms);
    loop.runFrame();
  }
  // Declared first because the loop and the device are built from it, and members are initialised
  // in the order of declaration.
  VirtualClock clock;
  FrameLoop loop{clock};
  std::shared_ptr<SilentSoundDevice> device = std::make_shared<SilentSoundDevice>(clock);
};

}  // namespace

TEST_F(SilentDevice, PositionFollowsTheClockFromTheOffsetAndStopsAtTheEnd) {
  auto ch = device->play(tone(1000), 250, 1.0);
  ASSERT_TRUE(ch);
  EXPECT_DOUBLE_EQ(ch->position(), 250);
  clock.advance(300);
  EXPECT_DOUBLE_EQ(ch->position(), 550);
  EXPECT_TRUE(ch->isPlaying());
  // 550 + 10000 would be 10550, far past the 1000 ms length.
  clock.advance(10000);
  EXPECT_DOUBLE_EQ(ch->position(), 1000);  // held at the length until the completion is delivered

  // An offset past the end is cut to the length: the sound completes at once.
  int done = 0;
  auto past = device->play(tone(500), 9000, 1.0);
  past->setOnComplete([&] { ++done; });
  EXPECT_DOUBLE_EQ(past->position(), 500);
  loop.runFrame();
  EXPECT_EQ(done, 1);
}

TEST_F(SilentDevice, CompletionComesOnceAtTheSoundsLengthInTheEventStep) {
  std::vector<std::string> seen;
  auto ch = device->play(tone(1000), 200, 1.0);
  ch->setOnComplete([&] { seen.push_back("complete"); });
  loop.addFrameListener(this, [&] { seen.push_back("frame"); });
  // Starting at 200 leaves 800 ms to play: nothing is due after 799, and the next millisecond ends
  // the sound.
  advance(799);
  EXPECT_EQ(seen, (std::vector<std::string>{"frame"}));
  advance(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"frame", "frame", "complete"}));
  EXPECT_FALSE(ch->isPlaying());
  EXPECT_DOUBLE_EQ(ch->position(), 1000);
  advance(5000);
  advance(5000);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "complete"), 1);
  EXPECT_EQ(device->activeCount(), 0u);
}

TEST_F(SilentDevice, NoCompletionAfterAStopEvenWhenTheEndWasAlreadyReached) {
  int done = 0;
  auto early = device->play(tone(1000), 0, 1.0);
  early->setOnComplete([&] { ++done; });
  advance(400);
  early->stop();
  EXPECT_DOUBLE_EQ(early->position(), 400);  // the stop keeps where it was
  advance(2000);

  // The end passes in the timer step; a stop before the event step still wins.
  auto late = device->play(tone(1000), 0, 1.0);
  late->setOnComplete([&] { ++done; });
  // The clock is moved directly, not through advance(), so that the poller can be added before the
  // one frame that notices the end.
  clock.advance(1000);
  loop.addPoller(this, [&] { late->stop(); });
  loop.runFrame();
  loop.removePoller(this);
  advance(1000);
  EXPECT_EQ(done, 0);
}

TEST_F(SilentDevice, StopAllStopsEveryChannelWithoutCompletions) {
  int done = 0;
  std::vector<std::shared_ptr<SoundChannel>> channels;
  // The lengths are 500, 600 and 700 ms, so all three are still playing when they are stopped at
  // 100.
  for (int i = 0; i < 3; ++i) {
    channels.push_back(device->play(tone(500 + 100 * i), 0, 1.0));
    channels.back()->setOnComplete([&] { ++done; });
  }
  advance(100);
  device->stopAll();
  EXPECT_EQ(device->activeCount(), 0u);
  for (auto& ch : channels) {
    EXPECT_TRUE(ch->isStopped());
    EXPECT_DOUBLE_EQ(ch->position(), 100);
  }
  advance(5000);
  EXPECT_EQ(done, 0);
}

TEST_F(SilentDevice, GainsAreKeptAboveOneAndCutAtTwoAndAHalf) {
  struct Case {
    double asked, kept;
  } cases[] = {{0.0, 0.0}, {0.5, 0.5}, {1.0, 1.0}, {1.8, 1.8}, {2.5, 2.5}, {3.0, 2.5}, {-1.0, 0.0}};
  for (const auto& c : cases) {
    auto ch = device->play(tone(1000), 0, c.asked);
    EXPECT_DOUBLE_EQ(ch->volume(), c.kept) << c.asked;
    // The device keeps a gain for each voice, which must agree with the one the channel reports.
    EXPECT_DOUBLE_EQ(device->voiceGain(ch->voiceId()), c.kept) << c.asked;
  }
  auto ch = device->play(tone(1000), 0, 1.0);
  ch->setVolume(2.2);
  EXPECT_DOUBLE_EQ(ch->volume(), 2.2);
  EXPECT_DOUBLE_EQ(device->voiceGain(ch->voiceId()), 2.2);
  // The system mute leaves the channels' gains alone.
  device->setSystemMuted(true);
  EXPECT_TRUE(device->systemMuted());
  EXPECT_DOUBLE_EQ(ch->volume(), 2.2);
}

TEST_F(SilentDevice, ACompletionHandlerMayStartTheNextPlay) {
  auto sound = tone(300);
  int plays = 0;
  std::shared_ptr<SoundChannel> ch;
  std::function<void()> again = [&] {
    ++plays;
    if (plays < 3) {
      // This drops the test's reference to the channel whose completion is being handled, so the
      // device must cope with that in the middle of the call.
      ch = device->play(sound, 100, 1.0);
      ch->setOnComplete(again);
    }
  };
  ch = device->play(sound, 100, 1.0);
  ch->setOnComplete(again);
  // Each play lasts 300 - 100 = 200 ms, or two steps. Three plays take six steps, and the other
  // four would reveal a fourth play.
  for (int i = 0; i < 10; ++i) advance(100);
  EXPECT_EQ(plays, 3);
}

TEST(SoundDeviceCurrent, IsSetAndReset) {
  VirtualClock clock;
  EXPECT_EQ(SoundDevice::current(), nullptr);
  auto dev = std::make_shared<SilentSoundDevice>(clock);
  SoundDevice::setCurrent(dev);
  EXPECT_EQ(SoundDevice::current(), dev.get());
  SoundDevice::reset();
  EXPECT_EQ(SoundDevice::current(), nullptr);
  // The test still owns the device, as reset() only cleared the current one. A null sound gives no
  // channel.
  EXPECT_EQ(dev->play(nullptr), nullptr);
}

TEST(SdlSoundDevice, FallsBackToTheSilentDeviceWithALogLine) {
  // No such audio driver: the output cannot open, and the game keeps a working (silent) device.
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "audio is already open in this program";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> lines;
  auto previous = setLogSink([&](LogLevel, std::string_view tag, std::string_view m) {
    lines.push_back(std::string(tag) + ": " + std::string(m));
  });
  VirtualClock clock;
  FrameLoop loop(clock);
  auto dev = SdlSoundDevice::open(clock);
  // Put back before the first ASSERT, because a failing one returns at once and would leave behind
  // a sink that refers to the dead local lines.
  setLogSink(previous);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(dev);
  EXPECT_STREQ(dev->kind(), "silent");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("silently"), std::string::npos) << lines.front();
}

TEST(SdlSoundDevice, MixesOnTheAudioThreadAndReportsTheEndOnTheOneThread) {
  // SDL's dummy output pulls blocks in real time, as a sound card would.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  RealClock clock;
  FrameLoop loop(clock);
  auto dev = SdlSoundDevice::open(clock);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(dev);
  if (std::string(dev->kind()) != "sdl") GTEST_SKIP() << "SDL has no dummy audio output here";
  int done = 0;
  auto ch = dev->play(tone(150), 0, 2.0);
  ch->setOnComplete([&] { ++done; });
  auto stopped = dev->play(tone(150), 0, 1.0);
  // Adding 100 marks a wrong completion: done would end at 100 or more instead of 1.
  stopped->setOnComplete([&] { done += 100; });
  stopped->stop();
  // The time here is real, so the limit keeps the loop from running for ever if no completion
  // comes.
  const int64_t until = clock.monotonicMs() + 5000;
  while (done == 0 && clock.monotonicMs() < until) {
    // Completions are delivered from here, on the test's own thread, which is why done can be a
    // plain int.
    loop.pump();
    SDL_Delay(5);
  }
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(ch->position(), ch->lengthMs());
  EXPECT_EQ(dev->activeCount(), 0u);
  // The device is let go before the SDL audio subsystem is shut down.
  dev.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The silent device keeps time by a sound's length alone: samples made on first read stay unmade.
TEST_F(SilentDevice, PlaysASoundOfKnownLengthWithoutMakingItsSamples) {
  int made = 0;
  // 24000 frames at 24000 Hz state a length of 1000 ms, which is all the device needs to finish
  // between 999 and 1000.
  auto deferred = std::make_shared<SoundData>(24000, 24000, [&made] {
    ++made;
    return std::vector<float>(24000, 0.1f);
  });
  int done = 0;
  auto ch = device->play(deferred, 0, 1.0);
  ch->setOnComplete([&] { ++done; });
  advance(999);
  EXPECT_EQ(done, 0);
  advance(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(made, 0);
}
