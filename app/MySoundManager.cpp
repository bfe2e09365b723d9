/*
 * Keeps music and effects in two tables by name and hands each request to the named MySound, which
 * does the loading, channel and volume work. nowBGM names the current track, empty for none, and
 * starting another stops it first. playSE enters effects in cacheSEArray and evicts the oldest
 * when it is full; leaveCache takes a sound out. Play, stop, switch and resume requests return
 * early while the application is suspended; pausing and muting go through. sound_loop, run by the
 * frame loop, steps the sounds that follow a fade or envelope.
 */
#include "app/MySoundManager.h"

#include <algorithm>
#include <limits>

#include "app/Main.h"
#include "platform/display/DisplayObject.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/Log.h"

namespace mellowcap {

MySoundManager::MySoundManager(Main* main) : main(main), loopObject_(std::make_shared<platform::DisplayObject>()) {
  loop_ = platform::FrameLoop::current();
  if (loop_) {
    // The listener captures this, so the destructor has to take it off again; loopObject_ is the
    // key for that.
    loop_->addFrameListener(loopObject_.get(), [this] { sound_loop(); });
  } else {
    platform::logWarning("MySoundManager", "no frame loop: fades and envelopes will not advance");
  }
}

MySoundManager::~MySoundManager() {
  // loop_ is a raw pointer, so it is used only while it is still the current loop; one that has
  // been replaced or is gone is not touched.
  if (loop_ && loop_ == platform::FrameLoop::current()) loop_->removeFrameListener(loopObject_.get());
  // Stop every channel before the sounds go, so that no completion reaches them.
  for (auto* table : {&mySoundSEArr, &mySoundBGMArr}) {
    for (auto& [name, s] : *table) {
      if (s->soundChannel) s->soundChannel->stop();
    }
  }
  cacheSEArray.clear();
}

// Without an application object nothing counts as suspended.
bool MySoundManager::suspended() const { return main != nullptr && main->chudanFlg == 1; }

MySound* MySoundManager::find(const std::map<std::string, std::shared_ptr<MySound>>& table, const std::string& name) {
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second.get();
}

void MySoundManager::add(std::map<std::string, std::shared_ptr<MySound>>& table, MySoundManager* owner,
                         const std::string& name, const std::string& soundClass, double startTime, int loops,
                         double volume) {
  // An empty name is refused because an empty nowBGM stands for no track. A name already
  // registered keeps its first sound, settings included.
  if (name.empty() || table.count(name) != 0) return;
  table.emplace(name, std::make_shared<MySound>(owner, name, soundClass, startTime, loops, volume));
}

void MySoundManager::addSE(const std::string& name, const std::string& soundClass, double startTime, int loops,
                           double volume, bool /*sugu*/) {
  add(mySoundSEArr, this, name, soundClass, startTime, loops, volume);
}

void MySoundManager::addBGM(const std::string& name, const std::string& soundClass, double startTime, int loops,
                            double volume, bool /*sugu*/) {
  add(mySoundBGMArr, this, name, soundClass, startTime, loops, volume);
}

bool MySoundManager::inCache(const std::string& name) const {
  return std::any_of(cacheSEArray.begin(), cacheSEArray.end(), [&](const auto& e) { return e.first == name; });
}

void MySoundManager::leaveCache(const MySound* sound) {
  // Compares addresses, so an effect and a music track of the same name are not confused.
  std::erase_if(cacheSEArray, [&](const auto& e) { return e.second.get() == sound; });
}

// ---------------------------------------------------------------- music

void MySoundManager::playBGM(const std::string& name) {
  // Asking for the current track is dropped, so it plays on instead of starting over. The next
  // track is looked up before the current one is stopped, so an unknown name leaves the music as
  // it was.
  if (suspended() || name == nowBGM) return;
  MySound* next = find(mySoundBGMArr, name);
  if (!next) return;
  if (MySound* current = find(mySoundBGMArr, nowBGM)) current->_stop();
  next->_play();
  nowBGM = name;
}

void MySoundManager::playFadeBGM(const std::string& name, double ms) {
  if (suspended() || name == nowBGM) return;
  MySound* next = find(mySoundBGMArr, name);
  if (!next) return;
  if (MySound* current = find(mySoundBGMArr, nowBGM)) current->_stop();
  // Any time, even none, makes it a fade: under 100 ms it reaches full volume at its first step.
  next->_play(ms > 0 ? ms : std::numeric_limits<double>::min());
  nowBGM = name;
}

void MySoundManager::stopBGM() {
  if (suspended() || nowBGM.empty()) return;
  if (MySound* current = find(mySoundBGMArr, nowBGM)) current->_stop();
  nowBGM.clear();
}

void MySoundManager::stopFadeBGM(double ms) {
  if (suspended() || nowBGM.empty()) return;
  MySound* current = find(mySoundBGMArr, nowBGM);
  if (!current) return;
  if (current->soundChannel) {
    current->startFadeOut(ms);
  } else {
    current->_stop();  // a finished track: stopped now, and it stays the current one
  }
}

void MySoundManager::setLoopFedeBGM(const std::string& name, double ms) {
  if (suspended()) return;
  MySound* s = find(mySoundBGMArr, name);
  if (!s || !s->load()) return;
  // The points lie on steps of 100 ms, which soundLen counts, so load has to come first. With
  // soundLen 300 and ms 2000 the volume is 0 at the start, defVol at 2000 and at 28000, and 0 at
  // the end.
  s->startVol(0);
  s->insertVol(ms, s->defVol);
  s->insertVol(s->soundLen * 100.0 - ms, s->defVol);
  s->endVol(0);
}

// ---------------------------------------------------------------- effects

void MySoundManager::playSE(const std::string& name) {
  if (suspended()) return;
  auto it = mySoundSEArr.find(name);
  if (it == mySoundSEArr.end()) return;
  it->second->_play();
  // An effect already in the cache needs no new place. Otherwise, with cacheSEMax 5 and five
  // entries, one leaves before the sixth comes in.
  if (inCache(name)) return;
  if (static_cast<int>(cacheSEArray.size()) >= cacheSEMax) {
    // The effect started longest ago leaves, even while it plays.
    auto oldest = cacheSEArray.begin();
    for (auto e = cacheSEArray.begin(); e != cacheSEArray.end(); ++e) {
      if (e->second->lastPlayTime < oldest->second->lastPlayTime) oldest = e;
    }
    // The copy keeps hold of the sound while it stops: leaveCache, which a stopping sound calls,
    // erases the entry and invalidates oldest.
    auto evicted = oldest->second;
    evicted->_stop();
  }
  cacheSEArray.emplace_back(name, it->second);
}

void MySoundManager::stopSE(const std::string& name) {
  if (suspended()) return;
  if (MySound* s = find(mySoundSEArr, name)) s->_stop();
}

void MySoundManager::stopSEAll() {
  if (suspended()) return;
  // Walks the table and not the cache, because stopping a sound can erase cache entries during the
  // walk.
  for (auto& [name, s] : mySoundSEArr) s->_stop();
}

// ---------------------------------------------------------------- the switch, suspension, mutes

namespace {
// The player's sound switch on one table, playing sounds and silent ones alike.
void switchAll(std::map<std::string, std::shared_ptr<MySound>>& table, bool off) {
  for (auto& [name, s] : table) {
    if (off) {
      s->volOff();
    } else {
      s->volOn();
    }
  }
}
}  // namespace

void MySoundManager::volOffBGM() {
  if (!suspended()) switchAll(mySoundBGMArr, true);
}

void MySoundManager::volOffSE() {
  if (!suspended()) switchAll(mySoundSEArr, true);
}

void MySoundManager::volOnBGM() {
  if (!suspended()) switchAll(mySoundBGMArr, false);
}

void MySoundManager::volOnSE() {
  if (!suspended()) switchAll(mySoundSEArr, false);
}

namespace {
// Sounds already paused are skipped, so a second call does not pause or stop them again. Those not
// playing are stopped, which lets go of their loaded data.
void pauseAll(std::map<std::string, std::shared_ptr<MySound>>& table) {
  for (auto& [name, s] : table) {
    if (s->chudanFlg == 1) continue;
    if (s->playFlg == 1) {
      s->_chudan();
    } else {
      s->_stop();
    }
  }
}
}  // namespace

// Neither pausing call checks suspended(), so both work whether the application's chudanFlg is set
// before or after them.
void MySoundManager::chudanBGM() { pauseAll(mySoundBGMArr); }

void MySoundManager::chudanSEAll() { pauseAll(mySoundSEArr); }

void MySoundManager::rePlayBGM() {
  // The application's chudanFlg must no longer be 1 by now, or the resume is dropped. Only the
  // current track is resumed; other paused tracks stay as they are.
  if (suspended()) return;
  MySound* current = find(mySoundBGMArr, nowBGM);
  if (current && current->chudanFlg == 1) current->_rePlay();
}

void MySoundManager::rePlaySEAll() {
  if (suspended()) return;
  for (auto& [name, s] : mySoundSEArr) {
    if (s->chudanFlg == 1) s->_rePlay();
  }
}

void MySoundManager::no_play_del_all() {
  if (suspended()) return;
  for (auto* table : {&mySoundBGMArr, &mySoundSEArr}) {
    for (auto& [name, s] : *table) {
      if (s->playFlg == 0) s->_stop();
    }
  }
}

void MySoundManager::refreshAll() {
  for (auto* table : {&mySoundBGMArr, &mySoundSEArr}) {
    for (auto& [name, s] : *table) s->refreshVolume();
  }
}

void MySoundManager::mute(bool fromSystem) {
  (fromSystem ? _isMutedFromSystem : _isMuted) = true;
  refreshAll();
}

// The two mutes are independent: with both set, lifting one leaves the sounds at 0 until the other
// is lifted too.
void MySoundManager::unMute(bool fromSystem) {
  (fromSystem ? _isMutedFromSystem : _isMuted) = false;
  refreshAll();
}

// ---------------------------------------------------------------- envelopes and releases

void MySoundManager::startVolBGM(const std::string& name, double volume) {
  if (MySound* s = find(mySoundBGMArr, name)) s->startVol(volume);
}
void MySoundManager::endVolBGM(const std::string& name, double volume) {
  if (MySound* s = find(mySoundBGMArr, name)) s->endVol(volume);
}
void MySoundManager::insertVolBGM(const std::string& name, double ms, double volume) {
  if (MySound* s = find(mySoundBGMArr, name)) s->insertVol(ms, volume);
}
void MySoundManager::startVolSE(const std::string& name, double volume) {
  if (MySound* s = find(mySoundSEArr, name)) s->startVol(volume);
}
void MySoundManager::endVolSE(const std::string& name, double volume) {
  if (MySound* s = find(mySoundSEArr, name)) s->endVol(volume);
}
void MySoundManager::insertVolSE(const std::string& name, double ms, double volume) {
  if (MySound* s = find(mySoundSEArr, name)) s->insertVol(ms, volume);
}

void MySoundManager::resetBGM(const std::string& name) {
  if (MySound* s = find(mySoundBGMArr, name)) s->reset();
}
void MySoundManager::resetSE(const std::string& name) {
  if (MySound* s = find(mySoundSEArr, name)) s->reset();
}

void MySoundManager::clearBGM(const std::string& name) {
  MySound* s = find(mySoundBGMArr, name);
  if (!s) return;
  stopBGM();
  s->clear();
}

void MySoundManager::clearSE(const std::string& name) {
  if (MySound* s = find(mySoundSEArr, name)) s->clear();
}

void MySoundManager::clearBGMAll() {
  // stopBGM is what clears nowBGM; with the old name left there, a later playBGM of it would be
  // dropped as a repeat.
  stopBGM();
  for (auto& [name, s] : mySoundBGMArr) s->clear();
}

void MySoundManager::clearSEAll() {
  for (auto& [name, s] : mySoundSEArr) s->clear();
}

// ---------------------------------------------------------------- the per-frame step

void MySoundManager::sound_loop() {
  if (suspended()) return;
  // A step may stop the current track; walk a snapshot of the sounds to step.
  std::vector<std::shared_ptr<MySound>> due;
  for (auto& [name, s] : mySoundBGMArr) {
    // Fades are looked for in music only, since playSE starts effects without one. An envelope
    // needs both loopFlg and namiFlg at 1; a fade is enough alone.
    if (s->playFlg == 1 && ((s->loopFlg == 1 && s->namiFlg == 1) || s->fadeFlg != 0)) due.push_back(s);
  }
  for (auto& [name, s] : mySoundSEArr) {
    if (s->playFlg == 1 && s->loopFlg == 1 && s->namiFlg == 1) due.push_back(s);
  }
  for (auto& s : due) s->step();
}

}  // namespace mellowcap
