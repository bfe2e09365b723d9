#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace mellowcap {

// One thread that runs the store's file work in the order it was handed over, so that a commit's
// file syncs and a backup copy cost no frame. The thread starts with the first task and stops
// with the worker, after the tasks handed over before.
class StoreWorker {
 public:
  StoreWorker() = default;
  ~StoreWorker();
  StoreWorker(const StoreWorker&) = delete;
  StoreWorker& operator=(const StoreWorker&) = delete;

  void post(std::function<void()> task);
  // Whether every task handed over has run.
  bool idle() const;
  // Waits until every task handed over has run.
  void waitIdle();
  // Whether the caller is the worker's thread (a task running).
  bool onWorker() const { return std::this_thread::get_id() == threadId_; }

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::function<void()>> tasks_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::thread::id threadId_;
};

}  // namespace mellowcap
