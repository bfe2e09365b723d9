#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/Files.h"

// A temporary application folder with a textfile/ folder, made the current one, and a frame
// loop on a virtual clock to complete the loads in.
class TablesTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/mellowcap-tables-XXXXXX";
    root_ = mkdtemp(tmpl);
    std::filesystem::create_directories(root_ + "/app/textfile");
    platform::Files::setCurrent(std::make_shared<platform::Files>(root_ + "/app", root_ + "/data"));
  }
  void TearDown() override {
    platform::Files::setCurrent(nullptr);
    std::filesystem::remove_all(root_);
  }

  void writeDataFile(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ + "/app/textfile/" + name, std::ios::binary) << bytes;
  }

  platform::VirtualClock clock_;
  platform::FrameLoop loop_{clock_};
  std::string root_;
};
