#include "navigation/startup/splash_screen_template.h"

#include <string>

#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/draw_order.h"
#include "navigation/permission_pop_up_opener.h"
#include "navigation/shell_look.h"
#include "navigation/startup/brand.h"
#include "navigation/startup/sea_waves.h"
#include "navigation/startup/splash_screen_menu.h"
#include "services/permissions.h"

namespace navigation {
namespace {

constexpr int kSortOrder = draw_order::kSplashScreenMenu;
// The wave pictures are drawn at half the reference size and stretched smoothly.
constexpr int kWavePixelsAcross = 540;

// A band of sea along the bottom of the parent, its top edge rolling in waves.
void AddSeaBand(engine::Node& parent, const std::string& name, float height, engine::Color color,
                const WaveShape& shape) {
  engine::Node& band = parent.CreateChild(name);
  band.PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {0.0F, 0.0F}, {0.0F, height});
  band.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
  engine::Image& image = look::Fill(band, color);
  image.SetSprite(WaveBand(kWavePixelsAcross, static_cast<int>(height / 2), shape));
  image.raycastTarget = false;
}

}  // namespace

MenuTemplate SplashScreenTemplate(const MenuLinker& mainMenu, const MenuLinker& permissionPopUp) {
  return MenuTemplate::Of<SplashScreenMenu>(
      "SplashScreenMenu", kSortOrder, [&mainMenu, &permissionPopUp](engine::Node& root, SplashScreenMenu& splash) {
        root.Stretch();
        splash.mainMenu = &mainMenu;
        look::Fill(root, look::kDeepSea);
        // Three swells, each nearer one lighter, longer and offset from the one behind it.
        AddSeaBand(root, "Swell", 700.0F, look::kNavy, {1.5F, 0.05F, 0.1F});
        AddSeaBand(root, "Sea", 520.0F, look::kSea.WithAlpha(0.85F), {2.0F, 0.06F, 0.55F});
        AddSeaBand(root, "Shore", 320.0F, look::kSea, {2.5F, 0.09F, 0.3F});

        AddBrandBadge(root, 528.0F);
        AddBrandTitle(root, 925.0F, 134);
        engine::Node& region = look::CentredChild(root, "Region", 1128.0F, {960.0F, 72.0F});
        look::Label(region, "Madeira \xC2\xB7 Porto Santo", look::kRegular, 48, look::kMist);

        auto& question = root.AddComponent<PermissionPopUpOpener>();
        question.popUp = &permissionPopUp;
        question.fromMenu = &splash;
        auto& permissions = root.AddComponent<services::PermitionsAndroid>();
        permissions.popUp = &question;
        splash.permissionAndroid = &permissions;
      });
}

}  // namespace navigation
