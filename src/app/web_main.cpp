// Brelmo's entry point in the browser. The page (web/index.html) has preloaded the bundle under
// /bundle and mounted the data folder from IndexedDB; the arguments are the command line's, taken
// from the page's address (?walk=URL, ?position=LON,LAT, ?headless=1). The browser owns the frame
// loop: main sets the app up, hands its frames to the browser and never returns.
//
// A walk runs on the app's first frame in virtual time; its end, with the exit code of the native
// run, is handed to the page for whoever drives it.

#include <emscripten/emscripten.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/scene.h"
#include "engine/config/config.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/frontend.h"
#include "engine/sdl/frontend/node_dump.h"
#include "engine/sdl/frontend/walk.h"
#include "engine/web/frame_wake.h"
#include "engine/web/page.h"
#include "engine/web/screen_keyboard.h"
#include "engine/web/web_platform.h"

// An address of the site, resolved against the page's, into the buffer.
EM_JS(void, brelmo_site_address, (const char* relative, char* out, int size), {
  stringToUTF8(new URL(UTF8ToString(relative), document.baseURI).href, out, size);
});

namespace {

using app::kExitBadConfig;
using app::kExitFailure;
using app::kExitUsage;

// What lives for the whole page; the browser keeps calling the frames after main has left.
struct App {
  App(const app::AppOptions& options, const engine::Config& config, engine::Vec2 viewport)
      : runtime({engine::Runtime::kReferenceWidth, engine::Runtime::kReferenceWidth * viewport.y / viewport.x}),
        platform(config, {options.headless, runtime.ScreenSize()}),
        frontend(Start(runtime, platform), {.width = static_cast<int>(viewport.x),
                                            .height = static_cast<int>(viewport.y),
                                            .fontFolders = {std::filesystem::path(engine::web::kBundleRoot) / "fonts"},
                                            .virtualTime = options.walk.has_value()}),
        scene(runtime, config,
              {std::filesystem::path(engine::web::kBundleRoot) / "data",
               options.position ? options.position : config.EmulatedPosition(),
               {},
               SiteAddress("licences/index.html"),
               options.catalogue, !options.headless}) {
    frontend.onScreenSizeChanged.AddListener([this](engine::Vec2 size) { platform.Device().SetScreenSize(size); });
  }

  static std::string SiteAddress(const char* relative) {
    std::string address(2048, '\0');
    brelmo_site_address(relative, address.data(), static_cast<int>(address.size()));
    address.resize(address.find('\0'));
    return address;
  }

  static engine::Runtime& Start(engine::Runtime& runtime, engine::web::WebPlatform& platform) {
    runtime.SetPlatform(platform.Services());
    return runtime;
  }

  engine::Runtime runtime;
  engine::web::WebPlatform platform;
  engine::sdl::Frontend frontend;
  app::Scene scene;
  engine::web::ScreenKeyboard keyboard{frontend};
};

std::optional<App>& TheApp() {
  static std::optional<App> app;
  return app;
}

int Fail(int code, const std::string& message) {
  engine::Log::Error(message);
  engine::web::WalkDone(code, message);
  return code;
}

}  // namespace

// The visible nodes now, as a walk's dump writes them, into /live-dump.jsonl: for a driver that
// looks at the app between frames (window.brelmo.dump() in web/page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void brelmo_dump() {
  std::ofstream out("/live-dump.jsonl", std::ios::binary | std::ios::trunc);
  if (const std::optional<App>& app = TheApp()) {
    engine::sdl::DumpVisibleNodes(app->runtime, app->frontend.WindowScale(), out);
  }
}

int main(int argc, char** argv) {
  app::AppOptions options;
  try {
    options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc),
                                std::filesystem::path(engine::web::kBundleRoot) / "config" / "brelmo.json");
  } catch (const app::UsageError& e) {
    return Fail(kExitUsage, std::string("brelmo: ") + e.what());
  }
  engine::InstallConsoleLogSink();

  engine::Config config;
  try {
    config = engine::LoadConfig(options.config);
  } catch (const engine::ConfigError& e) {
    return Fail(kExitBadConfig, e.what());
  }

  std::optional<App>& app = TheApp();
  try {
    std::optional<engine::sdl::Walk> walk;
    if (options.walk) walk = engine::sdl::Walk::Load(*options.walk);
    app.emplace(options, config, engine::web::ViewportSize());
    engine::web::WatchBackButton();
    if (walk) {
      app->frontend.Frame(app->runtime.FrameTime());
      walk->Run(app->frontend);
      engine::web::WalkDone(0, "");
    }
  } catch (const engine::sdl::WalkError& e) {
    return Fail(kExitFailure, e.what());
  } catch (const std::exception& e) {
    return Fail(kExitFailure, std::string("Brelmo stopped: ") + e.what());
  }

  engine::web::RunFrames(app->runtime, [](double deltaSeconds) {
    static bool first = true;
    const bool shown = TheApp()->frontend.Frame(deltaSeconds);
    TheApp()->keyboard.Sync();
    if (first) engine::web::FirstFrameShown();
    first = false;
    return shown;
  });
}
