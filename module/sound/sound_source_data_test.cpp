/*
 * Follows sheets from JSON on disk, through loading and Init, to the sounds the manager plays from
 * them. The fixture writes a small assets folder and starts an engine on it, so loading goes
 * through the real resource paths. Other tests build sheets in code to check the exchange form,
 * lookups over several sheets and the inspector support.
 */
#include "module/sound/sound_source_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "module/localize/localize_resource_manager.h"
#include "module/localize/register.h"
#include "module/sound/sound_sheet_loader.h"
#include "module/sound/sound_test_support.h"
#include "module/sound/util.h"

namespace Pavix::Module::Sound::testing {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  // The folders are made first because an ofstream does not create missing directories.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// JSON text describing a silent clip of the given length. std::to_string writes six decimals, so
// 3.0 becomes 3.000000, which is still a valid JSON number.
std::string Silence(double seconds) { return R"({"kind": "silence", "length": )" + std::to_string(seconds) + "}"; }

// Each row stands for one case: a complete row, a clip set, an empty key, a type in the wrong
// case, a malformed set, a localised row, a missing clip and a repeated key. Rows after the first
// leave fields out, and those keep the defaults of SoundSheetRow.
const char* kSheet = R"({"datas": [
  {"category1": "music", "category2": "", "type": "Bgm", "localize": false, "file_name": "bgm_a", "ext": "wav",
   "delay": 0.0, "loop": true, "interval": 0.0, "volume": 1.0, "overlap": -1, "key": "bgm_a"},
  {"type": "Effect", "file_name": "eff_pop1~3", "volume": 1.0, "overlap": 2, "key": "eff_pop"},
  {"type": "Effect", "file_name": "eff_pop1", "key": ""},
  {"type": "effect", "file_name": "eff_pop1", "key": "eff_case"},
  {"type": "Narration", "file_name": "~2", "volume": 1.0, "key": "narr_bad"},
  {"type": "Narration", "localize": true, "file_name": "narr_loc1~3", "volume": 1.0, "key": "narr_loc"},
  {"type": "UI", "file_name": "ui_gone", "volume": 1.0, "key": "ui_gone"},
  {"type": "Effect", "file_name": "eff_pop3", "volume": 1.0, "overlap": 1, "key": "eff_pop"}
]})";

// A fresh assets folder: the sheet "Sound/Sheets/Test", clips in the channel folders
// (the second of the eff_pop set missing) and an English pack with two of the three
// localised narrations.
class Sound_Sheet : public ::testing::Test {
 protected:
  Sound_Sheet() {
    static int counter = 0;
    // The process id keeps test processes running side by side apart, and the counter keeps the
    // tests within one process apart.
    root_ = fs::temp_directory_path() / ("qv_sound_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    WriteFile(root_ / "Resources/default_localize_text.json", R"({"localDataList": []})");
    WriteFile(root_ / "Resources/Sound/Sheets/Test.json", kSheet);
    WriteFile(root_ / "Resources/Sound/BGM/bgm_a.clip.json", Silence(3.0));
    WriteFile(root_ / "Resources/Sound/Effect/eff_pop1.clip.json", Silence(0.25));
    WriteFile(root_ / "Resources/Sound/Effect/eff_pop3.clip.json", Silence(0.5));
    const fs::path pack = root_ / "StreamingAssets/english";
    WriteFile(pack / "manifest.json", R"({"name": "english", "assets": [
      {"name": "narr_loc1", "kind": "clip", "file": "narr_loc1.clip.json"},
      {"name": "narr_loc3", "kind": "clip", "file": "narr_loc3.clip.json"}]})");
    WriteFile(pack / "narr_loc1.clip.json", Silence(1.0));
    WriteFile(pack / "narr_loc3.clip.json", Silence(1.5));
    // Created last, so that the whole folder is in place when the engine starts with it as its
    // root.
    h = std::make_unique<engine::Harness>(Config(
        [](engine::Engine& e) {
          RegisterSoundTypes(e);
          Localize::RegisterLocalizeTypes(e);
        },
        root_.string()));
  }
  ~Sound_Sheet() override {
    // The engine goes before the files it was started on. The error_code form of remove_all
    // reports failure without throwing, which matters in a destructor.
    h.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The path is relative to Resources and has no extension; the loader registered for ".json"
  // supplies the sheet.
  std::shared_ptr<SoundSourceData> Load() { return engine::Resources::Load<SoundSourceData>("Sound/Sheets/Test"); }
  static std::vector<std::string> ClipNamesOf(const SoundSource& row) {
    std::vector<std::string> names;
    for (auto& c : row.clips) names.push_back(c->name());
    return names;
  }

  fs::path root_;
  std::unique_ptr<engine::Harness> h;
};

