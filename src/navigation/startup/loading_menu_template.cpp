/*
 * Builds the loading screen's node tree and ties its timing to its behaviour. The builder links
 * the splash screen, draws the badge, texts and bar, then makes one clip that both scales the bar
 * and fires InitDone, so the bar and the hand-over share one clock. The builder holds
 * splashScreenMenu by reference, so that linker must outlive the template.
 */
#include "navigation/startup/loading_menu_template.h"

#include <utility>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "localisation/translate_text.h"
#include "navigation/auto_menu_animation.h"
#include "navigation/draw_order.h"
#include "navigation/shell_look.h"
#include "navigation/startup/brand.h"
#include "navigation/startup/loading_menu.h"

namespace navigation {
namespace {

constexpr int kSortOrder = draw_order::kLoadingMenu;
constexpr float kBarWidth = 528.0F;

}  // namespace

MenuTemplate LoadingMenuTemplate(const MenuLinker& splashScreenMenu) {
  return MenuTemplate::Of<LoadingMenu>(
      "LoadingMenu", kSortOrder, [&splashScreenMenu](engine::Node& root, LoadingMenu& loading) {
        root.Stretch();
        loading.splashScreenMenu = &splashScreenMenu;
        loading.initLoad = &root.AddComponent<InitLoad>();
        look::Fill(root, look::kDeepSea);

        AddBrandBadge(root, 550.0F);
        AddBrandTitle(root, 935.0F, 106);

        engine::Node& status = look::CentredChild(root, "Status", 1128.0F, {720.0F, 68.0F});
        look::Label(status, "", look::kRegular, 44, look::kFaint);
        status.AddComponent<localisation::TranslateText>("LOADING");

        engine::Node& bar = look::CentredChild(root, "Bar", 1228.0F, {kBarWidth, 14.0F});
        look::Fill(bar, look::kNavy, 7.0F).raycastTarget = false;
        engine::Node& fill = bar.CreateChild("Fill");
        fill.Stretch();
        // With the pivot on the left edge the fill grows rightwards from there; the start scale of
        // 0 keeps the bar empty until the clip moves it.
        fill.SetPivot({0.0F, 0.5F});
        fill.SetLocalScale({0.0F, 1.0F});
        look::Fill(fill, look::kWhite, 7.0F).raycastTarget = false;

        auto& player = root.AddComponent<engine::Animation>();
        engine::AnimationClip show{"Show", kLoadingSeconds, {}, {}};
        // The path is made of the node names given above, so renaming "Bar" or "Fill" means
        // changing it too.
        show.Track(engine::ClipProperty::ScaleX, {{0.0F, 0.0F}, {kLoadingSeconds, 1.0F}}, "Bar/Fill")
            .Call(kLoadingSeconds, "InitDone");
        player.AddClip(std::move(show));
        // The clip's call finds its function by this name, so the two strings must match.
        player.SetFunction("InitDone", [&loading] { loading.InitDone(); });
        root.AddComponent<AutoMenuAnimation>().anim = &player;
      });
}

}  // namespace navigation
