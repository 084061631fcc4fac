/*
 * Checks that the file-backed settings store keeps its data through restarts, damaged files,
 * failed writes and interrupted writes. The tests act on the store, then look at the folder
 * directly or open a second store on it, which stands for the next start of the program. A write
 * goes to a ".tmp" file that is then renamed over the real one, and an unreadable file is moved to
 * ".bad". Log entries are counted too, because each problem must be reported once and not at every
 * call.
 */
#include "engine/sdl/services/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"
#include "engine/testing/doubles/temp_data_folder.h"

namespace {

using engine::sdl::FileSettingsStore;

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Lists everything in the folder, so comparing it with a single name also proves that no ".tmp"
  // or ".bad" file lies beside the settings.
  [[nodiscard]] std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  // Binary mode keeps the bytes exact, which the later comparison with the ".bad" copy relies on.
  // The stream is a temporary, so the file is flushed and closed before the function returns.
  void WriteFile(const std::string& text) const {
    std::ofstream(folder.Path() / FileSettingsStore::kFileName, std::ios::binary) << text;
  }
  [[nodiscard]] std::string ReadFile() const {
    std::ifstream in(folder.Path() / FileSettingsStore::kFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  engine::testing::TempDataFolder folder;
};

TEST_F(SettingsStoreTest, EveryChangeIsOnDiskAtOnceWithNoTemporaryFileLeft) {
  {
    FileSettingsStore store(folder);
    store.SetInt("Language", 1);
    store.SetString("Name", "Funchal");
    store.SetString("Gone", "soon");
    store.DeleteKey("Gone");
    // Checked while the store is still alive, so the clean folder cannot be the work of its
    // destructor.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileSettingsStore::kFileName});
  }
  FileSettingsStore reloaded(folder);
  EXPECT_EQ(reloaded.GetInt("Language"), 1);
  EXPECT_EQ(reloaded.GetString("Name"), "Funchal");
  EXPECT_FALSE(reloaded.HasKey("Gone"));
  // An int is no text and a text no int.
  EXPECT_EQ(reloaded.GetString("Language"), std::nullopt);
  EXPECT_EQ(reloaded.GetInt("Name"), std::nullopt);
  EXPECT_EQ(nlohmann::json::parse(ReadFile()), (nlohmann::json{{"Language", 1}, {"Name", "Funchal"}}));
}

TEST_F(SettingsStoreTest, DamagedFileStartsEmptyWithAnErrorIsKeptOnceAsBadAndIsReplacedByTheNextChange) {
  // This text is well-formed JSON with a good "Language"; the padding alone already fills the
  // limit, so the rest of the text pushes it over and size is the only reason to refuse it.
  const std::string tooLarge = "{\"Language\": 1, \"Pad\": \"" + std::string(FileSettingsStore::kMaxFileBytes, 'x') + "\"}";
  // In order: an unfinished object, an array where an object is needed, a fraction, a number too
  // large for a double, an empty file and the oversized one. Each must be treated as damage to the
  // whole file, not as one missing key.
  for (const std::string& damaged : {std::string("{\"Language\": 1"), std::string("[1, 2]"),
                                     std::string("{\"Language\": 1.5}"), std::string("{\"Language\": 1e999}"),
                                     std::string(), tooLarge}) {
    // Cut to 40 characters so that the oversized case does not flood a failure message.
    SCOPED_TRACE(damaged.substr(0, 40));
    WriteFile(damaged);
    const std::filesystem::path bad = folder.Path() / (std::string(FileSettingsStore::kFileName) + ".bad");
    {
      engine::LogCapture log;
      FileSettingsStore store(folder);
      EXPECT_FALSE(store.HasKey("Language"));
      // An assertion that stops the test, since Entries()[0] is read next and needs an entry to
      // exist. The message must name both the damaged file and the place it was moved to.
      ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
      EXPECT_NE(log.Entries()[0].text.find(store.File().string()), std::string::npos);
      EXPECT_NE(log.Entries()[0].text.find(bad.string()), std::string::npos);
    }
    std::ifstream keptFile(bad, std::ios::binary);
    // The kept copy must match byte for byte, so that a user's damaged settings can still be
    // recovered by hand.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), damaged);
    // Moved aside, the damage is reported once, not at every start.
    {
      engine::LogCapture log;
      FileSettingsStore store(folder);
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
      store.SetInt("Language", 0);
    }
    EXPECT_EQ(FileSettingsStore(folder).GetInt("Language"), 0);
    // Writing a new settings file must leave the earlier ".bad" copy alone.
    EXPECT_TRUE(std::filesystem::exists(bad));
    // Removed so that the next round can only find a ".bad" file made from its own damaged text.
    std::filesystem::remove(bad);
  }
}

TEST_F(SettingsStoreTest, FailedWritesKeepTheOldFileWholeWarnOnceAndSaveRetries) {
  FileSettingsStore store(folder);
  store.SetInt("Language", 0);
  const std::string before = ReadFile();
  // A folder where the temporary file goes makes every write fail before the rename, as a
  // read-only or full data folder does.
  const std::filesystem::path obstacle = folder.Path() / (std::string(FileSettingsStore::kFileName) + ".tmp");
  std::filesystem::create_directory(obstacle);

  engine::LogCapture log;
  store.SetInt("Language", 1);
  store.SetString("Name", "Funchal");
  store.Save();
  // Three writes have failed by now, from SetInt, SetString and Save, but only the first one is
  // reported.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(ReadFile(), before);
  // The change still counts in memory although the disk holds the old value; this is what lets a
  // later Save() succeed.
  EXPECT_EQ(store.GetInt("Language"), 1);

  std::filesystem::remove(obstacle);
  // Nothing was changed since the failures, so Save() must remember that unsaved changes are
  // waiting. Both of them, the number and the name, have to arrive.
  store.Save();
  EXPECT_EQ(FileSettingsStore(folder).GetInt("Language"), 1);
  EXPECT_EQ(FileSettingsStore(folder).GetString("Name"), "Funchal");
  // Once writes work again, a later failure is reported again.
  std::filesystem::create_directory(obstacle);
  store.SetInt("Language", 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(SettingsStoreTest, ATemporaryFileLeftByAKilledWriteIsRemovedAtTheStart) {
  {
    FileSettingsStore store(folder);
    store.SetInt("Language", 10);
  }
  // Text cut off in the middle of a key imitates a process that died while writing, before the
  // rename.
  std::ofstream(folder.Path() / (std::string(FileSettingsStore::kFileName) + ".tmp"), std::ios::binary) << "{\"Langu";
  const FileSettingsStore store(folder);
  // The value comes from the real file; the half-written one must be dropped and not read.
  EXPECT_EQ(store.GetInt("Language"), 10);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileSettingsStore::kFileName});
}

}  // namespace
