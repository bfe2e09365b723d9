/*
 * Runs queued tasks one at a time on a single thread, with one mutex guarding the queue and its
 * flags. Posting wakes the loop, and the loop signals waiters once the queue has drained.
 * Destruction sets the stop flag, then joins after the remaining tasks have run.
 */
#include "store/StoreWorker.h"

#include <utility>

namespace mellowcap {

StoreWorker::~StoreWorker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StoreWorker::post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
    if (!thread_.joinable()) {
      thread_ = std::thread([this] { run(); });
      threadId_ = thread_.get_id();
    }
  }
  wake_.notify_one();
}

bool StoreWorker::idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.empty() && !running_;
}

void StoreWorker::waitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void StoreWorker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The tasks handed over before the stop still run: each is a save the player made.
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    running_ = true;
    // The lock is released while the task runs, so others can post meanwhile; running_ keeps
    // idle() false although the queue may already be empty.
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
    if (tasks_.empty()) done_.notify_all();
  }
}

}  // namespace mellowcap
