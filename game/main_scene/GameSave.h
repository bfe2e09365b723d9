#pragma once
#include <string>
#include <vector>

namespace mellowcap {

class MainScene;
class MySqlLite;
class ValueMap;

// The game state's save form: 71 store keys, each named after the field it holds ("P" single
// values, "VI" vectors of whole numbers), written together and read back together. Each field
// lives with the feature it belongs to, in the scene's room for that feature; a bare scene (one
// not built over its layout) holds them all the same, so the save also runs without one.
//
// A save can come from another device through the data transfer, so what is read back is
// outside input: every key is checked against its range and length, and a missing or bad value
// takes its new-game value with a log line. No loaded value reaches the scene unchecked.
class GameSave {
 public:
  GameSave() = delete;

  // Puts every key into the store's data and flushes the store once. The board is copied into
  // the two board vectors first, but only once the store already holds a saved game (a new
  // game's first save comes before its pieces exist and writes the zero vectors).
  static void save(MainScene& state, MySqlLite& so);
  // Sets every saved field but loadOK from the store's data, checked.
  static void load(MainScene& state, MySqlLite& so);

  // The same over a bare key map, without the flush.
  static void write(MainScene& state, ValueMap& data);
  static void read(MainScene& state, const ValueMap& data);

  // Gives every saved field its new-game value.
  static void setNewGame(MainScene& state);

  // Whether the store holds a saved game to load (the saved-game flag `loadOK` is 1). A store
  // whose game keys are there while its flag or its first-run mark `ini` is missing or damaged
  // holds a saved game all the same: both are repaired (and flushed) with a log line, so that one
  // bad row never starts a new game over the player's progress.
  static bool savedGameFlag(MySqlLite& so);
  // Whether any game key is in the data.
  static bool holdsGameKeys(const ValueMap& data);

  // The keys in the order the save puts them, loadOK first.
  static std::vector<std::string> keys();

 private:
  struct Key;
  static const std::vector<Key>& table();
};

}  // namespace mellowcap
