// Catalogue updates against a loopback server: a newer catalogue is stored whole and used from the
// next start; a bad one, an older one, a 304 and a server that is down change nothing; a kill in
// the middle of the store leaves the old file or the new one whole. And the edition's own facts.
#include "catalogue/catalogue_update.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue_limits.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "loopback_server.h"

using catalogue::Catalogue;
using catalogue::CatalogueUpdate;

namespace {

namespace fs = std::filesystem;
using brelmo_test::Answer;
using brelmo_test::LoopbackServer;
using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::json;
using Outcome = CatalogueUpdate::Outcome;

// The demo edition, whose places the checks below damage.
const fs::path kShipped = fs::path(BRELMO_DATA_DIR) / "demo" / "catalogue.json";

// Reads and parses the file again on every call, so a test may damage the result without touching
// what the next caller gets. An unreadable file throws a parse error here instead of handing back
// an empty catalogue.
Json Shipped() {
  std::ifstream in(kShipped);
  return Json::parse(in);
}

// The shipped catalogue as a publisher's next edition.
std::string Edition(int version, const std::string& firstDockName = "Marina do Funchal") {
  // Same arguments give the same bytes, because the JSON library dumps an object's keys in sorted
  // order. The tests depend on this when they compare a stored file with a text built by a call
  // here.
  Json catalogue = Shipped();
  catalogue["version"] = version;
  catalogue["date"] = "2027-01-15";
  // Both notes carry the version number, so a test can tell from the text alone which edition was
  // chosen: version 2 gives "Edição 2".
  catalogue["about"] = {{"pt", "Edição " + std::to_string(version)}, {"en", "Edition " + std::to_string(version)}};
  catalogue["docks"][0]["name"] = firstDockName;
  return catalogue.dump();
}

// Opened in binary so that comparisons are byte for byte. A file that does not exist gives an
// empty string, which then fails the comparison with the expected text.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own data folder, HTTP client, log capture and server. Two starts of the app
// are simulated by calling Fetch or Choose again on the same folder: what passes from one to the
// next is on disk, and the version in use is handed in by the test.
class CatalogueUpdateTest : public ::testing::Test {
 protected:
  fs::path Folder() const { return data.Path() / CatalogueUpdate::kFolder; }
  fs::path Stored() const { return Folder() / CatalogueUpdate::kFileName; }
  // Asks the server once, as a start does, and waits for the answer.
  Outcome Fetch(int versionInUse, const std::string& url) {
    // Constructing the object sends the request. The outcome must still be Pending then, since it
    // is settled only while the runtime is pumped. If the wait gives up, Pending is returned and
    // the caller's own comparison fails as well.
    CatalogueUpdate update(http, url, Folder(), versionInUse);
    EXPECT_EQ(update.Result(), Outcome::Pending);
    EXPECT_TRUE(brelmo_test::PumpUntil(runtime, [&update] { return update.Result() != Outcome::Pending; }));
    return update.Result();
  }
  Outcome Fetch(int versionInUse) { return Fetch(versionInUse, server.Url("/catalogue.json")); }

  // Whether a warning or an error holds the text.
  [[nodiscard]] bool Logged(std::string_view text) const {
    // Information entries do not count, so a text logged only at that level is reported as not
    // found. An empty text would match the first warning or error, whatever it says.
    const auto entries = log.Entries();
    return std::any_of(entries.begin(), entries.end(), [text](const engine::LogEntry& entry) {
      return entry.level != engine::LogLevel::Information && entry.text.find(text) != std::string::npos;
    });
  }

