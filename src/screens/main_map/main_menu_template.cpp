/*
 * Builds the node tree of the map screen and links its parts to the MainMenu component. The map's
 * settings are completed once, in MainMenuTemplate; the function given to the menu template then
 * fills in a screen's root node. Children are drawn in the order they are created, so that order
 * is the layering: user's dot, pointers, buttons, message, cover, header, overlay. The map itself
 * is not created here: the screen receives a shared map template and instantiates it later,
 * beneath all of these. Button presses go straight to MainMenu's methods.
 */
#include "screens/main_map/main_menu_template.h"

#include <memory>
#include <utility>

#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/draw_order.h"
#include "navigation/fix_background_template.h"
#include "navigation/startup/startup_screens.h"
#include "screens/common/screen_look.h"
#include "screens/header/header_template.h"
#include "screens/main_map/main_menu.h"
#include "screens/main_map/map_dock_pointer_template.h"
#include "screens/main_map/map_drag_relay.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;

namespace {

constexpr int kSortOrder = navigation::draw_order::kContentScreen;
constexpr float kRoundButton = 132.0F;
constexpr float kRoundIcon = 72.0F;
constexpr float kMargin = 40.0F;
constexpr float kListButtonHeight = 132.0F;
// The user's dot: a white-ringed blue dot in a pale halo.
constexpr float kUserHalo = 96.0F;
// The discs share one centre, so the ring shows (44 - 32) / 2 = 6 units around the dot, and the
// halo (96 - 44) / 2 = 26 units around the ring.
constexpr float kUserRing = 44.0F;
constexpr float kUserDot = 32.0F;
constexpr float kUserHaloAlpha = 0.25F;

// A white disc with an anti-aliased edge (each pixel's coverage of the circle), to be tinted.
std::shared_ptr<engine::Sprite> DiscSprite(int diameter) {
  auto texture = std::make_shared<engine::Texture>(diameter, diameter);
  const float radius = static_cast<float>(diameter) / 2.0F;
  // Each pixel is tested at 4 x 4 points, so its alpha moves in steps of 1/16.
  constexpr int kSamples = 4;
  for (int y = 0; y < diameter; ++y) {
    for (int x = 0; x < diameter; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // The half step puts the test points in the middle of their sub-cells, at 0.125, 0.375,
          // 0.625 and 0.875 of the pixel, which keeps the disc symmetric. Subtracting the radius
          // measures from the disc's centre.
          const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5F) / kSamples - radius;
          const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5F) / kSamples - radius;
          inside += dx * dx + dy * dy <= radius * radius ? 1 : 0;
        }
      }
      // At diameter 96, pixel (13, 14) lies on the rim: 6 of its 16 points are inside, which gives
      // alpha 0.375. The cast comes before the division, as whole numbers would leave only 0 or 1.
      texture->SetPixel(x, y, engine::Color::White().WithAlpha(static_cast<float>(inside) / (kSamples * kSamples)));
    }
  }
  return engine::Sprite::FromTexture(std::move(texture), "Disc");
}

// A disc of the colour that takes no touches.
void Disc(engine::Node& parent, const std::shared_ptr<engine::Sprite>& sprite, const char* name, float size,
          engine::Color color) {
  engine::Node& disc = parent.CreateChild(name);
  disc.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {}, {size, size});
  auto& image = disc.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  // The discs only show something; as touch targets they would take touches meant for the map
  // under them.
  image.raycastTarget = false;
}

}  // namespace

