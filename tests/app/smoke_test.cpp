// The real binary, run headless as CI and a developer would run it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "dump_file.h"
#include "engine/image/image_codec.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "engine/texture.h"
#include "fake_provider.h"
#include "localisation/translation_file.h"
#include "loopback_server.h"

namespace app_tests {
namespace {

struct Outcome {
  // Stays -1 when the pipe cannot be opened, a value no normal exit gives, so a comparison with 0,
  // 2 or 64 fails.
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs brelmo with the arguments in the folder (its data folder as well), with the settings given
// as environment assignments ("BRELMO_NAME='value' ..."), on the demo catalogue, whose docks have
// every field the walks look at.
Outcome RunBrelmo(const std::filesystem::path& folder, const std::string& arguments, const std::string& settings = "") {
  const std::string command = "cd '" + folder.string() + "' && BRELMO_DATA_DIR='" + (folder / "data").string() + "' " +
                              settings + " '" BRELMO_BINARY "' --catalogue '" BRELMO_CATALOGUE_FILE "' " + arguments +
                              " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the binary is started. An existing file is replaced, so a test can write a second
// walk.txt over the first.
void Write(const std::filesystem::path& file, const std::string& content) { std::ofstream(file) << content; }

// A missing file yields no bytes rather than an error here, so callers check the result for null
// before they use it. The extra parentheses around the first iterator keep the vector from being
// parsed as a function declaration.
std::shared_ptr<engine::Texture> ReadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::DecodeImage(bytes);
}

// The texts of the dumped nodes, in the dump's order; with a tail, of the nodes whose path ends so.
std::vector<std::string> DumpTexts(const std::filesystem::path& file, const std::string& tail = "") {
  std::vector<std::string> texts;
  for (const auto& node : brelmo_test::ReadDump(file)) {
    // Each string ends with the empty one, so the default tail lets every node with a text
    // through, also one without a path. The slash in a tail such as "/DockName" pins the whole
    // last name: "/OldDockName" does not end so.
    if (node.contains("text") && node.value("path", "").ends_with(tail)) texts.push_back(node["text"]);
  }
  return texts;
}

// What the layout checks need of a dumped node: its name and its rectangle in window pixels.
struct DumpNode {
  std::string name;
  engine::Rect rect;
};

std::vector<DumpNode> DumpNodes(const std::filesystem::path& file) {
  std::vector<DumpNode> nodes;
  for (const auto& node : brelmo_test::ReadDump(file)) {
    // Four numbers in the order x, y, width, height, so [1] + [3] is the bottom edge. Name and
    // rect are read without a check: each dumped node has to carry both.
    const auto& r = node["rect"];
    nodes.push_back({node["name"], {r[0], r[1], r[2], r[3]}});
  }
  return nodes;
}

// Keeps the dump's order, which the map test relies on when it pairs the first and last pointer
// with the first and last dock.
std::vector<engine::Rect> RectsNamed(const std::vector<DumpNode>& nodes, const std::string& name) {
  std::vector<engine::Rect> rects;
  for (const DumpNode& node : nodes) {
    if (node.name == name) rects.push_back(node.rect);
  }
  return rects;
}

// Compares whole texts: "Marina do Funchal" does not count as "Funchal".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A real picture: many colours, none of them covering nearly everything.
void ExpectRealPicture(const engine::Texture& picture) {
  std::set<std::uint32_t> colours;
  const auto& pixels = picture.Pixels();
  // Four bytes make a pixel. The fourth, alpha, is left out, so pixels that differ in transparency
  // alone count as one colour.
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
    // Packs three channels into one number, so that the set can compare them: the bytes 1, 2, 3
    // become 0x010203.
    colours.insert(static_cast<std::uint32_t>(pixels[i]) << 16U | static_cast<std::uint32_t>(pixels[i + 1]) << 8U |
                   pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 20U);
  const engine::Color corner = picture.GetPixel(0, 0);
  // Counts the samples equal to the top left pixel, on a grid of every fourth column and row. That
  // is about a sixteenth of the pixels, hence the / 16 in the limit. At 450 x 800 there are 113 x
  // 200 = 22600 samples, and fewer than 360000 / 16 * 9 / 10 = 20250 may match.
  int same = 0;
  for (int y = 0; y < picture.Height(); y += 4) {
    for (int x = 0; x < picture.Width(); x += 4) same += picture.GetPixel(x, y) == corner ? 1 : 0;
  }
  EXPECT_LT(same, picture.Width() * picture.Height() / 16 * 9 / 10);
}

// One run gives all the evidence: the walk leaves screenshots and dumps at set moments, and the
// checks read them after the process has ended. The waits carry the meaning. back.jsonl is taken
// half a second after the back step and later.jsonl four and a half seconds after it, on either
// side of the toast's end.
TEST(Smoke, HeadlessWalkFromLaunchToTheMapAndBackOpensTheQuitToast) {
  const engine::testing::TempDataFolder folder;
  Write(folder.Path() / "walk.txt",
        "# the loading and splash screens, the map, the quit window, then the list\n"
        "wait 1.6\n"
        "screenshot shots/splash.png\n"
        "wait 2.5\n"
        "screenshot shots/start.png\n"
        "dump start.jsonl\n"
        "back\n"
        "wait 0.5\n"
        "dump back.jsonl\n"
        "wait 4\n"
        "dump later.jsonl\n"
        "tap-name \"ListViewButton\"\n"
        "wait 1\n"
        "dump list.jsonl\n");
  const Outcome outcome = RunBrelmo(folder.Path(), "--headless --walk walk.txt");
  // An assertion, because after a failed run the files below may be missing; the program's own
  // output is printed as the reason.
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;

  for (const char* shot : {"splash.png", "start.png"}) {
    const auto picture = ReadPng(folder.Path() / "shots" / shot);
    ASSERT_NE(picture, nullptr) << shot;
    EXPECT_EQ(picture->Width(), 450);
    EXPECT_EQ(picture->Height(), 800);
    ExpectRealPicture(*picture);
  }

  // The splash's sea rolls: rows of its lower third cross a crest instead of being one flat colour.
  const auto splash = ReadPng(folder.Path() / "shots" / "splash.png");
  // At 800 rows this is 266, so the loop covers rows 534 to 799.
  const int lowerThird = splash->Height() / 3;
  int rolling = 0;
  for (int y = splash->Height() - lowerThird; y < splash->Height(); ++y) {
    for (int x = 1; x < splash->Width(); ++x) {
      // The row's first pixel is the reference. One differing pixel is enough, and the break makes
      // each row count at most once.
      if (splash->GetPixel(x, y) != splash->GetPixel(0, y)) {
        ++rolling;
        break;
      }
    }
  }
  // More than 266 / 10 = 26 rows have to vary, so a few stray rows do not pass for a rolling sea.
  EXPECT_GT(rolling, lowerThird / 10);

  // The map shows every dock by its short name.
  const auto start = DumpTexts(folder.Path() / "start.jsonl");
  EXPECT_TRUE(Has(start, "Funchal"));
  EXPECT_TRUE(Has(start, "Porto Santo"));
  // The text must be absent before the back step; otherwise its presence in back.jsonl would not
  // show that the step brought it up.
  EXPECT_FALSE(Has(start, "Press back again to exit"));
  // Without a position fix there is no user on the map.
  EXPECT_TRUE(RectsNamed(DumpNodes(folder.Path() / "start.jsonl"), "UserLocation").empty());
  EXPECT_TRUE(Has(DumpTexts(folder.Path() / "back.jsonl"), "Press back again to exit"));
  // The toast goes after its four seconds.
  EXPECT_FALSE(Has(DumpTexts(folder.Path() / "later.jsonl"), "Press back again to exit"));
  // The list uses the full name where the map has the short one, so this text also shows that the
  // tap changed the view.
  EXPECT_TRUE(Has(DumpTexts(folder.Path() / "list.jsonl"), "Marina do Funchal"));
}

// Web Mercator's y of a latitude, in any unit the map scales linearly.
double MercatorY(double latitude) {
  // Takes degrees. The result is 0 at the equator and grows without bound towards the poles. It
  // grows northwards while window y grows downwards; the caller uses ratios of differences, in
  // which both scale and sign cancel out.
  const double phi = latitude * M_PI / 180.0;
  return std::log(std::tan(M_PI / 4.0 + phi / 2.0));
}

TEST(Smoke, TheOpeningMapShowsEveryPointerReadableNamesAndTheUserAtEveryPhoneSize) {
  // The docks in catalogue order, which is the order the map makes their pointers in.
  std::ifstream catalogueFile(BRELMO_CATALOGUE_FILE);
  const auto docks = nlohmann::json::parse(catalogueFile)["docks"];
  ASSERT_GE(docks.size(), 2U);
  constexpr double kUserLongitude = -16.95;
  constexpr double kUserLatitude = 32.70;
  for (const auto& [width, height] : {std::pair{450, 800}, {720, 1600}, {1080, 1920}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const engine::testing::TempDataFolder folder;
    Write(folder.Path() / "walk.txt", "wait 4.5\nscreenshot open.png\ndump open.jsonl\n");
    const Outcome outcome =
        RunBrelmo(folder.Path(), "--headless --size " + size + " --position -16.95,32.70 --walk walk.txt");
    ASSERT_EQ(outcome.exitCode, 0) << size << outcome.output;
    const auto picture = ReadPng(folder.Path() / "open.png");
    ASSERT_NE(picture, nullptr) << size;
    ExpectRealPicture(*picture);
    const std::vector<DumpNode> nodes = DumpNodes(folder.Path() / "open.jsonl");

    // Every pointer inside the map area: below the header's bar, inside the window.
    const std::vector<engine::Rect> bar = RectsNamed(nodes, "Bar");
    ASSERT_FALSE(bar.empty()) << size;
    const std::vector<engine::Rect> pointers = RectsNamed(nodes, "MapDockPointer");
    ASSERT_EQ(pointers.size(), docks.size()) << size;
    for (const engine::Rect& pin : pointers) {
      EXPECT_GE(pin.Top(), bar[0].Bottom()) << size;
      EXPECT_GE(pin.Left(), 0.0F) << size;
      EXPECT_LE(pin.Right(), static_cast<float>(width)) << size;
      EXPECT_LE(pin.Bottom(), static_cast<float>(height)) << size;
    }
    // No two visible name pills overlap (the dump rounds to a tenth of a pixel).
    const std::vector<engine::Rect> pills = RectsNamed(nodes, "DockName");
    EXPECT_GE(pills.size(), 4U) << size;
    for (std::size_t i = 0; i < pills.size(); ++i) {
      for (std::size_t j = i + 1; j < pills.size(); ++j) {
        const engine::Rect overlap = pills[i].Intersect(pills[j]);
        EXPECT_LT(overlap.width * overlap.height, 0.5F) << size << ": pills " << i << " and " << j;
      }
    }

    // The user's dot stands where the map puts the position: the map's scale and offset from two
    // pointers' tips, which stand on their docks.
    const std::vector<engine::Rect> user = RectsNamed(nodes, "UserLocation");
    ASSERT_EQ(user.size(), 1U) << size;
    const auto tip = [](const engine::Rect& pin) { return engine::Vec2{pin.x + pin.width / 2, pin.Bottom()}; };
    const engine::Vec2 a = tip(pointers.front());
    const engine::Vec2 b = tip(pointers.back());
    const double lonA = docks.front()["coordinatesGPS"]["x"];
    const double lonB = docks.back()["coordinatesGPS"]["x"];
    const double yA = MercatorY(docks.front()["coordinatesGPS"]["y"]);
    const double yB = MercatorY(docks.back()["coordinatesGPS"]["y"]);
    const double expectedX = a.x + (kUserLongitude - lonA) / (lonB - lonA) * (b.x - a.x);
    const double expectedY = a.y + (MercatorY(kUserLatitude) - yA) / (yB - yA) * (b.y - a.y);
    EXPECT_NEAR(user[0].Center().x, expectedX, 2.0) << size;
    EXPECT_NEAR(user[0].Center().y, expectedY, 2.0) << size;
  }
}

TEST(Smoke, OnTheShippedCatalogueARuinedHarbourSaysSoInRedAtTheTopOfItsPageAtEveryPhoneSize) {
  for (const auto& [width, height] : {std::pair{450, 800}, {1080, 1920}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const engine::testing::TempDataFolder folder;
    Write(folder.Path() / "walk.txt",
          "wait 4.5\n"
          "tap-name \"ListViewButton\"\n"
          "wait 1.5\n"
          "type \"Lugar de Baixo\"\n"
          "wait 1\n"
          "tap-name \"DockRow\"\n"
          "wait 2\n"
          "screenshot ruin.png\n"
          "dump ruin.jsonl\n");
    // A later --catalogue wins over the demo one RunBrelmo gives.
    const Outcome outcome =
        RunBrelmo(folder.Path(), "--headless --size " + size + " --catalogue '" +
                                     std::string(BRELMO_SHIPPED_CATALOGUE_FILE) + "' --walk walk.txt");
    ASSERT_EQ(outcome.exitCode, 0) << size << outcome.output;
    const std::vector<std::string> texts = DumpTexts(folder.Path() / "ruin.jsonl", "StatusText");
    ASSERT_EQ(texts.size(), 1U) << size;
    EXPECT_TRUE(texts[0].starts_with("Ruined: The sea wrecked") || texts[0].starts_with("Em ruínas: O mar destruiu"))
        << texts[0];
    const std::vector<DumpNode> nodes = DumpNodes(folder.Path() / "ruin.jsonl");
    const std::vector<engine::Rect> banner = RectsNamed(nodes, "StatusBanner");
    const std::vector<engine::Rect> facts = RectsNamed(nodes, "FactsCard");
    ASSERT_EQ(banner.size(), 1U) << size;
    ASSERT_EQ(facts.size(), 1U) << size;
    // On the first screen, before every card of the page.
    EXPECT_LT(banner[0].Bottom(), static_cast<float>(height)) << size;
    EXPECT_LE(banner[0].Bottom(), facts[0].Top()) << size;
    // Its face is red: a point of the card beside the text.
    const auto picture = ReadPng(folder.Path() / "ruin.png");
    ASSERT_NE(picture, nullptr) << size;
    ExpectRealPicture(*picture);
    const engine::Color face = picture->GetPixel(static_cast<int>(banner[0].Right() - banner[0].width * 0.06F),
                                                 static_cast<int>(banner[0].y + banner[0].height * 0.15F));
    EXPECT_GT(face.r, 0.6F) << size;
    EXPECT_LT(face.g, 0.45F) << size;
  }
}

// Three runs share one folder, and with it the data folder in which the sort choice has to
// survive. The first walk taps the sort button; the second walk never does, so a sorted list there
// can come from the saved choice alone.
TEST(Smoke, WithAPositionTheListSortsNearestFirstAndKeepsTheChoiceForTheNextRun) {
  const engine::testing::TempDataFolder folder;
  Write(folder.Path() / "sort.txt",
        "wait 4\n"
        "tap-name \"ListViewButton\"\n"
        "wait 1.5\n"
        "dump before.jsonl\n"
        "tap-name \"DockSortButton\"\n"
        "wait 0.2\n"
        "dump after.jsonl\n");
  Write(folder.Path() / "list.txt",
        "wait 4\n"
        "tap-name \"ListViewButton\"\n"
        "wait 1.5\n"
        "dump again.jsonl\n");
  // Off the marina of Porto Santo, fourth in the catalogue.
  const Outcome sorted = RunBrelmo(folder.Path(), "--headless --position -16.32,33.05 --walk sort.txt");
  ASSERT_EQ(sorted.exitCode, 0) << sorted.output;
  const std::vector<std::string> before = DumpTexts(folder.Path() / "before.jsonl", "/DockName");
  const std::vector<std::string> after = DumpTexts(folder.Path() / "after.jsonl", "/DockName");
  // Porto Santo is expected from fourth place, so the unsorted list has to show at least that many
  // rows for the move to the front to mean something.
  ASSERT_GE(before.size(), 4U);
  EXPECT_EQ(before.front(), "Marina do Funchal");
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), "Marina do Porto Santo");
  // Either language is accepted, so the check does not depend on which one the run shows.
  const std::set<std::string> labels = {"Nearest first", "Mais perto primeiro"};
  const std::vector<std::string> control = DumpTexts(folder.Path() / "after.jsonl", "DockSortButton/Label");
  ASSERT_EQ(control.size(), 1U);
  EXPECT_TRUE(labels.contains(control.front())) << control.front();

  // Same position, but list.txt has no tap on the sort button.
  const Outcome again = RunBrelmo(folder.Path(), "--headless --position -16.32,33.05 --walk list.txt");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const std::vector<std::string> kept = DumpTexts(folder.Path() / "again.jsonl", "/DockName");
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front(), "Marina do Porto Santo");

