#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundData.h"

namespace mellowcap {

class MySoundManager;

// One registered sound of the sound manager: its library sound, loaded on demand and released
// at every stop; its one playing channel; its repetitions, fade, volume envelope, the player's
// sound switch (`offFlg`) and its pause around a suspension. The manager owns it and drives it.
class MySound {
 public:
  MySound(MySoundManager* manager, std::string name, std::string soundClass, double startTime, int loops,
          double volume);
  ~MySound();
  MySound(const MySound&) = delete;
  MySound& operator=(const MySound&) = delete;

  MySoundManager* manager;
  std::string SoundClass;
  std::shared_ptr<const platform::SoundData> sound;
  std::shared_ptr<platform::SoundChannel> soundChannel;
  double _soundTran = 0;
  int soundLen = 0;
  std::string namae;
  double defVol;
  int playFlg = 0;
  int offFlg = 0;
  int rePlayFlg = 0;
  int namiFlg = 0;
  int nowPos = 0;
  double startTime;
  double lastPlayTime = 0;
  int chudanFlg = 0;
  int chudan_position = -1;
  int loopFlg = 0;
  int loops;
  int loop_cnt = 0;
  int fadeFlg = 0;
  double fadeVol = 0;
  int fadeLen = 0;
  int fadeCnt = 0;
  std::vector<double> fadeArray;
  std::vector<double> volumeArr;
  std::vector<int> posArr;

  const std::string& name() const { return namae; }

  // Loads the library sound when it is not loaded; false when the library has none.
  bool load();
  // Starts a play (a resume when `rePlayFlg` is set); a fade-in over `fadeInMs` when above 0.
  void _play(double fadeInMs = 0);
  void _stop();
  void _chudan();
  void _rePlay();
  // The per-frame step: follows a fade or the envelope by the playback position.
  void step();

  // The volume for the channel: stored, and set on the channel (0 while the manager is muted).
  void setVolume(double volume);
  // Sets the channel to the stored volume again (after a mute changed).
  void refreshVolume();
  void volOff();
  void volOn();
  // Starts the fade-out over `ms` from the channel's present volume.
  void startFadeOut(double ms);

  // Envelope key points: at the first step, the last step, or at `ms`.
  void startVol(double volume);
  void endVol(double volume);
  void insertVol(double ms, double volume);
  void reset();
  void clear();

 private:
  void onComplete(const platform::SoundChannel* channel);
  void setPoint(int step, double volume);
  // The envelope value at a step, or a negative value where the envelope is unset.
  double envelopeAt(int step) const;
};

}  // namespace mellowcap
