// The sound-sheet sync tool against the local stand-in of the spreadsheet script.
#include "module/sound/google_sheet_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/net/http_client.h"
#include "engine/net/net_test_support.h"
#include "engine/player/harness.h"
#include "engine/storage/files.h"
#include "module/sound/register.h"
#include "module/sound/sound_sheet_loader.h"
#include "tools/server/test_server.h"

namespace {

namespace fs = std::filesystem;
using Pavix::Module::Sound::ESoundType;
using Pavix::Module::Sound::SoundSourceData;

// Members stand in the order and number format the serializer writes, because tests compare this
// text with posted bodies and saved files byte for byte. A new sheet member has to be added here
// too.
std::string Row(const std::string& key, const std::string& type, const std::string& file, int overlap = -1) {
  return R"({"category1":"c1","category2":"","type":")" + type + R"(","localize":false,"file_name":")" + file +
         R"(","ext":"wav","delay":0.0,"loop":false,"interval":0.0,"volume":1.0,"overlap":)" +
         std::to_string(overlap) + R"(,"key":")" + key + R"("})";
}
// The comma goes before every row but the first, so an empty list gives {"datas":[]}, the same
// text an empty sheet is saved as.
std::string Sheet(const std::vector<std::string>& rows) {
  std::string out = R"({"datas":[)";
  for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i];
  return out + "]}";
}

// A file that cannot be read gives "", so comparing it with a sheet text fails instead of
// throwing.
std::string ReadAll(const fs::path& p) { return engine::files::Read(p.string()).value_or(""); }
void WriteAll(const fs::path& p, const std::string& text) { ASSERT_TRUE(engine::files::WriteAtomic(p.string(), text)); }

// A scratch assets folder with clips x0..x10 and b0 (silent recipes), the
// spreadsheet's tabs, and sheet files the tool writes back.
class SheetSync : public ::testing::Test {
 protected:
  // The process id and the test name keep the folders of tests running at the same time apart.
  fs::path root = fs::temp_directory_path() / ("qv_sheet_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path assets = root / "assets";
  fs::path tabs = root / "tabs";
  // Held in optionals so that SetUp can start the server and the engine late and TearDown can end
  // them in a chosen order.
  std::optional<qvtools::TestServer> server;
  std::optional<engine::Harness> h;
  // Owned by the engine inside `h`, so it must not be used after h.reset().
  GoogleSheetManager* tool = nullptr;

  void SetUp() override {
    // Eleven clips, so that a set can run from one-digit to two-digit numbers.
    for (int i = 0; i <= 10; ++i)
      WriteAll(assets / "Resources/Sound/Effect" / ("x" + std::to_string(i) + ".clip.json"),
               R"({"kind":"silence","length":0.1})");
    WriteAll(assets / "Resources/Sound/BGM/b0.clip.json", R"({"kind":"silence","length":0.2})");
    WriteAll(assets / "settings.json", "{}");
    fs::create_directories(tabs);
    // Started before the harness because its address goes into the settings below.
    server.emplace(qvtools::TestServer::Options{.sheetsDir = tabs.string()});
    ASSERT_TRUE(server->ok()) << server->error();
    engine::HarnessConfig config;
    config.assetsDir = assets.string();
    config.registerTypes = Pavix::Module::Sound::RegisterSoundTypes;
    // Awake reads the two addresses from here when the component is added; MakeURL reads the
    // prefix on each call. With these values the document id comes out as "DOC42".
    config.settings = {"soundsheet.script_url=\"" + server->baseUrl() + "/sheets/exec\"",
                       "soundsheet.doc_prefix=\"https://docs.invalid/d/\"",
                       "soundsheet.sheet_url=\"https://docs.invalid/d/DOC42/edit\""};
    h.emplace(config);
    tool = engine::GameObject::Create("Sync")->AddComponent<GoogleSheetManager>();
    tool->sheetName = "Tab";
    tool->category1 = "c1";
  }
  void TearDown() override {
    // The engine, as the client, goes before the server it talks to, and the folder they both use
    // is removed last.
    h.reset();
    server.reset();
    fs::remove_all(root);
  }

  // A sheet asset read from `text` and opened for writing at `file`.
  std::shared_ptr<SoundSourceData> SheetFile(const std::string& file, const std::string& text) {
    // The file starts out with the same text as the sheet in memory, so a test can tell an
    // untouched file by comparing it with that text.
    WriteAll(root / file, text);
    auto data = Pavix::Module::Sound::SoundSourceDataFromJson(text, file);
    // Gives Save its target; a successful download then shows up in this file.
    data->OpenForWriting((root / file).string());
    return data;
  }
  // Runs a download or upload; nullopt when it never reported.
  std::optional<bool> Run(bool download) {
    std::optional<bool> result;
    auto done = [&](bool ok) { result = ok; };
    download ? tool->DownloadSheetData(done) : tool->UploadSheetData(done);
    auto& client = h->engine().Get<engine::HttpClient>();
    // Two ways to end: a result was reported, or no request is in flight. The second covers
    // exchanges that never report, which would otherwise use up the full ten seconds.
    engine::testing::RunUntil(h->engine(), [&] { return result.has_value() || client.InFlight() == 0; }, 10.0);
    // A request may finish before its routine has resumed; these steps give the callback time to
    // run before the result is read.
    h->Step(3);
    return result;
  }
  // Key and idx joined in list order, such as "bgm@0", so one comparison checks both the order and
  // the numbering.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (auto& r : tool->data->soundSourceList) keys.push_back(r->key + "@" + std::to_string(r->idx));
    return keys;
  }
};