  // Without a fix the same choice cannot sort: the control says where distances come from.
  const Outcome noFix = RunBrelmo(folder.Path(), "--headless --walk list.txt");
  ASSERT_EQ(noFix.exitCode, 0) << noFix.output;
  EXPECT_EQ(DumpTexts(folder.Path() / "again.jsonl", "/DockName").front(), "Marina do Funchal");
  const std::set<std::string> fromFunchal = {"Distances from Funchal", "Distâncias a partir do Funchal"};
  const std::vector<std::string> says = DumpTexts(folder.Path() / "again.jsonl", "DockSortButton/Label");
  ASSERT_EQ(says.size(), 1U);
  EXPECT_TRUE(fromFunchal.contains(says.front())) << says.front();
}

TEST(Smoke, SharingAHarbourPrintsTheTextTheClipboardGets) {
  const engine::testing::TempDataFolder folder;
  Write(folder.Path() / "walk.txt",
        "wait 4\n"
        "tap-name \"ListViewButton\"\n"
        "wait 1.5\n"
        "tap-text \"Marina do Funchal\"\n"
        "wait 1.5\n"
        "tap-name \"ShareButton\"\n"
        "wait 0.5\n"
        "dump shared.jsonl\n");
  const Outcome outcome = RunBrelmo(folder.Path(), "--headless --walk walk.txt");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  // The shared text is printed on one line: \\n is a backslash and an n in the output, and just
  // the last \n is a real line end. Degrees are split into whole degrees and minutes: 0.6455 * 60
  // = 38.730 and 0.9115 * 60 = 54.690, with W for the negative longitude.
  EXPECT_NE(outcome.output.find("share: Marina do Funchal\\n32°38.730'N 16°54.690'W\\nVHF 16/09\\n"
                                "https://maps.google.com/?q=32.6455,-16.9115\n"),
            std::string::npos)
      << outcome.output;
  const std::vector<std::string> texts = DumpTexts(folder.Path() / "shared.jsonl");
  EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Copied") != texts.end() ||
              std::find(texts.begin(), texts.end(), "Copiado") != texts.end());
}

TEST(Smoke, TheWalksWheelStepCountsNotchesAsSdlDoes) {
  const engine::testing::TempDataFolder folder;
  // Half a notch does nothing yet; the other half makes one notch: one zoom level.
  Write(folder.Path() / "walk.txt",
        "wait 4.5\ndump before.jsonl\nwheel 225 450 0.5\ndump half.jsonl\nwheel 225 450 0.5\ndump after.jsonl\n");
  const Outcome outcome = RunBrelmo(folder.Path(), "--headless --walk walk.txt");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  const auto pinWidth = [&](const char* file) {
    const std::vector<engine::Rect> pins = RectsNamed(DumpNodes(folder.Path() / file), "MapDockPointer");
    // A dump without pins gives 0, which the assertion on the first width catches before it is
    // used as a divisor.
    return pins.empty() ? 0.0F : pins.front().width;
  };
  const float before = pinWidth("before.jsonl");
  ASSERT_GT(before, 0.0F);
  EXPECT_FLOAT_EQ(pinWidth("half.jsonl"), before);
  // The opening zoom 10 draws pointers at 10/11 x 0.7 of their size, zoom 11 at full size.
  EXPECT_NEAR(pinWidth("after.jsonl") / before, 1.0F / (10.0F / 11.0F * 0.7F), 0.02F);
}

// Tiles from a loopback server: each a blue picture of the tile's size.
std::string BluePng() {
  auto picture = std::make_shared<engine::Texture>(256, 256);
  picture->SetPixels(std::vector<engine::Color>(256 * 256, engine::Color::Hex(0x2060C0)));
  const std::vector<std::uint8_t> bytes = engine::EncodePng(*picture);
  return {bytes.begin(), bytes.end()};
}

TEST(Smoke, TheOnlineTilesCreditCanBeReadAndOpensTheProvidersCopyrightPage) {
  const std::string png = BluePng();
  brelmo_test::LoopbackServer tiles([&png](const std::string&) { return brelmo_test::Answer{200, png, "image/png"}; });
  const engine::testing::TempDataFolder folder;
  // Time in the walk is the app's own, faster than the server's: a long wait lets tiles come in.
  Write(folder.Path() / "walk.txt",
        "wait 30\n"
        "dump start.jsonl\n"
        "screenshot start.png\n"
        "tap-name \"Attribution\"\n"
        "wait 0.2\n");
  const std::string url = tiles.BaseUrl() + "/{z}/{x}/{y}.png";
  const Outcome outcome =
      RunBrelmo(folder.Path(), "--headless --size 450x800 --walk walk.txt",
                "BRELMO_TILE_URL_GOOGLE_TERRAIN='" + url + "' BRELMO_TILE_URL_GOOGLE_SATELLITE='" + url +
                    "' BRELMO_TILE_ATTRIBUTION='Map data (c) Example' "
                    "BRELMO_TILE_ATTRIBUTION_URL='https://tiles.example/copyright'");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  ASSERT_FALSE(tiles.Requests().empty());
  const std::vector<nlohmann::json> start = brelmo_test::ReadDump(folder.Path() / "start.jsonl");
  const nlohmann::json* credit = brelmo_test::FindNamed(start, "Credit");
  ASSERT_NE(credit, nullptr) << "the credit is not shown";
  // The provider first; the offline map's line follows while some tiles of the view still lack.
  EXPECT_EQ((*credit)["text"].get<std::string>().rfind("Map data (c) Example", 0), 0U) << (*credit)["text"];
  EXPECT_GE((*credit)["rect"][3].get<double>(), 10.0) << "window pixels high at 450 x 800";
  // It stays under the floating list button.
  const nlohmann::json* box = brelmo_test::FindNamed(start, "Attribution");
  const nlohmann::json* list = brelmo_test::FindNamed(start, "ListViewButton");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_GE((*box)["rect"][1].get<double>(), (*list)["rect"][1].get<double>() + (*list)["rect"][3].get<double>());
  EXPECT_NE(outcome.output.find("open-url: https://tiles.example/copyright"), std::string::npos) << outcome.output;
}

TEST(Smoke, WithTheTileServerOutOfReachTheCreditNamesTheOfflineMapItDraws) {
  const engine::testing::TempDataFolder folder;
  Write(folder.Path() / "walk.txt", "wait 4\ndump start.jsonl\ntap-name \"Attribution\"\nwait 0.2\n");
  // A port nobody listens on: the basemap stays.
  const Outcome outcome = RunBrelmo(folder.Path(), "--headless --size 450x800 --walk walk.txt",
                                    "BRELMO_TILE_URL_GOOGLE_TERRAIN='http://127.0.0.1:9/{z}/{x}/{y}.png' "
                                    "BRELMO_TILE_URL_GOOGLE_SATELLITE='http://127.0.0.1:9/{z}/{x}/{y}.png' "
                                    "BRELMO_TILE_ATTRIBUTION='Map data (c) Example' "
                                    "BRELMO_TILE_ATTRIBUTION_URL='https://tiles.example/copyright'");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  const std::vector<nlohmann::json> start = brelmo_test::ReadDump(folder.Path() / "start.jsonl");
  const nlohmann::json* credit = brelmo_test::FindNamed(start, "Credit");
  ASSERT_NE(credit, nullptr) << "the credit is not shown";
  const std::string text = (*credit)["text"];
  EXPECT_NE(text.find("GSHHG"), std::string::npos) << text;
  EXPECT_EQ(text.find("Example"), std::string::npos) << text;
  EXPECT_EQ(outcome.output.find("open-url: https://tiles.example/copyright"), std::string::npos) << outcome.output;
}

// The provider's answers for the walk: a north-westerly gale and swell on the north coast, an
// easterly over Funchal, calm elsewhere; the tide and the hours as the fake writes them.
std::optional<double> WalkSea(std::size_t point, int hour, sea::Variable variable) {
  const bool north = point == 11 || point == 12;  // Porto Moniz, Seixal
  const bool funchal = point == 0;
  switch (variable) {
    case sea::Variable::SwellHeight:
      // On the north coast the swell dies down from the hour of the walk on.
      return north ? std::max(0.5, 2.8 - std::max(0, hour - 10) * 0.07) : 0.6;
    case sea::Variable::SwellDirection:
      return 315.0;
    case sea::Variable::WindSpeed:
      return north ? (hour < 30 ? 26.0 : 12.0) : funchal ? 22.0 : 9.0;
    case sea::Variable::WindDirection:
      return north ? 320.0 : funchal ? 110.0 : 45.0;
    case sea::Variable::WindGusts:
      return north ? (hour < 30 ? 35.0 : 16.0) : funchal ? 28.0 : 13.0;
    case sea::Variable::SeaLevel:
      return 0.8 * std::cos(2.0 * M_PI * (hour - 3.4) / 12.42);
    default:
      return sea_test::CalmValue(point, hour, variable);
  }
}

// The fake provider's answer to a request of the walk (marine or weather, by its path), for as
// many points as it asks.
std::string WalkAnswer(const std::string& target) {
  const bool weather = target.starts_with("/v1/forecast");
  const std::string latitudes = target.substr(target.find("latitude=") + 9, target.find('&') - target.find("latitude=") - 9);
  const auto points = static_cast<std::size_t>(std::count(latitudes.begin(), latitudes.end(), ',') + 1);
  return sea_test::ProviderAnswer(points, 72,
                                  weather ? std::span<const sea::Variable>(sea::kWeatherVariables)
                                          : std::span<const sea::Variable>(sea::kMarineVariables),
                                  WalkSea);
}

// The environment that points the app at the fake provider.
std::string ForecastServices(const brelmo_test::LoopbackServer& provider) {
  return "BRELMO_FORECAST_MARINE_URL='" + provider.Url("/v1/marine") + "' BRELMO_FORECAST_WEATHER_URL='" +
         provider.Url("/v1/forecast") + "'";
}

// 11:00 in Madeira, summer time, within the fake's hours.
constexpr const char* kWalkClock = " --clock 2026-06-15T10:00";

// Named pipes and links where the data folder's files and their temporaries should be: the app
// starts as with damaged files, the sort choice and a favourite are saved, and nothing outside the
// folder is written. A pipe that is waited on hangs the run, so it runs under a time limit.
TEST(Smoke, PipesAndLinksInTheDataFolderNeitherHangTheStartNorTheFirstSave) {
  namespace fs = std::filesystem;
  const engine::testing::TempDataFolder folder;
  const fs::path data = folder.Path() / "data";
  const fs::path outside = folder.Path() / "outside.txt";
  const fs::path pipe = folder.Path() / "pipe";
  fs::create_directories(data / "catalogue");
  Write(outside, "not the app's");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const char* name : {"settings.json", "favourites.json", "catalogue/catalogue.json", "AppSavedData.data.tmp",
                           "favourites.json.tmp"}) {
    ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0) << name;
  }
  fs::create_symlink(pipe, data / "AppSavedData.data");
  fs::create_symlink(pipe, data / "catalogue/catalogue.etag");
  fs::create_symlink(outside, data / "settings.json.tmp");
  Write(folder.Path() / "walk.txt",
        "wait 4\n"
        "tap-name \"ListViewButton\"\n"
        "wait 1.5\n"
        "tap-name \"DockSortButton\"\n"
        "wait 0.2\n"
        "tap-text \"Marina do Funchal\"\n"
        "wait 1.5\n"
        "tap-name \"FavouriteButton\"\n"
        "wait 0.5\n");
  const Outcome outcome = RunBrelmo(folder.Path(), "--headless --position -16.91,32.64 --walk walk.txt",
                                    "BRELMO_CATALOGUE_URL='http://127.0.0.1:9/catalogue.json' timeout 120");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("favourites"), std::string::npos) << outcome.output;
  const auto readText = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "favourites.json")));
  EXPECT_NE(readText(data / "favourites.json").find("Marina do Funchal"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(data / "favourites.json.bad")));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "AppSavedData.data")));
  EXPECT_EQ(readText(outside), "not the app's");
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// Every screen a visitor reaches on the demo catalogue (whose docks have places), each dumped: the
// map, its filters, the list, the dock page top to bottom, the dock's three place lists, the
// settings, the credits and the quit toast.
constexpr const char* kEveryScreenWalk =
    "wait 4.5\ndump map.jsonl\n"
    "tap-name \"FilterButton\"\nwait 1\ndump filters.jsonl\ntap-name \"FilterButton\"\nwait 1\n"
    "tap-name \"ListViewButton\"\nwait 1.5\ndump list.jsonl\n"
    "tap-text \"Marina do Funchal\"\nwait 1.5\ndump dock.jsonl\n"
    "drag 225 700 225 100 0.5\nwait 1\ndump dock2.jsonl\n"
    "drag 225 700 225 100 0.5\nwait 1\ndump dock3.jsonl\n"
    "tap-name \"NauticStoreButton\"\nwait 1.5\ndump shops.jsonl\nback\nwait 1.5\n"
    "drag 225 700 225 100 0.5\nwait 1\ndrag 225 700 225 100 0.5\nwait 1\n"
    "tap-name \"RestaurantButton\"\nwait 1.5\ndump restaurants.jsonl\nback\nwait 1.5\n"
    "drag 225 700 225 100 0.5\nwait 1\ndrag 225 700 225 100 0.5\nwait 1\n"
    "tap-name \"TourismActivityButton\"\nwait 1.5\ndump tourism.jsonl\nback\nwait 1.5\n"
    "back\nwait 1.5\nback\nwait 1.5\n"
    "tap-name \"SettingsButton\"\nwait 1.5\ndump contact.jsonl\n"
    "tap-name \"Credits\"\nwait 1\ndump credits.jsonl\nback\nwait 1\nback\nwait 1.5\n"
    "back\nwait 0.5\ndump quit.jsonl\n";

