/*
 * Forwards each request to a member of the application object, so scenes get at the managers
 * without knowing Main. Nothing is cached: a manager replaced there is seen at the next call, but
 * a reference kept from before is not updated.
 */
#include "app/GameServices.h"

#include "app/Main.h"

namespace mellowcap {

// The manager pointers are dereferenced unchecked, so each manager must exist before its accessor
// is first called.
MyClickManager& GameServices::taps() const { return *main_.myClickManager; }
SoundMaster& GameServices::sound() const { return *main_.soundMaster; }
AdManager& GameServices::ads() const { return *main_.adManager; }
Pro& GameServices::flags() const { return *main_.pro; }
MySqlLite& GameServices::store() const { return *main_.so; }
Tables& GameServices::tables() const { return *main_._tables; }
BitmapDataMaster& GameServices::pictures() const { return *main_.bitmapDataMaster; }
SceneController& GameServices::scenes() const { return *main_.sceneController; }
const IFSceneClass& GameServices::mainSceneClass() const { return main_.mainSceneClass; }
const IFSceneClass& GameServices::logSceneClass() const { return main_.logSceneClass; }
// Static, so it can be asked even while current() is null.
bool GameServices::testFlag() { return Main::testFlag(); }
int GameServices::frameRate() const { return main_.fps; }
int GameServices::visibleHeight() const { return main_.displayHeight; }
const std::string& GameServices::appName() const { return main_.appName; }
const std::string& GameServices::domain() const { return main_.domain; }
const std::string& GameServices::push_app_id() const { return main_.push_app_id; }

}  // namespace mellowcap
