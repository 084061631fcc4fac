// The credits file: the shipped one reads and THIRD_PARTY.md lists exactly what it lists; a file
// that lacks what the credits page needs is refused with the field named.
#include "services/credits.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using services::Credit;

namespace {

using ::testing::HasSubstr;

// A file that does not open reads as empty text. For the notice that means no rows, so the
// comparison with the credits fails instead of passing unnoticed.
std::string ReadText(const std::string& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table rows of the notice ("| a | b | c | d |"), each as its cells joined by "|".
std::set<std::string> TableRows(const std::string& markdown) {
  // A set, because the order of the rows in the notice does not matter. Rows that repeat each
  // other exactly count once.
  std::set<std::string> rows;
  std::istringstream lines(markdown);
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests for a prefix. This drops prose, the heading row and the rule
    // below it, leaving the entries.
    if (line.rfind("| ", 0) != 0 || line.rfind("| name ", 0) == 0 || line.rfind("| ---", 0) == 0) continue;
    std::string row;
    // The leading bar is cut off, since it would otherwise yield an empty first cell. The closing
    // bar adds no cell, because getline finds nothing after it: "| a | b | c | d |" becomes
    // "a|b|c|d|".
    std::istringstream cells(line.substr(1));
    for (std::string cell; std::getline(cells, cell, '|');) {
      const auto first = cell.find_first_not_of(' ');
      const auto last = cell.find_last_not_of(' ');
      // A cell of spaces alone has no first character, and substr would throw on npos, so it
      // becomes an empty cell. That is how an entry with an empty version matches its row.
      row += (first == std::string::npos ? std::string() : cell.substr(first, last - first + 1)) + "|";
    }
    rows.insert(row);
  }
  return rows;
}

TEST(Credits, TheShippedFileAndTheNoticeListTheSameEntries) {
  const services::Credits credits = services::ReadCreditsFile(std::string(BRELMO_DATA_DIR) + "/credits.json");
  EXPECT_EQ(credits.projectLicence, "MIT");
  EXPECT_THAT(credits.offlineMapSource, HasSubstr("GSHHG"));
  // The comparison further down shows only that the two files agree. This list catches a component
  // that is absent from both.
  for (const char* name : {"SDL2", "SDL2_image", "SDL2_ttf", "FreeType", "ICU", "libcurl", "fmt", "pugixml",
                           "nlohmann-json", "Roboto", "DejaVu", "GSHHG coastline", "OpenStreetMap outline", "libpng", "libjpeg-turbo"}) {
    EXPECT_TRUE(std::any_of(credits.credits.begin(), credits.credits.end(),
                            [&](const Credit& credit) { return credit.name == name; }))
        << name;
  }
  std::set<std::string> expected;
  for (const Credit& credit : credits.credits) {
    // Must have the same form as the rows from TableRows, with the bar after the last cell too.
    expected.insert(credit.name + "|" + credit.version + "|" + credit.licence + "|" + credit.copyright + "|");
  }
  // Equality works in both directions: an entry missing from the notice fails, and so does a row
  // left over in it.
  EXPECT_EQ(TableRows(ReadText(BRELMO_THIRD_PARTY_FILE)), expected);
}

TEST(Credits, EntriesKeepTheirGroupAndOrder) {
  const services::Credits credits = services::ParseCredits(
      R"({"project": {"name": "App", "licence": "MIT", "copyright": "(c) Us"}, "offline_map_source": "Coast",
          "credits": [{"group": "font", "name": "F", "version": "1", "licence": "L", "copyright": "C"},
                      {"group": "data", "name": "D", "version": "", "licence": "L", "copyright": "C"},
                      {"group": "font", "name": "G", "version": "2", "licence": "L", "copyright": "C"}]})",
      "test");
  // The two fonts stand apart in the file with a data entry between them, and must still come out
  // in file order.
  const auto fonts = credits.Of(Credit::Group::Font);
  ASSERT_EQ(fonts.size(), 2U);
  EXPECT_EQ(fonts[0].Title(), "F 1");
  EXPECT_EQ(fonts[1].Title(), "G 2");
  // With an empty version the title is the name alone, with no space after it.
  EXPECT_EQ(credits.Of(Credit::Group::Data).at(0).Title(), "D");
  EXPECT_TRUE(credits.Of(Credit::Group::Library).empty());
}

TEST(Credits, AFileThatLacksWhatThePageShowsIsRefusedNamingTheField) {
  // A valid project block shared by the later cases, so that each of them is wrong in one respect
  // only.
  const std::string project = R"("project": {"name": "App", "licence": "MIT", "copyright": "(c) Us"})";
  // Each case pairs a file's text with the words its refusal must contain. Faults inside an entry
  // must also give its index, counted from 0. An unknown group and an empty licence are refused,
  // though an empty version is accepted in the test above.
  const struct {
    std::string json;
    std::string named;
  } cases[] = {
      {"[]", "not a JSON object"},
      {"{\"offline_map_source\": \"x\", \"credits\": []}", "\"project\""},
      {"{" + project + ", \"credits\": []}", "\"offline_map_source\""},
      {"{" + project + ", \"offline_map_source\": \"x\"}", "\"credits\""},
      {"{" + project + R"(, "offline_map_source": "x", "credits": [{"group": "tool", "name": "n", "version": "",
          "licence": "l", "copyright": "c"}]})",
       "credit 0: \"group\""},
      {"{" + project + R"(, "offline_map_source": "x", "credits": [{"group": "data", "name": "n", "version": "",
          "licence": "", "copyright": "c"}]})",
       "credit 0: \"licence\""},
  };
  for (const auto& c : cases) {
    try {
      (void)services::ParseCredits(c.json, "credits.json");
      // Reached only when ParseCredits returned without throwing. An exception of another type is
      // not caught here and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const services::CreditsFileError& error) {
      // The message must name both the fault and the file, whose name comes from the second
      // argument of ParseCredits.
      EXPECT_THAT(error.what(), HasSubstr(c.named)) << c.json;
      EXPECT_THAT(error.what(), HasSubstr("credits.json"));
    }
  }
}

}  // namespace
