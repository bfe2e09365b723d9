/*
 * Shows a full-screen wall whose page is run by an AdAppJisha controller, while this class handles
 * the frame, its layout and its position. make builds it once and parks it off the screen; _start
 * brings it to the front and call_stop parks it again, so it can be reopened without a rebuild.
 * stat links the two sides: 0 when there is no web view yet, 2 once the page is complete, 9 after
 * an error.
 */
#include "services/Appjisha.h"

#include "platform/art/Library.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/io/DeviceProfile.h"
#include "services/AdAppJisha.h"
#include "services/InHouseAdRules.h"
#include "services/OSInfo.h"
#include "services/ServiceHost.h"

namespace mellowcap {

namespace {
std::shared_ptr<platform::Container> root() {
  ServiceHost* host = ServiceHost::current();
  return host ? host->applicationRoot() : nullptr;
}

// The picture goes in at index 0, behind whatever the holder already contains. A missing holder or
// picture is passed over silently.
void putPicture(const std::shared_ptr<platform::DisplayObject>& holder, const std::string& picture) {
  auto box = std::dynamic_pointer_cast<platform::Container>(holder);
  auto data = platform::art::Library::shared().picture(picture);
  if (box && data) box->addChildAt(std::make_shared<platform::Bitmap>(data), 0);
}
}  // namespace

// setup is a separate step because it calls shared_from_this, which works only once a shared_ptr
// owns the wall.
std::shared_ptr<Appjisha> Appjisha::make(AdManager* hub, const std::string& background, const std::string& closeButton,
                                         const std::string& title) {
  auto wall = platform::art::Library::shared().make<Appjisha>(kSymbol);
  wall->setup(hub, background, closeButton, title);
  return wall;
}

Appjisha::Appjisha() = default;

Appjisha::~Appjisha() {
  // The controller was given a raw pointer to this wall, so it is destroyed while the wall's
  // members still exist.
  adZengamen.reset();
}

// Keeps 640 x 1120 and stretches one side to the screen's shape. 1536 x 2048 is wider, giving 1536
// / 2048 * 1120 = 840 by 1120; 1170 x 2532 is taller, giving 640 by 1385, which the cap cuts to
// 1280. A size of zero or less leaves 640 x 1120.
void Appjisha::visibleSize(int resX, int resY, bool windows, int& width, int& height) {
  width = 640;
  height = 1120;
  // Whole numbers: resY / resX against 1120 / 640.
  const long long lhs = static_cast<long long>(resY) * 640, rhs = static_cast<long long>(resX) * 1120;
  if (resX > 0 && resY > 0 && lhs != rhs) {
    if (lhs < rhs) width = static_cast<int>(static_cast<double>(resX) / resY * 1120);
    else height = static_cast<int>(static_cast<double>(resY) / resX * 640);
  }
  if (windows) {
    width = 640;
    height = 1120;
  }
  if (height > kHeightCap) height = kHeightCap;
}

void Appjisha::setup(AdManager* hub, const std::string& background, const std::string& closeButton,
                     const std::string& title) {
  auto haikei = getChildByName("haikei");
  auto closeBtn = getChildByName("close_btn");
  auto moji = getChildByName("moji");
  auto in = getChildByName("_in");
  putPicture(haikei, background);
  putPicture(closeBtn, closeButton);
  putPicture(moji, title);
  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  visibleSize(device.screenResolutionX, device.screenResolutionY, OSInfo::isWindows(), displayWidth, displayHeight);
  // Half the extra size on each axis: a height of 1280 gives up = 80, a width of 840 gives side =
  // 100. The art is laid out for 640 x 1120, so these shifts carry the button, title and area out
  // to the visible edges.
  const double up = (displayHeight - 1120) / 2.0, side = (displayWidth - 640) / 2.0;
  if (closeBtn) {
    closeBtn->y -= up;
    closeBtn->x += side;
  }
  for (const auto& o : {moji, in}) {
    if (!o) continue;
    o->y -= up;
    o->x -= side;
  }
  if (in) {
    in->setWidth(displayWidth - 20);
    in->setHeight(displayHeight - 120);
  }
  adUrl = InHouseAdRules::pageUrl(OSInfo::isIos() ? "wall_ios.html" : "wall_android.html");
  adZengamen = std::make_unique<AdAppJisha>(this, hub, adUrl);
  if (closeBtn) {
    closeListener_ = closeBtn->addEventListener(platform::PointerEventType::Press, [this](platform::PointerEvent&) {
      call_stop(0);
    });
  }
  park();
  if (auto r = root()) r->addChild(shared_from_this());
  adZengamen->_set();
}

// Measured in the wall's own coordinates, which match its parent's only while the wall stands at
// 0, 0. Without `_in` the result is an empty rectangle.
platform::Rect Appjisha::areaRect() const {
  auto in = getChildByName("_in");
  if (!in) return {};
  const platform::Rect b = in->getBounds(this);
  return {b.x, b.y, b.width, b.height};
}

void Appjisha::park() {
  x = -3000;
  y = -3000;
}

void Appjisha::_start() {
  if (auto r = root()) {
    if (parent() != r.get()) r->addChild(shared_from_this());
    r->setChildIndex(this, r->numChildren() - 1);
  }
  x = 0;
  y = 0;
  // Without a web view an earlier completion no longer counts, so the loading sign is shown again.
  // With stat still 2 the sign stays hidden on reopening.
  if (!adZengamen->hasWebView()) stat = 0;
  if (stat != 2) {
    if (auto loading = getChildByName("loading")) loading->visible = true;
  }
  adZengamen->_start();
}

void Appjisha::_complete() {
  if (auto loading = getChildByName("loading")) loading->visible = false;
  stat = 2;
  x = 0;
  y = 0;
}

void Appjisha::_error() { stat = 9; }

// The host is told last, when the wall is already parked and its controller stopped. The close
// button passes 0 as flg.
void Appjisha::call_stop(int flg) {
  park();
  adZengamen->_stop();
  if (ServiceHost* host = ServiceHost::current()) host->call_appJisha_stop(flg);
}

void Appjisha::_chudan() { adZengamen->_chudan(); }
void Appjisha::_onActive() { adZengamen->_onActive(); }

void Appjisha::_remove() {
  if (auto closeBtn = getChildByName("close_btn"); closeBtn && closeListener_) closeBtn->removeEventListener(closeListener_);
  // Zeroed so that a second call does not remove the listener again.
  closeListener_ = 0;
  if (parent()) parent()->removeChild(this);
  adZengamen->_stop();
}

}  // namespace mellowcap
