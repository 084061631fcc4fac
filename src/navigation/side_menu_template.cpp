/*
 * Builds the side drawer and the button that opens it from another screen. The drawer's root holds
 * a shade that closes it when tapped and, after it, a panel with the title, a line and the logout
 * button. AddSideMenuButton ties a button on the given parent to a SideMenuButton, which knows the
 * screen to open from and the drawer's linker.
 */
#include "navigation/side_menu_template.h"

#include "engine/widgets.h"
#include "localisation/translate_text.h"
#include "navigation/draw_order.h"
#include "navigation/shell_look.h"

namespace navigation {
namespace {

constexpr int kSortOrder = draw_order::kSideMenu;
constexpr float kPanelWidth = 720.0F;

}  // namespace

MenuTemplate SideMenuTemplate(const MenuLinker& loginMenu) {
  // The linker is captured by reference and its address is stored in each drawer built, so it must
  // outlive both the template and the drawers.
  return MenuTemplate::Of<SideMenu>("SideMenu", kSortOrder, [&loginMenu](engine::Node& root, SideMenu& drawer) {
    root.Stretch();
    drawer.loginMenu = &loginMenu;
    // The panel is only 720 units wide, so the screen behind remains in view and must stay
    // enabled.
    drawer.disableMenusUnder = false;
    look::AddFadeAnimation(root, drawer);

    engine::Node& shade = root.CreateChild("Background");
    shade.Stretch();
    look::Fill(shade, look::kShade);
    shade.AddComponent<engine::Button>().onClick.AddListener([&drawer] { drawer.Close(); });

    engine::Node& panel = root.CreateChild("Panel");
    panel.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {0.0F, 0.0F}, {kPanelWidth, 0.0F});
    // Comes after PlaceAt, which sets a point anchor. With anchors spanning the parent from top to
    // bottom, the height of 0 given above means the parent's full height.
    panel.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    // Taps on the panel stay on it.
    look::Fill(panel, look::kNavy);
    panel.AddComponent<engine::Button>();

    engine::Node& title = panel.CreateChild("Title");
    title.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {68.0F, 150.0F}, {580.0F, 100.0F});
    look::Label(title, "Brelmo", look::kBold, 80, look::kWhite).alignment = engine::TextAnchor::MiddleLeft;
    engine::Node& line = panel.CreateChild("Line");
    line.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {68.0F, 270.0F}, {116.0F, 10.0F});
    look::Fill(line, look::kBuoy, 5.0F).raycastTarget = false;

    engine::Node& logout = panel.CreateChild("LogoutButton");
    // y grows downwards, so -96 from the bottom anchor leaves a gap of 96 under the button. The
    // width is 720 - 136 = 584, which leaves 68 on each side, in line with the title.
    logout.PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {0.0F, -96.0F}, {kPanelWidth - 136.0F, 124.0F});
    const look::LabelledButton button = look::RoundedButton(logout, look::kWhite, 62.0F, "", look::kBold, 40, look::kNavy);
    button.label.GetNode().AddComponent<localisation::TranslateText>("SIDE_MENU_LOGOUT");
    button.button.onClick.AddListener([&drawer] { drawer.Logout(); });
  });
}

SideMenuButton& AddSideMenuButton(engine::Node& parent, Menu& fromMenu, const MenuLinker& sideMenu) {
  engine::Node& node = parent.CreateChild("SideMenuButton");
  node.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {38.0F, 38.0F}, {116.0F, 116.0F});
  auto& face = look::Fill(node, look::kNavy, 58.0F);
  auto& button = node.AddComponent<engine::Button>();
  button.targetGraphic = &face;
  for (int i = 0; i < 3; ++i) {
    engine::Node& bar = node.CreateChild("Bar");
    // The bars start at 36, 55 and 74 and are 7 high, so the last ends at 81 and leaves 35 below
    // it in the 116 high face, close to the 36 above.
    bar.PlaceAt({0.5F, 0.0F}, {0.5F, 0.0F}, {0.0F, 36.0F + static_cast<float>(i) * 19.0F}, {52.0F, 7.0F});
    look::Fill(bar, look::kWhite, 3.5F).raycastTarget = false;
  }
  auto& opener = node.AddComponent<SideMenuButton>();
  opener.fromMenu = &fromMenu;
  opener.sideMenu = &sideMenu;
  // The captured opener sits on the same node as the button, so the two share a lifetime.
  button.onClick.AddListener([&opener] { opener.OpenSideMenu(); });
  return opener;
}

}  // namespace navigation
