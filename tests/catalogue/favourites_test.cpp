// The favourites file: marked docks come back after a restart and after a catalogue update that
// renumbers them or nudges their position, but not for another dock of the same id; a damaged
// file costs the favourites, never the start.
#include "catalogue/favourites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file that does not read at all is moved aside before the next change can replace it.
TEST_F(FavouritesTest, ADamagedFileLogsAnErrorLeavesNoFavouritesAndIsKeptAside) {
  const std::filesystem::path kept = folder.Path() / "favourites.json.bad";
  for (const std::string& text : {std::string(), std::string("{\"name\":1}"), std::string("[{\"name\""),
                                  std::string(Favourites::kMaxFileBytes + 1, ' ')}) {
    const std::string what = text.substr(0, 20);
    log.Clear();
    std::ofstream(File()) << text;
    Favourites favourites(platform);
    EXPECT_FALSE(favourites.Contains(Dock(0, "Marina do Funchal", -16.9115F, 32.6455F))) << what;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << what;
    EXPECT_EQ(ReadText(kept), text) << what;
    favourites.Toggle(Dock(0, "A", 0.0F, 1.0F));
    EXPECT_EQ(ReadText(kept), text) << what;
    EXPECT_TRUE(Favourites(platform).Contains(Dock(0, "A", 0.0F, 1.0F))) << what;
    std::filesystem::remove(kept);
  }
}

// One entry that does not read (a number past a float's range, a missing or wrong field) is left
// out with a warning; the others stay, the next change writes no null, and the file as it was is
// kept aside.
TEST_F(FavouritesTest, AnEntryThatDoesNotReadIsLeftOutAndTheOthersStay) {
  const API::Docks funchal = Dock(0, "Marina do Funchal", -16.9115F, 32.6455F);
  const API::Docks calheta = Dock(1, "Marina da Calheta", -17.1759F, 32.7198F);
  for (const char* bad : {R"({"name":"B","x":1e39,"y":32.5})", R"({"name":"Marina do Funchal"})",
                          R"({"name":"C","x":"?","y":1})", R"({"name":"D","x":-200,"y":1})", "7", "null"}) {
    log.Clear();
    const std::string text = std::string(R"([{"name":"Marina do Funchal","x":-16.9115,"y":32.6455},)") + bad +
                             R"(,{"name":"Marina da Calheta","x":-17.1759,"y":32.7198}])";
    std::ofstream(File()) << text;
    {
      Favourites favourites(platform);
      EXPECT_TRUE(favourites.Contains(funchal)) << bad;
      EXPECT_TRUE(favourites.Contains(calheta)) << bad;
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << bad;
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << bad;
      favourites.Toggle(Dock(2, "Porto Moniz", -17.2F, 32.86F));
    }
    EXPECT_EQ(ReadText(File()).find("null"), std::string::npos) << ReadText(File());
    EXPECT_EQ(ReadText(folder.Path() / "favourites.json.bad"), text) << bad;
    log.Clear();
    const Favourites restarted(platform);
    EXPECT_TRUE(restarted.Contains(funchal)) << bad;
    EXPECT_TRUE(restarted.Contains(calheta)) << bad;
    EXPECT_TRUE(restarted.Contains(Dock(2, "Porto Moniz", -17.2F, 32.86F))) << bad;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << bad;
  }
}

}  // namespace
