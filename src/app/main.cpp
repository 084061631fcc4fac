// Brelmo's entry point: the command line, the log, the configuration, the platform services, the
// front end and the scene, then the frames.
//
// Exit codes: 0 done, 1 the app or its walk failed, 2 the configuration is bad, 64 bad usage.

#include <SDL.h>

#include <charconv>
#include <filesystem>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "app/scene.h"
#include "engine/config/config.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/frontend.h"
#include "engine/sdl/frontend/walk.h"
#include "engine/sdl/services/desktop_platform.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using app::kExitBadConfig;
using app::kExitFailure;
using app::kExitUsage;
constexpr int kMmapThreshold = 128 * 1024;  // glibc's own starting value
// A screenshot without a walk shows the app once the start-up screens have passed.
constexpr double kScreenshotAfterSeconds = 4.0;

// A number with a decimal point whatever the culture, in the shortest form that reads back the same.
std::string Decimal(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, end};
}

// The destination picker's selection, for --pick-destination.
void PrintDestination(engine::Vec2 position, const std::string& text) {
  std::cout << "destination: " << Decimal(position.x) << "," << Decimal(position.y) << " " << text << std::endl;
}

// The folder of the running binary, as SDL finds it.
std::filesystem::path ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return std::filesystem::current_path();
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

int Run(const app::AppOptions& options, const engine::Config& config, const app::ShareFolder& share,
        const std::optional<engine::sdl::Walk>& walk) {
  // The interface keeps the reference width; its height follows the window's shape.
  constexpr float kWidth = engine::Runtime::kReferenceWidth;
  engine::Runtime runtime({kWidth, kWidth * static_cast<float>(options.height) / static_cast<float>(options.width)});
  engine::sdl::DesktopPlatform platform(
      config, {options.headless ? engine::sdl::UrlOpening::PrintOnly : engine::sdl::UrlOpening::System,
               runtime.ScreenSize(), options.clock});
  runtime.SetPlatform(platform.Services());

  // The install's own faces first; a package that leaves them to the system's font packages
  // (Debian's fonts-roboto, fonts-open-sans, fonts-dejavu-core) finds them in their folders.
  std::vector<std::filesystem::path> fontFolders{share.Fonts()};
  for (auto& folder : engine::sdl::FontLibrary::DefaultFontFolders()) fontFolders.push_back(std::move(folder));
  engine::sdl::Frontend frontend(runtime,
                                 {options.width, options.height, options.headless, "Brelmo", std::move(fontFolders)});
  platform.Android().SetMinimiseHandler([&frontend] { frontend.Minimise(); });
  frontend.onScreenSizeChanged.AddListener([&platform](engine::Vec2 size) { platform.Device().SetScreenSize(size); });

  app::SceneSettings sceneSettings{share.Data(), options.position ? options.position : config.EmulatedPosition()};
  if (options.pickDestination) sceneSettings.onDestinationPicked = PrintDestination;
  sceneSettings.catalogueFile = options.catalogue;
  sceneSettings.licenceIndexUrl = share.LicenceIndexUrl();
  sceneSettings.shippedServices = !options.headless;
  const app::Scene scene(runtime, config, std::move(sceneSettings));

  bool quit = false;
  if (walk) {
    // The walk starts on the app's first frame, with the starting screen open.
    frontend.Frame(runtime.FrameTime());
    quit = walk->Run(frontend);
  } else if (options.screenshot) {
    frontend.RunFor(kScreenshotAfterSeconds);
  }
  if (options.screenshot) frontend.SaveScreenshot(*options.screenshot);
  // A headless run ends with its walk or screenshot, and so does a screenshot without a walk; after
  // a walk in a window that did not quit, the user carries on.
  const bool finished = quit || (options.headless && (walk || options.screenshot)) || (options.screenshot && !walk);
  if (!finished) frontend.Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures and tiles are large buffers that come and go with the screens: a fixed threshold keeps
  // them in their own mappings, handed back when freed, instead of glibc raising it after the first
  // one and keeping their memory in its heaps.
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
  const std::optional<app::ShareFolder> share = app::FindShareFolder(ExecutableFolder());
  app::AppOptions options;
  try {
    options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc),
                                share ? share->Config() : std::filesystem::path("brelmo.json"));
  } catch (const app::UsageError& e) {
    std::cerr << "brelmo: " << e.what() << "\n" << app::Usage();
    return kExitUsage;
  }
  if (options.help) {
    std::cout << app::Usage();
    return 0;
  }
  engine::InstallConsoleLogSink();
  if (!share) {
    engine::Log::Error("Brelmo cannot find its files: share/brelmo is neither beside " + ExecutableFolder().string() +
                       " nor under its parent");
    return kExitFailure;
  }

  engine::Config config;
  try {
    config = engine::LoadConfig(options.config);
  } catch (const engine::ConfigError& e) {
    engine::Log::Error(e.what());
    return kExitBadConfig;
  }

  try {
    // A walk that cannot be read stops the start before any window opens.
    std::optional<engine::sdl::Walk> walk;
    if (options.walk) walk = engine::sdl::Walk::Load(*options.walk);
    return Run(options, config, *share, walk);
  } catch (const engine::sdl::WalkError& e) {
    engine::Log::Error(e.what());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Brelmo stopped: ") + e.what());
  }
  return kExitFailure;
}
