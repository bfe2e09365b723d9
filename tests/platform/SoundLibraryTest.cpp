#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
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