// On the shipped catalogue, whose pages carry sourced facts and status notes in every language: the
// list, a marina's page top to bottom, a tourism list and a ruined harbour's page.
constexpr const char* kShippedCatalogueWalk =
    "wait 4.5\ntap-name \"ListViewButton\"\nwait 1.5\ndump shipped-list.jsonl\n"
    "tap-text \"Marina do Funchal\"\nwait 1.5\ndump shipped-dock.jsonl\n"
    "drag 225 700 225 100 0.5\nwait 1\ndump shipped-dock2.jsonl\n"
    "drag 225 700 225 100 0.5\nwait 1\ndump shipped-dock3.jsonl\nback\nwait 1.5\n"
    "tap-text \"Marina da Calheta\"\nwait 1.5\n"
    "drag 225 700 225 100 0.5\nwait 1\ndrag 225 700 225 100 0.5\nwait 1\n"
    "tap-name \"TourismActivityButton\"\nwait 1.5\ndump shipped-tourism.jsonl\nback\nwait 1.5\nback\nwait 1.5\n"
    "type \"Lugar de Baixo\"\nwait 1\ntap-name \"DockRow\"\nwait 2\ndump shipped-ruin.jsonl\n"
    "drag 225 700 225 100 0.5\nwait 1\ndump shipped-ruin2.jsonl\n";

