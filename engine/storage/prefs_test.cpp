/*
 * Exercises the preference store through real files in throwaway folders. Most tests set values on
 * one Prefs, save and flush it, then load a second Prefs from the same path, so the checks see
 * what reached the disk and not what the first object still holds in memory. Others plant a
 * damaged file or stray temporary files first and check what Load() makes of them, with LogCapture
 * catching the messages. The last two go through InstallStorage and the PlayerPrefs facade, where
 * the store lives and dies with an Engine.
 */
#include "engine/storage/prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/install.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage_test_support.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Saves, waits for the disk and reads the file back into a fresh store.
std::unique_ptr<Prefs> SaveAndReload(Prefs& prefs) {
  prefs.Save();
  // Save() only hands a snapshot to the writer thread, so without this wait the load below could
  // read the file before the new one is in place.
  prefs.Flush();
  auto again = std::make_unique<Prefs>(prefs.file());
  again->Load();
  return again;
}

// Picks values that a careless text round trip would damage: the lowest int, a float with no exact
// decimal form, one near the float limit, and a string with UTF-8, quotes and a line break. The
// empty key counts as a key like the others.
TEST(Storage_Prefs, ValuesByKindAndKeySurviveASave) {
  TempFolder tmp;
  Prefs prefs(tmp / "prefs.json");
  prefs.Load();
  prefs.SetInt("qv_heart", 120);
  prefs.SetInt("min", std::numeric_limits<int>::min());
  prefs.SetFloat("tenth", 0.1f);
  prefs.SetFloat("big", 3.4e38f);
  prefs.SetString("name", "공주 \"Rose\"\n");
  // Too large for an int, so it is kept as a string.
  prefs.SetString("stamp", "1798761600000");
  prefs.SetString("", "empty key");
  prefs.SetInt("gone", 1);
  prefs.DeleteKey("gone");
  EXPECT_TRUE(prefs.HasUnsavedChanges());

  std::unique_ptr<Prefs> saved = SaveAndReload(prefs);
  const Prefs& back = *saved;
  // The flag belongs to the object that saved: Save() clears it there, and a store just loaded
  // starts without it.
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_EQ(back.GetInt("qv_heart"), 120);
  EXPECT_EQ(back.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(back.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(back.GetFloat("big"), 3.4e38f);
  EXPECT_EQ(back.GetString("name"), "공주 \"Rose\"\n");
  EXPECT_EQ(back.GetString(""), "empty key");
  EXPECT_FALSE(back.HasKey("gone"));
  EXPECT_FALSE(back.HasUnsavedChanges());
}

TEST(Storage_Prefs, MissingKeysAndOtherKindsGiveTheDefault) {
  TempFolder tmp;
  Prefs prefs(tmp / "prefs.json");
  prefs.Load();
  prefs.SetInt("n", 5);
  prefs.SetString("s", "7");
  EXPECT_EQ(prefs.GetInt("missing", -3), -3);
  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_EQ(prefs.GetFloat("n", 1.5f), 1.5f);   // an int is not a float
  EXPECT_EQ(prefs.GetInt("s", 0), 0);           // nor is a string an int
  prefs.SetFloat("n", 2.5f);                    // a key changes kind when set as another
  EXPECT_EQ(prefs.GetFloat("n"), 2.5f);
  // Setting the key as a float replaced the int 5, so the int read falls back to its default.
  EXPECT_EQ(prefs.GetInt("n", -1), -1);

  LogCapture log;
  prefs.SetFloat("bad", std::nanf(""));
  prefs.SetFloat("bad", std::numeric_limits<float>::infinity());
  EXPECT_FALSE(prefs.HasKey("bad"));
  // Two refusals are expected, one for the NaN and one for the infinity.
  EXPECT_EQ(log.Count("STORAGE: SetFloat(\"bad\") refused"), 2);

  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("s"));
  // An emptied store must also be written out; otherwise the reload could bring back keys from an
  // earlier file.
  EXPECT_FALSE(SaveAndReload(prefs)->HasKey("n"));
}

TEST(Storage_Prefs, SaveInterruptedBeforeTheRenameLeavesTheOldStoreReadable) {
  TempFolder tmp;
  Prefs prefs(tmp / "prefs.json");
  prefs.Load();
  prefs.SetInt("qv_heart", 10);
  prefs.Save();
  prefs.Flush();

  LogCapture log;
  prefs.SetInt("qv_heart", 99);
  // The switch must stay on until Flush() returns, because the write happens on the writer thread
  // some time after Save().
  files::testing::InterruptBeforeRename(true);
  prefs.Save();
  prefs.Flush();
  files::testing::InterruptBeforeRename(false);

  Prefs after(tmp / "prefs.json");
  after.Load();
  // 10 is the last value whose save was completed; 99 never took the place of the old file.
  EXPECT_EQ(after.GetInt("qv_heart"), 10);
  EXPECT_FALSE(log.Contains("unusable"));
}

// One fault in the structure or in a value's type rejects the whole store, even where good entries
// stand beside it: in the fourth case qv_heart is a valid 5 and must still be missing after the
// load.
TEST(Storage_Prefs, AnUnusableStoreIsKeptAsideAndDefaultsAreUsed) {
  // The third text gives its length, 10, because it begins with a NUL that would otherwise end it
  // at once. The long run of brackets checks that deep nesting is turned down without exhausting
  // the stack.
  const std::string cases[] = {
      "",
      "not json at all",
      std::string("\x00\xff\x13garbage", 10),
      R"({"version":1,"values":{"qv_heart":{"int":5},"bad":{"int":"x"}}})",
      R"({"version":1,"values":{"a":{"int":5,"float":1}}})",
      R"({"version":2,"values":{}})",
      R"({"version":"1","values":{}})",
      R"({"version":[1],"values":{}})",
      R"({"version":1.5,"values":{}})",
      std::string(100000, '[') + std::string(100000, ']'),
      R"({"version":1,"values":[]})",
      R"([1,2,3])",
      R"({"version":1,"values":{"qv_heart":{"int":5}})",  // cut short, as by a torn write
  };
  for (const std::string& text : cases) {
    // A new folder per case keeps the aside name at plain ".corrupt"; in a shared one the second
    // case would get ".corrupt.2".
    TempFolder tmp;
    WriteFile(tmp / "prefs.json", text);
    LogCapture log;
    Prefs prefs(tmp / "prefs.json");
    prefs.Load();
    EXPECT_FALSE(prefs.HasKey("qv_heart")) << text;
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "starting from defaults")) << text;
    EXPECT_EQ(ReadFile(tmp / "prefs.json.corrupt"), text);  // kept byte for byte
    EXPECT_FALSE(fs::exists(tmp / "prefs.json")) << text;

    // With the bad file moved away the path is free again, so saving must work in the same run.
    prefs.SetInt("qv_heart", 3);
    EXPECT_EQ(SaveAndReload(prefs)->GetInt("qv_heart"), 3) << text;
  }
}