  // The order of these members matters: the client is built on the runtime, so the runtime comes
  // first. Destruction runs backwards, which stops the server and the client before the runtime
  // goes, and the data folder goes last.
  engine::testing::TempDataFolder data;
  engine::Runtime runtime;
  engine::HttpClient http{runtime};
  engine::LogCapture log;
  // Until a test calls SetResponder, every request gets this 404.
  LoopbackServer server{[](const std::string&) { return Answer{404, "none"}; }};
};

TEST_F(CatalogueUpdateTest, ANewerCatalogueIsStoredWholeAndChosenAtTheNextStart) {
  const std::string edition = Edition(2, "Marina do Funchal (2027)");
  // The edition is captured by reference, so it has to outlive the requests made with this
  // responder.
  server.SetResponder([&edition](const std::string&) {
    return Answer{200, edition, "application/json", false, {{"ETag", "\"c2\""}}};
  });
  // With nothing stored yet, Choose falls back to the catalogue it was given.
  EXPECT_EQ(CatalogueUpdate::Choose(catalogue::ReadCatalogue(kShipped), Folder()).edition.version, 1);
  EXPECT_EQ(Fetch(1), Outcome::Stored);
  EXPECT_EQ(ReadText(Stored()), edition);
  // The tag is kept with its quotes, exactly as received, because the next request has to send the
  // same characters back.
  EXPECT_EQ(ReadText(Folder() / CatalogueUpdate::kETagFileName), "\"c2\"");
  const Catalogue next = CatalogueUpdate::Choose(catalogue::ReadCatalogue(kShipped), Folder());
  EXPECT_EQ(next.edition.version, 2);
  EXPECT_EQ(next.edition.About("pt"), "Edição 2");
  EXPECT_EQ(next.docks.at(0).name, "Marina do Funchal (2027)");

  // The next start asks with the ETag; a 304 keeps the stored one.
  server.SetResponder([](const std::string&, const brelmo_test::RequestHeaders& headers) {
    // Header names are looked up in lower case. A missing or different tag is answered with 500,
    // so the outcome NotModified below also proves that the stored tag was sent.
    const auto etag = headers.find("if-none-match");
    return etag != headers.end() && etag->second == "\"c2\"" ? Answer{304, ""} : Answer{500, "wrong"};
  });
  EXPECT_EQ(Fetch(2), Outcome::NotModified);
  EXPECT_EQ(ReadText(Stored()), edition);
}

// All cases run against one stored edition 2, which is compared after each of them, so a case that
// altered it is named in the failure.
TEST_F(CatalogueUpdateTest, ABadOlderOrUnreachableCatalogueChangesNothing) {
  const std::string stored = Edition(2);
  ASSERT_TRUE(CatalogueUpdate::Store(Folder(), stored, "\"c2\""));
  Json badDock = Json::parse(Edition(3));
  // The rest of this edition is sound and newer than the one in use, so the single unknown service
  // must be enough to refuse the whole catalogue.
  badDock["docks"][4]["dockServices"] = {"Electricity", "Helipad"};
  Json noNote = Json::parse(Edition(3));
  noNote["about"].erase("pt");
  const struct {
    const char* what;
    Answer answer;
    Outcome outcome;
    std::string logged;
  } cases[] = {
      {"a dock with an unknown service", {200, badDock.dump()}, Outcome::Rejected, "Helipad"},
      {"cut short", {200, Edition(3).substr(0, 2000)}, Outcome::Rejected, "not valid JSON"},
      {"no note in Portuguese", {200, noNote.dump()}, Outcome::Rejected, "\"about\" has no note in \"pt\""},
      {"not a catalogue", {200, "<html>moved</html>", "text/html"}, Outcome::Rejected, "not valid JSON"},
      {"the same edition", {200, Edition(2)}, Outcome::NotNewer, ""},
      {"an older edition", {200, Edition(1)}, Outcome::NotNewer, ""},
      {"a server error", {503, "busy"}, Outcome::Failed, "No catalogue update"},
  };
  for (const auto& c : cases) {
    // The responder takes no headers and so ignores the tag sent with the request: each case gets
    // its full answer, never a 304.
    server.SetResponder([&c](const std::string&) { return c.answer; });
    // Two cases expect the same text, "not valid JSON"; without clearing, the message of the first
    // would satisfy the second.
    log.Clear();
    EXPECT_EQ(Fetch(2), c.outcome) << c.what;
    // The two editions that are not newer expect no particular message. Searching for their empty
    // text would only test whether some warning or error exists.
    if (!c.logged.empty()) {
      EXPECT_TRUE(Logged(c.logged)) << c.what;
    }
    EXPECT_EQ(ReadText(Stored()), stored) << c.what;
    // A start after the refused download still picks edition 2 over the shipped edition 1.
    EXPECT_EQ(CatalogueUpdate::Choose(catalogue::ReadCatalogue(kShipped), Folder()).edition.version, 2) << c.what;
  }
  // A server that is down: nothing listens on the port (9, discard, is closed here).
  EXPECT_EQ(Fetch(2, "http://127.0.0.1:9/catalogue.json"), Outcome::Failed);
  EXPECT_EQ(ReadText(Stored()), stored);
}

TEST_F(CatalogueUpdateTest, AStoredFileThatDoesNotReadIsPassedOverForTheShippedOne) {
  fs::create_directories(Folder());
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // Choose reads it.
  std::ofstream(Stored()) << Edition(5).substr(0, 500);
  const Catalogue chosen = CatalogueUpdate::Choose(catalogue::ReadCatalogue(kShipped), Folder());
  EXPECT_EQ(chosen.edition.version, 1);
  EXPECT_TRUE(Logged("The stored catalogue update is passed over"));
}

// Copies of the list's first record until it holds `count`, their ids (where records have one)
// counting from 0, so they are unique and a dock's equals its position.
void FillTo(Json& list, std::size_t count) {
  // Must be a copy, as the next line empties the list it comes from. An empty list has no record
  // to copy and throws here.
  const Json first = list.at(0);
  list = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    Json copy = first;
    // Records without an id, such as prices, are left as they are rather than given a field they
    // do not have.
    if (copy.contains("id")) copy["id"] = i;
    list.push_back(std::move(copy));
  }
}

