#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MySound.h"

namespace platform {
class DisplayObject;
class FrameLoop;
}  // namespace platform

namespace mellowcap {

class Main;

// Plays the game's sounds by name: one music track at a time, effects side by side with one
// channel each and at most five distinct effects kept loaded, fades and volume envelopes
// followed once a frame, pause and resume around the application's suspension, the player's
// sound switch and the two mutes. Requests that play, stop, resume, switch or release sounds are
// dropped while the application is suspended (`chudanFlg` of the application object is 1).
class MySoundManager {
 public:
  static constexpr double VOLME_0 = 0.0, VOLME_10 = 0.1, VOLME_20 = 0.2, VOLME_30 = 0.3, VOLME_40 = 0.4,
                          VOLME_50 = 0.5, VOLME_60 = 0.6, VOLME_70 = 0.7, VOLME_80 = 0.8, VOLME_90 = 0.9,
                          VOLME_100 = 1.0, VOLME_110 = 1.1, VOLME_120 = 1.2, VOLME_130 = 1.3, VOLME_140 = 1.4,
                          VOLME_150 = 1.5, VOLME_160 = 1.6, VOLME_170 = 1.7, VOLME_180 = 1.8, VOLME_190 = 1.9,
                          VOLME_200 = 2.0, VOLME_210 = 2.1, VOLME_220 = 2.2, VOLME_230 = 2.3, VOLME_240 = 2.4,
                          VOLME_250 = 2.5;

  explicit MySoundManager(Main* main);
  ~MySoundManager();
  MySoundManager(const MySoundManager&) = delete;
  MySoundManager& operator=(const MySoundManager&) = delete;

  Main* main;
  std::string nowBGM;
  int cacheSEMax = 5;
  std::map<std::string, std::shared_ptr<MySound>> mySoundSEArr;
  std::map<std::string, std::shared_ptr<MySound>> mySoundBGMArr;
  // The effects started by playSE since they were last stopped, in the order they came in.
  std::vector<std::pair<std::string, std::shared_ptr<MySound>>> cacheSEArray;

  bool isMuted() const { return _isMuted || _isMutedFromSystem; }
  bool isMutedFromSystem() const { return _isMutedFromSystem; }
  bool inCache(const std::string& name) const;

  void addSE(const std::string& name, const std::string& soundClass, double startTime, int loops, double volume,
             bool sugu = false);
  void addBGM(const std::string& name, const std::string& soundClass, double startTime, int loops, double volume,
              bool sugu = false);

  void playBGM(const std::string& name);
  void playFadeBGM(const std::string& name, double ms);
  void stopBGM();
  void stopFadeBGM(double ms);
  void setLoopFedeBGM(const std::string& name, double ms);
  void playSE(const std::string& name);
  void stopSE(const std::string& name);
  void stopSEAll();
  void volOffBGM();
  void volOffSE();
  void volOnBGM();
  void volOnSE();
  void chudanBGM();
  void chudanSEAll();
  void rePlayBGM();
  void rePlaySEAll();
  void no_play_del_all();
  void mute(bool fromSystem = false);
  void unMute(bool fromSystem = false);

  void startVolBGM(const std::string& name, double volume);
  void endVolBGM(const std::string& name, double volume);
  void insertVolBGM(const std::string& name, double ms, double volume);
  void startVolSE(const std::string& name, double volume);
  void endVolSE(const std::string& name, double volume);
  void insertVolSE(const std::string& name, double ms, double volume);
  void resetBGM(const std::string& name);
  void resetSE(const std::string& name);
  void clearBGM(const std::string& name);
  void clearSE(const std::string& name);
  void clearBGMAll();
  void clearSEAll();

  // The per-frame step: each fading or enveloped sound follows its playback position.
  void sound_loop();

  // Called by a sound when it stops: it leaves the effect cache.
  void leaveCache(const MySound* sound);

 private:
  bool suspended() const;
  static MySound* find(const std::map<std::string, std::shared_ptr<MySound>>& table, const std::string& name);
  static void add(std::map<std::string, std::shared_ptr<MySound>>& table, MySoundManager* owner,
                  const std::string& name, const std::string& soundClass, double startTime, int loops, double volume);
  void refreshAll();

  bool _isMuted = false;
  bool _isMutedFromSystem = false;
  // Never shown: only the key of the per-frame step.
  std::shared_ptr<platform::DisplayObject> loopObject_;
  platform::FrameLoop* loop_ = nullptr;
};

}  // namespace mellowcap
