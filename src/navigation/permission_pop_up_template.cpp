/*
 * Builds the question popup's node tree and hands PermissionPopUp the widgets it later fills in.
 * The root holds the shade and, after it, the card, whose column stacks the badge, the question
 * and the button row. Question and button texts stay empty here because each showing sets them.
 */
#include "navigation/permission_pop_up_template.h"

#include <string>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/draw_order.h"
#include "navigation/permission_pop_up.h"
#include "navigation/shell_look.h"

namespace navigation {
namespace {

constexpr int kSortOrder = draw_order::kPermissionPopUp;
constexpr float kCardWidth = 880.0F;
constexpr float kButtonHeight = 124.0F;
constexpr float kBadgeSize = 136.0F;

// The button is the return value, so the label comes back through the reference parameter. The
// corner radius is half the button height, 124 / 2 = 62, which makes the ends full half circles.
engine::Button& CardButton(engine::Node& row, const std::string& name, engine::Color face, engine::Color text,
                           engine::Text*& label, PermissionPopUp& popUp) {
  engine::Node& node = row.CreateChild(name);
  const look::LabelledButton made = look::RoundedButton(node, face, kButtonHeight / 2.0F, "", look::kBold, 40, text);
  // Equal weights let the two buttons share the row: a card width of 880 less 136 of side padding
  // and 34 of spacing leaves 710 for both.
  node.AddComponent<engine::LayoutElement>().flexibleWidth = 1.0F;
  label = &made.label;
  // Bound while the template is built, so it comes before the listeners of ShowTwoButtons and the
  // popup is closed before an answer's action runs.
  made.button.onClick.AddListener([&popUp] { popUp.Close(); });
  return made.button;
}

}  // namespace

MenuTemplate PermissionPopUpTemplate() {
  return MenuTemplate::Of<PermissionPopUp>(
      "PermissionPopUp", kSortOrder, [](engine::Node& root, PermissionPopUp& popUp) {
        root.Stretch();
        // An overlay: the screen that asked stays visible, and its routines go on under it.
        popUp.disableMenusUnder = false;
        look::AddFadeAnimation(root, popUp);

        engine::Node& shade = root.CreateChild("Background");
        shade.Stretch();
        look::Fill(shade, look::kShade);
        popUp.background = &shade.AddComponent<engine::Button>();
        // A placeholder: Show swaps it for Close through ReplaceListeners when the popup may be
        // dismissed.
        popUp.background->onClick.AddListener([&popUp] { popUp.Press_DoNothing(); });

        engine::Node& card = root.CreateChild("Card");
        // The height of 0 is only a starting value; the ContentSizeFitter below takes it from the
        // column, so a longer question gives a taller card.
        card.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {kCardWidth, 0.0F});
        look::Fill(card, look::kWhite, 56.0F);
        auto& column = card.AddComponent<engine::VerticalLayoutGroup>();
        column.padding = {68.0F, 68.0F, 68.0F, 62.0F};
        column.spacing = 52.0F;
        column.childForceExpandWidth = true;
        card.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

        engine::Node& badgeRow = card.CreateChild("BadgeRow");
        // The column lays out this row, not the badge, so the badge keeps its 136 by 136 square in
        // the middle instead of being widened with the column.
        badgeRow.AddComponent<engine::LayoutElement>().preferredHeight = kBadgeSize;
        engine::Node& badge = badgeRow.CreateChild("Badge");
        badge.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {kBadgeSize, kBadgeSize});
        look::Fill(badge, look::kSea, kBadgeSize / 2.0F).raycastTarget = false;
        engine::Node& mark = badge.CreateChild("Mark");
        mark.Stretch();
        look::Label(mark, "?", look::kBold, 72, look::kWhite);

        engine::Node& question = card.CreateChild("Description");
        popUp.description = &look::Label(question, "", look::kRegular, 44, look::kNavy);
        popUp.description->lineSpacing = 1.15F;

        engine::Node& row = card.CreateChild("Buttons");
        auto& buttons = row.AddComponent<engine::HorizontalLayoutGroup>();
        buttons.spacing = 34.0F;
        buttons.childForceExpandWidth = true;
        buttons.childForceExpandHeight = true;
        row.AddComponent<engine::LayoutElement>().preferredHeight = kButtonHeight;
        popUp.leftButton = &CardButton(row, "LeftButton", look::kMist, look::kNavy, popUp.leftButtonText, popUp);
        popUp.rightButton = &CardButton(row, "RightButton", look::kNavy, look::kWhite, popUp.rightButtonText, popUp);
      });
}

}  // namespace navigation
