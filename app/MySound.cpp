/*
 * Plays one named sound with loops, fades, a volume envelope and suspend and resume. Time is
 * counted in steps of 100 ms: step() compares the channel's position with nowPos and moves the
 * fade or the envelope on when the step changes. The wanted volume is kept in _soundTran, while
 * the channel gets 0 as long as the manager is muted. _stop lets go of the channel and the sound
 * data, and _play loads the data again when needed.
 */
#include "app/MySound.h"

#include <algorithm>
#include <cmath>

#include "app/MySoundManager.h"
#include "platform/events/FrameLoop.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundLibrary.h"

namespace mellowcap {

namespace {
double wallMs() {
  platform::FrameLoop* loop = platform::FrameLoop::current();
  return loop ? static_cast<double>(loop->clock().wallMs()) : 0.0;
}
}  // namespace

MySound::MySound(MySoundManager* manager, std::string name, std::string soundClass, double startTime, int loops,
                 double volume)
    : manager(manager),
      SoundClass(std::move(soundClass)),
      namae(std::move(name)),
      defVol(std::min(volume, MySoundManager::VOLME_250)),
      startTime(startTime),
      loops(std::max(1, loops)) {}

MySound::~MySound() {
  // No completion may come back to a sound that is gone.
  if (soundChannel) soundChannel->stop();
}

bool MySound::load() {
  if (sound) return true;
  sound = platform::SoundLibrary::shared().find(SoundClass);
  if (!sound) return false;
  // Counts whole steps after startTime: 2350 ms with a start at 150 gives 22, and the array gets
  // 23 slots so that both ends have one. The value -1 means that no volume is set for a step.
  soundLen = std::max(0, static_cast<int>((sound->lengthMs() - startTime) / 100));
  volumeArr.assign(static_cast<size_t>(soundLen) + 1, -1);
  return true;
}

double MySound::envelopeAt(int step) const {
  if (step < 0 || static_cast<size_t>(step) >= volumeArr.size()) return -1;
  return volumeArr[static_cast<size_t>(step)];
}

void MySound::_play(double fadeInMs) {
  if (!load()) return;
  if (soundChannel) {
    soundChannel->stop();
    soundChannel.reset();
  }
  double vol;
  if (offFlg == 1) {
    vol = 0;
  } else {
    // A resumed sound keeps its step; any other start begins at 0.
    if (rePlayFlg == 0) nowPos = 0;
    if (namiFlg == 1) {
      const double e = envelopeAt(nowPos);
      vol = e >= 0 ? e : defVol;
    } else if (fadeInMs > 0) {
      vol = 0;
      fadeFlg = 2;
      fadeCnt = 0;
      fadeLen = static_cast<int>(fadeInMs / 100);
      // 500 ms gives fadeLen 5 and six values, from 0 in fifths up to defVol. Below 100 ms fadeLen
      // is 0, and the loop condition avoids the division; step() then goes to defVol at its first
      // change.
      fadeArray.assign(static_cast<size_t>(fadeLen) + 1, 0.0);
      for (int i = 0; i <= fadeLen && fadeLen > 0; ++i) fadeArray[static_cast<size_t>(i)] = std::min(defVol, i * defVol / fadeLen);
    } else if (fadeFlg != 0 && !fadeArray.empty()) {
      vol = fadeArray[static_cast<size_t>(std::clamp(fadeCnt, 0, static_cast<int>(fadeArray.size()) - 1))];
    } else {
      vol = defVol;
    }
  }
  _soundTran = vol;
  if (platform::SoundDevice* device = platform::SoundDevice::current()) {
    const double from = rePlayFlg == 1 ? chudan_position : startTime;
    soundChannel = device->play(sound, from, manager->isMuted() ? 0 : vol);
    if (soundChannel) {
      const platform::SoundChannel* channel = soundChannel.get();
      soundChannel->setOnComplete([this, channel] { onComplete(channel); });
    }
  }
  playFlg = 1;
  rePlayFlg = 0;
  lastPlayTime = wallMs();
}

void MySound::onComplete(const platform::SoundChannel* channel) {
  // A completion from a channel that has since been replaced or stopped must not count as a loop.
  if (soundChannel.get() != channel) return;
  ++loop_cnt;
  // With loops at 3, the first two completions start the sound again and the third ends it.
  if (loop_cnt >= loops) {
    playFlg = 0;
    soundChannel.reset();
    return;
  }
  _play();
}

void MySound::_stop() {
  playFlg = 0;
  chudanFlg = 0;
  loop_cnt = 0;
  fadeFlg = 0;
  if (soundChannel) {
    // The position has to be read before the channel is dropped, because _rePlay starts from it.
    chudan_position = static_cast<int>(soundChannel->position());
    soundChannel->stop();
    soundChannel.reset();
  }
  sound.reset();
  manager->leaveCache(this);
}

void MySound::_chudan() {
  if (playFlg != 1) return;
  // _stop clears fadeFlg and chudanFlg, so the fade is saved before the call and both are set
  // after it. fadeCnt and fadeArray are not touched by _stop.
  const int keepFade = fadeFlg;
  _stop();
  fadeFlg = keepFade;
  chudanFlg = 1;
}

void MySound::_rePlay() {
  if (chudanFlg != 1) return;
  chudanFlg = 0;
  if (chudan_position >= 0) rePlayFlg = 1;
  _play();
}

void MySound::step() {
  if (!soundChannel) return;
  const int current = static_cast<int>(std::ceil(soundChannel->position() / 100));
  // Several calls within one step change nothing, so the call rate does not speed up a fade. A
  // jump over several steps still advances the fade by one.
  if (current == nowPos) return;
  const double channelVol = soundChannel->volume();
  if (offFlg == 1) {
    // Switched off: a fade waits at its step, the sound plays on silently.
    if (channelVol != 0) setVolume(0);
    return;
  }
  nowPos = current;
  if (fadeFlg == 1) {
    ++fadeCnt;
    if (fadeCnt >= fadeLen) {
      // Music that fades out is ended through the manager, other sounds end themselves.
      if (manager->nowBGM == namae) {
        manager->stopBGM();
      } else {
        _stop();
      }
    } else {
      setVolume(fadeArray[static_cast<size_t>(fadeCnt)]);
    }
  } else if (fadeFlg == 2) {
    ++fadeCnt;
    if (fadeCnt >= fadeLen) {
      fadeFlg = 0;
      setVolume(defVol);
    } else {
      setVolume(fadeArray[static_cast<size_t>(fadeCnt)]);
    }
  } else {
    const double e = envelopeAt(nowPos);
    if (e >= 0 && channelVol != e) setVolume(e);
  }
}

void MySound::setVolume(double volume) {
  // Stored even while muted, so that refreshVolume can bring the wanted volume back.
  _soundTran = volume;
  if (soundChannel) soundChannel->setVolume(manager->isMuted() ? 0 : volume);
}

void MySound::refreshVolume() {
  if (soundChannel) soundChannel->setVolume(manager->isMuted() ? 0 : _soundTran);
}

void MySound::volOff() {
  offFlg = 1;
  if (playFlg == 1) setVolume(0);
}

void MySound::volOn() {
  offFlg = 0;
  if (playFlg != 1) return;
  if (namiFlg == 1) {
    const double e = envelopeAt(nowPos);
    setVolume(e >= 0 ? e : defVol);
  } else {
    setVolume(defVol);
  }
}

void MySound::startFadeOut(double ms) {
  fadeFlg = 1;
  fadeCnt = 0;
  // Starts from the volume heard now, not from defVol, so there is no jump: from 0.8 over 1000 ms,
  // step 5 of 10 is 0.4. Without a channel the fade is silent.
  fadeVol = soundChannel ? soundChannel->volume() : 0;
  fadeLen = std::max(0, static_cast<int>(ms / 100));
  fadeArray.assign(static_cast<size_t>(fadeLen) + 1, fadeVol);
  for (int i = 1; i <= fadeLen; ++i) {
    fadeArray[static_cast<size_t>(i)] = std::max(0.0, fadeVol - fadeVol * i / fadeLen);
  }
}

// posArr stays sorted and free of duplicates, so a second point at the same step replaces the
// volume there.
void MySound::setPoint(int step, double volume) {
  if (volumeArr.size() != static_cast<size_t>(soundLen) + 1) volumeArr.assign(static_cast<size_t>(soundLen) + 1, -1);
  step = std::clamp(step, 0, soundLen);
  namiFlg = 1;
  auto at = std::lower_bound(posArr.begin(), posArr.end(), step);
  if (at == posArr.end() || *at != step) posArr.insert(at, step);
  volumeArr[static_cast<size_t>(step)] = std::max(0.0, volume);
  // Straight lines between neighbouring key points, one value per 100 ms step.
  for (size_t k = 0; k + 1 < posArr.size(); ++k) {
    const int a = posArr[k], b = posArr[k + 1];
    const double va = volumeArr[static_cast<size_t>(a)], vb = volumeArr[static_cast<size_t>(b)];
    // Only the steps strictly between two points are written, so the points keep their own values.
    // From 1.0 at step 0 to 0 at step 10, step 4 becomes 0.6.
    for (int s = a + 1; s < b; ++s) {
      volumeArr[static_cast<size_t>(s)] = std::max(0.0, va + (vb - va) * (s - a) / (b - a));
    }
  }
  const double first = volumeArr[static_cast<size_t>(posArr.front())];
  const double last = volumeArr[static_cast<size_t>(posArr.back())];
  // Set when there are more than two points or the ends differ; one point or a level pair gives 0.
  loopFlg = posArr.size() > 2 || first != last ? 1 : 0;
}

void MySound::startVol(double volume) {
  // Loading comes first because setPoint clamps to soundLen, which load() works out.
  if (!load()) return;
  setPoint(0, volume);
}

void MySound::endVol(double volume) {
  if (!load()) return;
  setPoint(soundLen, volume);
}

void MySound::insertVol(double ms, double volume) {
  if (!load()) return;
  // Times below 100 ms go to step 1, leaving step 0 to startVol; 250 ms goes to step 2, and times
  // past the end fall on the last step.
  const int step = ms < 100 ? 1 : static_cast<int>(ms / 100);
  setPoint(std::min(step, soundLen), volume);
}

void MySound::reset() {
  posArr.clear();
  // With the array empty, envelopeAt gives -1, so step() leaves a playing sound at its present
  // volume. The next setPoint builds the array again.
  volumeArr.clear();
  namiFlg = 0;
  loopFlg = 0;
}

void MySound::clear() {
  if (!sound) return;
  _stop();
  soundLen = 0;
  volumeArr.clear();
}

}  // namespace mellowcap
