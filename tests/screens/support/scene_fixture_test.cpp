// The app starts through its loading and splash screens and ends on its main screen, which is the
// bottom of the stack, so the back key there opens the quit window.
#include "tests/screens/support/scene_fixture.h"


namespace screens::testing {
namespace {

using StartUp = SceneFixture;

TEST_F(StartUp, EndsOnTheMainScreenAtTheBottomOfTheStackWithTheShellInPortuguese) {
  ASSERT_NE(CurrentMenu(), nullptr);
  EXPECT_EQ(Scene().Manager().CurrentShowingMenu(), 0);
  EXPECT_EQ(Scene().GetTranslate().activeLanguage(), localisation::SystemLanguage::Portuguese);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  Back();
  EXPECT_TRUE(Shows("Press back again to exit"));
}

TEST_F(StartUp, ABadCatalogueStopsTheStartNamingTheFile) {
  // The scene reads its data folder as given; a folder without a catalogue cannot start.
  engine::Runtime runtime;
  runtime.SetPlatform(doubles.Services());
  const engine::Config config = engine::LoadConfig(BRELMO_CONFIG_FILE, [](const std::string&) { return std::nullopt; });
  EXPECT_THROW(
      {
        try {
          app::Scene scene(runtime, config, {doubles.dataFolder.Path()});
        } catch (const app::SceneError& e) {
          EXPECT_NE(std::string(e.what()).find(doubles.dataFolder.Path().string()), std::string::npos);
          throw;
        }
      },
      app::SceneError);
}

}  // namespace
}  // namespace screens::testing