struct LanguageWalk {
  std::string locale;
  // The column of the translation file the screens should show.
  std::string column;
};

void PrintTo(const LanguageWalk& walk, std::ostream* out) { *out << walk.locale; }

class EveryScreenInEveryLanguage : public ::testing::TestWithParam<LanguageWalk> {};

const auto kLanguageWalks = ::testing::Values(LanguageWalk{"pt_PT.UTF-8", "Portuguese"},
                                              LanguageWalk{"en_GB.UTF-8", "English"},
                                              LanguageWalk{"de_DE.UTF-8", "German"},
                                              LanguageWalk{"fr_FR.UTF-8", "French"},
                                              LanguageWalk{"es_ES.UTF-8", "Spanish"});

std::string ColumnName(const ::testing::TestParamInfo<LanguageWalk>& info) { return info.param.column; }

// The translation file's keys, and each key's text in one of its columns.
struct Translations {
  std::set<std::string> keys;
  std::map<std::string, std::string> texts;
};

Translations ReadTranslations(const std::string& columnName) {
  std::ifstream file(BRELMO_TRANSLATION_FILE);
  const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const localisation::TranslationRows rows = localisation::SplitTranslationFile(table);
  Translations translations;
  if (rows.rows.size() < 2) return translations;
  const std::vector<std::string>& header = rows.rows.front().cells;
  const auto column = std::find(header.begin(), header.end(), columnName);
  if (column == header.end()) return translations;
  for (const localisation::TranslationRow& row : rows.rows) {
    translations.keys.insert(row.cells.front());
    const auto at = static_cast<size_t>(column - header.begin());
    if (at < row.cells.size()) translations.texts[row.cells.front()] = row.cells[at];
  }
  return translations;
}

