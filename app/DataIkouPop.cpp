/*
 * Runs the data-transfer dialog as static functions over one clip built on first use. show() puts
 * the clip on the application object and picks a screen by the store's "dataikou" value; the
 * button handlers then switch screens or start a store request. Each request raises the tushinchu
 * overlay and names one of the send_ functions as its callback, which ends the busy display and
 * shows the outcome. Taps are registered when show() finds the clip off the application object,
 * and _close() removes them, so these two must stay paired.
 */
#include "app/DataIkouPop.h"

#include <vector>

#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/MyUtil.h"
#include "app/SoundDG.h"
#include "platform/art/Library.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/Clipboard.h"
#include "platform/io/Log.h"
#include "store/MySqlLite.h"

namespace mellowcap {

namespace {

using platform::Clip;
using platform::DisplayObject;
using platform::TextField;
using Object = std::shared_ptr<DisplayObject>;

constexpr const char* kTag = "DataIkouPop";

// A null or non-container parent gives null, so lookups can be chained: without sousin_in its
// sendBtn is null too, and setShown(), setText() and text() accept that.
template <class T = DisplayObject>
std::shared_ptr<T> child(const Object& parent, const char* name) {
  auto* c = dynamic_cast<platform::Container*>(parent.get());
  return c ? c->getChild<T>(name) : nullptr;
}

void setShown(const Object& o, bool visible) {
  if (o) o->visible = visible;
}

void setText(const std::shared_ptr<TextField>& f, const std::string& text) {
  if (f) f->setText(text);
}

std::string text(const std::shared_ptr<TextField>& f) { return f ? f->text() : std::string(); }

// Null while no application runs or it has no store, so each caller checks. The application keeps
// the ownership.
MySqlLite* store() {
  Main* main = Main::getInstance();
  return main && main->so ? main->so.get() : nullptr;
}

// A null or undefined value becomes empty text, so its text form never lands in a code field or on
// the clipboard.
std::string storedText(const char* key) {
  MySqlLite* so = store();
  if (!so) return {};
  const Value v = so->data.get(key);
  return v.isNull() || v.isUndefined() ? std::string() : v.toString();
}

platform::Stage* stageOf(const DisplayObject* o) {
  for (; o; o = o->parent()) {
    if (auto* stage = dynamic_cast<const platform::Stage*>(o)) return const_cast<platform::Stage*>(stage);
  }
  return nullptr;
}

void playSE(const char* name) { SoundDG::playSE(name); }

}  // namespace

// Handles to the clip's named children, looked up once in parts(). Only mc is sure to be set; the
// others go through the helpers above or are tested before use.
struct DataIkouPop::Parts {
  std::shared_ptr<Clip> mc;
  Object top_in, sousin_in, sousin2_in, jusin_in, jusin2_in, tushinchu;
  std::shared_ptr<TextField> umeume;
  // top
  Object okuruBtn, torikomuBtn, topCloseBtn;
  // send
  Object sendBtn, sendCloseBtn, sendNg;
  // sent
  Object send_ok_mc, copyBtn, copyBtn2, canBtn, sentNg, contactButton;
  std::shared_ptr<Clip> copyMC, copyMC2;
  std::shared_ptr<TextField> sentKey, sentId;
  // import
  Object input_mc, haritukeBtn, haritukeBtn2, jusinBtn, jusinCloseBtn, jusinNg, jusinNg2, jusinNg3;
  std::shared_ptr<TextField> inKey, inId;
};

// Hands out the pointer itself, so clip(), close() and resetForTest() can see that nothing is
// built yet. parts() would build the dialog just by being asked.
std::unique_ptr<DataIkouPop::Parts>& DataIkouPop::holder() {
  static std::unique_ptr<Parts> parts;
  return parts;
}

DataIkouPop::Parts& DataIkouPop::parts() {
  auto& p = holder();
  if (!p) {
    p = std::make_unique<Parts>();
    auto mc = platform::art::Library::shared().createClip(kSymbol);
    if (!mc) {
      platform::logError(kTag, std::string("the art has no ") + kSymbol);
      // mc is used elsewhere without a null check, so an empty clip takes the place of missing art
      // and the dialog is merely blank.
      mc = std::make_shared<Clip>();
    }
    p->mc = mc;
    p->top_in = child(mc, "top_in");
    p->sousin_in = child(mc, "sousin_in");
    p->sousin2_in = child(mc, "sousin2_in");
    p->jusin_in = child(mc, "jusin_in");
    p->jusin2_in = child(mc, "jusin2_in");
    p->tushinchu = child(mc, "tushinchu");
    p->umeume = child<TextField>(mc, "umeume");
    setShown(p->umeume, false);

    // Names repeat between screens: closeBtn and ng_mc are each looked up under three of them.
    // Every lookup therefore starts from its own screen and not from mc.
    p->okuruBtn = child(p->top_in, "okuruBtn");
    p->torikomuBtn = child(p->top_in, "torikomuBtn");
    p->topCloseBtn = child(p->top_in, "closeBtn");

    p->sendBtn = child(p->sousin_in, "sendBtn");
    p->sendCloseBtn = child(p->sousin_in, "closeBtn");
    p->sendNg = child(p->sousin_in, "ng_mc");

    p->send_ok_mc = child(p->sousin2_in, "send_ok_mc");
    p->sentKey = child<TextField>(p->send_ok_mc, "savekey_txt");
    p->sentId = child<TextField>(p->send_ok_mc, "rand_id_txt");
    p->copyBtn = child(p->send_ok_mc, "copyBtn");
    p->copyBtn2 = child(p->send_ok_mc, "copyBtn2");
    p->copyMC = child<Clip>(p->send_ok_mc, "copyMC");
    p->copyMC2 = child<Clip>(p->send_ok_mc, "copyMC2");
    p->canBtn = child(p->sousin2_in, "canBtn");
    p->sentNg = child(p->sousin2_in, "ng_mc");
    p->contactButton = child(p->sousin2_in, "contactButton");

    p->input_mc = child(p->jusin_in, "input_mc");
    p->inKey = child<TextField>(p->input_mc, "savekey_txt");
    p->inId = child<TextField>(p->input_mc, "rand_id_txt");
    p->haritukeBtn = child(p->input_mc, "haritukeBtn");
    p->haritukeBtn2 = child(p->input_mc, "haritukeBtn2");
    p->jusinBtn = child(p->jusin_in, "jusinBtn");
    p->jusinCloseBtn = child(p->jusin_in, "closeBtn");
    p->jusinNg = child(p->jusin_in, "ng_mc");
    p->jusinNg2 = child(p->jusin_in, "ng_mc2");
    p->jusinNg3 = child(p->jusin_in, "ng_mc3");
    // The limit lies well above the 8 and 4 characters that jusinCheck() accepts, which leaves
    // room for blanks around a pasted code; they are trimmed there.
    for (const auto& field : {p->inKey, p->inId}) {
      if (!field) continue;
      field->type = TextField::Type::Input;
      field->maxChars = MAX_INPUT_CHARS;
    }
  }
  return *p;
}

std::shared_ptr<Clip> DataIkouPop::clip() { return holder() ? holder()->mc : nullptr; }

void DataIkouPop::resetForTest() {
  auto& p = holder();
  if (p && p->mc && p->mc->parent()) p->mc->parent()->removeChild(p->mc);
  p.reset();
  showFlg = 0;
}

void DataIkouPop::show() {
  Main* main = Main::getInstance();
  if (!main) return;
  Parts& p = parts();
  // 1. Already shown: taken off to go back on top; else its buttons are registered anew.
  if (p.mc->parent() == main) {
    // The buttons keep their taps here, since _close() is what removes them; only the place among
    // the children changes.
    main->removeChild(p.mc);
  } else {
    registerButtons();
  }
  // 2.
  showFlg = 1;
  main->addChild(p.mc);
  // 3. After an accepted import the screens stay as they are.
  MySqlLite* so = store();
  if (so && so->torikomiSaikidou) return;
  // 4-6.
  hideAll();
  // send_res() writes 1 after an accepted upload; a withdrawal or a new upload puts it back to 0.
  // With 1 the user returns to the issued codes, filled in from the store, instead of the top
  // screen.
  if (so && so->data.get("dataikou").toInt() == 1) {
    showScreen(p.sousin2_in);
    setText(p.sentId, storedText("rand_id"));
    setText(p.sentKey, storedText("savekey"));
    setShown(p.canBtn, true);
    setShown(p.sentNg, false);
  } else {
    // Not through showScreen(), which would move it to inX, inY; the top screen keeps the place it
    // has in the art.
    setShown(p.top_in, true);
  }
}

// Does nothing when the dialog is not up, so it can be called at any scene change. Testing
// holder() first avoids building the dialog only to close it.
void DataIkouPop::close() {
  if (holder() && showFlg == 1) _close();
}

void DataIkouPop::_close() {
  Parts& p = parts();
  // Typing goes nowhere once the dialog is gone.
  if (auto* stage = stageOf(p.mc.get())) stage->setFocus(nullptr);
  // Comes after the focus change, because stageOf() climbs through the parents and finds no stage
  // once the clip is off.
  if (auto* parent = p.mc->parent()) parent->removeChild(p.mc);
  showFlg = 0;
  Main* main = Main::getInstance();
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(p.mc);
}

void DataIkouPop::hideAll() {
  Parts& p = parts();
  for (const auto& o : {p.top_in, p.sousin_in, p.sousin2_in, p.jusin_in, p.jusin2_in, p.tushinchu}) setShown(o, false);
}

// hideAll() takes the busy overlay down as well, so a successful request needs no separate step
// for it. A null screen leaves everything hidden.
void DataIkouPop::showScreen(const Object& screen) {
  hideAll();
  if (!screen) return;
  screen->x = inX;
  screen->y = inY;
  screen->visible = true;
}

// No control answers while a request runs (the busy overlay covers them too).
bool DataIkouPop::busy() {
  MySqlLite* so = store();
  return so && so->transferBusy();
}

void DataIkouPop::paste(const std::shared_ptr<TextField>& field) {
  if (!field) return;
  // Nothing on the clipboard, or no text: the field keeps what it has.
  auto clipboard = platform::Clipboard::current().text();
  if (!clipboard) return;
  // Emptied first, so the pasted code replaces an earlier one instead of following it.
  field->setText("");
  field->appendTyped(TextField::typedText(*clipboard, MAX_INPUT_CHARS));
}

void DataIkouPop::registerButtons() {
  Main* main = Main::getInstance();
  if (!main || !main->myClickManager) return;
  MyClickManager& taps = *main->myClickManager;
  Parts& p = parts();
  // Wraps an action so that busy() is asked at the moment of the tap, not at registration. A
  // button missing from the art is skipped.
  auto on = [&taps](const Object& button, std::function<void()> action) {
    if (!button) return;
    taps.addEventListener(button, [action = std::move(action)](platform::PointerEvent&) {
      if (busy()) return;
      action();
    });
  };
  auto closeAction = [] {
    playSE("se_closeButton");
    _close();
  };
  on(p.okuruBtn, [] {
    playSE("se_button");
    Parts& p = parts();
    showScreen(p.sousin_in);
    setShown(p.sendBtn, true);
    setShown(p.sendNg, false);
  });
  on(p.torikomuBtn, [] {
    playSE("se_button");
    Parts& p = parts();
    showScreen(p.jusin_in);
    // All three marks and both fields are cleared, so nothing of an earlier try shows when the
    // import screen is opened again.
    setShown(p.jusinNg, false);
    setShown(p.jusinNg2, false);
    setShown(p.jusinNg3, false);
    setText(p.inKey, "");
    setText(p.inId, "");
    if (auto* stage = stageOf(p.inKey.get())) stage->setFocus(p.inKey);
  });
  on(p.topCloseBtn, closeAction);
  on(p.sendCloseBtn, closeAction);
  on(p.jusinCloseBtn, closeAction);
  on(p.sendBtn, [] {
    playSE("se_button");
    Parts& p = parts();
    MySqlLite* so = store();
    if (!so) return;
    setShown(p.tushinchu, true);
    setShown(p.sendNg, false);
    // The old result is wiped before the request. If the upload fails, the next show() finds 0 and
    // opens the top screen, not the codes of an earlier upload.
    so->data.set("dataikou", Value(0));
    so->data.set("savekey", Value(""));
    so->data.set("rand_id", Value(""));
    so->flush();
    so->sendSaveData(send_res);
  });
  on(p.copyBtn, [] {
    playSE("se_button");
    platform::Clipboard::current().setText(storedText("savekey"));
    // A repeated tap starts the clip again from frame 2.
    if (auto c = parts().copyMC) c->gotoAndPlay(2);
  });
  on(p.copyBtn2, [] {
    playSE("se_button");
    platform::Clipboard::current().setText(storedText("rand_id"));
    if (auto c = parts().copyMC2) c->gotoAndPlay(2);
  });
  on(p.canBtn, [] {
    playSE("se_button");
    MySqlLite* so = store();
    if (!so) return;
    setShown(parts().tushinchu, true);
    // Both codes come from the store, so the request is the same whether send_res() or show()
    // opened this screen.
    so->sendSaveCan(storedText("savekey"), storedText("rand_id"), send_can_res);
  });
  // Registered like every control of the dialog; it has nothing to do.
  on(p.contactButton, [] {});
  on(p.haritukeBtn, [] {
    playSE("se_button");
    paste(parts().inKey);
  });
  on(p.haritukeBtn2, [] {
    playSE("se_button");
    paste(parts().inId);
  });
  on(p.jusinBtn, [] {
    playSE("se_button");
    jusinCheck();
  });
}

// Checks both codes before any request. After trimming, the key must have exactly 8 characters and
// the id exactly 4; both are judged each time, so two bad fields show two marks. For example, "
// ABCDEFGH " with "123" marks only the id and sends nothing, while with "1234" the trimmed pair
// goes to getSaveData().
void DataIkouPop::jusinCheck() {
  Parts& p = parts();
  // 1. The refusal of an earlier import stays until a check passes.
  setShown(p.jusinNg2, false);
  setShown(p.jusinNg3, false);
  // 2.
  const std::string key = text(p.inKey), id = text(p.inId);
  // Looks at the untrimmed text. A field holding only blanks passes here, trims to 0 characters
  // and is refused by the length check instead.
  if (key.empty()) setShown(p.jusinNg2, true);
  if (id.empty()) setShown(p.jusinNg3, true);
  if (key.empty() || id.empty()) return;
  // 3.
  // Blanks, CR and LF at both ends go; a tab counts as a character.
  const std::string k = MyUtil::trim(key), i = MyUtil::trim(id);
  const bool keyBad = TextField::characterCount(k) != 8, idBad = TextField::characterCount(i) != 4;
  if (keyBad) setShown(p.jusinNg2, true);
  if (idBad) setShown(p.jusinNg3, true);
  if (keyBad || idBad) return;
  // 4.
  MySqlLite* so = store();
  if (!so) return;
  setShown(p.jusinNg, false);
  setShown(p.tushinchu, true);
  // The texts are already taken, so typing during the request could no longer change what is sent.
  if (auto* stage = stageOf(p.inKey.get())) stage->setFocus(nullptr);
  so->getSaveData(k, i, send_get_res);
}

// Only 1 counts as success, and only then is "dataikou" set, which show() relies on. Any other
// value leaves the send screen up with its mark, and sendBtn can be tapped again.
void DataIkouPop::send_res(int ok, const std::string& savekey, const std::string& rand_id) {
  Parts& p = parts();
  if (ok == 1) {
    showScreen(p.sousin2_in);
    setText(p.sentKey, savekey);
    setText(p.sentId, rand_id);
    setShown(p.sentNg, false);
    setShown(p.canBtn, true);
    if (MySqlLite* so = store()) {
      so->data.set("dataikou", Value(1));
      so->flush();
    }
    return;
  }
  setShown(p.tushinchu, false);
  setShown(p.sendNg, true);
}

// On success the 0 makes the next show() open the top screen, while the send screen appears at
// once for a new upload. On failure the codes stay on screen and in the store, so the withdrawal
// can be tried again.
void DataIkouPop::send_can_res(int ok) {
  Parts& p = parts();
  if (ok == 1) {
    if (MySqlLite* so = store()) {
      so->data.set("dataikou", Value(0));
      so->data.set("savekey", Value(""));
      so->flush();
    }
    showScreen(p.sousin_in);
    setShown(p.sendNg, false);
    return;
  }
  setShown(p.tushinchu, false);
  setShown(p.sentNg, true);
}

// On failure the import screen stays with the typed codes in place, so they can be corrected and
// sent again.
void DataIkouPop::send_get_res(int ok) {
  Parts& p = parts();
  setShown(p.tushinchu, false);
  if (ok == 1) {
    showScreen(p.jusin2_in);
  } else {
    setShown(p.jusinNg, true);
  }
}

}  // namespace mellowcap
