/*
 * Checks a background worker's contract: tasks run in posting order on a thread other than the
 * caller's, and the destructor drains the queue.
 */
#include "store/StoreWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace mellowcap {
namespace {

TEST(StoreWorkerTest, RunsTasksInOrderOffTheCallersThreadAndFinishesThemBeforeItGoes) {
  std::vector<int> ran;
  // ran and ranOn sit outside the block so that they outlive the worker. They need no lock: the
  // test reads them only after waitIdle or after the worker is gone.
  std::thread::id caller = std::this_thread::get_id(), ranOn;
  {
    StoreWorker worker;
    EXPECT_TRUE(worker.idle());
    EXPECT_FALSE(worker.onWorker());
    worker.post([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ranOn = std::this_thread::get_id();
      ran.push_back(1);
    });
    worker.post([&] { ran.push_back(2); });
    worker.waitIdle();
    EXPECT_TRUE(worker.idle());
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_NE(ranOn, caller);
    // Work handed over just before the worker goes is still done.
    for (int i = 3; i <= 5; ++i) {
      worker.post([&, i] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ran.push_back(i);
      });
    }
  }
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace mellowcap
