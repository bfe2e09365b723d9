#pragma once
#include <memory>
#include <string>

#include "app/MySoundManager.h"

namespace mellowcap {

class Main;

// The one facade through which the game plays its sounds by name. It registers the game's 34
// effects and 11 music tracks on its sound manager `sm` and forwards every call to it; it also
// applies the player's sound switch (store key `soundNg`, 1 = sound off).
class SoundMaster {
 public:
  explicit SoundMaster(Main* main);

  std::shared_ptr<MySoundManager> sm;

  // Applies the player's sound switch: off when `soundNg` reads as 1, on otherwise.
  void muteSet();

  void clearBGMAll() { sm->clearBGMAll(); }
  void clearSEAll() { sm->clearSEAll(); }
  void clearBGM(const std::string& name) { sm->clearBGM(name); }
  void clearSE(const std::string& name) { sm->clearSE(name); }
  void playBGM(const std::string& name) { sm->playBGM(name); }
  void playFadeBGM(const std::string& name, double ms = 1000) { sm->playFadeBGM(name, ms); }
  void stopBGM() { sm->stopBGM(); }
  void stopFadeBGM(double ms = 1000) { sm->stopFadeBGM(ms); }
  void chudanBGM() { sm->chudanBGM(); }
  void rePlayBGM() { sm->rePlayBGM(); }
  void volOffBGM() { sm->volOffBGM(); }
  void volOnBGM() { sm->volOnBGM(); }
  void resetBGM(const std::string& name) { sm->resetBGM(name); }
  void playSE(const std::string& name) { sm->playSE(name); }
  void stopSE(const std::string& name) { sm->stopSE(name); }
  void stopSEAll() { sm->stopSEAll(); }
  void chudanSEAll() { sm->chudanSEAll(); }
  void rePlaySEAll() { sm->rePlaySEAll(); }
  void volOffSE() { sm->volOffSE(); }
  void volOnSE() { sm->volOnSE(); }
  void resetSE(const std::string& name) { sm->resetSE(name); }

 private:
  Main* main;
};

}  // namespace mellowcap