// A stored edition is read as a download is: a file past the download's bound (here a sparse one
// of 3 GB) or an edition past the limits of its content is passed over for the shipped catalogue,
// at once and without reading it all.
TEST_F(CatalogueUpdateTest, AStoredEditionPastTheDownloadsBoundOrTheContentLimitsIsPassedOver) {
  fs::create_directories(Folder());
  std::ofstream(Stored()) << Edition(5);
  // 3 << 30 is 3,221,225,472 bytes, far past the 16 MiB (16,777,216) bound. The wide type is
  // needed because the number does not fit a 32-bit int. The added zero bytes would spoil the JSON
  // too, so it is the logged text that shows the size was the reason.
  fs::resize_file(Stored(), std::uintmax_t{3} << 30U);
  EXPECT_EQ(CatalogueUpdate::Choose(catalogue::ReadCatalogue(kShipped), Folder()).edition.version, 1);
  EXPECT_TRUE(Logged("larger than 16 MiB"));

  Json crowded = Json::parse(Edition(5));
  FillTo(crowded["docks"], catalogue::limits::kMaxDocks + 1);
  // Truncating also drops the 3 GB left by the first half, so this time only the number of docks
  // can be at fault.
  std::ofstream(Stored(), std::ios::trunc) << crowded.dump();
  log.Clear();
  EXPECT_EQ(CatalogueUpdate::Choose(catalogue::ReadCatalogue(kShipped), Folder()).edition.version, 1);
  EXPECT_TRUE(Logged("more than 1000 entries"));
}

