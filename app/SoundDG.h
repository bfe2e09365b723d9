#pragma once
#include <string>

namespace mellowcap {

class Main;

// The static sound facade: the same kind of calls as SoundMaster without an instance, through the
// application object's `soundMaster`. The game calls only `regist`, once at start, which applies
// the player's sound switch; every other call needs `regist` to have run and does nothing before.
class SoundDG {
 public:
  static Main* main;

  static void regist(Main* main);
  static void setLoopFade(const std::string& name, double ms = 1000);
  static void addBGM(const std::string& name, const std::string& soundClass, double startTime, int loops,
                     double volume = 0.3, bool sugu = false);
  static void addSE(const std::string& name, const std::string& soundClass, double startTime, int loops,
                    double volume = 0.8, bool sugu = false);
  static void playSE(const std::string& name);
  static void playBGM(const std::string& name);
  static void playFadeBGM(const std::string& name);
  static void stopFadeBGM();
  static void stopBGM();
  static void stopSE(const std::string& name);
};

}  // namespace mellowcap
