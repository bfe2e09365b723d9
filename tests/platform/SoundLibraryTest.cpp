#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundLibrary.h"

namespace platform {
namespace {

// A library over makers that count their calls.
struct CountedLibrary {
  SoundLibrary library;
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  explicit CountedLibrary(const std::vector<std::string>& names) {
    for (const auto& name : names) {
      library.addMaker(name, [name, calls = calls] {
        ++*calls;
        return SoundBank::make(name);
      });
    }
  }
};

// A sound of the bank played on its first use plays the very samples the bank synthesises.
TEST(SoundLibrary, ASoundMadeOnFirstUseHasTheBanksSamplesAndIsMadeOnce) {
  SoundLibrary library;
  SoundBank::install(library);
  EXPECT_EQ(library.size(), SoundBank::names().size());
  for (const char* name : {"se_kirifuki", "bgm_main1", "se_newKinoko"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(library.has(name));
    auto first = library.find(name);
    auto direct = SoundBank::make(name);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(first->sampleRate(), direct->sampleRate());
    EXPECT_EQ(first->samples(), direct->samples());
    // Later look-ups share the made sound.
    EXPECT_EQ(library.find(name), first);
  }
  EXPECT_EQ(library.find("se_none"), nullptr);
  EXPECT_FALSE(library.has("se_none"));
}

// A bank sound's length is known before its samples are synthesised, and it is their length.
TEST(SoundLibrary, EveryBankSoundsLengthIsKnownAheadAndMatchesItsSamples) {
  for (const auto& name : SoundBank::names()) {
    SCOPED_TRACE(name);
    auto ahead = SoundBank::makeOnFirstRead(name);
    auto made = SoundBank::make(name);
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ahead->frames(), made->frames());
    EXPECT_EQ(ahead->sampleRate(), made->sampleRate());
    EXPECT_DOUBLE_EQ(ahead->lengthMs(), made->lengthMs());
  }
  EXPECT_EQ(SoundBank::makeOnFirstRead("se_none"), nullptr);
}

// Samples made on first read: once, whichever of several threads reads first, and always of
// the stated length.
TEST(SoundLibrary, SamplesMadeOnFirstReadAreMadeOnceAndKeepTheirLength) {
  struct Case {
    size_t frames;
    size_t made;
  };
  for (const Case c : {Case{100, 100}, Case{100, 60}, Case{100, 140}, Case{0, 10}}) {
    SCOPED_TRACE(c.frames);
    std::atomic<int> calls = 0;
    const SoundData sound(24000, c.frames, [&calls, n = c.made] {
      ++calls;
      return std::vector<float>(n, 0.5f);
    });
    EXPECT_EQ(sound.frames(), c.frames);
    EXPECT_EQ(calls, 0);
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) readers.emplace_back([&sound] { (void)sound.samples(); });
    for (auto& t : readers) t.join();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(sound.samples().size(), c.frames);
    if (c.frames > c.made) {
      EXPECT_EQ(sound.samples().back(), 0.0f);
    }
    if (c.frames > 0) {
      EXPECT_EQ(sound.samples().front(), 0.5f);
    }
  }
  const SoundData silence(24000, 48, nullptr);
  EXPECT_EQ(silence.samples(), std::vector<float>(48, 0.0f));
}

TEST(SoundLibrary, LookingAtTheSetMakesNothingUntilASoundIsAskedFor) {
  CountedLibrary counted({"se_kirifuki", "bgm_main1"});
  EXPECT_TRUE(counted.library.has("se_kirifuki"));
  EXPECT_EQ(counted.library.names().size(), 2u);
  EXPECT_EQ(*counted.calls, 0);
  counted.library.find("se_kirifuki");
  counted.library.find("se_kirifuki");
  EXPECT_EQ(*counted.calls, 1);
}

// The worker makes every sound once; a look-up during its work waits for the same sound.
TEST(SoundLibrary, SoundsMadeAheadOnTheWorkerAreTheSameAndMadeOnce) {
  const std::vector<std::string> names = SoundBank::names();
  CountedLibrary counted(names);
  counted.library.makeAllAhead();
  for (const auto& name : {std::string("se_kirifuki"), names.back(), names.front()}) {
    SCOPED_TRACE(name);
    auto sound = counted.library.find(name);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->samples(), SoundBank::make(name)->samples());
  }
  for (const auto& name : names) EXPECT_NE(counted.library.find(name), nullptr) << name;
  EXPECT_EQ(*counted.calls, static_cast<int>(names.size()));
}

TEST(SoundLibrary, AddingOrClearingStopsTheWorkerAndKeepsTheLibraryWhole) {
  CountedLibrary counted(SoundBank::names());
  counted.library.makeAllAhead();
  auto own = SoundBank::make("se_kirifuki");
  counted.library.add("se_own", own);
  EXPECT_EQ(counted.library.find("se_own"), own);
  // Sounds the worker had not reached are made on their first use.
  EXPECT_NE(counted.library.find("bgm_ending"), nullptr);
  counted.library.makeAllAhead();
  counted.library.clear();
  EXPECT_EQ(counted.library.size(), 0u);
  EXPECT_EQ(counted.library.find("se_kirifuki"), nullptr);
}

}  // namespace
}  // namespace platform