TEST_F(SheetSync, UploadThenDownloadIntoAnotherSheetGivesTheSameRowsAndClips) {
  // Two rows added by hand carry idx 0 and go to the front of the upload.
  tool->data = SheetFile("a.json", Sheet({Row("eff_set", "Effect", "x1~3"), Row("bgm", "Bgm", "b0")}));
  // The idx values run against the list order, so the upload has to sort to put "bgm" first.
  tool->data->soundSourceList[0]->idx = 1;
  tool->data->soundSourceList[1]->idx = 0;
  // The blank and the "&" must arrive as %20 and %26; unescaped, the "&" would start a new query
  // key.
  tool->sheetName = "My Tab&x";
  ASSERT_EQ(Run(false), std::optional<bool>(true));
  // Shows that the sheet's own list was sorted, not a copy made for the request.
  EXPECT_EQ(tool->data->soundSourceList[0]->key, "bgm");

  auto posts = server->RequestsTo("/sheets/exec");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["method"], "POST");
  EXPECT_EQ(posts[0]["query"], "sheetName=My%20Tab%26x&category1=c1&category2=&sheetId=DOC42");
  EXPECT_EQ(posts[0]["content_type"], "application/json");
  EXPECT_EQ(posts[0]["body"], Sheet({Row("bgm", "Bgm", "b0"), Row("eff_set", "Effect", "x1~3")}));

  // Keeps the first sheet alive for the comparisons below while the tool gets an empty one to
  // download into.
  auto uploaded = tool->data;
  tool->data = SheetFile("b.json", Sheet({}));
  ASSERT_EQ(Run(true), std::optional<bool>(true));
  EXPECT_EQ(engine::data::ToJson(tool->data->ToSoundSheet()), engine::data::ToJson(uploaded->ToSoundSheet()));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"bgm@0", "eff_set@1"}));
  EXPECT_EQ(tool->data->soundSourceList[1]->clips.size(), 3u);
  // The saved file must match the serialized sheet exactly, which shows that the download also
  // wrote it to disk.
  EXPECT_EQ(ReadAll(root / "b.json"), engine::data::ToJson(uploaded->ToSoundSheet()));
}

TEST_F(SheetSync, ClipSetsNameTheirClipsAndABadSetFailsTheWholeDownload) {
  struct Case {
    const char* fileName;
    size_t clips;
  };
  // "x0~10" counts both ends and gives 11. "x5~3" ends before it starts and "nope" has no file;
  // both give no clips.
  for (Case c : {Case{"x1~3", 3}, Case{"x0~10", 11}, Case{"x5~3", 0}, Case{"x4", 1}, Case{"nope", 0}})
    EXPECT_EQ(tool->GetClipsByName(ESoundType::Effect, c.fileName).size(), c.clips) << c.fileName;
  auto names = tool->GetClipsByName(ESoundType::Effect, "x1~3");
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[2]->name(), "x3");
  tool->EFFECT_PATH_ROOT = "Sound/Effect";  // a root without "/" gets one
  EXPECT_EQ(tool->GetClipsByName(ESoundType::Effect, "x2").size(), 1u);

  const std::string before = Sheet({Row("keep", "Effect", "x1")});
  // One kind of bad set each: nothing before the "~", a letter where the start digit belongs, and
  // an end that is not digits only.
  for (const char* bad : {"~3", "xa~3", "x1~3.5"}) {
    tool->data = SheetFile("s.json", before);
    // The good row comes first, so a download that took rows over one by one would leave "ok"
    // behind.
    WriteAll(tabs / "Tab.json", Sheet({Row("ok", "Effect", "x1"), Row("bad", "Effect", bad)}));
    EXPECT_EQ(Run(true), std::optional<bool>(false)) << bad;
    EXPECT_EQ(ReadAll(root / "s.json"), before) << bad;
    EXPECT_EQ(Keys(), (std::vector<std::string>{"keep@0"})) << bad;
  }
}