TEST_F(Sound_Sheet, LoadsTheExchangeFormWithClipsFromTheChannelFolders) {
  std::shared_ptr<SoundSourceData> sheet = Load();
  ASSERT_NE(sheet, nullptr);
  std::vector<std::string> keys;
  for (auto& row : sheet->soundSourceList) keys.push_back(row->key + ":" + std::to_string(row->idx));
  // Rows 2 and 3 of the file are skipped and the idx values close up behind them. The repeated
  // eff_pop remains in the list as number 5, because only the dictionary drops repeated keys.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"bgm_a:0", "eff_pop:1", "narr_bad:2", "narr_loc:3", "ui_gone:4", "eff_pop:5"}));
  const SoundSource& bgm = *sheet->soundSourceList[0];
  EXPECT_EQ(bgm.category1, "music");
  EXPECT_EQ(bgm.ext, "wav");
  EXPECT_TRUE(bgm.loop);
  ASSERT_EQ(bgm.clips.size(), 1u);
  EXPECT_FLOAT_EQ(bgm.clips[0]->length(), 3.0f);
  // The set 1~3 keeps its order, and the missing eff_pop2 is left out, so two clips remain.
  EXPECT_EQ(ClipNamesOf(*sheet->soundSourceList[1]), (std::vector<std::string>{"eff_pop1", "eff_pop3"}));
  EXPECT_FALSE(sheet->soundSourceList[2]->HasClip());
  EXPECT_FALSE(sheet->soundSourceList[3]->HasClip());  // localised: filled from the pack at Init
  EXPECT_FALSE(sheet->soundSourceList[4]->HasClip());
  engine::LogCapture& log = h->log();
  // The number in the message is the row's place in the file, counted from 0, not an idx.
  EXPECT_TRUE(log.Contains("SOUND: sheet \"Test\" row 2 has no key; it is skipped"));
  // Type names have to match exactly: "effect" is not "Effect".
  EXPECT_TRUE(log.Contains("SOUND: sheet \"Test\" row 3 (\"eff_case\") has the unknown type \"effect\""));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "SOUND: row \"narr_bad\" has a malformed clip set \"~2\""));
  EXPECT_TRUE(log.Contains("SOUND: clip \"Sound/Effect/eff_pop2\" of row \"eff_pop\" is missing"));
  EXPECT_TRUE(log.Contains("SOUND: clip \"Sound/UI/ui_gone\" of row \"ui_gone\" is missing"));
  EXPECT_FALSE(log.Contains("AUDIO: clip"));  // no silent placeholder stands in
}

TEST_F(Sound_Sheet, TheFirstRowOfARepeatedKeyWinsAndAnUninitialisedSheetBuildsOnLookup) {
  std::shared_ptr<SoundSourceData> sheet = Load();
  // Nothing has called Init on this sheet yet, so this lookup is what builds the dictionary.
  std::shared_ptr<SoundSource> row = sheet->GetSoundSourceByKey("eff_pop");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->fileName, "eff_pop1~3");
  // The list has six rows but only five different keys, since eff_pop occurs twice.
  EXPECT_EQ(sheet->GetSoundSourcesDic().size(), 5u);
  EXPECT_EQ(sheet->GetSoundSourceByKey("nope"), nullptr);
  SoundManager::Instance()->InitSoundSourceData(sheet);
  EXPECT_EQ(SoundManager::Instance()->Extension()->Play("eff_pop").key, "eff_pop");
  // This second play tells the two rows apart: the later eff_pop row has an overlap of 1 and would
  // refuse it.
  EXPECT_EQ(SoundManager::Instance()->Extension()->Play("eff_pop").key, "eff_pop");
  EXPECT_TRUE(SoundManager::Instance()->Extension()->Play("eff_pop").key.empty());  // the first row's overlap 2
}

TEST_F(Sound_Sheet, LocalisedRowsTakeTheClipsOfThePackCurrentAtInit) {
  std::shared_ptr<SoundSourceData> sheet = Load();
  SoundManager& m = *SoundManager::Instance();
  m.InitSoundSourceData(sheet);
  EXPECT_FALSE(m.GetSoundSourceByKey("narr_loc")->HasClip());  // no pack yet
  // Without clips the play is refused with an empty record.
  EXPECT_TRUE(m.Extension()->Play("narr_loc").key.empty());
  ASSERT_TRUE(Localize::LocalizeResourceManager::Instance()->LoadStreamingAssetDefault());
  // The second Init on the same sheet reloads the localised row, this time from the pack that has
  // just been loaded.
  m.InitSoundSourceData(sheet);
  EXPECT_EQ(ClipNamesOf(*m.GetSoundSourceByKey("narr_loc")), (std::vector<std::string>{"narr_loc1", "narr_loc3"}));
  std::set<std::string> heard;
  // A play may pick either clip of the row, so it is repeated until both should have been heard.
  // With an even pick, twenty plays would miss one of the two only about once in 500,000 runs.
  for (int i = 0; i < 20; ++i) {
    SourceData rec = m.Extension()->Play("narr_loc");
    heard.insert(rec.filename);
    // The length in the record has to belong to the clip that was picked: 1.0 s for narr_loc1 and
    // 1.5 s for narr_loc3.
    EXPECT_FLOAT_EQ(rec.length, rec.filename == "narr_loc1" ? 1.0f : 1.5f);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"narr_loc1", "narr_loc3"}));
}

