#pragma once
#include <SDL.h>

#include <string>

namespace platform {

// The SDL2 calls the window and its sound make.
#define MELLOWCAP_SDL_CALLS(X)                                                                                  \
  X(CloseAudioDevice) X(CreateRenderer) X(CreateTexture) X(CreateWindow) X(DestroyRenderer) X(DestroyTexture) \
  X(DestroyWindow) X(GetClipboardText) X(GetCurrentVideoDriver) X(GetDisplayUsableBounds) X(GetError)          \
  X(GetRendererInfo) X(GetRendererOutputSize) X(GetWindowID) X(GetWindowSize) X(HasClipboardText) X(Init)      \
  X(InitSubSystem) X(LockAudioDevice) X(LockTexture) X(OpenAudioDevice) X(PauseAudioDevice) X(PollEvent)       \
  X(Quit) X(QuitSubSystem) X(RenderClear) X(RenderCopy) X(RenderPresent) X(SetClipboardText) X(SetHint)        \
  X(SetRenderDrawColor) X(SetTextureBlendMode) X(SetWindowMinimumSize) X(ShowWindow) X(StartTextInput)         \
  X(StopTextInput) X(UnlockAudioDevice) X(UnlockTexture) X(WaitEventTimeout) X(WasInit) X(free)

// SDL2, loaded when the window or the audio output first opens: a headless run never maps it,
// nor the display, input and audio libraries that come with it. `sdl().CreateWindow(...)` calls
// SDL_CreateWindow.
struct SdlLibrary {
#define MELLOWCAP_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
  MELLOWCAP_SDL_CALLS(MELLOWCAP_SDL_POINTER)
#undef MELLOWCAP_SDL_POINTER

  // Loads the library once; false, with the reason in `error` when given, when it cannot be
  // loaded or lacks a call.
  static bool load(std::string* error = nullptr);
};

// The loaded library: only once `SdlLibrary::load` has succeeded.
const SdlLibrary& sdl();

}  // namespace platform