// The texts each dumped screen of a walk shows, every one checked to be no key and no wider than
// its box.
std::map<std::string, std::vector<std::string>> CheckShownTexts(const std::filesystem::path& folder,
                                                                const std::vector<std::string>& screens,
                                                                const std::set<std::string>& keys) {
  std::map<std::string, std::vector<std::string>> shown;
  for (const std::string& screen : screens) {
    const std::vector<nlohmann::json> nodes = brelmo_test::ReadDump(folder / (screen + ".jsonl"));
    EXPECT_FALSE(nodes.empty()) << screen;
    for (const nlohmann::json& node : nodes) {
      if (!node.contains("text") || node["text"].get<std::string>().empty()) continue;
      const std::string text = node["text"];
      shown[screen].push_back(text);
      EXPECT_FALSE(keys.contains(text)) << screen << " shows the key " << text;
      // A tenth of a pixel of rounding in the dump, and half a pixel of the glyphs' own.
      EXPECT_LE(node["textSize"][0].get<double>(), node["rect"][2].get<double>() + 0.6)
          << screen << ": \"" << text << "\" is wider than " << node["path"];
    }
  }
  return shown;
}

const std::vector<std::string> kEveryScreen{"map",         "filters", "list",    "dock",    "dock2", "dock3",
                                            "shops",       "restaurants", "tourism", "contact", "credits", "quit"};

