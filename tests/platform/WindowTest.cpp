// The real window under a private X server: the program opens its window and shows the title,
// a synthetic mouse click on Start leads to the main scene, the window is resized, and the program
// writes its last frame when it is asked to end. The program's own headless runs give the Start
// button's place and the pictures to expect. The test watches the window through the X server's
// screen file while it plays. Skipped when Xvfb or xdotool is not installed.
// The screenshot stays at window-test/window.png in the build folder.
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/render/Renderer.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/Runtime.h"
#include "platform/shell/SdlEventRouter.h"
#include "platform/shell/SdlViewport.h"
#include "platform/shell/SdlWindow.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlStatement.h"
#include "tests/support/DemoStage.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using Picture = std::shared_ptr<platform::BitmapData>;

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

// Starts a private X server on a display number it picks itself (1280 × 1024), keeping its
// screen in a file in `screenDir` when one is given. The display number, or nothing when the
// server did not come up by `until`.
std::optional<std::string> startXServer(Child& server, const std::string& xvfb, const fs::path& screenDir,
                                        SteadyClock::time_point until) {
  int displayPipe[2];
  if (::pipe2(displayPipe, O_CLOEXEC) != 0) return std::nullopt;
  std::vector<std::string> args{xvfb, "-displayfd", std::to_string(displayPipe[1]), "-screen", "0", "1280x1024x24",
                                "-nolisten", "tcp"};
  if (!screenDir.empty()) {
    args.push_back("-fbdir");
    args.push_back(screenDir.string());
  }
  const bool started = server.start(args, {}, -1, displayPipe[1]);
  ::close(displayPipe[1]);
  std::string number;
  char c;
  while (started && (number.empty() || number.back() != '\n')) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now());
    pollfd p{displayPipe[0], POLLIN, 0};
    if (left <= 0ms || ::poll(&p, 1, static_cast<int>(left.count())) <= 0 || ::read(displayPipe[0], &c, 1) != 1) break;
    number.push_back(c);
  }
  ::close(displayPipe[0]);
  if (number.empty() || number.back() != '\n') return std::nullopt;
  number.pop_back();
  return number;
}

// A picture's pixel as 0xRRGGBB (opaque pictures: premultiplied is plain).
uint32_t rgbAt(const platform::BitmapData& p, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(p.surface());
  return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(p.surface()))[x] & 0xffffff;
}

// Mean difference per channel (0 to 255) between two pictures over a pixel region (the whole of
// both when they are the same size and no region is given); 255 when they do not fit.
double meanDifference(const platform::BitmapData& a, const platform::BitmapData& b, int x0 = 0, int y0 = 0,
                      int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = a.width();
  if (y1 < 0) y1 = a.height();
  if (x0 < 0 || y0 < 0 || x1 > std::min(a.width(), b.width()) || y1 > std::min(a.height(), b.height()) || x0 >= x1 ||
      y0 >= y1 || !cairo_image_surface_get_data(a.surface()) || !cairo_image_surface_get_data(b.surface())) {
    return 255;
  }
  cairo_surface_flush(a.surface());
  cairo_surface_flush(b.surface());
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t pa = rgbAt(a, x, y), pb = rgbAt(b, x, y);
      for (int shift : {0, 8, 16}) {
        sum += std::abs(static_cast<int>((pa >> shift) & 0xff) - static_cast<int>((pb >> shift) & 0xff));
      }
    }
  }
  return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

// A PNG file drawn at `width` × `height` (its own size when 0); null when it cannot be read.
Picture readPng(const fs::path& file, int width = 0, int height = 0) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  Picture out;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    const int pw = cairo_image_surface_get_width(png), ph = cairo_image_surface_get_height(png);
    if (width <= 0 || height <= 0) {
      width = pw;
      height = ph;
    }
    out = platform::BitmapData::draw(width, height, [&](cairo_t* cr) {
      cairo_scale(cr, static_cast<double>(width) / pw, static_cast<double>(height) / ph);
      cairo_set_source_surface(cr, png, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      cairo_paint(cr);
    });
  }
  cairo_surface_destroy(png);
  return out;
}