// Each limit is inclusive. A case grows one list or text to exactly its limit, which must be
// publishable, then on a fresh copy to one more, which must give exactly one problem that names
// the field.
TEST(CatalogueLimits, AnEditionAtEachLimitIsPublishableAndOnePastItIsNot) {
  namespace limits = catalogue::limits;
  const struct {
    const char* what;
    std::function<void(Json&, std::size_t)> grow;  // to the limit and `past` more
    std::string fault;
  } cases[] = {
      {"docks", [](Json& c, std::size_t past) { FillTo(c["docks"], limits::kMaxDocks + past); },
       "field \"docks\": more than 1000 entries"},
      {"restaurants of a dock",
       [](Json& c, std::size_t past) { FillTo(c["docks"][2]["restaurants"], limits::kMaxPlacesPerDock + past); },
       "field \"restaurants\": more than 200 entries"},
      {"prices of a dock",
       [](Json& c, std::size_t past) { FillTo(c["docks"][0]["dockPrices"], limits::kMaxPricesPerDock + past); },
       "field \"dockPrices\": more than 100 entries"},
      {"a text",
       [](Json& c, std::size_t past) {
         // The limit counts bytes, and 'h' is one byte: 4096 of them pass and 4097 do not. The
         // publication check does not mind that this is no opening time.
         c["docks"][1]["workingHours"] = std::string(limits::kMaxTextBytes + past, 'h');
       },
       "field \"workingHours\": the text is longer than 4096 bytes"},
      {"the note", [](Json& c, std::size_t past) { c["about"]["en"] = std::string(limits::kMaxTextBytes + past, 'n'); },
       "field \"about\": the text in \"en\" is longer than 4096 bytes"},
      {"services of a dock",
       [](Json& c, std::size_t past) {
         c["docks"][0]["dockServices"] = Json::array();
         // The list is filled with each service once, which is the limit of 18. The nineteenth
         // entry can then only be a repeat, and the check must report the length alone, not the
         // repeat as a second problem.
         for (const auto service : catalogue::API::AllValues<catalogue::API::DockServices>()) {
           c["docks"][0]["dockServices"].push_back(catalogue::API::Name(service));
         }
         if (past > 0) c["docks"][0]["dockServices"].push_back("Electricity");
       },
       "field \"dockServices\": more than 18 entries"},
  };
  for (const auto& c : cases) {
    Json atLimit = Json::parse(Edition(2));
    c.grow(atLimit, 0);
    // The 1 is the version in use. Edition 2 is above it, so whether this is publishable depends
    // only on the content grown here.
    const catalogue::CatalogueCheck at = catalogue::CheckPublication(atLimit.dump(), "next.json", 1);
    EXPECT_TRUE(at.Publishable()) << c.what << ": " << (at.problems.empty() ? "" : at.problems[0]);
    Json pastLimit = Json::parse(Edition(2));
    c.grow(pastLimit, 1);
    const catalogue::CatalogueCheck past = catalogue::CheckPublication(pastLimit.dump(), "next.json", 1);
    EXPECT_FALSE(past.Valid()) << c.what;
    // Has to be an ASSERT, because the next line reads the first problem and an empty list has
    // none.
    ASSERT_EQ(past.problems.size(), 1U) << c.what;
    EXPECT_THAT(past.problems[0], HasSubstr(c.fault)) << c.what;
  }
  // The file itself: no larger than the app downloads.
  const std::string padded = Edition(2) + std::string(limits::kMaxCatalogueBytes, ' ');
  EXPECT_THAT(catalogue::CheckPublication(padded, "next.json", 1).problems,
              ::testing::ElementsAre(HasSubstr("larger than 16 MiB")));
}