TEST_P(EveryScreenInEveryLanguage, ShowsNoKeyAndNoTextWiderThanItsBox) {
  const Translations translations = ReadTranslations(GetParam().column);
  ASSERT_FALSE(translations.texts.empty()) << GetParam().column;
  const std::set<std::string>& keys = translations.keys;
  std::map<std::string, std::string> texts = translations.texts;

  // With the forecast, so the sea's texts are walked too.
  brelmo_test::LoopbackServer provider(
      [](const std::string& target) { return brelmo_test::Answer{200, WalkAnswer(target), "application/json"}; });
  const engine::testing::TempDataFolder folder;
  Write(folder.Path() / "walk.txt", kEveryScreenWalk);
  Write(folder.Path() / "shipped.txt", kShippedCatalogueWalk);
  const std::string locale =
      "LANG='" + GetParam().locale + "' LANGUAGE='" + GetParam().locale + "' " + ForecastServices(provider);
  const Outcome outcome =
      RunBrelmo(folder.Path(), "--headless --size 450x800 --walk walk.txt" + std::string(kWalkClock), locale);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  // A later --catalogue wins over the demo one RunBrelmo gives.
  const Outcome shipped = RunBrelmo(
      folder.Path(),
      "--headless --size 450x800 --catalogue '" + std::string(BRELMO_SHIPPED_CATALOGUE_FILE) + "' --walk shipped.txt" +
          kWalkClock,
      locale);
  ASSERT_EQ(shipped.exitCode, 0) << shipped.output;

  std::vector<std::string> screens = kEveryScreen;
  for (const char* screen : {"shipped-list", "shipped-dock", "shipped-dock2", "shipped-dock3", "shipped-tourism",
                             "shipped-ruin", "shipped-ruin2"}) {
    screens.emplace_back(screen);
  }
  std::map<std::string, std::vector<std::string>> shown = CheckShownTexts(folder.Path(), screens, keys);
  // The screens speak the device's language, and the quit toast its one text.
  EXPECT_TRUE(Has(shown["list"], texts["DOCK_LIST_TITLE"])) << texts["DOCK_LIST_TITLE"];
  EXPECT_TRUE(Has(shown["dock3"], texts["DOCK_DETAIL_RESTAURANTS"])) << texts["DOCK_DETAIL_RESTAURANTS"];
  EXPECT_TRUE(Has(shown["contact"], texts["CONTACT_MENU_LANGUAGE"])) << texts["CONTACT_MENU_LANGUAGE"];
  EXPECT_TRUE(Has(shown["credits"], texts["CREDITS_LIBRARIES"])) << texts["CREDITS_LIBRARIES"];
  EXPECT_TRUE(Has(shown["quit"], "Press back again to exit"));
  // The forecast came: Funchal's page says how exposed it is now.
  const std::string verdict = texts["SEA_PARTLY_EXPOSED_NOW"];
  EXPECT_TRUE(Has(shown["dock"], verdict) || Has(shown["dock2"], verdict)) << verdict;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreenInEveryLanguage, kLanguageWalks, ColumnName);

// The reader's largest text, stored in the data folder: every screen of the walk, in every language,
// keeps each text inside its box (rows grow; fixed boxes cap it), and the settings screen says 200 %.
class EveryScreenAtTheLargestText : public ::testing::TestWithParam<LanguageWalk> {};

// The walk over every screen, its dock page swiped further before each place button: the page is
// longer with the larger text.
std::string WithLongerDockPage(std::string walk) {
  constexpr std::string_view kSwipe = "drag 225 700 225 100 0.5\nwait 1\n";
  for (const char* button : {"NauticStoreButton", "RestaurantButton", "TourismActivityButton"}) {
    const std::string tap = "tap-name \"" + std::string(button) + "\"";
    walk.insert(walk.find(tap), std::string(kSwipe) + std::string(kSwipe));
  }
  return walk;
}

