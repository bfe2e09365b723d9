#pragma once
#include <memory>
#include <string>

#include "services/ScreenGeometry.h"

namespace platform {
class Container;
}

namespace mellowcap {

class AdManager;
class LifecycleControl;

// What the services ask of the application above them: the ad hub suspends the game around a
// video and reports the in-house ads' ends, the in-house ad frames stand on the application's
// display root and read its server settings, and a reboot changes to the title. The application
// object implements it and installs itself as the current host for its lifetime; without an
// application (services tested alone) there is none.
class ServiceHost {
 public:
  virtual ~ServiceHost() = default;

  // The current host, or null while no application runs.
  static ServiceHost* current() { return current_; }
  static void setCurrent(ServiceHost* host) { current_ = host; }

  // Suspends and resumes the application (the application's own request by default).
  virtual LifecycleControl& lifecycle() = 0;
  // Frames per second while the game runs.
  virtual int frameRate() const = 0;

  // The application's display root, which the in-house ad frames go on top of.
  virtual std::shared_ptr<platform::Container> applicationRoot() = 0;
  // The server's host name, the application's id and prefix, and the visible area's size.
  virtual std::string serverDomain() const = 0;
  virtual int applicationId() const = 0;
  virtual std::string applicationPrefix() const = 0;
  virtual int visibleWidth() const = 0;
  virtual int visibleHeight() const = 0;

  // The in-house full-screen ad has loaded and shown, failed to load, or was closed; the
  // in-house ad wall was closed.
  virtual void call_zengamen_ok() = 0;
  virtual void call_zengamen_ng() = 0;
  virtual void call_zengamen_stop(int flg) = 0;
  virtual void call_appJisha_stop(int flg) = 0;
  // Changes to the title scene.
  virtual void sceneControlToTitleScene() = 0;

  // The application is suspended.
  virtual bool isSuspended() const = 0;
  // How the stage lies on the screen, for placing native views.
  virtual ScreenGeometry screenGeometry() const = 0;
  // The mediation network's unit ids of the platform (settings).
  struct AdUnits {
    std::string interstitial, rewarded, banner, rectangle;
  };
  virtual AdUnits adUnits(bool ios) const = 0;
  // Every sound silent while an ad covers the game (the player's own setting untouched).
  virtual void setSystemMute(bool on) = 0;
  // The ad hub, once the application has made it.
  virtual AdManager* adHub() = 0;
  // Hands an event name to the analytics service.
  virtual void sendAnalyticsEvent(const std::string& name) = 0;

 private:
  static inline ServiceHost* current_ = nullptr;
};

}  // namespace mellowcap