TEST_F(SheetSync, RowsAreFilteredByKeyAndTypeAndRenumbered) {
  tool->data = SheetFile("s.json", Sheet({}));
  // The empty key, the lower-case type and the number 7 are dropped. The other three are numbered
  // 0 to 2 with no gaps, although they stood at positions 2, 3 and 5.
  WriteAll(tabs / "Tab.json", Sheet({Row("", "Effect", "x1"), Row("lower", "effect", "x1"),
                                     Row("blanks", " Effect ", "x1"), Row("number", "2", "x2"),
                                     Row("seven", "7", "x1"), Row("music", "Bgm", "b0")}));
  ASSERT_EQ(Run(true), std::optional<bool>(true));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"blanks@0", "number@1", "music@2"}));
  EXPECT_EQ(tool->data->soundSourceList[1]->type, ESoundType::Effect);
  EXPECT_EQ(tool->data->soundSourceList[2]->clips.size(), 1u);

  struct Case {
    const char* text;
    std::optional<ESoundType> type;
  };
  // Blanks around a name are allowed but its case must match; a number must name a member and have
  // nothing after it.
  for (Case c : {Case{"UI", ESoundType::UI}, Case{"ui", std::nullopt}, Case{"\tNarration ", ESoundType::Narration},
                 Case{"0", ESoundType::Bgm}, Case{"3", ESoundType::UI}, Case{"4", std::nullopt},
                 Case{"-1", std::nullopt}, Case{"", std::nullopt}, Case{"1x", std::nullopt}})
    EXPECT_EQ(GoogleSheetManager::ParseSoundType(c.text), c.type) << "'" << c.text << "'";
}

TEST_F(SheetSync, FailedDownloadsLeaveTheSheetFileByteForByte) {
  const std::string before = Sheet({Row("keep", "Effect", "x1")});
  const std::string good = Sheet({Row("new", "Effect", "x2")});
  struct Case {
    const char* name;
    std::optional<qvtools::RouteSwitch> sw;
    // False means the callback reported failure; nullopt means it never ran.
    std::optional<bool> result;
  };
  const Case cases[] = {
      {"line break after the object", qvtools::RouteSwitch{.body = good + "\n"}, false},
      {"500 carrying a sheet", qvtools::RouteSwitch{.status = 500, .body = good}, false},
      {"error reply of the script", qvtools::RouteSwitch{.body = std::string(R"({"error":"boom"})")}, false},
      {"connection dropped", qvtools::RouteSwitch{.close = true}, std::nullopt},
  };
  // The tab holds a good sheet, so a file left unchanged is due to the switched reply and not to a
  // missing tab.
  WriteAll(tabs / "Tab.json", good);
  for (const Case& c : cases) {
    // A fresh sheet for each case, so that rows taken over in one case cannot hide a failure in
    // the next.
    tool->data = SheetFile("s.json", before);
    server->ClearSwitches();
    if (c.sw) server->SetSwitch("/sheets/exec", *c.sw);
    EXPECT_EQ(Run(true), c.result) << c.name;
    EXPECT_EQ(ReadAll(root / "s.json"), before) << c.name;
    EXPECT_EQ(Keys(), (std::vector<std::string>{"keep@0"})) << c.name;
  }
  server->ClearSwitches();

  // An unknown tab: the script's error object, no rows to take.
  tool->data = SheetFile("s.json", before);
  tool->sheetName = "Missing";
  EXPECT_EQ(Run(true), std::optional<bool>(false));
  EXPECT_EQ(ReadAll(root / "s.json"), before);
  tool->sheetName = "Tab";

  // A save cut off before its rename keeps the old file (and says so).
  engine::files::testing::InterruptBeforeRename(true);
  // The rows themselves are accepted here; the false comes from Save.
  EXPECT_EQ(Run(true), std::optional<bool>(false));
  engine::files::testing::InterruptBeforeRename(false);
  EXPECT_EQ(ReadAll(root / "s.json"), before);

  // "datas": [] empties the sheet and saves it.
  WriteAll(tabs / "Tab.json", R"({"datas":[]})");
  // An empty list is a valid sheet, unlike a reply without "datas", so it replaces the rows and is
  // written.
  EXPECT_EQ(Run(true), std::optional<bool>(true));
  EXPECT_TRUE(tool->data->soundSourceList.empty());
  EXPECT_EQ(ReadAll(root / "s.json"), R"({"datas":[]})");

  // Refused connection: an error line, no result.
  server->Stop();
  tool->data = SheetFile("s.json", before);
  // No server answers, so no callback runs and Run ends because nothing is in flight any more.
  EXPECT_EQ(Run(true), std::nullopt);
  EXPECT_EQ(ReadAll(root / "s.json"), before);
}