TEST_P(EveryScreenAtTheLargestText, ShowsNoTextWiderThanItsBox) {
  const Translations translations = ReadTranslations(GetParam().column);
  ASSERT_FALSE(translations.texts.empty()) << GetParam().column;
  brelmo_test::LoopbackServer provider(
      [](const std::string& target) { return brelmo_test::Answer{200, WalkAnswer(target), "application/json"}; });
  const engine::testing::TempDataFolder folder;
  std::filesystem::create_directories(folder.Path() / "data");
  Write(folder.Path() / "data" / "settings.json", "{\"TextSize\": 200}");
  Write(folder.Path() / "walk.txt", WithLongerDockPage(kEveryScreenWalk));
  const std::string locale =
      "LANG='" + GetParam().locale + "' LANGUAGE='" + GetParam().locale + "' " + ForecastServices(provider);
  const Outcome outcome =
      RunBrelmo(folder.Path(), "--headless --size 450x800 --walk walk.txt" + std::string(kWalkClock), locale);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  std::map<std::string, std::vector<std::string>> shown = CheckShownTexts(folder.Path(), kEveryScreen, translations.keys);
  std::string size = translations.texts.at("CONTACT_MENU_TEXT_SIZE_VALUE");
  size.replace(size.find("{0}"), 3, "200");
  EXPECT_TRUE(Has(shown["contact"], size)) << size;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreenAtTheLargestText, kLanguageWalks, ColumnName);

