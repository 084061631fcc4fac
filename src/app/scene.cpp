/*
 * Builds the app's object graph in the constructor and takes its node tree down in the destructor.
 * The member initialisers set up the asset sources, stored data and credits; the constructor body
 * then loads translations and catalogue, feeds the sea state, gives the linkers their templates
 * and finally creates the camera and the menu manager. Later steps read what earlier ones filled,
 * so the order matters. An unreadable translation, catalogue or credits file surfaces as
 * SceneError, which abandons construction.
 */
#include "app/scene.h"

#include "catalogue/catalogue_update.h"
#include "catalogue/culture_text.h"
#include "engine/accessibility_mirror.h"
#include "engine/config/config.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"
#include "localisation/app_languages.h"
#include "localisation/pp.h"
#include "navigation/menu_manager.h"
#include "screens/common/app_image_colors_template.h"
#include "screens/common/language_flags.h"
#include "screens/contact/contact_menu_template.h"
#include "screens/destination_picker/destination_picker_trial.h"
#include "screens/destination_picker/select_destination_template.h"
#include "screens/dock_detail/dock_menu_template.h"
#include "screens/dock_list/dock_list_template.h"
#include "screens/main_map/main_menu_template.h"
#include "screens/place_lists/place_list_template.h"
#include "screens/tourism_list/tourism_list_template.h"
#include "skin/app_skin.h"

