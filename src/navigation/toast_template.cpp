#include "navigation/toast_template.h"

#include "engine/accessible.h"
#include "engine/layout.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/draw_order.h"
#include "navigation/shell_look.h"
#include "navigation/toast_pop_up.h"

namespace navigation {
namespace {

constexpr int kSortOrder = draw_order::kToastPopUp;
constexpr float kMaxTextWidth = 720.0F;
constexpr engine::Padding kPadding{52.0F, 52.0F, 32.0F, 32.0F};

}  // namespace

MenuTemplate ToastTemplate(const MenuLinker& toastLinker) {
  return MenuTemplate::Of<ToastPopUp>(
      "ToastPopUp", kSortOrder, [&toastLinker](engine::Node& root, ToastPopUp& toast) {
        toast.toastPopUp = &toastLinker;
        // An overlay: the screen under it stays visible.
        toast.disableMenusUnder = false;
        // Pivot on the bottom edge, so ShowMessage's height is where the box's bottom sits.
        root.PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {0.0F, -240.0F}, {0.0F, 0.0F});

        // Taps go through to the screen under the toast.
        look::Fill(root, look::kNavy.WithAlpha(0.94F), 48.0F).raycastTarget = false;
        auto& group = root.AddComponent<engine::HorizontalLayoutGroup>();
        group.padding = kPadding;
        group.childAlignment = engine::TextAnchor::MiddleCenter;
        auto& fitter = root.AddComponent<engine::ContentSizeFitter>();
        fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        look::AddFadeAnimation(root, toast);

        engine::Node& message = root.CreateChild("Message");
        auto& text = look::Label(message, "", look::kRegular, 40, look::kWhite);
        auto& cap = message.AddComponent<engine::LayoutElement>();
        cap.maxWidth = kMaxTextWidth;
        toast.messageText = &text;
        // Said as it shows, after what a screen reader is saying.
        engine::Describe(message).live = true;
        toast.maxTextLayout = &cap;
      });
}

}  // namespace navigation
