#pragma once
#include <memory>
#include <string>

namespace platform {
class Clip;
class DisplayObject;
class TextField;
}  // namespace platform

namespace mellowcap {

class Main;

// The data-transfer dialog: on the sending device it uploads the save and shows the save key
// and id the server issued, with copy buttons and a withdraw button; on the receiving device it
// takes a key and an id, typed or pasted, and imports the save. It lies on top of the whole
// application and acts in its own tap handlers at once. Only the scene controller shows and
// closes it, at the end of every scene change.
//
// Its clip `DataIkouMC` holds five screens (top, send, sent, import, import done), the busy
// overlay `tushinchu`, which takes every tap while a request runs, and the hidden `umeume`.
class DataIkouPop {
 public:
  static constexpr const char* kSymbol = "DataIkouMC";
  // Where every screen but the top screen stands when shown.
  static constexpr double inX = 20;
  static constexpr double inY = 50;
  // The most characters a code field takes (typed or pasted).
  static constexpr size_t MAX_INPUT_CHARS = 64;

  // Makes the dialog on first use, puts it on top of the display root and shows the screen the
  // store's state asks for (none changes after an accepted import).
  static void show();
  static void close();
  static void _close();

  // Results of the store's operations.
  static void send_res(int ok, const std::string& savekey, const std::string& rand_id);
  static void send_can_res(int ok);
  static void send_get_res(int ok);

  // 1 while the dialog stands on the display root.
  static inline int showFlg = 0;

  // The dialog's clip (null before the first show); tests look inside.
  static std::shared_ptr<platform::Clip> clip();
  // Forgets the dialog (tests: a new application gets a new one).
  static void resetForTest();

 private:
  struct Parts;
  static std::unique_ptr<Parts>& holder();
  static Parts& parts();
  static void registerButtons();
  static void showScreen(const std::shared_ptr<platform::DisplayObject>& screen);
  static void hideAll();
  static bool busy();
  static void jusinCheck();
  static void paste(const std::shared_ptr<platform::TextField>& field);
};

}  // namespace mellowcap