TEST_F(SheetSync, UploadReportsWhetherTheReplyIsASheetObject) {
  tool->data = SheetFile("s.json", Sheet({Row("k", "Effect", "x1")}));
  EXPECT_EQ(Run(false), std::optional<bool>(true));
  EXPECT_EQ(ReadAll(tabs / "Tab.json"), Sheet({Row("k", "Effect", "x1")}));
  // The body alone would pass ValidJson; the status makes the upload report false.
  server->SetSwitch("/sheets/exec", {.status = 500, .body = std::string("{\"result\":\"ok\"}")});
  EXPECT_EQ(Run(false), std::optional<bool>(false));
  tool->sheetName = "../escape";
  server->ClearSwitches();
  EXPECT_EQ(Run(false), std::optional<bool>(false));  // the stand-in refuses the name
  // Joined to the tabs folder, "../escape" would land in `root`, so that is where a stray file
  // would show.
  EXPECT_FALSE(fs::exists(root / "escape.json"));
}

TEST_F(SheetSync, MakeUrlTakesTheDocumentIdFromTheLink) {
  struct Case {
    const char* link;
    const char* id;
  };
  // The text from the first "/" after the id is dropped along with its "#gid" part, a bare id
  // passes unchanged, a doubled prefix is removed twice, and an empty link gives an empty id.
  for (Case c : {Case{"https://docs.invalid/d/DOC42/edit#gid=0", "DOC42"}, Case{"DOC7", "DOC7"},
                 Case{"https://docs.invalid/d/https://docs.invalid/d/ID/x", "ID"}, Case{"", ""}}) {
    tool->GOOGLE_SHEET_URL = c.link;
    EXPECT_EQ(tool->MakeURL(), server->baseUrl() + "/sheets/exec?sheetName=Tab&category1=c1&category2=&sheetId=" + c.id)
        << c.link;
  }
  // The outer characters must be the braces themselves: one line break or blank outside them is
  // enough to fail.
  EXPECT_TRUE(GoogleSheetManager::ValidJson("{}"));
  EXPECT_FALSE(GoogleSheetManager::ValidJson("{}\n"));
  EXPECT_FALSE(GoogleSheetManager::ValidJson(" {}"));
  EXPECT_FALSE(GoogleSheetManager::ValidJson(""));
}

TEST_F(SheetSync, FindAudioFileStopsAtTheFirstBadRow) {
  tool->data = SheetFile("s.json", Sheet({Row("a", "Effect", "x1~2"), Row("bad", "Effect", "~2"),
                                          Row("c", "Effect", "x3")}));
  // Emptied first, so that clips found afterwards must come from FindAudioFile and not from
  // reading the sheet.
  for (auto& row : tool->data->soundSourceList) row->clips.clear();
  // Five clips on purpose: a lookup of this row's own "x3" would leave one, so the count shows
  // whether the row was reached.
  tool->data->soundSourceList[2]->clips = tool->GetClipsByName(ESoundType::Effect, "x5~9");  // the old clips
  EXPECT_FALSE(tool->FindAudioFile());
  EXPECT_EQ(tool->data->soundSourceList[0]->clips.size(), 2u);
  EXPECT_EQ(tool->data->soundSourceList[2]->clips.size(), 5u);
  // The log has to quote the set, so that whoever keeps the sheet can find the row.
  EXPECT_TRUE(h->log().Contains("names the clip set \"~2\""));
}

}  // namespace
