#include "navigation/startup/splash_screen_template.h"

#include <string>

#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/shell_look.h"
#include "navigation/startup/brand.h"
#include "navigation/startup/splash_screen_menu.h"
#include "services/permissions.h"

namespace navigation {
namespace {

constexpr int kSortOrder = 10;

// A band of sea along the bottom of the parent.
void AddSeaBand(engine::Node& parent, const std::string& name, float height, engine::Color color) {
  engine::Node& band = parent.CreateChild(name);
  band.PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {0.0F, 0.0F}, {0.0F, height});
  band.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
  look::Fill(band, color).raycastTarget = false;
}

}  // namespace

MenuTemplate SplashScreenTemplate(const MenuLinker& mainMenu, const MenuLinker& permissionPopUp) {
  return MenuTemplate::Of<SplashScreenMenu>(
      "SplashScreenMenu", kSortOrder, [&mainMenu, &permissionPopUp](engine::Node& root, SplashScreenMenu& splash) {
        root.Stretch();
        splash.mainMenu = &mainMenu;
        look::Fill(root, look::kDeepSea);
        AddSeaBand(root, "Sea", 600.0F, look::kNavy);
        AddSeaBand(root, "Shore", 290.0F, look::kSea);

        AddBrandBadge(root, 528.0F);
        AddBrandTitle(root, 925.0F, 134);
        engine::Node& region = look::CentredChild(root, "Region", 1128.0F, {960.0F, 72.0F});
        look::Label(region, "Madeira \xC2\xB7 Porto Santo", look::kRegular, 48, look::kMist);

        auto& permissions = root.AddComponent<PermitionsAndroid>();
        permissions.popUp = &permissionPopUp;
        permissions.fromMenu = &splash;
        splash.permissionAndroid = &permissions;
      });
}

}  // namespace navigation
