// The real window under a private X server: the program opens its window, a synthetic mouse
// click presses the demo button, the window is resized, and the program writes its last frame
// when it is asked to end. Skipped when Xvfb or xdotool is not installed.
// The screenshot stays at window-test/window.png in the build folder.
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/render/Renderer.h"
#include "platform/shell/DemoStage.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/Runtime.h"
#include "platform/shell/SdlViewport.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::optional<std::string> onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(ss, dir, ':');) {
    const fs::path p = fs::path(dir) / name;
    if (!dir.empty() && ::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return std::nullopt;
}

// A child process in its own process group, killed with its group when the test ends (or when
// the test program dies).
class Child {
 public:
  // `outFd` receives standard output and error (-1: /dev/null); `keepFd` stays open in the child.
  bool start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int outFd = -1,
             int keepFd = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const auto& e : extraEnv) env.push_back(e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int out = outFd >= 0 ? outFd : devnull;
      ::dup2(devnull, 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
      if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(devnull);
    return true;
  }

  // The exit status once the child has ended within `timeout`; nothing while it still runs.
  std::optional<int> wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        status_ = status;
        return status;
      }
      if (r < 0) return std::nullopt;
      if (std::chrono::steady_clock::now() >= end) return std::nullopt;
      std::this_thread::sleep_for(20ms);
    }
    return status_;
  }

  bool running() { return pid_ > 0 && !wait(0ms); }
  void signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
  }
  void stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    if (!wait(3s)) {
      ::kill(-pid_, SIGKILL);
      wait(3s);
    }
  }
  ~Child() { stop(); }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a short command and returns its standard output, or nothing when it failed or hung.
std::optional<std::string> capture(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  Child child;
  if (!child.start(args, env, fds[1])) {
    ::close(fds[0]);
    ::close(fds[1]);
    return std::nullopt;
  }
  ::close(fds[1]);
  std::string out;
  const auto end = std::chrono::steady_clock::now() + 10s;
  char buf[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left <= 0ms) break;
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  const auto status = child.wait(2s);
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  return out;
}

std::string readText(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Mean difference per channel (0 to 255) between two pictures over a pixel region.
double meanDifference(cairo_surface_t* a, const platform::BitmapData& b, int x0, int y0, int x1, int y1) {
  cairo_surface_flush(a);
  const unsigned char* da = cairo_image_surface_get_data(a);
  const int sa = cairo_image_surface_get_stride(a);
  double sum = 0;
  long n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t pa = reinterpret_cast<const uint32_t*>(da + y * sa)[x];
      const uint32_t pb = b.getPixel32(x, y);
      for (int shift : {0, 8, 16}) {
        sum += std::abs(static_cast<int>((pa >> shift) & 0xff) - static_cast<int>((pb >> shift) & 0xff));
        ++n;
      }
    }
  }
  return n ? sum / n : 0;
}

// The demo stage drawn at a size, with or without its button tapped.
std::shared_ptr<platform::BitmapData> demoPicture(int w, int h, bool tapped) {
  platform::Runtime rt;
  auto keep = platform::startDemoStage(rt);
  platform::HeadlessDriver driver(rt);
  driver.step(1);
  if (tapped) driver.tap("demoButton");
  driver.step(1);
  return platform::Renderer::renderStage(rt.stage(), rt.viewRect(), w, h, 0x2B1A0E);
}

}  // namespace

