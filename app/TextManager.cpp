/*
 * Maps file names to loaders, so a text is asked for by name and answered with whatever its loader
 * holds so far.
 */
#include "app/TextManager.h"

#include "app/TextLoader.h"

namespace mellowcap {

TextManager::TextManager() = default;
TextManager::~TextManager() = default;

void TextManager::addFile(const std::string& fileName) {
  // Replacing an entry destroys the former loader, so a load still pending for it fills nothing.
  loaders_[fileName] = std::make_unique<TextLoader>(fileName);
}

std::string TextManager::getLoadText(const std::string& fileName) const {
  auto it = loaders_.find(fileName);
  return it == loaders_.end() ? std::string() : it->second->getText();
}

void TextManager::clearAllText() {
  for (auto& entry : loaders_) entry.second->clearText();
}

}  // namespace mellowcap
