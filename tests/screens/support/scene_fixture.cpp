/*
 * Builds the real scene on demand: the constructor only loads the configuration and wires the
 * doubles and fonts into the runtime, and the first call that needs a screen goes through Start,
 * which runs the clock past start-up. Tests must therefore set position, catalogueFile and the
 * doubles before that call. Restart drops the scene but keeps the runtime, configuration and
 * doubles.
 */
#include "tests/screens/support/scene_fixture.h"

#include "engine/widgets.h"

namespace screens::testing {
namespace {

// Long enough for the loading screen, the splash screen's second and the main screen's first draw.
constexpr double kStartUpSeconds = 4.0;

// Depth-first search for an exact match. An inactive node ends its branch, so labels below it do
// not count.
bool ShowsText(const engine::Node& node, const std::string& text) {
  if (!node.ActiveInHierarchy()) return false;
  if (const auto* label = node.GetComponent<engine::Text>(); label != nullptr && label->GetText() == text) return true;
  for (const auto& child : node.Children()) {
    if (ShowsText(*child, text)) return true;
  }
  return false;
}

}  // namespace

SceneFixture::SceneFixture()
    : config_(engine::LoadConfig(BRELMO_CONFIG_FILE, [](const std::string&) { return std::nullopt; })) {
  doubles.device.locale = "pt-PT";
  runtime_.SetPlatform(doubles.Services());
  runtime_.SetMetrics(&fonts_);
}

SceneFixture::~SceneFixture() {
  // The scene was built on the runtime, so it goes before the runtime is detached from fonts_.
  scene_.reset();
  runtime_.SetMetrics(nullptr);
}

void SceneFixture::Start() {
  // A running scene is kept, so a changed position or catalogueFile takes effect only after
  // Restart.
  if (scene_) return;
  app::SceneSettings settings{BRELMO_DATA_DIR};
  settings.emulatedPosition = position;
  settings.catalogueFile = catalogueFile;
  scene_ = std::make_unique<app::Scene>(runtime_, config_, settings);
  runtime_.RunFor(kStartUpSeconds);
}

void SceneFixture::Restart() {
  scene_.reset();
  Start();
}

app::Scene& SceneFixture::Scene() {
  Start();
  return *scene_;
}

navigation::Menu* SceneFixture::CurrentMenu() { return Scene().Manager().GetCurrentShowingMenu(); }

void SceneFixture::TapText(const std::string& label) {
  Start();
  engine::Node* node = engine::testing::FindButtonWithText(runtime_, label);
  ASSERT_NE(node, nullptr) << "nothing to tap shows \"" << label << "\"";
  Tap(*node);
}

void SceneFixture::TapName(const std::string& name) {
  Start();
  engine::Node* node = engine::testing::FindInteractableNode(runtime_, name);
  ASSERT_NE(node, nullptr) << "nothing to tap is named \"" << name << "\"";
  Tap(*node);
}

bool SceneFixture::Shows(const std::string& text) {
  Start();
  return ShowsText(runtime_.Root(), text);
}

}  // namespace screens::testing
