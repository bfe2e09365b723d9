#pragma once

typedef struct _PangoContext PangoContext;

namespace platform {

// The one Pango context every text is laid out in: one unit per point, grey antialiasing, no
// hinting, over a font map of its own. Setting fonts up (reading the font configuration,
// matching the game's faces and loading them) is a good part of a cold start, so the program
// starts it on a worker thread as it starts (`prepareAhead`), while it opens its save and builds
// its first scene; the first text to be laid out waits for it. Without `prepareAhead` the first
// text sets the fonts up itself.
class FontContext {
 public:
  // Starts setting the fonts up on a worker; nothing when they are set up or being set up.
  static void prepareAhead();
  // The context, once set up (waiting for the worker when it is still at it). Main thread only.
  static PangoContext* shared();
};

}  // namespace platform
