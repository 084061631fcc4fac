// The scene: the composition root of the app. It makes the shared objects every screen reads (the
// catalogue, the search and filter state, the settings file, the translation table, the skin
// sheet, the pictures, the HTTP client), the linkers of every screen with their templates, the
// interface camera and the menu manager with the start-up chain, and hands references down.
// Everything here lives for the whole run. Tests build the same scene on the platform doubles.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/app_saved_data.h"
#include "engine/math.h"
#include "catalogue/docks.h"
#include "catalogue/favourites.h"
#include "catalogue/filter_docks.h"
#include "engine/http/http_client.h"
#include "engine/folder_assets.h"
#include "engine/image/image_library.h"
#include "localisation/translate.h"
#include "map/map_template.h"
#include "navigation/startup/startup_screens.h"
#include "screens/common/screen_context.h"
#include "screens/common/screen_links.h"
#include "screens/common/app_image_colors.h"
#include "sea/sea_state.h"
#include "services/credits.h"
#include "skin/text_size.h"
#include "skin/ui_data.h"

namespace engine {
class Runtime;
class Camera;
struct Config;
}  // namespace engine

namespace navigation {
class MenuManager;
}  // namespace navigation

namespace catalogue {
class CatalogueUpdate;
}  // namespace catalogue

namespace app {

struct SceneSettings {
  // The app's authored content: catalogue, translations, coastline, pictures.
  std::filesystem::path dataFolder;
  // Where the map puts the user on a desktop, which has no position fix of its own.
  std::optional<engine::Vec2> emulatedPosition{};
  // When set, the destination picker opens over the main screen once the app has started, for
  // trying it out, and hands the selection here.
  std::function<void(engine::Vec2 position, const std::string& text)> onDestinationPicked{};
  // The licence texts' index the credits page opens; empty: none to open.
  std::string licenceIndexUrl{};
  // The catalogue edition to show instead of the shipped one (dataFolder/catalogue.json), such as
  // the demo catalogue with every field filled (data/demo/catalogue.json).
  std::optional<std::filesystem::path> catalogueFile{};
  // Whether the run may ask the live services the app ships with (the forecast provider): only a
  // run with a display does. Scenes of tests, walks, benchmarks and headless runs ask none but those
  // given explicitly for the run.
  bool shippedServices = false;
  // The pictures, when the platform delivers them itself (the browser fetches each on first use);
  // nothing: they are read from dataFolder. Outlives the scene.
  const engine::IAssets* pictures = nullptr;
};

// A catalogue or translation file that cannot be read stops the start.
class SceneError : public std::runtime_error {
 public:
  explicit SceneError(const std::string& message) : std::runtime_error(message) {}
};

class Scene {
 public:
  // Builds the scene under the runtime's root, on the runtime's platform services; the manager
  // opens the loading screen before the first frame.
  Scene(engine::Runtime& runtime, const engine::Config& config, SceneSettings settings);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] navigation::MenuManager& Manager() const { return *manager_; }
  [[nodiscard]] catalogue::Docks& GetDocks() { return docks_; }
  [[nodiscard]] catalogue::FilterDocks& GetFilterDocks() { return filterDocks_; }
  [[nodiscard]] catalogue::AppSavedData& GetAppSavedData() { return appSavedData_; }
  [[nodiscard]] const screens::AppImageColors& GetAppImageColors() const { return appImageColors_; }
  [[nodiscard]] const services::Credits& GetCredits() const { return credits_; }
  [[nodiscard]] localisation::Translate& GetTranslate() { return *translate_; }
  [[nodiscard]] screens::ScreenLinks& Links() { return links_; }
  // The fetch of a newer catalogue started with the scene; nullptr without a catalogue_url.
  [[nodiscard]] const catalogue::CatalogueUpdate* GetCatalogueUpdate() const { return catalogueUpdate_.get(); }
  [[nodiscard]] sea::SeaState& GetSeaState() { return seaState_; }

 private:
  // The shipped catalogue or the newer one stored by an update; starts the next update's fetch.
  void LoadCatalogue();
  // Gives every screen's linker its template.
  void BuildScreens();
  // The map's settings: the configuration's, the app's data folder and the emulated position.
  [[nodiscard]] map::MapSettings MapSettings() const;
  // The forecast's addresses for this run, its folder, the clock and the stored choice.
  [[nodiscard]] sea::SeaState::Settings SeaSettings() const;

  engine::Runtime& runtime_;
  const engine::Config& config_;
  SceneSettings settings_;
  // The bundle's files (settings_.dataFolder), read through the asset interface.
  engine::FolderAssets bundle_;
  engine::ImageLibrary assets_;
  skin::UIData skin_;
  // The reader's text size: the stored one, or the platform's.
  skin::TextSize textSize_;
  std::unique_ptr<localisation::Translate> translate_;
  catalogue::Docks docks_;
  catalogue::FilterDocks filterDocks_;
  catalogue::AppSavedData appSavedData_;
  catalogue::Favourites favourites_;
  screens::AppImageColors appImageColors_;
  engine::HttpClient http_;
  services::Credits credits_;
  sea::SeaState seaState_{http_, SeaSettings()};
  screens::ScreenLinks links_;
  navigation::StartupScreens startup_{links_.mainMenu};
  // What every screen template is built with; refers to the members above.
  screens::ScreenContext context_{docks_,   filterDocks_, appSavedData_, appImageColors_, skin_,
                                  textSize_, assets_,      http_,         config_,         links_,
                                  startup_,  credits_,     seaState_};
  std::unique_ptr<catalogue::CatalogueUpdate> catalogueUpdate_;
  engine::Camera* camera_ = nullptr;
  navigation::MenuManager* manager_ = nullptr;
};

}  // namespace app
