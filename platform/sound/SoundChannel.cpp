#include "platform/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/SoundDevice.h"

namespace platform {

SoundChannel::SoundChannel(std::weak_ptr<SoundDevice> device, uint64_t voice, double startMs, double lengthMs,
                           double gain)
    : device_(std::move(device)), voice_(voice), startMs_(startMs), lengthMs_(lengthMs), gain_(clampGain(gain)) {}

double SoundChannel::clampGain(double gain) {
  if (!(gain > 0)) return 0;  // NaN too
  return std::min(gain, kMaxGain);
}

double SoundChannel::position() const {
  if (finalPositionMs_ >= 0) return finalPositionMs_;
  if (auto dev = device_.lock()) {
    const double p = dev->positionOf(voice_);
    if (p >= 0) return std::min(p, lengthMs_);
  }
  // The voice has ended and its completion is on its way.
  return lengthMs_;
}

void SoundChannel::setVolume(double gain) {
  gain_ = clampGain(gain);
  if (!isPlaying()) return;
  if (auto dev = device_.lock()) dev->gainOf(voice_, gain_);
}

void SoundChannel::stop() {
  if (stopped_ || completed_) return;
  finalPositionMs_ = position();
  stopped_ = true;
  if (auto dev = device_.lock()) dev->stopped(voice_);
}

void SoundChannel::markStopped(double positionMs) {
  if (stopped_ || completed_) return;
  finalPositionMs_ = std::clamp(positionMs < 0 ? lengthMs_ : positionMs, 0.0, lengthMs_);
  stopped_ = true;
}

void SoundChannel::deliverCompletion() {
  if (stopped_ || completed_) return;
  completed_ = true;
  finalPositionMs_ = lengthMs_;
  // The handler may start a new play that replaces this channel; keep the function alive.
  auto fn = onComplete_;
  if (fn) fn();
}

}  // namespace platform
