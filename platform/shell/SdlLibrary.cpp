/*
 * Opens SDL2 at run time and fills a table of function pointers from it, on the first call of load
 * or sdl; later calls reuse that result, a failure included.
 */
#include "platform/shell/SdlLibrary.h"

#include "platform/io/SharedLibrary.h"

namespace platform {

namespace {

struct Loaded {
  SdlLibrary calls;
  bool ok = false;
  std::string error;

  Loaded() {
    // Static, so the library stays open after the constructor returns: the pointers in calls lead
    // into it.
    static SharedLibrary library({"libSDL2-2.0.so.0", "libSDL2.so"});
    ok = library.isOpen();
#define MELLOWCAP_SDL_BIND(name) ok = ok && library.bind(calls.name, "SDL_" #name);
    MELLOWCAP_SDL_CALLS(MELLOWCAP_SDL_BIND)
#undef MELLOWCAP_SDL_BIND
    if (!ok) error = "SDL2 could not be loaded: " + library.error();
  }
};

const Loaded& loaded() {
  static const Loaded once;
  return once;
}

}  // namespace

bool SdlLibrary::load(std::string* error) {
  const Loaded& l = loaded();
  if (!l.ok && error) *error = l.error;
  return l.ok;
}

const SdlLibrary& sdl() { return loaded().calls; }

}  // namespace platform
