#pragma once
#include <map>
#include <memory>
#include <string>

namespace mellowcap {

class TextLoader;

// Keeps one loader per data file, under the file's name. Made once by the application object;
// the first scene change starts the six loads.
class TextManager {
 public:
  TextManager();
  ~TextManager();
  TextManager(const TextManager&) = delete;
  TextManager& operator=(const TextManager&) = delete;

  // Starts loading "textfile/" + fileName; adding a name again starts a fresh load in its place.
  void addFile(const std::string& fileName);
  // The file's prepared text; "" while it has not finished loading, and for a name never added.
  std::string getLoadText(const std::string& fileName) const;
  // Empties the text of every loader.
  void clearAllText();

 private:
  std::map<std::string, std::unique_ptr<TextLoader>> loaders_;
};

}  // namespace mellowcap
