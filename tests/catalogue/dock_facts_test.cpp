// The sourced facts of the catalogue file: a dock's kind, status and notes, a place's source, the
// texts in the app's languages, and what the checker reports about them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_report.h"
#include "catalogue/local_text.h"

namespace API = catalogue::API;
using ::testing::HasSubstr;

namespace {

using Json = nlohmann::json;

// One dock in the file's old form: no kind, status or notes.
Json OldDock(int id, bool main) {
  // The library turns a braced list into an object when each element is a pair led by a string;
  // that is how the dock and its coordinates become objects. Json::array() makes sure an empty
  // list is written as [].
  return {{"id", id},
          {"name", "Porto"},
          {"mapImage", "images/maps/m.png"},
          {"photo", "images/docks/d.jpg"},
          {"email", ""},
          {"phone", ""},
          {"address", "ND"},
          {"website", ""},
          {"coordinatesGPS", {{"x", -16.9}, {"y", 32.6}}},
          {"radio", "ND"},
          {"coordinatesMaps", ""},
          {"workingHours", "ND"},
          {"isMainDock", main},
          {"dockServices", Json::array()},
          {"dockPrices", Json::array()},
          {"nauticalShops", Json::array()},
          {"restaurants", Json::array()},
          {"tourismCompanies", Json::array()}};
}

// Has the two languages the parser insists on and no others. The count of missing languages in the
// last test rests on that: adding "de" here would change its 3.
Json Text() { return {{"pt", "Em ruínas desde 2005."}, {"en", "In ruins since 2005."}}; }

// Builds a new value on every call, so a test can damage its dock without touching the next one.
// The status and both notes carry a source and a date, since the parser refuses a fact that lacks
// either.
Json SourcedDock() {
  Json dock = OldDock(0, false);
  dock["type"] = "harbour";
  // The dates come in three lengths, 2025-05 here and 2021 and 2017-10-13 in the notes, so one
  // parse covers month, year and day precision.
  dock["status"] = {
      {"value", "ruined"}, {"text", Text()}, {"source", "https://www.jm-madeira.pt/regiao/x"}, {"date", "2025-05"}};
  // The elements are objects and not pairs led by a string, so this outer list becomes an array.
  // Only the first note has German.
  dock["notes"] = {
      {{"topic", "radio"},
       {"text", {{"pt", "Canal 09."}, {"en", "Channel 09."}, {"de", "Kanal 09."}}},
       {"source", "https://www.noonsite.com/report/a"},
       {"date", "2021"}},
      {{"topic", "prices"}, {"text", Text()}, {"source", "http://blog.example/p?x=1"}, {"date", "2017-10-13"}}};
  return dock;
}

// Writes the dock out as text and reads it back, so a test covers the reading of the text as well
// as its checks. The only dock comes back as docks[0]; a refused one leaves here as
// CatalogueFileError.
catalogue::Catalogue Parse(const Json& dock) {
  return catalogue::ParseWholeCatalogue(Json{{"docks", {dock}}}.dump(), "facts.json");
}

TEST(DockFacts, TheOldFormatStillReadsWithTheKindFromIsMainDock) {
  for (const bool main : {true, false}) {
    // Takes a copy, because the catalogue is a temporary that is gone at the end of this line and
    // a reference into it would dangle.
    const API::Docks dock = Parse(OldDock(0, main)).docks[0];
    EXPECT_EQ(dock.type, main ? API::DockType::Marina : API::DockType::Harbour);
    EXPECT_FALSE(dock.status.has_value());
    EXPECT_TRUE(dock.notes.empty());
    // No status counts as in use, so an old file closes no dock.
    EXPECT_FALSE(dock.OutOfUse());
  }
}

TEST(DockFacts, ReadsTheStatusAndTheNotesWithTheirSources) {
  const API::Docks dock = Parse(SourcedDock()).docks[0];
  // Stops the test here if there is no status, since the lines below dereference it.
  ASSERT_TRUE(dock.status.has_value());
  EXPECT_EQ(dock.status->value, API::DockStatus::Ruined);
  EXPECT_TRUE(dock.OutOfUse());
  EXPECT_EQ(dock.status->source.Host(), "jm-madeira.pt");
  EXPECT_EQ(dock.status->source.Year(), 2025);
  ASSERT_EQ(dock.notes.size(), 2U);
  EXPECT_EQ(dock.notes[0].topic, API::NoteTopic::Radio);
  EXPECT_EQ(dock.notes[0].text.In("de"), "Kanal 09.");
  // A language without its own text shows the English one, then the Portuguese one.
  EXPECT_EQ(dock.notes[0].text.In("fr"), "Channel 09.");
  // Built by hand, because the parser refuses a text without "en" and the last step of the
  // fallback could not be reached through a file.
  const catalogue::LocalText portugueseOnly{{{"pt", "Só em português."}}};
  EXPECT_EQ(portugueseOnly.In("es"), "Só em português.");
  EXPECT_EQ(dock.notes[1].source.Host(), "blog.example");
  EXPECT_EQ(dock.notes[1].source.Year(), 2017);

  for (const auto& [status, outOfUse] : std::vector<std::pair<const char*, bool>>{
           {"open", false}, {"works", false}, {"closed", true}, {"ruined", true}}) {
    Json json = SourcedDock();
    json["status"]["value"] = status;
    EXPECT_EQ(Parse(json).docks[0].OutOfUse(), outOfUse) << status;
  }
}

TEST(DockFacts, RefusesAFactWithoutSourceOrDateAnUnknownValueOrAMissingLanguage) {
  // Each case breaks one thing in a fresh, valid dock, so the error can come from that change
  // alone. For example 2023-02-29 has the right form, but 2023 is no leap year and the day does
  // not exist.
  const struct {
    const char* what;
    std::function<void(Json&)> damage;
    // Every part must occur in the message, in any order. They pin down where the fault is, such
    // as notes[0], as well as what it is.
    std::vector<std::string> messageParts;
  } cases[] = {
      {"a note without a source",
       [](Json& d) { d["notes"][0].erase("source"); },
       {"notes[0]", "\"source\"", "missing"}},
      {"a note without a date", [](Json& d) { d["notes"][1].erase("date"); }, {"notes[1]", "\"date\"", "missing"}},
      {"an undated source", [](Json& d) { d["notes"][0]["date"] = "undated"; }, {"notes[0]", "\"date\"", "YYYY"}},
      {"a day that does not exist", [](Json& d) { d["status"]["date"] = "2023-02-29"; }, {"status", "\"date\""}},
      {"an unknown status",
       [](Json& d) { d["status"]["value"] = "abandoned"; },
       {"status", "\"value\"", "\"abandoned\""}},
      {"an unknown topic",
       [](Json& d) { d["notes"][0]["topic"] = "weather"; },
       {"notes[0]", "\"topic\"", "\"weather\""}},
      {"an unknown kind", [](Json& d) { d["type"] = "lighthouse"; }, {"\"type\"", "\"lighthouse\""}},
      {"no English text",
       [](Json& d) { d["status"]["text"].erase("en"); },
       {"status", "\"text\"", "no text in \"en\""}},
      {"no Portuguese text", [](Json& d) { d["notes"][0]["text"].erase("pt"); }, {"notes[0]", "no text in \"pt\""}},
      {"an empty text", [](Json& d) { d["notes"][0]["text"]["de"] = ""; }, {"notes[0]", "\"de\" is empty"}},
      {"a language the app does not speak",
       [](Json& d) { d["notes"][0]["text"]["xx"] = "?"; },
       {"notes[0]", "\"xx\" is not a language"}},
      {"a script for a source",
       [](Json& d) { d["notes"][0]["source"] = "javascript:alert(1)"; },
       {"notes[0]", "\"source\"", "http"}},
      {"a file for a source", [](Json& d) { d["status"]["source"] = "file:///etc/passwd"; }, {"status", "\"source\""}},
      {"a source without a host",
       [](Json& d) { d["notes"][1]["source"] = "https:///path"; },
       {"notes[1]", "\"source\""}},
      {"a source whose host is hidden behind a user part",
       [](Json& d) { d["notes"][0]["source"] = "https://noonsite.com@elsewhere.example/"; },
       {"notes[0]", "\"source\""}},
      {"a source with a space", [](Json& d) { d["notes"][0]["source"] = "https://a.example/x y"; }, {"\"source\""}},
      {"notes that are not a list", [](Json& d) { d["notes"] = "none"; }, {"\"notes\"", "array"}},
  };
  for (const auto& c : cases) {
    Json dock = SourcedDock();
    c.damage(dock);
    try {
      (void)Parse(dock);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const catalogue::CatalogueFileError& error) {
      for (const std::string& part : c.messageParts) EXPECT_THAT(error.what(), HasSubstr(part)) << c.what;
    }
  }
}

TEST(DockFacts, APlaceNamesTheSourceOfItsContacts) {
  Json dock = SourcedDock();
  // One object inside a list, so the dock has a single place. The key for the date is sourceDate
  // here, while a status or a note calls it date.
  dock["tourismCompanies"] = {{{"id", 0},
                               {"name", "Lobosonda"},
                               {"type", "Tourism"},
                               {"photo", "images/places/l.jpg"},
                               {"workingHours", "ND"},
                               {"email", ""},
                               {"phone", ""},
                               {"address", "Marina da Calheta"},
                               {"website", "https://www.lobosonda.com"},
                               {"coordinatesGPS", {{"x", -16.9}, {"y", 32.6}}},
                               {"activities", {"CetaceanWatching"}},
                               {"source", "https://blog.example/2009/04/dolphins.html"},
                               {"sourceDate", "2009-04"}}};
  const catalogue::Catalogue read = Parse(dock);
  EXPECT_EQ(read.docks[0].tourismCompanies[0].source.Host(), "blog.example");
  const catalogue::SourcedValues sourced = catalogue::CountSourced(read.docks[0]);
  EXPECT_EQ(sourced.status, 1);
  EXPECT_EQ(sourced.notes, 2);
  EXPECT_EQ(sourced.places, 1);
  EXPECT_EQ(sourced.Total(), 4);

  dock["tourismCompanies"][0]["source"] = "ftp://blog.example/";
  EXPECT_THROW((void)Parse(dock), catalogue::CatalogueFileError);
  // Removing the key also removes the ftp value set above, so this second refusal is for the
  // missing source; sourceDate alone is not enough.
  dock["tourismCompanies"][0].erase("source");
  EXPECT_THROW((void)Parse(dock), catalogue::CatalogueFileError);
}

TEST(DockFacts, TheCheckerWarnsOncePerLanguageSomeTextsLack) {
  // Written out without Parse, because the about text stands beside the docks. It brings the texts
  // to four: about, the status and two notes.
  Json file{{"about", Text()}, {"docks", {SourcedDock()}}};
  const catalogue::Catalogue read = catalogue::ParseWholeCatalogue(file.dump(), "facts.json");
  const std::vector<std::string> warnings = catalogue::MissingLanguages(read);
  // "de" is written in one note of four texts; "fr" and "es" in none.
  ASSERT_EQ(warnings.size(), 3U);
  EXPECT_THAT(warnings[0], HasSubstr("3 texts are not written in \"de\""));
  EXPECT_THAT(warnings[0], HasSubstr("the first: about"));
  EXPECT_THAT(warnings[1], HasSubstr("4 texts are not written in \"fr\""));
  EXPECT_THAT(warnings[2], HasSubstr("\"es\""));
}

}  // namespace
