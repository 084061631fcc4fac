// The favourites file: marked docks come back after a restart and after a catalogue update that
// renumbers them or nudges their position, but not for another dock of the same id; a damaged
// file costs the favourites, never the start.
#include "catalogue/favourites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/testing/doubles/temp_data_folder.h"

namespace API = catalogue::API;
using catalogue::Favourites;

namespace {

API::Docks Dock(int id, const std::string& name, float x, float y) {
  API::Docks dock;
  dock.id = id;
  dock.name = name;
  dock.coordinatesGPS = {x, y};
  return dock;
}

class FavouritesTest : public ::testing::Test {
 protected:
  engine::testing::TempDataFolder folder;
  engine::Platform platform{nullptr, &folder};
  engine::LogCapture log;
  std::filesystem::path File() const { return folder.Path() / "favourites.json"; }
};

TEST_F(FavouritesTest, AMarkedDockSurvivesARestartAndACatalogueUpdateByNameAndPosition) {
  const API::Docks funchal = Dock(0, "Marina do Funchal", -16.9115F, 32.6455F);
  {
    Favourites favourites(platform);
    EXPECT_FALSE(favourites.Contains(funchal));
    favourites.Toggle(funchal);
    EXPECT_TRUE(favourites.Contains(funchal));
  }
  EXPECT_TRUE(std::filesystem::exists(File()));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "favourites.json.tmp"));

  const Favourites restarted(platform);
  struct Case {
    API::Docks dock;
    bool favourite;
  };
  for (const Case& c : {
           Case{funchal, true},
           // Renumbered by an update, or its position refined by a few metres: the same dock.
           Case{Dock(7, "Marina do Funchal", -16.9115F, 32.6455F), true},
           Case{Dock(0, "Marina do Funchal", -16.9110F, 32.6460F), true},
           // Another dock under the old id, a renamed dock, a dock of that name elsewhere: not it.
           Case{Dock(0, "Marina da Calheta", -17.1759F, 32.7198F), false},
           Case{Dock(0, "Marina do Funchal Norte", -16.9115F, 32.6455F), false},
           Case{Dock(0, "Marina do Funchal", -16.8115F, 32.6455F), false},
       }) {
    EXPECT_EQ(restarted.Contains(c.dock), c.favourite)
        << c.dock.id << " " << c.dock.name << " " << c.dock.coordinatesGPS.x;
  }

  Favourites again(platform);
  again.Toggle(Dock(3, "Marina do Funchal", -16.9115F, 32.6455F));
  EXPECT_FALSE(Favourites(platform).Contains(funchal));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(FavouritesTest, ADamagedFileLogsAnErrorAndLeavesNoFavourites) {
  for (const char* text :
       {"", "{\"name\":1}", "[{\"name\":\"Marina do Funchal\"}]", "[{\"name\":\"A\",\"x\":\"?\",\"y\":1}]"}) {
    log.Clear();
    std::ofstream(File()) << text;
    const Favourites favourites(platform);
    EXPECT_FALSE(favourites.Contains(Dock(0, "Marina do Funchal", -16.9115F, 32.6455F))) << text;
    EXPECT_FALSE(favourites.Contains(Dock(0, "A", 0.0F, 1.0F))) << text;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
  }
  std::ofstream(File()) << std::string(Favourites::kMaxFileBytes + 1, ' ');
  log.Clear();
  const Favourites tooLarge(platform);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