// Unlike a wrong type, a number out of range costs just its own key. A plain cast to a 32-bit int
// would turn 4294967296 into 0, -2147483649 into 2147483647 and 18446744073709551615 into -1, so
// these cases also catch silent wrapping. The two floats lie just past the limit of about 3.4e38.
TEST(Storage_Prefs, ANumberItsKindCannotHoldIsDroppedAloneWithALogLine) {
  const struct {
    const char* entry;
    const char* key;
  } cases[] = {
      {R"("big":{"int":4294967296})", "big"},
      {R"("low":{"int":-2147483649})", "low"},
      {R"("huge":{"int":18446744073709551615})", "huge"},
      {R"("far":{"float":1e39})", "far"},
      {R"("near":{"float":-3.5e38})", "near"},
  };
  for (const auto& c : cases) {
    TempFolder tmp;
    // The bad entry sits between two good ones, so the checks show that reading goes on after it.
    WriteFile(tmp / "prefs.json", std::string(R"({"version":1,"values":{"qv_heart":{"int":5},)") + c.entry +
                                      R"(,"f":{"float":0.5}}})");
    LogCapture log;
    Prefs prefs(tmp / "prefs.json");
    prefs.Load();
    EXPECT_FALSE(prefs.HasKey(c.key)) << c.entry;
    EXPECT_EQ(prefs.GetInt("qv_heart"), 5) << c.entry;
    EXPECT_EQ(prefs.GetFloat("f"), 0.5f) << c.entry;
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, std::string("preference \"") + c.key + "\"")) << c.entry;
    EXPECT_FALSE(log.Contains("unusable")) << c.entry;
    EXPECT_FALSE(fs::exists(tmp / "prefs.json.corrupt")) << c.entry;
    // What is saved back reads without a fault: no key becomes null or infinity.
    prefs.SetInt("after", 1);
    // A second capture, so that the messages of the first load do not count here.
    LogCapture again;
    EXPECT_EQ(SaveAndReload(prefs)->GetInt("qv_heart"), 5);
    EXPECT_FALSE(again.Contains("unusable"));
  }
}

