/*
 * Builds the start screen's node tree in code and connects it to StartScreen. The callback fills
 * the root from the background up to the version label, and sets the pointers that Press_Explore
 * and OnShow later use.
 */
#include "app/start_screen_template.h"

#include "app/start_screen.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/shell_look.h"
#include "navigation/startup/brand.h"

namespace app {

namespace look = navigation::look;

// Sizes and positions are in the interface's reference units (1080 wide).
navigation::MenuTemplate StartScreenTemplate(const navigation::MenuLinker& toastLinker) {
  return navigation::MenuTemplate::Of<StartScreen>(
      "StartScreen", 0, [&toastLinker](engine::Node& root, StartScreen& screen) {
        root.Stretch();
        screen.resetMenuStackOnStart = true;
        screen.toastPopUp = &toastLinker;
        look::Fill(root, look::kNavy);

        engine::Node& sea = root.CreateChild("Sea");
        sea.PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {0.0F, 0.0F}, {0.0F, 600.0F});
        // PlaceAt anchors the band at the bottom centre with no width of its own; spreading the
        // anchors from 0 to 1 makes it span the parent.
        sea.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
        look::Fill(sea, look::kSea).raycastTarget = false;

        navigation::AddBrandBadge(root, 312.0F);
        navigation::AddBrandTitle(root, 700.0F, 134);

        engine::Node& line = look::CentredChild(root, "Tagline", 912.0F, {864.0F, 144.0F});
        look::Label(line, "Marinas, docks and shelter harbours of Madeira and Porto Santo", look::kRegular, 46,
                    look::kMist);

        engine::Node& button = look::CentredChild(root, "ExploreButton", 1488.0F, {648.0F, 134.0F});
        // The radius 67 is half the button's height of 134, so its ends are half circles; change
        // both together.
        look::RoundedButton(button, look::kWhite, 67.0F, "Explore the docks", "Roboto-Medium", 48, look::kNavy)
            .button.onClick.AddListener([&screen] { screen.Press_Explore(); });

        engine::Node& version = root.CreateChild("Version");
        version.PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {0.0F, -58.0F}, {720.0F, 58.0F});
        // Starts empty; StartScreen::OnShow writes the text.
        screen.versionText = &look::Label(version, "", "OpenSans-Regular", 34, look::kFaint);
      });
}

}  // namespace app
