// The command line.
#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/testing/doubles/temp_data_folder.h"

namespace app_tests {
namespace {

using app::AppOptions;
using app::ParseOptions;
using app::UsageError;

// Builds three layouts in a temporary folder: usr/bin with its share folder one level up, build
// with the share folder directly inside it, and elsewhere/bin with neither. Only the data folders
// are created, so the config and fonts checks compare joined paths and need no such files on disk.
TEST(Options, TheShareFolderIsFoundBesideTheBinaryOrUnderItsPrefixAndNowhereElse) {
  const engine::testing::TempDataFolder folder;
  const std::filesystem::path prefix = folder.Path() / "usr";
  const std::filesystem::path buildTree = folder.Path() / "build";
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "share" / "brelmo" / "data");
  std::filesystem::create_directories(buildTree / "share" / "brelmo" / "data");
  std::filesystem::create_directories(folder.Path() / "elsewhere" / "bin");

  const auto installed = app::FindShareFolder(prefix / "bin");
  ASSERT_TRUE(installed);
  // The expected path is made canonical too, because a temporary folder reached through a symbolic
  // link would otherwise compare unequal to the root found.
  EXPECT_EQ(installed->root, std::filesystem::weakly_canonical(prefix / "share" / "brelmo"));
  EXPECT_EQ(installed->Config(), installed->root / "config" / "brelmo.json");
  EXPECT_EQ(installed->Fonts(), installed->root / "fonts");
  const auto built = app::FindShareFolder(buildTree);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->Data(), std::filesystem::weakly_canonical(buildTree / "share" / "brelmo") / "data");
  EXPECT_FALSE(app::FindShareFolder(folder.Path() / "elsewhere" / "bin"));
}

// With no arguments, the config path passed as the second parameter must come back unchanged.
TEST(Options, DefaultsToAPortraitWindowAndTheGivenConfig) {
  const AppOptions options = ParseOptions({}, "config/brelmo.json");
  EXPECT_EQ(options.width, 450);
  EXPECT_EQ(options.height, 800);
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.walk);
  EXPECT_FALSE(options.screenshot);
  EXPECT_FALSE(options.position);
  EXPECT_FALSE(options.catalogue);
  EXPECT_EQ(options.config, "config/brelmo.json");
}

TEST(Options, ReadsEveryOption) {
  const AppOptions options =
      ParseOptions({"--headless", "--size", "900x1600", "--walk", "w.txt", "--screenshot", "out/s.png", "--position",
                    "-16.927,32.658", "--config", "other.json", "--catalogue", "data/demo/catalogue.json"},
                   "config/brelmo.json");
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.width, 900);
  EXPECT_EQ(options.height, 1600);
  EXPECT_EQ(options.walk, "w.txt");
  EXPECT_EQ(options.screenshot, "out/s.png");
  // Stops the test here if no position was parsed, since the next lines dereference it. Longitude
  // comes first and lands in x, latitude in y.
  ASSERT_TRUE(options.position);
  EXPECT_FLOAT_EQ(options.position->x, -16.927F);
  EXPECT_FLOAT_EQ(options.position->y, 32.658F);
  EXPECT_EQ(options.config, "other.json");
  EXPECT_EQ(options.catalogue, "data/demo/catalogue.json");
}

TEST(Options, RejectsBadArgumentsNamingThem) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // Malformed values and well-formed but unacceptable ones are separate cases: 450x800x2 fails on
  // its form, 10x10 on the 64-pixel minimum, and 800x450 has both sides in range, so only its
  // orientation is wrong.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"--walk"}, "--walk needs a value"},
      {{"--catalogue"}, "--catalogue needs a value"},
      {{"--size", "450"}, "--size expects WIDTHxHEIGHT"},
      {{"--size", "450x"}, "--size expects WIDTHxHEIGHT"},
      {{"--size", "450x800x2"}, "--size expects WIDTHxHEIGHT"},
      {{"--size", "10x10"}, "--size: each side must lie between 64 and 8192 pixels"},
      {{"--size", "800x450"},
       "--size 800x450 is landscape: the window is portrait, its width at most its height, e.g. "
       "450x800"},
      {{"--position", "-16.9"}, "--position expects LON,LAT"},
      {{"--position", "32.6,-16.9x"}, "--position expects LON,LAT"},
      {{"--position", "200,32"}, "--position expects LON,LAT in decimal degrees within -180..180"},
  };
  for (const Case& c : cases) {
    // A plain try block rather than EXPECT_THROW, because the message has to be examined as well
    // as the type.
    try {
      (void)ParseOptions(c.arguments, "config/brelmo.json");
      // Reached only when the arguments were accepted. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << c.message;
    } catch (const UsageError& e) {
      // Looks for the expected text anywhere in the message, so wording around it may change
      // without breaking the case.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace app_tests
