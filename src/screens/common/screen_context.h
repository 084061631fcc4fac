// What every screen template is built with: the shared objects of the scene (which live for the
// whole run; templates and screens hold references and never own them), the skin sheet, the
// pictures, the build settings and the linkers of every screen and popup.
#pragma once

#include <string>

#include "screens/common/screen_links.h"

namespace catalogue {
class Docks;
class FilterDocks;
class AppSavedData;
}  // namespace catalogue

namespace services {
struct Credits;
}  // namespace services

namespace skin {
struct UIData;
class TextSize;
}  // namespace skin

namespace engine {
struct Config;
class HttpClient;
class ImageLibrary;
}  // namespace engine

namespace navigation {
struct StartupScreens;
}  // namespace navigation

namespace sea {
class SeaState;
}  // namespace sea

namespace screens {

class AppImageColors;

struct ScreenContext {
  catalogue::Docks& docks;
  catalogue::FilterDocks& filterDocks;
  catalogue::AppSavedData& appSavedData;
  AppImageColors& appImageColors;
  const skin::UIData& skin;
  // The reader's text size, which the settings screen sets.
  skin::TextSize& textSize;
  engine::ImageLibrary& assets;
  engine::HttpClient& http;
  const engine::Config& config;
  ScreenLinks& links;
  // The toast, the question popup and the start-up screens.
  const navigation::StartupScreens& shell;
  // The licences and credits of what the app links and ships.
  const services::Credits& credits;
  // Each harbour's exposure, the forecast and the verdict.
  sea::SeaState& seaState;

  // The app's version text, as the contact screen and the e-mails show it.
  [[nodiscard]] const std::string& Version() const;
};

}  // namespace screens