TEST(Window, OpensClicksTheDemoButtonResizesAndWritesItsLastFrame) {
  const auto xvfb = onPath("Xvfb");
  const auto xdotool = onPath("xdotool");
  if (!xvfb || !xdotool) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps.sh installs them)";
  const fs::path program = fs::path(MELLOWCAP_BINARY_DIR) / "mellowcap";
  if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";

  const fs::path work = fs::path(MELLOWCAP_BINARY_DIR) / "window-test";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "storage");
  const fs::path shot = work / "window.png";
  const fs::path log = work / "mellowcap.log";

  // Whether the program starts with the demo stage: its own display tree, headless. Once the game
  // starts instead, the window is still opened, resized and closed, without the click.
  bool demoShown = false;
  {
    const auto tree = work / "tree.txt";
    const auto out = capture({program.string(), "--headless", "--frames", "24", "--storage", (work / "storage").string(),
                              "--dump-tree", tree.string()},
                             {});
    ASSERT_TRUE(out.has_value()) << "the headless run failed";
    demoShown = readText(tree).find("\"demoButton\"") != std::string::npos;
    if (!demoShown) RecordProperty("click", "left out: the program does not start with the demo stage");
  }
  platform::Runtime probe;
  auto demo = platform::startDemoStage(probe);
  platform::HeadlessDriver probeDriver(probe);
  const auto button = probeDriver.find("demoButton");
  ASSERT_TRUE(button);
  const platform::Rect bounds = button->getBounds(nullptr);
  const double buttonX = bounds.x + bounds.width / 2, buttonY = bounds.y + bounds.height / 2;

  // A private X server on a display number it picks itself.
  int displayPipe[2];
  ASSERT_EQ(::pipe2(displayPipe, O_CLOEXEC), 0);
  Child server;
  ASSERT_TRUE(server.start({*xvfb, "-displayfd", std::to_string(displayPipe[1]), "-screen", "0", "1280x1024x24",
                            "-nolisten", "tcp"},
                           {}, -1, displayPipe[1]));
  ::close(displayPipe[1]);
  std::string number;
  {
    const auto end = std::chrono::steady_clock::now() + 20s;
    char c;
    while (number.empty() || number.back() != '\n') {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd p{displayPipe[0], POLLIN, 0};
      if (left <= 0ms || ::poll(&p, 1, static_cast<int>(left.count())) <= 0 || ::read(displayPipe[0], &c, 1) != 1) break;
      number.push_back(c);
    }
    ::close(displayPipe[0]);
  }
  ASSERT_FALSE(number.empty() || number.back() != '\n') << "Xvfb did not start";
  number.pop_back();
  const std::vector<std::string> env{"DISPLAY=:" + number, "SDL_AUDIODRIVER=dummy"};

  const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(logFd, 0);
  Child game;
  ASSERT_TRUE(game.start({program.string(), "--storage", (work / "storage").string(), "--screenshot", shot.string()},
                         env, logFd));
  ::close(logFd);

  // The window appears.
  std::string window;
  for (auto end = std::chrono::steady_clock::now() + 30s; window.empty() && std::chrono::steady_clock::now() < end;) {
    ASSERT_TRUE(game.running()) << "the program ended early:\n" << readText(log);
    if (auto out = capture({*xdotool, "search", "--name", "^Mellowcap$"}, env)) {
      std::stringstream ss(*out);
      ss >> window;
    }
    if (window.empty()) std::this_thread::sleep_for(100ms);
  }
  ASSERT_FALSE(window.empty()) << "no window within 30 s:\n" << readText(log);

  auto geometry = [&](int& w, int& h) {
    w = h = 0;
    const auto out = capture({*xdotool, "getwindowgeometry", "--shell", window}, env);
    if (!out) return;
    std::stringstream ss(*out);
    for (std::string line; std::getline(ss, line);) {
      if (line.rfind("WIDTH=", 0) == 0) w = std::atoi(line.c_str() + 6);
      if (line.rfind("HEIGHT=", 0) == 0) h = std::atoi(line.c_str() + 7);
    }
  };
  int w = 0, h = 0;
  geometry(w, h);
  // Portrait, about 85 % of the screen's height, the stage's aspect.
  EXPECT_NEAR(h, 1024 * 0.85, 2);
  EXPECT_NEAR(static_cast<double>(w) / h, 640.0 / 1120.0, 0.01);

  // Let a few frames show, then press and release on the button through the letterbox.
  std::this_thread::sleep_for(700ms);
  if (demoShown) {
    const auto viewport = platform::SdlViewport::fit(probe.viewRect(), w, h);
    const auto at = viewport.toClient(buttonX, buttonY);
    ASSERT_TRUE(capture({*xdotool, "mousemove", "--window", window, std::to_string(std::lround(at.x)),
                         std::to_string(std::lround(at.y)), "click", "1"},
                        env));
    std::this_thread::sleep_for(400ms);
  }

  // A landscape window: the stage keeps its aspect between bars.
  ASSERT_TRUE(capture({*xdotool, "windowsize", window, "800", "700"}, env));
  for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
    geometry(w, h);
    if (w == 800 && h == 700) break;
    std::this_thread::sleep_for(50ms);
  }
  std::this_thread::sleep_for(500ms);

  // Asked to end (as by the system), the program raises its exit, writes the last frame and quits.
  game.signal(SIGTERM);
  const auto status = game.wait(15s);
  ASSERT_TRUE(status.has_value()) << "the program did not end within 15 s:\n" << readText(log);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << readText(log);
  const std::string output = readText(log);
  EXPECT_EQ(output.find("No display"), std::string::npos) << output;

  cairo_surface_t* png = cairo_image_surface_create_from_png(shot.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << "no screenshot at " << shot;
  const int pw = cairo_image_surface_get_width(png), ph = cairo_image_surface_get_height(png);
  EXPECT_EQ(pw, 400);
  EXPECT_EQ(ph, 700);
  if (demoShown && pw == 400 && ph == 700) {
    // The title line reads "thank you" after the click.
    const double s = 400.0 / 640.0;
    const int x0 = static_cast<int>(20 * s), x1 = static_cast<int>(620 * s);
    const int y0 = static_cast<int>(195 * s), y1 = static_cast<int>(265 * s);
    const double toTapped = meanDifference(png, *demoPicture(pw, ph, true), x0, y0, x1, y1);
    const double toUntapped = meanDifference(png, *demoPicture(pw, ph, false), x0, y0, x1, y1);
    EXPECT_LT(toTapped, 1.0);
    EXPECT_LT(toTapped, toUntapped) << "the click did not reach the button";
  }
  cairo_surface_destroy(png);
}
