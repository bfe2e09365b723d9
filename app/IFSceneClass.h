#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "app/IFScene.h"

namespace mellowcap {

class GameServices;

// A scene class as a value: its name (the text form used in messages and comparisons) and how to
// construct a scene of it over the application's services. Two classes are the same when their
// names are.
class IFSceneClass {
 public:
  using Factory = std::function<std::shared_ptr<IFScene>(GameServices&)>;
  // A scene that needs nothing of the application.
  using PlainFactory = std::function<std::shared_ptr<IFScene>()>;

  IFSceneClass() = default;
  IFSceneClass(std::string name, Factory make) : name_(std::move(name)), make_(std::move(make)) {}
  IFSceneClass(std::string name, PlainFactory make) : name_(std::move(name)) {
    if (make) make_ = [make = std::move(make)](GameServices&) { return make(); };
  }

  // The class of scene type T, which must derive from IFScene and be constructible from the
  // services or without arguments.
  template <class T>
  static IFSceneClass of(std::string name) {
    if constexpr (std::is_constructible_v<T, GameServices&>) {
      return IFSceneClass(std::move(name), Factory([](GameServices& services) {
                            return std::static_pointer_cast<IFScene>(std::make_shared<T>(services));
                          }));
    } else {
      return IFSceneClass(std::move(name),
                          PlainFactory([] { return std::static_pointer_cast<IFScene>(std::make_shared<T>()); }));
    }
  }

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !name_.empty(); }
  std::shared_ptr<IFScene> make(GameServices& services) const { return make_ ? make_(services) : nullptr; }

  bool operator==(const IFSceneClass& other) const { return name_ == other.name_; }

 private:
  std::string name_;
  Factory make_;
};

}  // namespace mellowcap