// A region of the private X server's screen, read from the screen file it keeps up to date
// (-fbdir: an XWD picture, 32 bits a pixel). Null when the file cannot be read or the region is
// off the screen.
Picture screenRegion(const fs::path& file, int x, int y, int width, int height) {
  std::ifstream f(file, std::ios::binary);
  std::array<unsigned char, 100> head{};
  if (width <= 0 || height <= 0 || !f.read(reinterpret_cast<char*>(head.data()), head.size())) return nullptr;
  auto word = [&](int i) {
    return uint32_t{head[i * 4]} << 24 | uint32_t{head[i * 4 + 1]} << 16 | uint32_t{head[i * 4 + 2]} << 8 |
           head[i * 4 + 3];
  };
  const uint32_t headerSize = word(0), screenW = word(4), screenH = word(5), lsbFirst = word(7) == 0,
                 bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
  if (bitsPerPixel != 32 || word(14) != 0xff0000 || word(15) != 0xff00 || word(16) != 0xff) return nullptr;
  if (x < 0 || y < 0 || static_cast<uint32_t>(x + width) > screenW || static_cast<uint32_t>(y + height) > screenH) {
    return nullptr;
  }
  auto out = std::make_shared<platform::BitmapData>(width, height);
  cairo_surface_flush(out->surface());
  unsigned char* data = cairo_image_surface_get_data(out->surface());
  const int stride = cairo_image_surface_get_stride(out->surface());
  if (!data) return nullptr;
  std::vector<unsigned char> row(static_cast<size_t>(width) * 4);
  for (int r = 0; r < height; ++r) {
    f.seekg(static_cast<std::streamoff>(headerSize + colours * 12 + (y + r) * bytesPerLine + x * 4));
    if (!f.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size()))) return nullptr;
    auto* dst = reinterpret_cast<uint32_t*>(data + r * stride);
    for (int c = 0; c < width; ++c) {
      const unsigned char* p = &row[static_cast<size_t>(c) * 4];
      const uint32_t v = lsbFirst ? (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0])
                                  : (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
      dst[c] = 0xff000000 | (v & 0xffffff);
    }
  }
  cairo_surface_mark_dirty(out->surface());
  return out;
}

// The stage bounds of the first object of that name in a tree dump ("depth Class "name" [x y w h]").
std::optional<platform::Rect> boundsInTree(const std::string& tree, const std::string& name) {
  std::stringstream ss(tree);
  for (std::string line; std::getline(ss, line);) {
    const auto at = line.find("\"" + name + "\" [");
    if (at == std::string::npos) continue;
    std::stringstream numbers(line.substr(line.find('[', at) + 1));
    double x = 0, y = 0, w = 0, h = 0;
    if (numbers >> x >> y >> w >> h) return platform::Rect::of(x, y, w, h);
  }
  return std::nullopt;
}

// Calls `done` about ten times a second until it says yes or `until` has passed.
bool pollUntil(SteadyClock::time_point until, const std::function<bool()>& done) {
  for (;;) {
    if (done()) return true;
    if (SteadyClock::now() >= until) return false;
    std::this_thread::sleep_for(100ms);
  }
}

// The demo stage drawn at a size, with or without its button tapped.
Picture demoPicture(int w, int h, bool tapped) {
  platform::Runtime rt;
  auto keep = platform::testkit::startDemoStage(rt);
  platform::HeadlessDriver driver(rt);
  driver.step(1);
  if (tapped) driver.tap("demoButton");
  driver.step(1);
  return platform::Renderer::renderStage(rt.stage(), rt.viewRect(), w, h, 0x2B1A0E);
}

// How the game looks headless: the title once Start answers, and the main scene after Start,
// pictures of the visible area at one pixel per stage unit.
struct GameLooks {
  platform::Rect startButton;
  // The consent dialog's agree button when the title opened it.
  std::optional<platform::Rect> agreeButton;
  platform::Rect view;
  Picture title;
  Picture main;
  std::string mainTree;
};

// The pictures' differences per channel: the same scene drawn at another size and moments apart
// stays well below `kSameScene`; the title and the main scene (or the loading cover over the
// title) lie far above `kOtherScene`.
constexpr double kSameScene = 12;
constexpr double kOtherScene = 25;

}  // namespace