TEST_F(CatalogueUpdateTest, AKillDuringTheStoreLeavesTheOldFileOrTheNewOneWhole) {
  // A large edition, so the kill lands in the middle of writing it: as many docks as an edition
  // may hold, each with a long note.
  Json big = Json::parse(Edition(3));
  Json dock = big["docks"][0];
  // 3000 bytes stay under the 4096 allowed for a text, so the large edition is one that Choose
  // accepts. With 17 docks to begin with, 983 are added, which makes nearly 3 MB of these texts
  // alone.
  dock["workingHours"] = std::string(3000, 'h');
  for (int i = static_cast<int>(big["docks"].size()); i < static_cast<int>(catalogue::limits::kMaxDocks); ++i) {
    Json copy = dock;
    // A dock's id must equal its position, so each copy takes the index it is about to be pushed
    // at.
    copy["id"] = i;
    big["docks"].push_back(copy);
  }
  const std::string newer = big.dump();
  const std::string older = Edition(2);
  ASSERT_TRUE(CatalogueUpdate::Store(Folder(), older, "\"c2\""));
  // Kills from the start of the store to past its end, a millisecond apart.
  int sawOld = 0;
  int sawNew = 0;
  for (int attempt = 0; attempt < 12; ++attempt) {
    // Repeated on every attempt, since the one before may have left the new edition in place.
    ASSERT_TRUE(CatalogueUpdate::Store(Folder(), older, "\"c2\""));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      (void)CatalogueUpdate::Store(Folder(), newer, "\"c3\"");
      // Leaves the child without running destructors or exit handlers. A normal return would
      // delete the data folder the parent still uses and carry on with the remaining tests in a
      // second process.
      _exit(0);
    }
    // The first attempt kills at once, the last after 11 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
    // A child that has already finished stays a zombie until it is waited for, so its process id
    // cannot have passed to another process.
    kill(child, SIGKILL);
    int status = 0;
    // The file may be read only after this returns, because until then the child could still be
    // writing.
    waitpid(child, &status, 0);
    const std::string text = ReadText(Stored());
    ASSERT_TRUE(text == older || text == newer) << "attempt " << attempt << ": " << text.size() << " bytes";
    (text == older ? sawOld : sawNew)++;
  }
  // The next start reads what is there whole.
  EXPECT_EQ(CatalogueUpdate::Choose(catalogue::ReadCatalogue(kShipped), Folder()).edition.version,
            ReadText(Stored()) == older ? 2 : 3);
  // How the attempts divide between old and new depends on timing, so neither count is checked by
  // itself.
  EXPECT_EQ(sawOld + sawNew, 12);
}