// mapSettings is taken by value, so the view limits set here do not reach the caller's copy;
// settings other than these five pass through unchanged.
navigation::MenuTemplate MainMenuTemplate(const ScreenContext& context, map::MapSettings mapSettings) {
  mapSettings.view.centre = kRegionCentre;
  mapSettings.view.zoom = kRegionZoom;
  mapSettings.view.minZoom = kMinZoom;
  mapSettings.view.maxZoom = kMaxZoom;
  mapSettings.view.centreBounds = kRegionBounds;
  // Made after the settings are complete, because the template is const and the settings are moved
  // into it. The building function and the screen share ownership, so the template lives as long
  // as either needs it.
  auto mapPrefab = std::make_shared<const map::MapTemplate>(std::move(mapSettings), context.http);
  return navigation::MenuTemplate::Of<
      MainMenu>("MainMenu", kSortOrder, [&context, mapPrefab](engine::Node& root, MainMenu& screen) {
    const skin::UIData& skin = context.skin;
    root.Stretch();
    screen.resetMenuStackOnStart = true;
    screen.filterDocks = &context.filterDocks;
    screen.appImageColors = &context.appImageColors;
    screen.appSavedData = &context.appSavedData;
    // Set before the user's dot is built, which copies this pointer further down.
    screen.canvas = root.GetComponent<engine::Canvas>();
    screen.listOfDocksMenu = &context.links.listOfDocksMenu;
    screen.dockMenu = &context.links.dockMenu;
    screen.toastPopUp = &context.shell.toastPopUp;
    screen.mapDockPointerPrefab = MapDockPointerTemplate(context);
    screen.mapPrefab = mapPrefab;

    // Above the map (added first, under everything, once it exists) and below the pointers.
    engine::Node& user = root.CreateChild("UserLocation");
    // Anchored at the top-left corner with the pivot in the middle, so the node's position is the
    // centre of the dot.
    user.PlaceAt({0.0F, 0.0F}, {0.5F, 0.5F}, {}, {kUserHalo, kUserHalo});
    // One texture at the largest size serves all three discs; the smaller ones scale it down.
    const auto disc = DiscSprite(static_cast<int>(kUserHalo));
    const engine::Color blue = skin.colors.at(static_cast<std::size_t>(ColorSheet::RightBlue));
    Disc(user, disc, "Halo", kUserHalo, blue.WithAlpha(kUserHaloAlpha));
    Disc(user, disc, "Ring", kUserRing, engine::Color::White());
    Disc(user, disc, "Dot", kUserDot, blue);
    screen.userLocation = &user.AddComponent<UserLocation>();
    screen.userLocation->canvas = screen.canvas;
    // Starts hidden: MainMenu calls Follow only once there is a map.
    user.SetActive(false);

    engine::Node& pointers = root.CreateChild("DockParent");
    // Must span the canvas from the same origin, because the pointers compute their places in the
    // canvas's coordinates and use them unchanged inside this node.
    pointers.Stretch();
    pointers.AddComponent<MapDragRelay>();
    screen.dockParent = &pointers;
    // On the same node as the pointers' parent, so shifting the layer carries them all along.
    screen.pointerLayer = &pointers.AddComponent<mapview::MapLayer>();

    // 40 + 132 + 40 = 212: the list button with a margin below and above it. The round buttons
    // start from this height, and the framed map area ends there.
    const float buttonsBottom = kMargin + kListButtonHeight + kMargin;
    // The order is left, right, top, bottom.
    screen.openingInsets = {kMargin, kMargin, kHeaderBarHeight + kMargin, buttonsBottom};
    screen.pointerReach = MapDockPointerReach();
    engine::Node& location = look::Child(root, "FindMyLocationButton", {1.0F, 1.0F}, {-kMargin, -buttonsBottom},
                                         {kRoundButton, kRoundButton});
    look::IconButton(location, skin, SpriteSheet::FindMyLocation, ColorSheet::Blue, ColorSheet::White, kRoundIcon)
        .onClick.AddListener([&screen] { screen.Press_FindMyLocation(); });
    // Sits 132 + 30 = 162 units higher than the location button; both are 132 high, which leaves a
    // gap of 30.
    engine::Node& style = look::Child(root, "MapTypeButton", {1.0F, 1.0F},
                                      {-kMargin, -buttonsBottom - kRoundButton - 30.0F}, {kRoundButton, kRoundButton});
    look::IconButton(style, skin, SpriteSheet::SatViewType, ColorSheet::Blue, ColorSheet::White, kRoundIcon)
        .onClick.AddListener([&screen] { screen.Press_MapType(); });
    // Has to follow IconButton, which supplies the "Icon" child. MainMenu swaps this image's
    // sprite when the map style changes.
    screen.changeMapType = style.Find("Icon")->GetComponent<engine::Image>();

    engine::Node& list = look::Child(root, "ListViewButton", {0.5F, 1.0F}, {0.0F, -kMargin}, {0.0F, kListButtonHeight});
    look::PillButton(list, skin, SpriteSheet::View, "MAIN_MENU_LIST_VIEW", ColorSheet::Blue, ColorSheet::White,
                     kListButtonHeight)
        .onClick.AddListener([&screen] { screen.Press_ListView(); });

    // Over the map, where no pointer is left to show: the same words as the empty dock list.
    engine::Node& noMatch = look::Child(root, "NoMatch", {0.5F, 0.4F}, {}, {860.0F, 200.0F});
    look::Picture(noMatch, skin, SpriteSheet::Default, ColorSheet::White, 32.0F);
    look::KeyLabel(noMatch, skin, "DOCK_LIST_EMPTY", FontSheet::RobotoMedium, FontSizes::Text40, ColorSheet::Gray,
                   engine::TextAnchor::MiddleCenter)
        .SetWrap(true);
    // Hidden until a search has run; from then on ShowMatches switches it at every redraw.
    noMatch.SetActive(false);
    screen.noMatch = &noMatch;

    // Created after the pointers and buttons but before the header, so it hides the unfinished map
    // while the header stays visible.
    engine::Node& cover = root.CreateChild("MapCover");
    cover.Stretch();
    look::Picture(cover, skin, SpriteSheet::ListBg, ColorSheet::White);
    screen.background = &cover;

    screen.header = &AddHeader(root, context, screen, {.backButton = false});
    // Stays the last child: anything added after it would show through the transition.
    screen.fixBackground = &navigation::AddFixBackground(root);
  });
}

}  // namespace screens