TEST(Storage_Prefs, LeftoversOfAKilledSaveAreClearedAndATakenTemporaryNameIsSkipped) {
  TempFolder tmp;
  Prefs prefs(tmp / "prefs.json");
  prefs.Load();
  prefs.SetInt("qv_heart", 9);
  prefs.Save();
  prefs.Flush();
  // As a kill mid-save leaves them: this process's next names, and an older process's.
  for (int n = 0; n < 8; ++n)
    WriteFile(tmp / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)), "torn");
  // Another process number in the name: clearing goes by the store's file name, not by who wrote
  // the file.
  WriteFile(tmp / "prefs.json.tmp-1-0", "torn");
  // Has the same ending but another store's name, so Load() must leave it alone.
  WriteFile(tmp / "other.tmp-1-0", "not ours");
  Prefs reopened(tmp / "prefs.json");
  reopened.Load();
  EXPECT_EQ(reopened.GetInt("qv_heart"), 9);
  for (const auto& e : fs::directory_iterator(tmp.path()))
    EXPECT_EQ(e.path().filename().string().find("prefs.json.tmp-"), std::string::npos) << e.path();
  EXPECT_TRUE(fs::exists(tmp / "other.tmp-1-0"));
  // Names still taken (by a writer this store did not clear) are skipped, not fatal.
  for (int n = 0; n < 100; ++n)
    WriteFile(tmp / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)), "torn");
  // With numbers 0 to 99 taken for this process, the write has to move on to a free name rather
  // than give up.
  EXPECT_TRUE(files::WriteAtomic(tmp / "prefs.json", "{}"));
  EXPECT_EQ(ReadFile(tmp / "prefs.json"), "{}");
}

TEST(Storage_Prefs, ASecondBadStoreDoesNotReplaceTheFirstOneKeptAside) {
  TempFolder tmp;
  WriteFile(tmp / "prefs.json", "first");
  // Moves "first" to ".corrupt", which also frees the path for the folder made next.
  Prefs(tmp / "prefs.json").Load();
  fs::create_directories(tmp / "prefs.json");  // unreadable: a folder in the way
  LogCapture log;
  Prefs prefs(tmp / "prefs.json");
  prefs.Load();
  EXPECT_TRUE(log.Contains("cannot be read"));
  EXPECT_EQ(ReadFile(tmp / "prefs.json.corrupt"), "first");
  EXPECT_TRUE(fs::is_directory(tmp / "prefs.json.corrupt.2"));
}

TEST(Storage_PlayerPrefs, InstalledStoreLoadsAtInstallAndSavesAtQuit) {
  TempFolder tmp;
  EngineConfig config;
  config.persistentDir = tmp.path();
  {
    Engine engine(config);
    InstallStorage(engine);
    Prefs* first = engine.TryGet<Prefs>();
    // A second install must keep the existing store, or values set in between would be lost.
    InstallStorage(engine);
    EXPECT_EQ(engine.TryGet<Prefs>(), first);
    PlayerPrefs::SetInt("qv_heart", 42);
    PlayerPrefs::SetString("asset_bundle_key", "korean");  // never saved explicitly
    EXPECT_EQ(PlayerPrefs::GetInt("qv_heart"), 42);
    // Stands in for a normal quit; this is what saves the two values above.
    engine.RunQuitHooks();
  }
  EXPECT_NE(ReadFile(tmp / "prefs.json").find("asset_bundle_key"), std::string::npos);
  {
    Engine engine(config);
    InstallStorage(engine);
    EXPECT_EQ(PlayerPrefs::GetInt("qv_heart"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("asset_bundle_key"), "korean");
    EXPECT_TRUE(PlayerPrefs::HasKey("qv_heart"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::Save();
    // Save() took its snapshot with "f" still in it, and no quit hooks run here, so the next
    // engine must find 0.5 again.
    PlayerPrefs::DeleteKey("f");  // after the save, and the app does not quit normally
  }
  Engine engine(config);
  InstallStorage(engine);
  EXPECT_FALSE(PlayerPrefs::HasKey("qv_heart"));
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
}

// InstallStorage is left out on purpose. The facade must then drop writes, answer reads with the
// caller's default (7, not the 1 just set) and create no file.
TEST(Storage_PlayerPrefs, WithoutAStoreReadsGiveDefaults) {
  TempFolder tmp;
  EngineConfig config;
  config.persistentDir = tmp.path();
  Engine engine(config);
  LogCapture log;
  PlayerPrefs::SetInt("k", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  PlayerPrefs::Save();
  EXPECT_FALSE(fs::exists(tmp / "prefs.json"));
}

}  // namespace
}  // namespace engine