TEST(CatalogueEdition, ReadsTheEditionsFactsAndSaysWhatAPublicationLacks) {
  const Catalogue shipped = catalogue::ReadCatalogue(kShipped);
  EXPECT_EQ(shipped.edition.version, 1);
  EXPECT_FALSE(shipped.edition.About("pt").empty());
  EXPECT_NE(shipped.edition.About("pt"), shipped.edition.About("en"));
  // A language without a note of its own gets the English one.
  EXPECT_EQ(shipped.edition.About("de"), shipped.edition.About("en"));
  EXPECT_TRUE(catalogue::PublicationProblems(shipped.edition).empty());

  Json bare = Shipped();
  bare.erase("version");
  bare.erase("date");
  bare.erase("about");
  // Reading is more lenient than publishing: a catalogue without these fields still loads, as
  // version 0, but is then reported with four problems.
  const Catalogue old = catalogue::ParseWholeCatalogue(bare.dump(), "old.json");
  EXPECT_EQ(old.edition.version, 0);
  EXPECT_EQ(catalogue::PublicationProblems(old.edition).size(), 4U);

  const struct {
    const char* field;
    Json value;
  } faults[] = {{"version", 0}, {"version", "2"}, {"version", 1.5}, {"date", "2027-02-29"},
                {"date", "15/01/2027"}, {"about", "text"}, {"about", {{"pt", 3}}}};
  // A missing field is tolerated, a wrong one is not: version 0, a number in quotes, a fraction,
  // 29 February in a year that is not a leap year, a date in another order, and notes that are not
  // texts. The error must name the field.
  for (const auto& fault : faults) {
    Json catalogue = Shipped();
    catalogue[fault.field] = fault.value;
    try {
      (void)catalogue::ParseWholeCatalogue(catalogue.dump(), "next.json");
      // Reached only if parsing did not throw.
      ADD_FAILURE() << fault.field << " " << fault.value.dump();
    } catch (const catalogue::CatalogueFileError& error) {
      EXPECT_THAT(error.what(), HasSubstr(std::string("field \"") + fault.field + "\"")) << fault.value.dump();
    }
  }
  Json leap = Shipped();
  leap["date"] = "2028-02-29";
  EXPECT_EQ(catalogue::ParseWholeCatalogue(leap.dump(), "leap.json").edition.date, "2028-02-29");

  // Valid speaks of the content alone, while Publishable also wants a version above the one in
  // use. Version 1 against 1 is therefore valid but not publishable.
  const catalogue::CatalogueCheck older = catalogue::CheckPublication(Edition(1), "next.json", 1);
  EXPECT_TRUE(older.Valid());
  EXPECT_FALSE(older.Publishable());
  EXPECT_THAT(older.notNewer, HasSubstr("\"version\" 1 is not above 1"));
  EXPECT_TRUE(catalogue::CheckPublication(Edition(2), "next.json", 1).Publishable());

  // A downloaded catalogue names only the app's own pictures.
  for (const char* picture : {"../../../etc/passwd", "/etc/passwd", "images/../../secret.png", "photos/a.jpg"}) {
    Json outside = Json::parse(Edition(2));
    // The third path begins with the right folder and then climbs out of it, so looking at the
    // beginning alone would not be enough.
    outside["docks"][2]["restaurants"][0]["photo"] = picture;
    const catalogue::CatalogueCheck check = catalogue::CheckPublication(outside.dump(), "next.json", 1);
    EXPECT_FALSE(check.Valid()) << picture;
    ASSERT_EQ(check.problems.size(), 1U) << picture;
    EXPECT_THAT(check.problems[0], HasSubstr("docks[2].restaurants[0]")) << picture;
  }
}

// The exit code stays -1 when the tool could not be started or was ended by a signal, so it cannot
// be mistaken for a real exit code.
struct ToolRun {
  int exitCode = -1;
  std::string output;
};

