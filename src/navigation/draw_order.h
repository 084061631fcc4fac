// The draw order every screen and popup template gives its canvas, bottom to top, in one table so
// the stacking reads in one place. An entry decides while its screen is the bottom one: a screen
// opened over another is drawn one above the screen it covers (MenuManager::SetOrder).
#pragma once

namespace navigation::draw_order {

inline constexpr int kLoadingMenu = 0;
inline constexpr int kSplashScreenMenu = 10;
// The map and the screens opened from its header.
inline constexpr int kContentScreen = 20;
// The dock list and the destination picker.
inline constexpr int kListScreen = 30;
inline constexpr int kSideMenu = 80;
inline constexpr int kPermissionPopUp = 90;
inline constexpr int kLoadingPopUp = 95;
inline constexpr int kToastPopUp = 100;

}  // namespace navigation::draw_order
