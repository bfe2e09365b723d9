#pragma once
#include <cstdint>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace platform::art {
class Library;
}  // namespace platform::art

namespace mellowcap {

// The main screen: a forest table after rain with the slanted 5 × 5 plot of soil in the middle,
// the wooden header (money, income, book rank and its meter, menu, in-house-ad and help
// buttons), the footer (goals, orders, the sprayer with its water gauge, the spawn window, the
// rank-label switch), the fever and book buttons at the sides, the dropper, the snail and the
// lineup, and the eleven layer markers that fix the depth of everything the scene adds.
//
// The buttons are drawn with the frames, labels and named children the scene plays and reads;
// their frame scripts (hit boxes, rests and stops) are attached as each instance is made. Each
// part of the screen has a source of its own; the scene's layout puts them together.
class MainSceneArt {
 public:
  using Align = ArtKit::Align;
  using ChildState = platform::ChildState;
  using Clip = platform::Clip;
  using Fill = platform::Fill;
  using Library = platform::art::Library;
  using P = Palette;
  using Shape = platform::Shape;
  using Stroke = platform::Stroke;
  using SymbolBuilder = platform::art::SymbolBuilder;
  using TextFormat = platform::TextFormat;

  // The whole screen: its parts, then the scene symbol that lays them out.
  static void defineScene(platform::art::Library& library);
  // The parts of the screen, in the order the layout defines them.
  static void defineBackground(platform::art::Library& library);
  static void defineMoss();
  static void defineHeader(platform::art::Library& library);
  static void defineFooter(platform::art::Library& library);
  static void defineSideButtons(platform::art::Library& library);
  static void defineSpawnButton(platform::art::Library& library);
  static void defineSnail(platform::art::Library& library);

  // The screen's bold type on the dark wood (its dark outline); on paper it is ArtKit's.
  static platform::TextFormat onDark(double size, Align align = Align::Center,
                                     uint32_t color = Palette::TEXT_ON_DARK);

  // A round button: soft shadow, fill with a lighter top, border and a highlight.
  static void roundButton(platform::Shape& s, double r, uint32_t fill, uint32_t border);
  // A pill of w × h round the origin, drawn like the round button.
  static void pill(platform::Shape& s, double w, double h, uint32_t fill, uint32_t border);
  // A five-pointed star round (cx, cy) with a 2.5-unit border.
  static void star(platform::Shape& s, double cx, double cy, double outer, double inner, uint32_t fill,
                   uint32_t border);
  // A white four-pointed sparkle.
  static void sparkle(platform::Shape& s, double cx, double cy, double size, double alpha = 0.9);

  // Frame scripts of the screen's placed symbols.
  // A hit-box button that stops on frame 1 (the owner picks its frames) or plays on.
  static ArtKit::Scripts buttonScripts(bool stops);
  // A clip that rests hidden at frame 2, pops in from 3 and stays open at `openStop`.
  static ArtKit::Scripts popInScripts(int openStop);
  // A clip that rests at frame 2 (drawn clear there), plays from 3 and comes back to rest at its
  // last frame.
  static ArtKit::Scripts effectScripts(int last);
  // The same for a clip that stays open at `openStop`.
  static ArtKit::Scripts openScripts(int openStop);

 private:
  static void defineBadge();
  static void defineMarker(platform::art::Library& library);
  static void defineCharaBubble(platform::art::Library& library);
  static void defineMistAndSkip(platform::art::Library& library);
  // A point of the slanted board by column and row, where whole numbers are the tiles' centres.
  static platform::Point boardCorner(double col, double row);
  static void drawBackground(platform::Shape& s);
  static void drawMossPatch(platform::Shape& s, int seed);
  static void drawSnail(platform::Shape& s, bool mouthOpen, bool asleep);
  static void defineHeaderButtons(platform::art::Library& library);
  static void defineSprayerButton(platform::art::Library& library);
  static void defineFooterButtons(platform::art::Library& library);
};

}  // namespace mellowcap
