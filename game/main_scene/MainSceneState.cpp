/*
 * Connects the main scene's state to the application's services, taking the pointer once at
 * construction and answering null for store and tables when there is none.
 */
#include "game/main_scene/MainSceneState.h"

#include "app/GameServices.h"

namespace mellowcap {

MainSceneState::MainSceneState() : services(GameServices::current()) {}

MainSceneState::~MainSceneState() = default;

MySqlLite* MainSceneState::store() const { return services ? &services->store() : nullptr; }

Tables* MainSceneState::tables() const { return services ? &services->tables() : nullptr; }

}  // namespace mellowcap