TEST(Window, OpensStartsTheGameFromTheTitleResizesAndWritesItsLastFrame) {
  const auto xvfb = onPath("Xvfb");
  const auto xdotool = onPath("xdotool");
  if (!xvfb || !xdotool) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps.sh installs them)";
  const fs::path program = fs::path(MELLOWCAP_BINARY_DIR) / "mellowcap";
  if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
  // Every wait below ends by this time, whatever happens; closing the window gets its own.
  const auto testEnd = SteadyClock::now() + 45s;
  auto within = [&](SteadyClock::duration d) { return std::min(SteadyClock::now() + d, testEnd); };

  const fs::path work = fs::path(MELLOWCAP_BINARY_DIR) / "window-test";
  std::error_code ec;
  fs::remove_all(work, ec);
  for (const char* dir : {"storage", "probe", "headless", "screen"}) fs::create_directories(work / dir);
  const fs::path shot = work / "window.png";
  const fs::path log = work / "mellowcap.log";

  // What the program starts with: its own display tree, headless, each run on a save of its own.
  std::string probeTree;
  {
    const auto tree = work / "probe-tree.txt";
    const auto out = capture({program.string(), "--headless", "--frames", "24", "--storage", (work / "probe").string(),
                              "--dump-tree", tree.string()},
                             {});
    ASSERT_TRUE(out.has_value()) << "the headless run failed";
    probeTree = readText(tree);
  }
  const bool demoShown = probeTree.find("\"demoButton\"") != std::string::npos;
  const bool titleShown = !demoShown && probeTree.find("\"startButton\"") != std::string::npos;
  ASSERT_TRUE(demoShown || titleShown) << "neither the title nor the demo stage:\n" << probeTree;

  // The title a few seconds in, then Start tapped and the main scene once the loading cover has gone.
  GameLooks looks;
  platform::Runtime probe;
  std::shared_ptr<void> demo;
  if (titleShown) {
    const fs::path script = work / "start.txt";
    // The title as it is once the first start's consent dialog has been agreed to.
    std::ofstream(script) << "frames 120\n"
                          << "dump-tree " << (work / "consent-tree.txt").string() << "\n"
                          << "tap-if agreeButton\n"
                          << "frames 1\n"
                          << "dump-tree " << (work / "title-tree.txt").string() << "\n"
                          << "screenshot " << (work / "title.png").string() << "\n"
                          << "tap startButton\n"
                          << "frames 120\n"
                          << "dump-tree " << (work / "main-tree.txt").string() << "\n"
                          << "screenshot " << (work / "main.png").string() << "\n";
    ASSERT_TRUE(capture({program.string(), "--headless", "--storage", (work / "headless").string(), "--script",
                         script.string()},
                        {}))
        << "the headless run through Start failed";
    const auto button = boundsInTree(readText(work / "title-tree.txt"), "startButton");
    ASSERT_TRUE(button) << "no Start button on the title";
    looks.startButton = *button;
    looks.agreeButton = boundsInTree(readText(work / "consent-tree.txt"), "agreeButton");
    looks.mainTree = readText(work / "main-tree.txt");
    ASSERT_NE(looks.mainTree.find("MainScene"), std::string::npos) << "Start did not lead to the main scene";
    ASSERT_EQ(looks.mainTree.find("TitleScene"), std::string::npos) << "the title is still there";
    looks.title = readPng(work / "title.png");
    looks.main = readPng(work / "main.png");
    ASSERT_TRUE(looks.title && looks.main);
    // The shown part of the stage, centred on the 640 × 1120 stage.
    looks.view = platform::Rect::of((640.0 - looks.title->width()) / 2, (1120.0 - looks.title->height()) / 2,
                                    looks.title->width(), looks.title->height());
    ASSERT_GT(meanDifference(*looks.title, *looks.main), 2 * kOtherScene) << "the title and the main scene look alike";
  } else {
    demo = platform::testkit::startDemoStage(probe);
    platform::HeadlessDriver probeDriver(probe);
    const auto button = probeDriver.find("demoButton");
    ASSERT_TRUE(button);
    looks.startButton = button->getBounds(nullptr);
    looks.view = probe.viewRect();
    RecordProperty("start", "the demo stage's button: the program starts with the demo stage");
  }

  // A private X server, keeping its screen in a file.
  Child server;
  const auto number = startXServer(server, *xvfb, work / "screen", within(20s));
  ASSERT_TRUE(number) << "Xvfb did not start";
  const fs::path screenFile = work / "screen" / "Xvfb_screen0";
  const std::vector<std::string> env{"DISPLAY=:" + *number, "SDL_AUDIODRIVER=dummy"};

  const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(logFd, 0);
  Child game;
  ASSERT_TRUE(game.start({program.string(), "--storage", (work / "storage").string(), "--screenshot", shot.string()},
                         env, logFd));
  ::close(logFd);

  // The window appears.
  std::string window;
  pollUntil(within(30s), [&] {
    if (!game.running()) return true;
    if (auto out = capture({*xdotool, "search", "--name", "^Mellowcap$"}, env)) std::stringstream(*out) >> window;
    return !window.empty();
  });
  ASSERT_TRUE(game.running()) << "the program ended early:\n" << readText(log);
  ASSERT_FALSE(window.empty()) << "no window within 30 s:\n" << readText(log);

  int wx = 0, wy = 0, w = 0, h = 0;
  auto geometry = [&] {
    wx = wy = w = h = 0;
    const auto out = capture({*xdotool, "getwindowgeometry", "--shell", window}, env);
    if (!out) return;
    std::stringstream ss(*out);
    for (std::string line; std::getline(ss, line);) {
      const int value = std::atoi(line.c_str() + line.find('=') + 1);
      if (line.rfind("X=", 0) == 0) wx = value;
      if (line.rfind("Y=", 0) == 0) wy = value;
      if (line.rfind("WIDTH=", 0) == 0) w = value;
      if (line.rfind("HEIGHT=", 0) == 0) h = value;
    }
  };
  geometry();
  // Portrait, about 85 % of the screen's height, the stage's aspect.
  EXPECT_NEAR(h, 1024 * 0.85, 2);
  EXPECT_NEAR(static_cast<double>(w) / h, 640.0 / 1120.0, 0.01);

  // The window's picture of the stage as the X server shows it, with its differences to the
  // headless title and main scene drawn at its size.
  struct Seen {
    double toTitle = 255;
    double toMain = 255;
  };
  Picture titleHere, mainHere;
  auto seen = [&] {
    Seen s;
    const auto viewport = platform::SdlViewport::fit(looks.view, w, h);
    const auto shown = screenRegion(screenFile, wx + viewport.x(), wy + viewport.y(), viewport.width(), viewport.height());
    if (!shown) return s;
    if (!titleHere || titleHere->width() != shown->width() || titleHere->height() != shown->height()) {
      titleHere = readPng(work / "title.png", shown->width(), shown->height());
      mainHere = readPng(work / "main.png", shown->width(), shown->height());
    }
    if (titleHere) s.toTitle = meanDifference(*shown, *titleHere);
    if (mainHere) s.toMain = meanDifference(*shown, *mainHere);
    return s;
  };
  auto tapOn = [&](const platform::Rect& box) {
    const auto viewport = platform::SdlViewport::fit(looks.view, w, h);
    const auto at = viewport.toClient(box.x + box.width / 2, box.y + box.height / 2);
    return capture({*xdotool, "mousemove", "--window", window, std::to_string(std::lround(at.x)),
                    std::to_string(std::lround(at.y)), "click", "1"},
                   env)
        .has_value();
  };
  auto tapStart = [&] { return tapOn(looks.startButton); };

  Seen now;
  if (titleShown) {
    // The first start's consent dialog, agreed to as a player would once it is up.
    // Agree until the window looks like the title without it.
    for (const auto end = within(20s); looks.agreeButton && SteadyClock::now() < end;) {
      if (pollUntil(std::min(SteadyClock::now() + 1s, end), [&] { return seen().toTitle < kSameScene; })) break;
      ASSERT_TRUE(tapOn(*looks.agreeButton)) << "xdotool could not click";
    }
    // The title shows.
    const bool title = pollUntil(within(20s), [&] {
      now = seen();
      return now.toTitle < kSameScene;
    });
    ASSERT_TRUE(title) << "the window does not show the title (difference " << now.toTitle << "):\n" << readText(log);
    // Start answers once the title has played for a moment (a second or two). Tapped too early it
    // does nothing: tap again until the title gives way, each tap with a few seconds to show.
    const auto titleSince = SteadyClock::now();
    std::this_thread::sleep_until(titleSince + 2s);
    const auto tapEnd = within(20s);
    bool left = false;
    int taps = 0;
    while (!left && SteadyClock::now() < tapEnd) {
      ASSERT_TRUE(tapStart()) << "xdotool could not click";
      ++taps;
      left = pollUntil(std::min(SteadyClock::now() + 4s, tapEnd), [&] {
        now = seen();
        return now.toTitle > kOtherScene;
      });
    }
    ASSERT_TRUE(left) << "the title stayed after " << taps << " taps on Start:\n" << readText(log);
    RecordProperty("startTaps", taps);
    // The loading cover lifts on the main scene.
    const bool main = pollUntil(within(20s), [&] {
      now = seen();
      return now.toMain < kSameScene && now.toTitle > kOtherScene;
    });
    ASSERT_TRUE(main) << "no main scene in the window (difference " << now.toMain << ", to the title " << now.toTitle
                      << "):\n"
                      << readText(log);
  } else {
    // Let a few frames show, then press and release on the button through the letterbox.
    std::this_thread::sleep_for(700ms);
    ASSERT_TRUE(tapStart()) << "xdotool could not click";
    std::this_thread::sleep_for(400ms);
  }

  // A landscape window: the stage keeps its aspect between bars.
  ASSERT_TRUE(capture({*xdotool, "windowsize", window, "800", "700"}, env));
  pollUntil(within(5s), [&] {
    geometry();
    return w == 800 && h == 700;
  });
  if (titleShown) {
    const bool redrawn = pollUntil(within(10s), [&] {
      now = seen();
      return now.toMain < kSameScene;
    });
    EXPECT_TRUE(redrawn) << "the resized window does not show the main scene (difference " << now.toMain << ")";
  } else {
    std::this_thread::sleep_for(500ms);
  }

  // Asked to end (as by the system), the program raises its exit, writes the last frame and quits.
  game.signal(SIGTERM);
  const auto status = game.wait(10s);
  ASSERT_TRUE(status.has_value()) << "the program did not end within 10 s:\n" << readText(log);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << readText(log);
  const std::string output = readText(log);
  EXPECT_EQ(output.find("No display"), std::string::npos) << output;

  const auto png = readPng(shot);
  ASSERT_TRUE(png) << "no screenshot at " << shot;
  const int pw = png->width(), ph = png->height();
  EXPECT_EQ(pw, 400);
  EXPECT_EQ(ph, 700);
  if (pw != 400 || ph != 700) return;
  if (titleShown) {
    // The program's own last frame is the main scene.
    const double toMain = meanDifference(*png, *readPng(work / "main.png", pw, ph));
    const double toTitle = meanDifference(*png, *readPng(work / "title.png", pw, ph));
    EXPECT_LT(toMain, kSameScene) << "the last frame is not the main scene";
    EXPECT_GT(toTitle, kOtherScene) << "the last frame is the title";
  } else {
    // The title line reads "thank you" after the click.
    const double s = 400.0 / 640.0;
    const int x0 = static_cast<int>(20 * s), x1 = static_cast<int>(620 * s);
    const int y0 = static_cast<int>(195 * s), y1 = static_cast<int>(265 * s);
    const double toTapped = meanDifference(*png, *demoPicture(pw, ph, true), x0, y0, x1, y1);
    const double toUntapped = meanDifference(*png, *demoPicture(pw, ph, false), x0, y0, x1, y1);
    EXPECT_LT(toTapped, 1.0);
    EXPECT_LT(toTapped, toUntapped) << "the click did not reach the button";
  }
}