// The size differs from the default 450 x 800, so the picture's dimensions show that --size took
// effect.
TEST(Smoke, ScreenshotWithoutAWalkAtAnotherSize) {
  const engine::testing::TempDataFolder folder;
  const Outcome outcome = RunBrelmo(folder.Path(), "--headless --size 540x960 --screenshot s.png");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  const auto picture = ReadPng(folder.Path() / "s.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 540);
  EXPECT_EQ(picture->Height(), 960);
  ExpectRealPicture(*picture);
}

TEST(Smoke, WithTheFakeForecastTheListSortsShelteredFirstAndTheDockPageShowsTheSea) {
  brelmo_test::LoopbackServer provider(
      [](const std::string& target) { return brelmo_test::Answer{200, WalkAnswer(target), "application/json"}; });
  const std::string services = ForecastServices(provider);
  const std::string clock = kWalkClock;
  const engine::testing::TempDataFolder folder;
  Write(folder.Path() / "list.txt",
        "wait 4.5\n"
        "tap-name \"ListViewButton\"\n"
        "wait 1.5\n"
        "dump list.jsonl\n"
        "screenshot shots/list.png\n"
        "tap-name \"ShelteredFirstButton\"\n"
        "wait 0.5\n"
        "dump sorted.jsonl\n"
        "screenshot shots/sorted.png\n");
  const Outcome listed = RunBrelmo(folder.Path(), "--headless --walk list.txt" + clock, services);
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  // One request a service, for every harbour at once.
  ASSERT_EQ(provider.Requests().size(), 2U);
  const std::vector<std::string> badges = DumpTexts(folder.Path() / "list.jsonl", "SeaBadge/SeaVerdict");
  ASSERT_FALSE(badges.empty());
  // Funchal, first in the catalogue: the verdict and the sea do not both fit the badge in English.
  EXPECT_EQ(badges.front(), "Partly exposed");
  const std::vector<std::string> names = DumpTexts(folder.Path() / "sorted.jsonl", "/DockName");
  ASSERT_GE(names.size(), 4U);
  EXPECT_EQ(names.front(), "Marina da Quinta do Lorde");
  const std::vector<std::string> sortedBadges = DumpTexts(folder.Path() / "sorted.jsonl", "SeaBadge/SeaVerdict");
  ASSERT_FALSE(sortedBadges.empty());
  EXPECT_EQ(sortedBadges.front(), "Sheltered · 0.6 m NW");

  // The next start reads the kept forecast (under an hour old: nothing asked) and opens Porto Moniz.
  for (const auto& [width, height] : {std::pair{450, 800}, {1080, 1920}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    Write(folder.Path() / "dock.txt",
          "wait 4.5\n"
          "tap-name \"ListViewButton\"\n"
          "wait 1.5\n"
          "type \"Moniz\"\n"
          "wait 1\n"
          "tap-text \"Porto de Abrigo do Porto Moniz\"\n"
          "wait 1.5\n"
          "drag " +
              std::to_string(width / 2) + " " + std::to_string(height * 9 / 10) + " " + std::to_string(width / 2) +
              " " + std::to_string(height * 5 / 10) +
              " 1.5\n"
              "wait 1.5\n"
              "dump dock.jsonl\n"
              "screenshot shots/dock-" +
              size + ".png\n");
    const Outcome dock = RunBrelmo(folder.Path(), "--headless --size " + size + " --walk dock.txt" + clock, services);
    ASSERT_EQ(dock.exitCode, 0) << size << dock.output;
    EXPECT_EQ(provider.Requests().size(), 2U) << size;
    const std::vector<std::string> texts = DumpTexts(folder.Path() / "dock.jsonl");
    EXPECT_TRUE(Has(texts, "Exposed now")) << size;
    EXPECT_TRUE(Has(texts, "Swell 2.8 m from NW (315°), 12 s")) << size;
    EXPECT_TRUE(Has(texts, "Wind 26 kn from NW, gusts 35")) << size;
    EXPECT_TRUE(Has(texts, "Forecast from 11:00, less than an hour ago")) << size;
    EXPECT_TRUE(Has(texts, "Forecast: Open-Meteo.com (CC BY 4.0)")) << size;
    const auto picture = ReadPng(folder.Path() / "shots" / ("dock-" + size + ".png"));
    ASSERT_NE(picture, nullptr) << size;
    ExpectRealPicture(*picture);
    if (const char* keep = std::getenv("BRELMO_KEEP_SHOTS")) {
      std::filesystem::copy(
          folder.Path() / "shots", keep,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
  }

  // Switched off on the settings screen: no badge, no sort control, nothing asked, and so it stays.
  Write(folder.Path() / "off.txt",
        "wait 4.5\n"
        "tap-name \"SettingsButton\"\n"
        "wait 1.5\n"
        "tap-name \"SeaForecastButton\"\n"
        "wait 0.5\n"
        "dump settings.jsonl\n"
        "back\n"
        "wait 1.5\n"
        "tap-name \"ListViewButton\"\n"
        "wait 1.5\n"
        "dump off.jsonl\n");
  const Outcome off = RunBrelmo(folder.Path(), "--headless --walk off.txt" + clock, services);
  ASSERT_EQ(off.exitCode, 0) << off.output;
  EXPECT_EQ(DumpTexts(folder.Path() / "settings.jsonl", "SeaForecastState"), std::vector<std::string>{"Off"});
  EXPECT_TRUE(DumpTexts(folder.Path() / "off.jsonl", "SeaBadge/SeaVerdict").empty());
  EXPECT_TRUE(DumpTexts(folder.Path() / "off.jsonl", "ShelteredFirstButton/Label").empty());
  EXPECT_EQ(provider.Requests().size(), 2U);
}

// A headless run never asks the provider the app ships with, even when the configuration names it.
TEST(Smoke, AHeadlessRunAsksNoShippedService) {
  const engine::testing::TempDataFolder folder;
  Write(folder.Path() / "walk.txt",
        "wait 4.5\ntap-name \"ListViewButton\"\nwait 1\ndump list.jsonl\n"
        "type \"Moniz\"\nwait 1\ntap-text \"Porto de Abrigo do Porto Moniz\"\nwait 1.5\ndump dock.jsonl\n");
  const Outcome outcome = RunBrelmo(folder.Path(), "--headless --walk walk.txt");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  // Without a forecast the dock page keeps the exposure rose and its sectors, and nothing else of the sea.
  const std::vector<DumpNode> dock = DumpNodes(folder.Path() / "dock.jsonl");
  EXPECT_EQ(RectsNamed(dock, "ExposureRose").size(), 1U);
  EXPECT_TRUE(RectsNamed(dock, "SeaStateVerdict").empty());
  EXPECT_TRUE(RectsNamed(dock, "WaveStrip").empty());
  EXPECT_TRUE(RectsNamed(dock, "NoRecentForecast").empty());
  const std::vector<std::string> sectors = DumpTexts(folder.Path() / "dock.jsonl", "ExposureSectors");
  ASSERT_EQ(sectors.size(), 1U);
  EXPECT_TRUE(sectors.front().starts_with("Open to the ocean from ")) << sectors.front();
  EXPECT_EQ(outcome.output.find("sea forecast"), std::string::npos) << outcome.output;
  EXPECT_TRUE(DumpTexts(folder.Path() / "list.jsonl", "SeaBadge/SeaVerdict").empty());
  EXPECT_TRUE(DumpTexts(folder.Path() / "list.jsonl", "ShelteredFirstButton/Label").empty());
}

TEST(Smoke, ABadWalkStepStopsTheRunWithFileLineAndWhat) {
  const engine::testing::TempDataFolder folder;
  // The faulty step is on the third line, after a valid screenshot step whose file would give away
  // a walk that had begun.
  Write(folder.Path() / "walk.txt", "wait 0.1\nscreenshot ok.png\nsail 3 knots\nquit\n");
  const Outcome outcome = RunBrelmo(folder.Path(), "--headless --walk walk.txt");
  EXPECT_NE(outcome.exitCode, 0);
  EXPECT_NE(outcome.output.find("walk.txt:3: unknown step \"sail\""), std::string::npos) << outcome.output;
  // The walk was checked whole before anything ran.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ok.png"));

  // This walk is well formed and fails when the step is carried out, yet the message has the same
  // file and line prefix.
  Write(folder.Path() / "walk.txt", "tap-text \"Nowhere\"\n");
  const Outcome missing = RunBrelmo(folder.Path(), "--headless --walk walk.txt");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("walk.txt:1: tap-text: no visible interactable element shows \"Nowhere\""),
            std::string::npos)
      << missing.output;
}

TEST(Smoke, ABadConfigurationStopsTheStartWithExitCodeTwo) {
  const engine::testing::TempDataFolder folder;
  // Two kinds of fault: the first text breaks off, while the second is well-formed JSON whose
  // number is too large for a double. Both have to end in the same exit code.
  for (const char* text : {"{ \"version\": ", "{ \"version\": 1e999 }"}) {
    Write(folder.Path() / "bad.json", text);
    const Outcome outcome = RunBrelmo(folder.Path(), "--headless --config bad.json --screenshot s.png");
    EXPECT_EQ(outcome.exitCode, 2) << text;
    EXPECT_NE(outcome.output.find("bad.json"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("\"version\""), std::string::npos) << outcome.output;
    // Both rounds use one folder, and neither may leave a screenshot in it.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "s.png"));
  }
}

TEST(Smoke, BadUsageExplainsItself) {
  const engine::testing::TempDataFolder folder;
  const Outcome outcome = RunBrelmo(folder.Path(), "--size big");
  // A code apart from the 2 of a bad configuration, so a caller can tell the two failures from
  // each other.
  EXPECT_EQ(outcome.exitCode, 64);
  EXPECT_NE(outcome.output.find("--size expects WIDTHxHEIGHT"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("Usage: brelmo"), std::string::npos);
}

// The faces a walk over every screen opens, by file name, each checked to come from the app's own
// share folder (not the system's font folders, which the app also searches).
std::set<std::string> FacesOpened(const std::string& output, const std::filesystem::path& shipped) {
  std::set<std::string> faces;
  const std::string mark = "Font opened: ";
  for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
    const std::filesystem::path file = output.substr(at + mark.size(), output.find('\n', at) - at - mark.size());
    EXPECT_EQ(file.parent_path(), shipped) << file;
    faces.insert(file.filename().string());
  }
  return faces;
}

TEST(Smoke, TheFacesTheScreensOpenAreExactlyTheFacesShipped) {
  const std::filesystem::path shipped = std::filesystem::path(BRELMO_BINARY).parent_path() / "share/brelmo/fonts";
  std::set<std::string> ship;
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    if (entry.path().extension() == ".ttf") ship.insert(entry.path().filename().string());
  }
  const engine::testing::TempDataFolder folder;
  Write(folder.Path() / "walk.txt",
        "wait 5\ntap-name \"ListViewButton\"\nwait 2\ntap-name \"FilterButton\"\nwait 1\nback\nwait 1\n"
        "back\nwait 2\ntap-name \"MapDockPointer\"\nwait 2\nback\nwait 2\ntap-name \"SettingsButton\"\nwait 2\n"
        "tap-name \"Credits\"\nwait 1\nquit\n");
  const Outcome screens = RunBrelmo(folder.Path(), "--headless --position -16.91,32.645 --walk walk.txt");
  ASSERT_EQ(screens.exitCode, 0) << screens.output;
  const Outcome picker = RunBrelmo(folder.Path(), "--headless --pick-destination --screenshot picker.png");
  ASSERT_EQ(picker.exitCode, 0) << picker.output;
  std::set<std::string> opened = FacesOpened(screens.output, shipped);
  opened.merge(FacesOpened(picker.output, shipped));
  EXPECT_EQ(opened, ship);
}

}  // namespace
}  // namespace app_tests