namespace app {

using catalogue::CatalogueUpdate;
using localisation::SystemLanguage;

namespace {

constexpr const char* kCatalogueFile = "catalogue.json";
constexpr const char* kTranslationFile = "translations.csv";

// The scene's member initialisers already call this, so the runtime must have its platform set
// before a Scene is constructed.
const engine::Platform& Services(const engine::Runtime& runtime) { return runtime.GetPlatform(); }

// Runs in the constructor's initialiser list, where a throw means ~Scene never runs. The file
// error is rethrown as SceneError, the type a caller also meets for the translations and the
// catalogue.
services::Credits ReadCredits(const std::filesystem::path& dataFolder) {
  try {
    return services::ReadCreditsFile(dataFolder / services::Credits::kFileName);
  } catch (const services::CreditsFileError& error) {
    throw SceneError(error.what());
  }
}

}  // namespace

// Members are initialised in the order the header declares them, not the order of this list. The
// settings parameter is moved from at once, so everything after it reads settings_ instead.
Scene::Scene(engine::Runtime& runtime, const engine::Config& config, SceneSettings settings)
    : runtime_(runtime),
      config_(config),
      settings_(std::move(settings)),
      bundle_(settings_.dataFolder),
      assets_(settings_.pictures != nullptr ? *settings_.pictures : bundle_, runtime),
      skin_(skin::MakeAppSkin(assets_)),
      textSize_(runtime, Services(runtime).settings),
      docks_(Services(runtime)),
      appSavedData_(Services(runtime)),
      favourites_(Services(runtime)),
      appImageColors_(screens::MakeAppImageColors(skin_, appSavedData_)),
      http_(runtime, {.userAgent = config.UserAgent()}),
      credits_(ReadCredits(settings_.dataFolder)) {
  credits_.licenceIndexUrl = settings_.licenceIndexUrl;
  std::optional<std::string> translationText = localisation::ReadTranslationFile(bundle_, kTranslationFile);
  if (!translationText) throw SceneError("The translation file " + bundle_.Where(kTranslationFile) + " cannot be read");
  localisation::Translate::Settings languages{std::move(translationText), SystemLanguage::English, {}, {}};
  // Both lists grow together, so a language and its flag share an index.
  for (const localisation::AppLanguage& entry : localisation::kAppLanguages) {
    languages.appLanguages.push_back(entry.language);
    languages.languageFlags.push_back(
        assets_.LoadSprite(skin::SkinImagePath(skin::GetSkinImage(screens::LanguageFlag(entry.language)))));
  }
  translate_ = std::make_unique<localisation::Translate>(Services(runtime), std::move(languages));
  // Numbers, dates and names follow the interface language's culture, the device's own when it
  // speaks that language.
  const engine::IDevice* device = Services(runtime).device;
  const std::string deviceLocale = device != nullptr ? device->PreferredLocale() : std::string();
  // The locale is captured by value because the handler outlives this constructor.
  translate_->OnLanguageChanged = [this, deviceLocale] {
    catalogue::culture::SetCurrent(localisation::CultureFor(translate_->activeLanguage(), deviceLocale));
  };
  // Called once by hand: the handler was attached after Translate was constructed, so the culture
  // for the starting language would otherwise wait for the first change.
  translate_->OnLanguageChanged();
  // The names templates give icons and pictures for screen readers are translation keys.
  runtime.Accessibility().translate = [](const std::string& key) { return localisation::Translate::This(key); };

  LoadCatalogue();
  std::vector<mapview::GeoPosition> harbours;
  for (const catalogue::API::Docks& dock : docks_.docks)
    harbours.push_back({dock.coordinatesGPS.x, dock.coordinatesGPS.y});
  // The harbours come from the catalogue just loaded and are handed over before the refresh, so
  // that it starts with them known.
  seaState_.SetHarbours(std::move(harbours));
  seaState_.Refresh();
  // Docks and filter point at each other; both are members of this scene, so the raw pointers hold
  // for its whole life. Erase comes after the pointers are set.
  docks_.filterDocks = &filterDocks_;
  filterDocks_.docks = &docks_;
  filterDocks_.favourites = &favourites_;
  filterDocks_.Erase();

  BuildScreens();

  engine::Node& root = runtime.Root();
  camera_ = &root.CreateChild("UICamera").AddComponent<engine::Camera>();
  engine::Node& interface = root.CreateChild("MenuManager");
  interface.Stretch();
  manager_ = &interface.AddComponent<navigation::MenuManager>();
  manager_->UICamera = camera_;
  startup_.Wire(*manager_);
  if (settings_.onDestinationPicked) {
    screens::AddDestinationPickerTrial(interface, *manager_, links_, settings_.onDestinationPicked);
  }
}

void Scene::LoadCatalogue() {
  const engine::IDataFolder* persistent = Services(runtime_).dataFolder;
  // Without a persistent folder the path stays empty, which also switches off the fetch at the
  // end.
  const std::filesystem::path updates =
      persistent != nullptr ? persistent->Path() / CatalogueUpdate::kFolder : std::filesystem::path{};
  const std::filesystem::path shipped = settings_.catalogueFile.value_or(settings_.dataFolder / kCatalogueFile);
  try {
    catalogue::Catalogue catalogue = CatalogueUpdate::Choose(catalogue::ReadCatalogue(shipped), updates);
    docks_.docks = std::move(catalogue.docks);
    docks_.edition = std::move(catalogue.edition);
  } catch (const catalogue::CatalogueFileError& error) {
    engine::Log::Error(error.what());
    throw SceneError("The catalogue " + shipped.string() + " cannot be read");
  }
  // A newer edition is fetched now and used from the next start.
  if (!config_.catalogueUrl.empty() && !updates.empty()) {
    // The version passed is that of the edition chosen above, which may already be a stored
    // update, so docks_.edition must be filled first.
    catalogueUpdate_ = std::make_unique<CatalogueUpdate>(http_, config_.catalogueUrl, updates, docks_.edition.version);
  }
}

Scene::~Scene() {
  // The screens hold references into this scene: they go first.
  manager_->GetNode().Destroy();
  camera_->GetNode().Destroy();
  // Members are destroyed only after this body ends, so freeing the nodes here lets the screens go
  // while the references they hold are still valid.
  runtime_.FreeDestroyedNow();
}

map::MapSettings Scene::MapSettings() const {
  const engine::IDataFolder* persistent = Services(runtime_).dataFolder;
  map::MapSettings settings = map::MapSettings::FromConfig(
      config_, settings_.dataFolder, persistent != nullptr ? persistent->Path() : std::filesystem::path{},
      settings_.emulatedPosition);
  // The credits are complete by now, because BuildScreens calls this from the constructor body,
  // after every member initialiser has run.
  settings.tiles.offlineAttribution = credits_.offlineMapSource;
  settings.tiles.onlineEnabled = localisation::PP::OnlineTiles(Services(runtime_).settings);
  return settings;
}

// Called by the default initialiser of seaState_, before the constructor body runs. It may read
// only members declared ahead of seaState_, as runtime_, config_ and settings_ are.
sea::SeaState::Settings Scene::SeaSettings() const {
  const engine::IDataFolder* persistent = Services(runtime_).dataFolder;
  const bool headless = !settings_.shippedServices;
  return {sea::AddressForRun(config_.forecastMarineUrl, sea::kShippedMarineUrl, headless),
          sea::AddressForRun(config_.forecastWeatherUrl, sea::kShippedWeatherUrl, headless),
          settings_.dataFolder / mapview::Coastline::kFileName,
          persistent != nullptr ? persistent->Path() / sea::ForecastClient::kFolder : std::filesystem::path{},
          Services(runtime_).clock,
          Services(runtime_).settings};
}

// The templates get context_, whose references point into this scene. MapSettings() is evaluated
// once here, so the stored online-tiles choice it carries is the one at start.
void Scene::BuildScreens() {
  // --- Each screen's template (one line per linker) ---
  links_.mainMenu.Constructor(screens::MainMenuTemplate(context_, MapSettings()));
  links_.listOfDocksMenu.Constructor(screens::ListOfDocksMenuTemplate(context_));
  links_.dockMenu.Constructor(screens::DockMenuTemplate(context_));
  links_.listOfNauticStoreMenu.Constructor(screens::ListOfNauticStoreMenuTemplate(context_));
  links_.listOfRestaurantMenu.Constructor(screens::ListOfRestaurantMenuTemplate(context_));
  links_.listOfTourismMenu.Constructor(screens::ListOfTourismMenuTemplate(context_));
  links_.contactMenu.Constructor(screens::ContactMenuTemplate(context_));
  links_.selectDestinationMenu.Constructor(screens::SelectDestinationTemplate(context_));
  // --- end of the screens' templates ---
}

}  // namespace app