// Opening the window is no trip to the background: the game, already running, sees no
// deactivate (with its pause, saved time and silenced music) and no activate while the window
// comes up, and the window ends up in front.
TEST(Window, OpeningTheWindowNeitherDeactivatesNorActivatesTheGame) {
  const auto xvfb = onPath("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  Child server;
  const auto number = startXServer(server, *xvfb, {}, SteadyClock::now() + 20s);
  ASSERT_TRUE(number) << "Xvfb did not start";

  // This program talks to the private server while the test runs.
  const char* oldDisplay = std::getenv("DISPLAY");
  const std::optional<std::string> previous = oldDisplay ? std::optional<std::string>(oldDisplay) : std::nullopt;
  ::setenv("DISPLAY", (":" + *number).c_str(), 1);
  struct Restore {
    std::optional<std::string> display;
    ~Restore() {
      SDL_Quit();
      if (display) {
        ::setenv("DISPLAY", display->c_str(), 1);
      } else {
        ::unsetenv("DISPLAY");
      }
    }
  } restore{previous};
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();

  platform::Runtime runtime(platform::Runtime::ClockKind::Real);
  std::vector<std::string> seen;
  runtime.appEvents().add(platform::AppEvents::Type::Deactivate, &seen, [&] { seen.push_back("deactivate"); });
  runtime.appEvents().add(platform::AppEvents::Type::Activate, &seen, [&] { seen.push_back("activate"); });
  platform::SdlEventRouter router(runtime);
  std::string error;
  auto window = platform::SdlWindow::open("Mellowcap", runtime.viewRect(), error);
  ASSERT_TRUE(window) << error;

  // Everything the window system says about the new window: until it has been shown and then
  // a quiet half second has passed.
  bool shown = false;
  auto quietSince = SteadyClock::now();
  for (const auto end = SteadyClock::now() + 10s; SteadyClock::now() < end;) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 50)) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SHOWN) shown = true;
      router.handle(e);
      quietSince = SteadyClock::now();
    } else if (shown && SteadyClock::now() - quietSince >= 500ms) {
      break;
    }
  }
  EXPECT_TRUE(shown) << "the window was never shown";
  EXPECT_TRUE(seen.empty()) << "the game saw: " << ::testing::PrintToString(seen);
  EXPECT_TRUE(router.active());
  EXPECT_FALSE(router.minimized());
}

