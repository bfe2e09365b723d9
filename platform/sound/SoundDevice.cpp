/*
 * Keeps track of running plays for a back end that makes the sound. play() gives each one a voice
 * id and holds its channel weakly, so a dropped channel plays on but has nobody to report to. A
 * stop takes the id out of the map, so an end reported afterwards is ignored.
 */
#include "platform/sound/SoundDevice.h"

#include <algorithm>

#include "platform/events/FrameLoop.h"
#include "platform/io/Log.h"

namespace platform {

namespace {
std::shared_ptr<SoundDevice> g_current;
}

SoundDevice* SoundDevice::current() { return g_current.get(); }
std::shared_ptr<SoundDevice> SoundDevice::currentShared() { return g_current; }
void SoundDevice::setCurrent(std::shared_ptr<SoundDevice> device) { g_current = std::move(device); }

std::shared_ptr<SoundChannel> SoundDevice::play(std::shared_ptr<const SoundData> sound, double startMs, double gain) {
  if (!sound) return nullptr;
  const double length = sound->lengthMs();
  const double start = std::clamp(startMs > 0 ? startMs : 0.0, 0.0, length);
  const uint64_t id = nextVoice_++;
  // The device must itself be owned by a shared_ptr; otherwise weak_from_this() is empty and the
  // channel cannot reach it.
  auto channel = std::make_shared<SoundChannel>(weak_from_this(), id, start, length, gain);
  channels_[id] = channel;
  startVoice(id, std::move(sound), start, channel->volume());
  return channel;
}

void SoundDevice::stopAll() {
  auto channels = std::move(channels_);
  channels_.clear();
  for (auto& [id, weak] : channels) {
    // Positions are read here, before stopAllVoices() ends the voices they come from.
    if (auto ch = weak.lock()) ch->markStopped(voicePositionMs(id));
  }
  stopAllVoices();
}

void SoundDevice::setSystemMuted(bool muted) {
  if (systemMuted_ == muted) return;
  systemMuted_ = muted;
  applySystemMute(muted);
}

void SoundDevice::stopped(uint64_t id) {
  channels_.erase(id);
  stopVoice(id);
}

void SoundDevice::voiceFinished(uint64_t id) {
  auto it = channels_.find(id);
  if (it == channels_.end()) return;
  std::weak_ptr<SoundChannel> weak = it->second;
  channels_.erase(it);
  FrameLoop* loop = FrameLoop::current();
  if (!loop) {
    logWarning("sound", "a sound ended with no frame loop running; its completion is dropped");
    return;
  }
  // The channel is checked again on delivery: a stop made between this post and the event step
  // still suppresses the completion.
  loop->post([weak] {
    if (auto ch = weak.lock()) ch->deliverCompletion();
  });
}

}  // namespace platform
