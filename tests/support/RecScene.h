/*
 * Records scene hooks as "name.hook" lines for a test to compare. Scenes given the same log write
 * into one sequence, so the order of calls between scenes shows as well. classOf() wraps the
 * construction for code that creates its scenes from an IFSceneClass.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/IFScene.h"
#include "app/IFSceneClass.h"
#include "platform/display/Container.h"
#include "platform/events/FrameLoop.h"

namespace mellowcap::testing {

// A scene that writes each hook it receives, with its name and the frame, into a shared log.
class RecScene : public platform::Container, public IFScene {
 public:
  // The two vectors run in parallel: frames[i] belongs to lines[i], so add to both or clear both.
  struct Log {
    std::vector<std::string> lines;
    std::vector<uint64_t> frames;
    void add(const std::string& line) {
      lines.push_back(line);
      platform::FrameLoop* loop = platform::FrameLoop::current();
      frames.push_back(loop ? loop->framesRun() : 0);
    }
    void clear() {
      lines.clear();
      frames.clear();
    }
    // The frame at which the line was first written, or 0.
    uint64_t frameOf(const std::string& line) const {
      for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line) return frames[i];
      }
      return 0;
    }
  };

  RecScene(std::string sceneName, std::shared_ptr<Log> log) : sceneName_(std::move(sceneName)), log_(std::move(log)) {
    // Reads the member, since the parameter has been moved from.
    log_->add(sceneName_ + ".new");
  }
  void _start() override { log_->add(sceneName_ + "._start"); }
  void play_loop() override {}
  void _remove() override { log_->add(sceneName_ + "._remove"); }
  void _delete() override { log_->add(sceneName_ + "._delete"); }
  void _taiki() override { log_->add(sceneName_ + "._taiki"); }
  void _fukki() override { log_->add(sceneName_ + "._fukki"); }
  void _chudan() override {
    log_->add(sceneName_ + "._chudan");
    // The line is logged before the throw, so a failing hook still shows in the log.
    if (throwInHooks) throw std::runtime_error("suspend failed");
  }
  void _active() override {
    log_->add(sceneName_ + "._active");
    if (throwInHooks) throw std::runtime_error("resume failed");
  }

  static IFSceneClass classOf(const std::string& name, std::shared_ptr<Log> log) {
    // The lambda holds its own share of the log, and every scene it makes writes there under the
    // same name.
    return IFSceneClass(name, [name, log] { return std::make_shared<RecScene>(name, log); });
  }

  bool throwInHooks = false;

 private:
  std::string sceneName_;
  std::shared_ptr<Log> log_;
};

}  // namespace mellowcap::testing