// Closing the terminal that started the game (a hang-up) ends it like a quit request: the game
// goes to the background first, so its suspend stamp reaches the save, and the program exits 0.
TEST(Window, AHangUpSavesBeforeTheProgramEnds) {
  const auto xvfb = onPath("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  const fs::path program = fs::path(MELLOWCAP_BINARY_DIR) / "mellowcap";
  if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
  const fs::path work = fs::path(MELLOWCAP_BINARY_DIR) / "window-hangup-test";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "storage");
  const fs::path log = work / "mellowcap.log";
  const fs::path database = work / "storage" / "ruvoDB.db";

  Child server;
  const auto number = startXServer(server, *xvfb, {}, SteadyClock::now() + 20s);
  ASSERT_TRUE(number) << "Xvfb did not start";
  const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(logFd, 0);
  Child game;
  ASSERT_TRUE(game.start({program.string(), "--storage", (work / "storage").string()},
                         {"DISPLAY=:" + *number, "SDL_AUDIODRIVER=dummy"}, logFd));
  ::close(logFd);
  // The save exists once the game has started; a little play follows.
  pollUntil(SteadyClock::now() + 30s, [&] { return !game.running() || fs::exists(database); });
  ASSERT_TRUE(game.running()) << readText(log);
  std::this_thread::sleep_for(1500ms);

  game.signal(SIGHUP);
  const auto status = game.wait(10s);
  ASSERT_TRUE(status.has_value()) << "the program did not end within 10 s:\n" << readText(log);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << readText(log);
  platform::SqlConnection c;
  ASSERT_TRUE(c.open(database.string(), platform::SqlConnection::Mode::ReadOnly).ok());
  platform::SqlStatement q(c, "SELECT value FROM etc_data_ruvo WHERE key = 'lastAppData'");
  ASSERT_EQ(q.step(), platform::SqlStatement::Step::Row) << "no suspend stamp in the save:\n" << readText(log);
  EXPECT_GT(std::stod(q.columnText(0)), 1e9);
}