TEST_F(Sound_Sheet, ToSoundSheetWritesTheExchangeFormThatReadsBack) {
  auto sheet = std::make_shared<SoundSourceData>();
  auto row = std::make_shared<SoundSource>();
  row->category1 = "a";
  row->type = ESoundType::UI;
  row->fileName = "ui_click";
  row->ext = "ogg";
  row->delay = 0.5f;
  row->volume = 1.0f;
  row->overlap = -1;
  row->key = "ui_click";
  sheet->Add(row);
  const std::string json = engine::data::ToJson(sheet->ToSoundSheet());
  // Compared as exact text, which fixes the order of the fields and shows that empty and default
  // values are written out too.
  EXPECT_EQ(json,
            R"({"datas":[{"category1":"a","category2":"","type":"UI","localize":false,"file_name":"ui_click",)"
            R"("ext":"ogg","delay":0.5,"loop":false,"interval":0.0,"volume":1.0,"overlap":-1,"key":"ui_click"}]})");
  std::shared_ptr<SoundSourceData> back = SoundSourceDataFromJson(json, "back");
  ASSERT_NE(back, nullptr);
  // Writing the reloaded sheet again and comparing the text covers all fields of the exchange form
  // at once. The clips play no part, so it does not matter that the fixture has none called
  // ui_click.
  EXPECT_EQ(engine::data::ToJson(back->ToSoundSheet()), json);
  // This is valid JSON but not an object with rows, so the result is null and an error rather than
  // an empty sheet.
  EXPECT_EQ(SoundSourceDataFromJson("[1, 2]", "bad"), nullptr);
  EXPECT_TRUE(h->log().ContainsAt(engine::LogLevel::Error, "SOUND: sheet \"bad\" is not a sound sheet"));
}

TEST(Sound_Util, GetSoundSourceNullOverSeveralSheets) {
  // The sheets are built in memory, so capturing the log is enough and no engine is started.
  engine::LogCapture log;
  auto make = [](std::vector<std::string> keys) {
    auto sheet = std::make_shared<SoundSourceData>();
    for (auto& k : keys) {
      auto row = std::make_shared<SoundSource>();
      row->key = k;
      sheet->Add(row);
    }
    return sheet;
  };
  // "b" is in two of the three sheets, while "a" and "c" are in one each.
  std::vector<std::shared_ptr<SoundSourceData>> sheets{make({"a", "b"}), make({"b"}), make({"c"})};
  EXPECT_EQ(Util::GetSoundSourceNull(sheets, "a")->key, "a");
  // A key found in several sheets gives null, unlike a key repeated within one sheet, where the
  // first row wins. The message counts 3 sheets and 2 finds.
  EXPECT_EQ(Util::GetSoundSourceNull(sheets, "b"), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "duplicated key (SoundSourceDataCount :: 3 key count :: 2)"));
  EXPECT_EQ(Util::GetSoundSourceNull(sheets, "z"), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "z :: not exist key"));
  // The cast gives the null a type, so that the overload for a single sheet is chosen.
  EXPECT_EQ(Util::GetSoundSourceNull(static_cast<SoundSourceData*>(nullptr), "a"), nullptr);
}

TEST(Sound_SheetEditor, PlayStateMarksMovesToTheFrontAndLogsTheRow) {
  engine::LogCapture log;
  SoundSourceData sheet;
  for (const char* key : {"a", "b", "c"}) {
    auto row = std::make_shared<SoundSource>();
    row->key = key;
    sheet.Add(row);
  }
  // Held by pointer, not by position: once the row has moved to the front, index 2 holds "b".
  std::shared_ptr<SoundSource> c = sheet.soundSourceList[2];
  c->type = ESoundType::Effect;
  c->fileName = "eff_c1~2";
  c->ext = "wav";
  c->delay = 1.5f;
  c->interval = 2.0f;
  c->loop = true;
  sheet.PlayStateForEditor(c);
  EXPECT_TRUE(c->playing);
  EXPECT_EQ(sheet.soundSourceList[0], c);
  EXPECT_EQ(sheet.soundSourceList[1]->key, "a");
  // The line starts in red because the row has no clips, and whole numbers are printed without
  // decimals: 2.0f appears as 2.
  EXPECT_TRUE(log.Contains(
      "<color=red>Play Sound.</color>  type:<b>Effect</b> : key:<b>c</b>  fileName:<b>eff_c1~2</b>  ext:<b>wav</b>  "
      "delay:<b>1.5</b>  interval:<b>2</b> localize:<b>False</b>  loop:<b>True</b>  clipCount:<b>0</b>"));
  sheet.ResetPlayStateForEditor();
  EXPECT_FALSE(c->playing);
}

}  // namespace
}  // namespace Pavix::Module::Sound::testing
