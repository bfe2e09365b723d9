/*
 * Opens an SDL audio output, mixes the playing voices into it on SDL's audio thread, and falls
 * back to the silent device when no output can be had. Voice calls change the mixer under the
 * device lock, and the callback turns its stereo floats into the output's format. Ended voices
 * travel the other way: a frame loop poller takes their ids from the mixer and reports them on the
 * loop's thread. The mixer and its block must be ready before the device is unpaused, and the
 * device must be closed before they are destroyed.
 */
#include "platform/sound/SdlSoundDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>
#include <string>

#include "platform/events/FrameLoop.h"
#include "platform/io/Log.h"
#include "platform/shell/SdlLibrary.h"
#include "platform/sound/SilentSoundDevice.h"

namespace platform {

namespace {
// Holds SDL's audio lock for one scope: the mixer is shared with the audio thread.
class AudioLock {
 public:
  explicit AudioLock(SDL_AudioDeviceID dev) : dev_(dev) { sdl().LockAudioDevice(dev_); }
  ~AudioLock() { sdl().UnlockAudioDevice(dev_); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  SDL_AudioDeviceID dev_;
};
}  // namespace

// Keeps what the audio libraries print to standard error while they look for a device out of
// the terminal: on a machine without sound they print a page of noise; the game says so in one
// line of its own instead.
class QuietStderr {
 public:
  QuietStderr() {
    // Flushed before the switch, so that text already buffered still reaches the real standard
    // error; the destructor flushes again before switching back, so that buffered noise goes to
    // /dev/null.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

std::shared_ptr<SoundDevice> SdlSoundDevice::open(Clock& fallbackClock) {
  bool ready = false;
  std::shared_ptr<SdlSoundDevice> device;
  std::string why;
  if (SdlLibrary::load(&why)) {
    // Lives only to the end of this block, so standard error is back in place before the warning
    // below is logged.
    QuietStderr quiet;
    ready = sdl().WasInit(SDL_INIT_AUDIO) != 0 || sdl().InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (ready) {
      device = std::make_shared<SdlSoundDevice>();
      if (!device->openOutput()) {
        // Read before the cleanup, whose own SDL calls could replace the error text.
        why = sdl().GetError();
        device.reset();
        sdl().QuitSubSystem(SDL_INIT_AUDIO);
      }
    } else {
      why = sdl().GetError();
    }
  }
  if (!ready || !device) {
    logWarning("sound", "no sound device (" + why + "): the game plays silently");
    return std::make_shared<SilentSoundDevice>(fallbackClock);
  }
  return device;
}

bool SdlSoundDevice::openOutput() {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlSoundDevice::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the sample format may differ from the request; SDL converts rate and channel count
  // itself.
  device_ = sdl().OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FORMAT_CHANGE);
  if (device_ != 0 && have.format != AUDIO_F32SYS && have.format != AUDIO_S16SYS) {
    // A format the mixer does not write: let SDL convert from float.
    sdl().CloseAudioDevice(device_);
    device_ = sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (device_ == 0) return false;
  // Opened devices start paused, so the audio thread does not run yet.
  spec_ = have;
  mixer_ = SoundMixer(have.freq);
  // Two floats per frame: 1024 samples give 2048 floats. Sized here so that the callback never has
  // to allocate.
  block_.resize(static_cast<size_t>(std::max<int>(have.samples, 256)) * 2);
  // Needs a shared_ptr to own this object already, because the poller takes a weak pointer to it;
  // open() therefore uses make_shared first.
  attachPoller();
  sdl().PauseAudioDevice(device_, 0);
  logInfo("sound", std::string("audio output: ") + std::to_string(have.freq) + " Hz, " +
                       (have.format == AUDIO_S16SYS ? "16-bit" : "float") + ", " +
                       std::to_string(have.channels) + " channels");
  return true;
}

SdlSoundDevice::~SdlSoundDevice() {
  // Closing ends the callback, which uses mixer_ and block_, before those members go away.
  if (device_ != 0) sdl().CloseAudioDevice(device_);
  if (loop_ && loop_ == FrameLoop::current()) loop_->removePoller(this);
}

// SDL holds the device lock while it calls this, so the mixer is used here without an AudioLock.
// `len` counts bytes: 4096 bytes of 16-bit stereo are 1024 frames.
void SdlSoundDevice::fill(void* self, Uint8* stream, int len) {
  auto* dev = static_cast<SdlSoundDevice*>(self);
  if (!dev) {
    std::memset(stream, 0, static_cast<size_t>(len));
    return;
  }
  const int channels = std::max<int>(1, dev->spec_.channels);
  const bool s16 = dev->spec_.format == AUDIO_S16SYS;
  const size_t bytesPerFrame = static_cast<size_t>(channels) * (s16 ? 2 : 4);
  size_t frames = static_cast<size_t>(len) / bytesPerFrame;
  size_t done = 0;
  while (done < frames) {
    // A request longer than the block is mixed in several passes.
    const size_t n = std::min(frames - done, dev->block_.size() / 2);
    float* block = dev->block_.data();
    dev->mixer_.mix(block, n);
    for (size_t i = 0; i < n; ++i) {
      for (int c = 0; c < channels; ++c) {
        const float s = block[2 * i + (c & 1)];
        const size_t at = (done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c);
        if (s16) {
          // Clamped first, since a sum of voices may pass full scale: 1.2 becomes 32767 instead of
          // overflowing the 16-bit range.
          reinterpret_cast<int16_t*>(stream)[at] = static_cast<int16_t>(std::lrintf(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        } else {
          reinterpret_cast<float*>(stream)[at] = s;
        }
      }
    }
    done += n;
  }
}

void SdlSoundDevice::attachPoller() {
  // Attaches once. Without a current loop it does nothing, and startVoice tries again.
  if (loop_ || !FrameLoop::current()) return;
  loop_ = FrameLoop::current();
  // A weak pointer, so that the poller does not keep the device alive.
  std::weak_ptr<SoundDevice> weak = weak_from_this();
  loop_->addPoller(this, [weak] {
    if (auto dev = weak.lock()) static_cast<SdlSoundDevice*>(dev.get())->collectFinished();
  });
}

void SdlSoundDevice::collectFinished() {
  std::vector<uint64_t> ended;
  {
    AudioLock lock(device_);
    ended = mixer_.takeFinished();
  }
  // Reported after the lock is released, so that whatever voiceFinished sets off does not hold up
  // the audio thread.
  for (uint64_t id : ended) voiceFinished(id);
}

void SdlSoundDevice::startVoice(uint64_t id, std::shared_ptr<const SoundData> sound, double startMs, double gain) {
  attachPoller();
  // The samples are made here, before the mixer reads them on the audio thread.
  if (sound) sound->samples();
  // Locked only once the samples exist, as making them can take long enough to starve the output.
  AudioLock lock(device_);
  mixer_.add(id, std::move(sound), startMs, gain);
}

double SdlSoundDevice::voicePositionMs(uint64_t id) const {
  AudioLock lock(device_);
  return mixer_.positionMs(id);
}

void SdlSoundDevice::setVoiceGain(uint64_t id, double gain) {
  AudioLock lock(device_);
  mixer_.setGain(id, gain);
}

void SdlSoundDevice::stopVoice(uint64_t id) {
  AudioLock lock(device_);
  mixer_.remove(id);
}

void SdlSoundDevice::stopAllVoices() {
  AudioLock lock(device_);
  mixer_.removeAll();
}

void SdlSoundDevice::applySystemMute(bool muted) {
  AudioLock lock(device_);
  mixer_.setMuted(muted);
}

}  // namespace platform
