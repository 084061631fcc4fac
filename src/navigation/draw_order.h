// The draw order of every screen and popup, bottom to top, in one table so their stacking reads in
// one place. A template's canvas starts at its entry; a screen opened over another is drawn one
// above the screen it covers (MenuManager), so the content screens keep room between the entries.
#pragma once

namespace navigation::draw_order {

inline constexpr int kLoadingMenu = 0;
inline constexpr int kSplashScreenMenu = 10;
// The map and the screens opened from its header.
inline constexpr int kContentScreen = 20;
// The dock list and the destination picker start above the content screens they are opened over.
inline constexpr int kListScreen = 30;
inline constexpr int kSideMenu = 80;
inline constexpr int kPermissionPopUp = 90;
inline constexpr int kLoadingPopUp = 95;
inline constexpr int kToastPopUp = 100;

}  // namespace navigation::draw_order
