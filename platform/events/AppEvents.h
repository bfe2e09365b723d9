#pragma once
#include <functional>
#include <vector>

namespace platform {

// The application's own events: activate (back in front), deactivate (sent to the background,
// window focus lost or minimised) and exiting (the window is closing; the program quits after
// the handlers return).
class AppEvents {
 public:
  enum class Type { Activate, Deactivate, Exiting };
  using Key = const void*;

  AppEvents();
  ~AppEvents();
  AppEvents(const AppEvents&) = delete;
  AppEvents& operator=(const AppEvents&) = delete;

  // The events of the running program (the most recently constructed one still alive).
  static AppEvents* current();

  void add(Type type, Key key, std::function<void()> fn);
  void remove(Type type, Key key);
  void raise(Type type);
  // Whether the application is in front: false after a deactivate until the next activate.
  bool active() const { return active_; }
  // The program is closing: like a phone, the application is first sent to the background
  // (a deactivate, when it is in front) and then told it is exiting.
  void close();

  // Quitting as the game asks for it; the shell stops after the frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  struct Entry {
    Type type;
    Key key;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  bool quitRequested_ = false;
  bool active_ = true;
  AppEvents* previous_;
};

}  // namespace platform