// The arguments pass through a shell, so callers put paths in single quotes. Standard error is
// merged into the output, which lets a test search both at once.
ToolRun RunCheck(const std::string& arguments) {
  ToolRun run;
  FILE* pipe = popen(("'" BRELMO_CATALOGUE_CHECK "' " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Reads to the end before closing, so the tool is never cut off while it still has output to
  // write.
  for (std::size_t read = 0; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(CatalogueCheckTool, SaysWhatAPublisherMustFixAndPassesAPublishableEdition) {
  const engine::testing::TempDataFolder folder;
  const fs::path next = folder.Path() / "next.json";
  std::ofstream(next) << Edition(2);
  const ToolRun good = RunCheck("'" + next.string() + "' --in-use '" + kShipped.string() + "'");
  EXPECT_EQ(good.exitCode, 0) << good.output;
  EXPECT_THAT(good.output, HasSubstr("version 2 of 2027-01-15, 17 docks: it can be published"));

  const ToolRun same = RunCheck("'" + kShipped.string() + "' --in-use '" + kShipped.string() + "'");
  EXPECT_EQ(same.exitCode, 1);
  EXPECT_THAT(same.output, HasSubstr("\"version\" 1 is not above 1"));

  Json bad = Json::parse(Edition(2));
  // y is the latitude, which cannot go beyond 90.
  bad["docks"][3]["coordinatesGPS"]["y"] = 132.0;
  std::ofstream(next) << bad.dump();
  const ToolRun wrong = RunCheck("'" + next.string() + "'");
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_THAT(wrong.output, HasSubstr("docks[3]"));
  EXPECT_THAT(wrong.output, HasSubstr("coordinatesGPS"));

  Json unpublished = Shipped();
  unpublished.erase("version");
  unpublished.erase("date");
  std::ofstream(next) << unpublished.dump();
  const ToolRun lacking = RunCheck("'" + next.string() + "'");
  EXPECT_EQ(lacking.exitCode, 1);
  EXPECT_THAT(lacking.output, HasSubstr("\"version\" is missing"));
  EXPECT_THAT(lacking.output, HasSubstr("\"date\" is missing"));
  // A call without a file has its own exit code, apart from the 1 that means a catalogue was
  // refused.
  EXPECT_EQ(RunCheck("").exitCode, 64);

  // What the app would refuse, the checker refuses: too many docks, a file past the download's bound.
  Json crowded = Json::parse(Edition(2));
  FillTo(crowded["docks"], catalogue::limits::kMaxDocks + 1);
  std::ofstream(next, std::ios::trunc) << crowded.dump();
  const ToolRun tooMany = RunCheck("'" + next.string() + "'");
  EXPECT_EQ(tooMany.exitCode, 1) << tooMany.output;
  EXPECT_THAT(tooMany.output, HasSubstr("more than 1000 entries"));
  // Both writes go to one temporary stream: a sound edition, then enough spaces to push the file
  // past the bound.
  std::ofstream(next, std::ios::trunc) << Edition(2) << std::string(catalogue::limits::kMaxCatalogueBytes, ' ');
  const ToolRun tooLarge = RunCheck("'" + next.string() + "'");
  EXPECT_EQ(tooLarge.exitCode, 1) << tooLarge.output;
  EXPECT_THAT(tooLarge.output, HasSubstr("larger than 16 MiB"));
}

TEST(CatalogueCheckTool, ReportsTheSourcedValuesPerDockWarnsForMissingLanguagesAndRefusesAnUnsourcedNote) {
  // The shipped edition is written in every language of the app.
  const fs::path shipped = fs::path(BRELMO_DATA_DIR) / "catalogue.json";
  const ToolRun good = RunCheck("'" + shipped.string() + "'");
  EXPECT_EQ(good.exitCode, 0) << good.output;
  EXPECT_THAT(good.output, HasSubstr("Sourced values per dock:"));
  // The total is the sum of the three parts: 1 + 9 + 3 = 13. A dock with nothing sourced is still
  // listed, with zeros.
  EXPECT_THAT(good.output, HasSubstr("docks[3] Marina do Porto Santo: 13 (status 1, notes 9, places 3)"));
  EXPECT_THAT(good.output, HasSubstr("docks[9] Cais do Jardim do Mar: 0 (status 0, notes 0, places 0)"));
  EXPECT_THAT(good.output, Not(HasSubstr("warning: ")));

  const engine::testing::TempDataFolder folder;
  const fs::path next = folder.Path() / "next.json";
  Json unsourced = Json::parse(std::ifstream(shipped));
  unsourced["docks"][3]["notes"][0].erase("date");
  // Two defects of different weight go in together. The missing date makes the tool refuse; once
  // it is restored below, the missing French text remains and must give only a warning with exit
  // code 0.
  unsourced["docks"][1]["notes"][2]["text"].erase("fr");
  std::ofstream(next) << unsourced.dump();
  const ToolRun refused = RunCheck("'" + next.string() + "'");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_THAT(refused.output, HasSubstr("docks[3] \"Marina do Porto Santo\" > notes[0], field \"date\": missing"));

  // A text missing in a language other than Portuguese and English is a warning, not a fault.
  unsourced["docks"][3]["notes"][0]["date"] = "2021";
  std::ofstream(next) << unsourced.dump();
  const ToolRun warned = RunCheck("'" + next.string() + "'");
  EXPECT_EQ(warned.exitCode, 0) << warned.output;
  EXPECT_THAT(warned.output,
              HasSubstr("warning: 1 text is not written in \"fr\" (shown in English instead), the first: docks[1] "
                        "\"Marina da Quinta do Lorde\" > notes[2]"));
}

}  // namespace
