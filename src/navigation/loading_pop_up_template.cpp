/*
 * Describes the popup as a template whose callback fills the given root: first a full-screen
 * shade, then a card above it holding a row of three dots and a text. Later children lie over
 * earlier ones, so the shade has to be created before the card.
 */
#include "navigation/loading_pop_up_template.h"

#include "engine/node.h"
#include "engine/widgets.h"
#include "localisation/translate_text.h"
#include "navigation/draw_order.h"
#include "navigation/loading_pop_up.h"
#include "navigation/shell_look.h"

namespace navigation {
namespace {

constexpr int kSortOrder = draw_order::kLoadingPopUp;

}  // namespace

MenuTemplate LoadingPopUpTemplate() {
  return MenuTemplate::Of<LoadingPopUp>("LoadingPopUp", kSortOrder, [](engine::Node& root, LoadingPopUp& popUp) {
    root.Stretch();
    // The manager then leaves the screens under the popup active, so they stay visible through the
    // shade.
    popUp.disableMenusUnder = false;
    look::AddFadeAnimation(root, popUp);

    // A button without handlers, so a tap ends here and reaches nothing under the popup.
    engine::Node& shade = root.CreateChild("Background");
    shade.Stretch();
    look::Fill(shade, look::kShade);
    shade.AddComponent<engine::Button>();

    engine::Node& card = root.CreateChild("Card");
    card.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {520.0F, 290.0F});
    // The card takes no raycasts itself, so a tap on it falls to the shade's button behind it.
    look::Fill(card, look::kWhite, 52.0F).raycastTarget = false;

    engine::Node& dots = look::CentredChild(card, "Dots", 72.0F, {200.0F, 38.0F});
    for (int i = 0; i < 3; ++i) {
      engine::Node& dot = dots.CreateChild("Dot");
      // The dots start at 0, 81 and 162; the last one ends at 162 + 38 = 200, the full width of
      // the row.
      dot.PlaceAt({0.0F, 0.5F}, {0.0F, 0.5F}, {static_cast<float>(i) * 81.0F, 0.0F}, {38.0F, 38.0F});
      look::Fill(dot, i == 1 ? look::kSea : look::kFaint, 19.0F).raycastTarget = false;
    }

    engine::Node& text = look::CentredChild(card, "Text", 150.0F, {480.0F, 80.0F});
    look::Label(text, "", look::kBold, 44, look::kNavy);
    text.AddComponent<localisation::TranslateText>("LOADING");
  });
}

}  // namespace navigation
