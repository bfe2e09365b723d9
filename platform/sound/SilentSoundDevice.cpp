/*
 * Keeps time for voices that make no sound. Each start records the clock's reading, from which
 * positions are later computed, and sets a timer on the current frame loop that reports the end.
 * Stopping only erases the voice; its timer still fires and finds nothing to report.
 */
#include "platform/sound/SilentSoundDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/events/FrameLoop.h"
#include "platform/io/Log.h"

namespace platform {

void SilentSoundDevice::startVoice(uint64_t id, std::shared_ptr<const SoundData> sound, double startMs, double gain) {
  const double length = sound->lengthMs();
  voices_[id] = Voice{startMs, length, clock_.monotonicMs(), gain};
  FrameLoop* loop = FrameLoop::current();
  if (!loop) {
    logWarning("sound", "no frame loop: the silent device cannot report the end of a sound");
    return;
  }
  // Rounded up so the timer does not fire early: 1049.5 ms left waits 1050.
  const auto remaining = static_cast<int64_t>(std::ceil(length - startMs));
  std::weak_ptr<SoundDevice> weak = weak_from_this();
  loop->setTimeout(remaining, [weak, id] {
    if (auto dev = weak.lock()) static_cast<SilentSoundDevice*>(dev.get())->finish(id);
  });
}

void SilentSoundDevice::finish(uint64_t id) {
  if (voices_.erase(id) == 0) return;  // stopped meanwhile
  voiceFinished(id);
}

double SilentSoundDevice::voicePositionMs(uint64_t id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return -1;
  const Voice& v = it->second;
  const double p = v.startMs + static_cast<double>(clock_.monotonicMs() - v.startedAt);
  // Held at the length until the timer runs: a 1250 ms sound started at 200 reads 700 after 500
  // ms, and 1250 after 2000.
  return std::min(p, v.lengthMs);
}

void SilentSoundDevice::setVoiceGain(uint64_t id, double gain) {
  auto it = voices_.find(id);
  if (it != voices_.end()) it->second.gain = gain;
}

double SilentSoundDevice::voiceGain(uint64_t id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? -1 : it->second.gain;
}

void SilentSoundDevice::stopVoice(uint64_t id) { voices_.erase(id); }

void SilentSoundDevice::stopAllVoices() { voices_.clear(); }

}  // namespace platform
