/*
 * Passes static sound calls on to the `SoundMaster` held by the registered application object.
 * Each call looks it up afresh through `facade()`, so a call made while there is no object or no
 * `SoundMaster` is dropped silently. Registration and loop fades go straight to the manager `sm`,
 * while playing and stopping use the `SoundMaster` methods.
 */
#include "app/SoundDG.h"

#include "app/Main.h"
#include "app/SoundMaster.h"

namespace mellowcap {

Main* SoundDG::main = nullptr;

namespace {
SoundMaster* facade() { return SoundDG::main ? SoundDG::main->soundMaster.get() : nullptr; }
}  // namespace

void SoundDG::regist(Main* m) {
  main = m;
  // `main` has to be set before this line, because `facade()` finds the `SoundMaster` through it.
  if (SoundMaster* f = facade()) f->muteSet();
}

void SoundDG::setLoopFade(const std::string& name, double ms) {
  if (SoundMaster* f = facade()) f->sm->setLoopFedeBGM(name, ms);
}

void SoundDG::addBGM(const std::string& name, const std::string& soundClass, double startTime, int loops,
                     double volume, bool sugu) {
  if (SoundMaster* f = facade()) f->sm->addBGM(name, soundClass, startTime, loops, volume, sugu);
}

void SoundDG::addSE(const std::string& name, const std::string& soundClass, double startTime, int loops,
                    double volume, bool sugu) {
  if (SoundMaster* f = facade()) f->sm->addSE(name, soundClass, startTime, loops, volume, sugu);
}

void SoundDG::playSE(const std::string& name) {
  if (SoundMaster* f = facade()) f->playSE(name);
}

void SoundDG::playBGM(const std::string& name) {
  if (SoundMaster* f = facade()) f->playBGM(name);
}

void SoundDG::playFadeBGM(const std::string& name) {
  // The fade length is fixed at 1000 ms here, as in `stopFadeBGM`.
  if (SoundMaster* f = facade()) f->playFadeBGM(name, 1000);
}

void SoundDG::stopFadeBGM() {
  if (SoundMaster* f = facade()) f->stopFadeBGM(1000);
}

void SoundDG::stopBGM() {
  if (SoundMaster* f = facade()) f->stopBGM();
}

void SoundDG::stopSE(const std::string& name) {
  if (SoundMaster* f = facade()) f->stopSE(name);
}

}  // namespace mellowcap
