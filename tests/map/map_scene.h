// A headless scene with the map controller built from its real template over the committed
// coastline, offline tiles only, and the online maps service at a host the test chooses.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/http/http_client.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "engine/widgets.h"
#include "map/map.h"
#include "map/map_template.h"
#include "support/map_scene.h"

namespace map::testing {

inline MapSettings TestSettings(std::string host, std::string key, std::optional<engine::Vec2> emulated = {}) {
  MapSettings settings;
  settings.coastlineFile = BRELMO_COASTLINE_FILE;
  settings.service = {std::move(host), std::move(key)};
  settings.view.centre = mapview::testing::kFunchal;
  settings.view.zoom = 12;
  settings.view.defaultMarkerPicture = mapview::testing::SolidPicture(16, 24, engine::Color::Hex(0x2E7D32));
  settings.view.emulatedPosition = emulated;
  return settings;
}

class ControllerScene {
 public:
  explicit ControllerScene(MapSettings settings = TestSettings("http://127.0.0.1:9", "TESTKEY"))
      : prefab(std::move(settings), http) {
    runtime.SetPlatform(doubles.Services());
    canvas = &runtime.Root().CreateChild("Canvas");
    canvas->Stretch();
    canvas->AddComponent<engine::Canvas>();
    controller = &prefab.Instantiate(*canvas);
  }
  ~ControllerScene() {
    canvas->Destroy();
    Frame();
  }

  void Frame() { runtime.Step(runtime.FrameTime()); }

  engine::testing::PlatformDoubles doubles;
  engine::Runtime runtime{{450.0F, 800.0F}};
  engine::HttpClient http{runtime};
  MapTemplate prefab;
  engine::Node* canvas = nullptr;
  Map* controller = nullptr;
};

}  // namespace map::testing
