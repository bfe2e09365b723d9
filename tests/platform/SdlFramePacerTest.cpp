#include <gtest/gtest.h>

#include "platform/shell/SdlFramePacer.h"

using platform::SdlFramePacer;

TEST(SdlFramePacer, RunsFramesAtTheRateAndWaitsBetweenThem) {
  SdlFramePacer pacer;
  int64_t t = 1'000'000;
  EXPECT_TRUE(pacer.frameDue(t, 24));  // the first frame at once
  EXPECT_FALSE(pacer.frameDue(t, 24));
  EXPECT_EQ(pacer.waitUs(t, 24), 41667);
  // One second of real time, woken every millisecond: exactly 24 frames, no catch-up burst.
  int frames = 1;
  for (int i = 1; i < 1000; ++i) frames += pacer.frameDue(t + i * 1000, 24);
  EXPECT_EQ(frames, 24);
  EXPECT_GT(pacer.waitUs(t + 999'000, 24), 0);
}

TEST(SdlFramePacer, ALateFrameMovesTheScheduleInsteadOfBursting) {
  SdlFramePacer pacer;
  ASSERT_TRUE(pacer.frameDue(0, 24));
  // Half a second lost (a slow frame, a dragged window): one frame, then the normal spacing.
  EXPECT_TRUE(pacer.frameDue(500'000, 24));
  EXPECT_FALSE(pacer.frameDue(500'001, 24));
  EXPECT_EQ(pacer.waitUs(500'000, 24), 41667);
}

TEST(SdlFramePacer, FrameRateZeroRunsNoFramesButStillWakes) {
  SdlFramePacer pacer;
  ASSERT_TRUE(pacer.frameDue(0, 24));
  for (int64_t t = 0; t < 2'000'000; t += 10'000) EXPECT_FALSE(pacer.frameDue(t, 0));
  EXPECT_EQ(pacer.waitUs(0, 0), SdlFramePacer::kIdleWaitUs);
  EXPECT_GT(SdlFramePacer::kIdleWaitUs, 0);
  // Back to 24: the first frame comes at once.
  EXPECT_TRUE(pacer.frameDue(2'000'000, 24));
}
