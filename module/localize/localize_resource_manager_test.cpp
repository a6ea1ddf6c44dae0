/*
 * Drives the manager through a harness, over the shipped assets or over small packs written to a
 * temporary folder. A test makes its harness before it touches Manager(), then sets the device
 * language, opens a pack with OpenDebug where it needs one, reads the table and looks things up.
 * The device language is looked at anew on each load and each font query, so one harness can walk
 * through many languages. The string table is not: a test that needs another one takes a fresh
 * manager, or reads the open pack directly with RawTable.
 */
#include "module/localize/localize_resource_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_map>

#include "engine/text/arabic_shaper.h"
#include "engine/text/font_files.h"
#include "engine/ui/text.h"
#include "module/localize/default_text.h"
#include "module/localize/localize_test_support.h"
#include "module/localize/xml_manager.h"

namespace Pavix::Module::Localize {
namespace {

using namespace testing;
using StringMap = std::unordered_map<std::string, std::string>;

// Builds expected texts from raw table values: each backslash followed by n becomes one line
// break, so the 8 characters of "one\ntwo" become 7. The search resumes at the break just written,
// which cannot begin another match, so the loop moves on.
std::string Replaced(std::string text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.replace(at, 2, "\n");
  return text;
}

// The raw table of an open pack, as its file says it.
StringMap RawTable() {
  // Goes past the manager's once-only table, its shaping and its line breaks, so the result
  // follows whichever pack is open now. A pack without the text fails the running test and gives
  // an empty map.
  StringMap raw;
  std::shared_ptr<engine::TextAsset> asset = Manager().GetTextAssetByName("tavoli_text");
  EXPECT_TRUE(asset);
  if (asset) XmlManager::ReadXmlToDicString(*asset, raw);
  return raw;
}

// Opens the pack of the device language from the streaming assets (a debug build).
BundleOutcome OpenDebug() {
  // The callbacks hold a reference to this local. The helper therefore suits only a load that has
  // reported before StartLoad returns, as one with "debug=true" does; the count of one checks it.
  BundleOutcome out;
  StartLoad(out);
  EXPECT_EQ(out.calls, 1);
  return out;
}

// A font of the given name, drawn from an installed face.
std::shared_ptr<engine::text::Font> NamedFont(const std::string& name) {
  // The swap goes by the font's name alone, so one installed face can stand in for a font of any
  // name.
  return engine::text::Font::FromFile(engine::text::FindSystemFont("NotoSans-Regular").path, name);
}

// A single manager opens all these packs in turn, so state left over from the language before
// would show. German straight after Arabic, for instance, needs isUseArabic to go back to false.
TEST(Localize_Manager, DeviceLanguageChoosesThePackAndTheFontSwap) {
  struct Case {
    const char* language;
    const char* pack;
    bool swap;
  };
  // The swap cannot be told from the pack: Korean has a pack of its own and still keeps its fonts,
  // as do the languages that land on the English pack. Traditional Chinese is one of these, while
  // the other two Chinese values share a pack.
  const Case cases[] = {
      {"ChineseTraditional", "english", false}, {"Russian", "english", false},   {"Unknown", "english", false},
      {"Chinese", "chinese", true},             {"ChineseSimplified", "chinese", true},
      {"Korean", "korean", false},              {"English", "english", false},   {"French", "french", true},
      {"Arabic", "arabic", true},               {"German", "german", true},      {"Indonesian", "indonesian", true},
      {"Japanese", "japanese", true},           {"Portuguese", "portuguese", true},
      {"Spanish", "spanish", true},             {"Vietnamese", "vietnamese", true},
  };
  auto h = MakeHarness(QV_ASSETS_DIR, {"debug=true"});
  for (const Case& c : cases) {
    h->engine().settings().Set("device.language", c.language);
    // Without this, log lines of an earlier language could satisfy the checks below.
    h->log().Clear();
    BundleOutcome out = OpenDebug();
    EXPECT_TRUE(out.success) << c.language;
    EXPECT_EQ(Manager().GetPrevBundleName(), c.pack) << c.language;
    EXPECT_EQ(Manager().GetTextFontChange(), c.swap) << c.language;
    EXPECT_EQ(Manager().isUseArabic, std::string(c.pack) == "arabic") << c.language;
    EXPECT_TRUE(h->log().Contains(std::string("#: Device Language : <b>") + c.language +
                                  "</b> => Download Bundle : <b>" + c.pack + "</b>"));
    EXPECT_TRUE(h->log().Contains("#: isDebugBuild : <b>True</b>"));
    EXPECT_TRUE(h->log().Contains("Load Assetbundle StreamingAssets"));
  }
}

TEST(Localize_Manager, FontNamesPickTheirReplacement) {
  // No pack is opened in this test, so the replacement fonts have to be reachable without one.
  auto h = MakeHarness(QV_ASSETS_DIR, {"device.language=French"});
  struct Case {
    const char* font;
    const char* replacement;  // "" for none
  };
  // "NotoSans" anywhere in the name means no replacement. "tavoliBold2" getting the regular face
  // shows that the bold one goes to exact names, not to a prefix; "Arial" shows the regular face
  // as the choice for the rest.
  const Case cases[] = {{"NotoSans-Bold", ""},  {"MyNotoSansCopy", ""},          {"tavoliBold", "NotoSans-Bold"},
                        {"tavoliBlack", "NotoSans-Bold"}, {"tavoliBold2", "NotoSans-Regular"},
                        {"tavoliRegular", "NotoSans-Regular"}, {"Arial", "NotoSans-Regular"}};
  for (const Case& c : cases) {
    std::shared_ptr<engine::text::Font> f = Manager().SetTextFont(c.font);
    EXPECT_EQ(f ? f->name() : "", c.replacement) << c.font;
  }
  EXPECT_EQ(Manager().SetTextFont("tavoliBold"), Manager().SetTextFont("tavoliBlack"));  // loaded once, kept

  // The swap as texts get it: by the device language, and only when a replacement exists.
  engine::GameObject* go = engine::GameObject::Create("Label");
  auto* bold = go->AddComponent<engine::ui::Text>();
  auto* plain = engine::GameObject::Create("Plain")->AddComponent<engine::ui::Text>();
  auto* kept = engine::GameObject::Create("Kept")->AddComponent<engine::ui::Text>();
  bold->SetFont(NamedFont("tavoliBlack"));
  kept->SetFont(NamedFont("NotoSansCJKkr-Regular"));
  // Kept from before the swap, so that the later check compares the font object itself and not
  // just its name.
  const std::shared_ptr<engine::text::Font> plainFont = plain->font();
  for (engine::ui::Text* t : {bold, plain, kept}) Manager().ApplyFontSwap(*t);
  EXPECT_EQ(bold->font()->name(), "NotoSans-Bold");
  EXPECT_EQ(plain->font(), plainFont);  // the default font is a NotoSans one already
  EXPECT_EQ(kept->font()->name(), "NotoSansCJKkr-Regular");

  // The replacements are loaded by now, so only the device language can hold the swap back. The
  // font is set again on each pass because the first swap left "NotoSans-Bold" there, a name that
  // is not replaced in any language.
  for (const char* language : {"Korean", "English"}) {
    h->engine().settings().Set("device.language", language);
    bold->SetFont(NamedFont("tavoliBold"));
    Manager().ApplyFontSwap(*bold);
    EXPECT_EQ(bold->font()->name(), "tavoliBold") << language;
  }
}

TEST(Localize_Manager, ArabicPackShapesAllButTheExemptKeys) {
  auto h = MakeHarness(QV_ASSETS_DIR, {"debug=true", "device.language=Arabic"});
  ASSERT_TRUE(OpenDebug().success);
  Manager().LoadTextDataFromBundle("tavoli_text");
  const StringMap raw = RawTable();
  ASSERT_FALSE(raw.empty());
  // Five keys come back unshaped. The loop sends each key of the table down one of two branches,
  // so a key added to or dropped from the manager's exemptions fails here until this set is
  // changed with it.
  const std::set<std::string> exempt{"maintenance", "parents_gate", "yellow", "blue", "green"};
  for (const auto& [key, value] : raw) {
    const std::string got = Manager().GetStringByKey(key);
    if (exempt.count(key)) {
      EXPECT_EQ(got, Replaced(value)) << key;
    } else {
      // Order matters: the raw text is shaped first and the line breaks go in afterwards, as in
      // the lookup.
      EXPECT_EQ(got, Replaced(engine::text::ShapeArabic(value))) << key;
      // If shaping left a text as it was, the check above would pass without any shaping done.
      // This one demands that the two forms really differ.
      EXPECT_NE(got, Replaced(value)) << key;
    }
  }
  EXPECT_NE(Manager().GetStringByKey("app_score").find('\n'), std::string::npos);

  // The fallback texts follow the device language: shaped, except "terms".
  auto texts = engine::Resources::Load<DefaultText>(LocalizeResourceManager::DEFAULT_TEXT_PATH);
  ASSERT_TRUE(texts && texts->GetLocalData());
  for (const StringData& d : texts->GetLocalData()->dataList) {
    // The fallback texts have their own exemption: "terms" is not in the set used for the pack
    // texts, and those five keys get no special treatment here.
    const std::string expected = d.key == "terms" ? d.value : engine::text::ShapeArabic(d.value);
    EXPECT_EQ(Manager().GetDefaultStringByKey(d.key), Replaced(expected)) << d.key;
  }
  EXPECT_NE(Manager().GetDefaultStringByKey("terms"), Manager().GetDefaultStringByKey("confirm"));
}

// Takes one manager through three states: no pack, a pack without its table, and both.
TEST(Localize_Manager, LookupsBeforeAPackOrATableAreEmpty) {
  FixtureAssets assets({{"english", "<confirm>OK</confirm>"}});
  auto h = MakeHarness(assets.dir(), {"debug=true"});
  EXPECT_FALSE(Manager().HasAssetBundle());
  EXPECT_EQ(Manager().GetStringByKey("confirm"), "");
  EXPECT_EQ(Manager().GetSpriteByName("flag"), nullptr);
  EXPECT_EQ(Manager().GetTextureByName("flag"), nullptr);
  EXPECT_EQ(Manager().GetTextAssetByName("tavoli_text"), nullptr);
  EXPECT_EQ(Manager().GetAudioClipByName("hello"), nullptr);
  EXPECT_EQ(Manager().GetDefaultStringByKey("confirm"), "OK");  // the fallback texts need no pack
  Manager().LoadTextDataFromBundle("tavoli_text");             // no pack: not even attempted

  ASSERT_TRUE(OpenDebug().success);
  EXPECT_EQ(Manager().GetStringByKey("confirm"), "");  // the pack is open, its table not read yet
  // Works only because the call made without a pack did not use up the single read; had it done
  // so, the text would stay empty.
  Manager().LoadTextDataFromBundle("tavoli_text");
  EXPECT_EQ(Manager().GetStringByKey("confirm"), "OK");
}

TEST(Localize_Manager, TheTableIsReadOncePerManager) {
  FixtureAssets assets({{"english", "<a>first</a><line>one\\ntwo\\n</line>"}});
  auto h = MakeHarness(assets.dir(), {"debug=true"});
  ASSERT_TRUE(OpenDebug().success);
  // With a pack open, even a name the pack lacks uses up the single read. Without a pack a call
  // costs nothing.
  Manager().LoadTextDataFromBundle("missing");
  EXPECT_TRUE(h->log().ContainsAt(engine::LogLevel::Error, "Can not found TextAsset : missing"));
  Manager().LoadTextDataFromBundle("tavoli_text");  // the one attempt is spent
  EXPECT_EQ(Manager().GetStringByKey("a"), "");

  // A fresh manager reads it; later calls, with any name, change nothing.
  engine::DestroyImmediate(Manager().gameObject());
  // The old manager is destroyed at once, so this call creates a new one. It starts with neither
  // pack nor table, which is why the pack has to be opened again first.
  ASSERT_TRUE(OpenDebug().success);
  Manager().LoadTextDataFromBundle("tavoli_text");
  EXPECT_EQ(Manager().GetStringByKey("a"), "first");
  // The fixture's file holds a backslash and an n, not real line breaks; both pairs are converted,
  // the one at the end of the text too.
  EXPECT_EQ(Manager().GetStringByKey("line"), "one\ntwo\n");
  // The first read logged the table's text, so the log must be emptied before its absence can mean
  // anything.
  h->log().Clear();
  Manager().LoadTextDataFromBundle("other");
  ASSERT_TRUE(OpenDebug().success);  // a new open pack does not bring a new table
  Manager().LoadTextDataFromBundle("tavoli_text");
  EXPECT_FALSE(h->log().Contains("Can not found TextAsset"));
  EXPECT_FALSE(h->log().Contains("<data>"));  // the table's text was not logged again
  EXPECT_EQ(Manager().GetStringByKey("a"), "first");
}

// A fault in the table reaches the caller as false; the entries before it stay,
// and the table is not read again.
TEST(Localize_Manager, AFaultInTheTableReachesTheCaller) {
  struct Case {
    const char* table;
    bool whole;
    const char* error;                               // an error line, or ""
    std::vector<std::pair<std::string, std::string>> texts;  // key, text
  };
  // In the first row the second "a" stops the reading: "a" keeps 1 and does not become 3, "b"
  // stays, and "c" is not reached and gives an empty text. The second row shows that a repeated
  // key is a fault even when its value is the same.
  const Case cases[] = {
      {"<a>1</a><b>2</b><a>3</a><c>4</c>", false, "repeats the key \"a\"", {{"a", "1"}, {"b", "2"}, {"c", ""}}},
      {"<a>1</a><a>1</a>", false, "repeats the key \"a\"", {{"a", "1"}}},
      {"<a>1</a><b>2</b>", true, "", {{"a", "1"}, {"b", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // One manager reads one table, so each row gets its own folder and harness. The folder is
    // declared first and thus outlives the harness that reads from it.
    FixtureAssets assets({{"english", c.table}});
    auto h = MakeHarness(assets.dir(), {"debug=true"});
    ASSERT_TRUE(OpenDebug().success);
    EXPECT_EQ(Manager().LoadTextDataFromBundle("tavoli_text"), c.whole);
    if (*c.error) EXPECT_TRUE(h->log().ContainsAt(engine::LogLevel::Error, c.error));
    else EXPECT_FALSE(h->log().ContainsAt(engine::LogLevel::Error, ""));
    for (const auto& [key, text] : c.texts) EXPECT_EQ(Manager().GetStringByKey(key), text) << key;
    h->log().Clear();
    // True here means only that this call met no fault, not that the table is whole. A caller that
    // cares must keep the result of the first call.
    EXPECT_TRUE(Manager().LoadTextDataFromBundle("tavoli_text"));  // spent: nothing read, nothing to report
    EXPECT_FALSE(h->log().Contains("<data>"));
  }
}

TEST(Localize_Manager, FallbackTextsByDeviceLanguage) {
  auto h = MakeHarness(QV_ASSETS_DIR, {});
  struct Case {
    const char* language;
    const char* key;
    const char* text;
  };
  // No pack is opened. Russian lands on the English text, while a key that is not known gives an
  // empty text; the last row shows that line breaks are converted here as well.
  const Case cases[] = {{"English", "confirm", "OK"},  {"Korean", "confirm", "확인"}, {"Russian", "confirm", "OK"},
                        {"ChineseSimplified", "confirm", "确定"}, {"English", "nope", ""},
                        {"English", "unknown_error", "Something went wrong.\nPlease try again later."}};
  for (const Case& c : cases) {
    h->engine().settings().Set("device.language", c.language);
    EXPECT_EQ(Manager().GetDefaultStringByKey(c.key), c.text) << c.language << " " << c.key;
  }
  for (const char* key : {"confirm", "internet_error", "notice", "terms", "unknown_error"})
    EXPECT_NE(Manager().GetDefaultStringByKey(key), "") << key;
  // The placeholder comes through unfilled: the lookup does no formatting, that is left to the
  // caller.
  EXPECT_NE(Manager().GetDefaultStringByKey("terms").find("{1}"), std::string::npos);
}

TEST(Localize_Manager, FallbackTextsMissingGiveEmptyWithALogLine) {
  FixtureAssets assets({});
  // FixtureAssets copies the game's fallback texts into each folder, so the file has to be taken
  // out to test its absence.
  std::filesystem::remove(std::filesystem::path(assets.dir()) / "Resources" / "default_localize_text.json");
  {
    // The inner scope ends this harness before the file is written, so the second one starts
    // without the first one's manager.
    auto h = MakeHarness(assets.dir(), {});
    EXPECT_EQ(Manager().GetDefaultStringByKey("confirm"), "");
    EXPECT_TRUE(h->log().Contains("LOCALIZE: no fallback texts \"default_localize_text\""));
  }
  // Only Korean is present. German finds neither its own list nor the English one and gets an
  // empty text, not the Korean one.
  WriteFile(std::filesystem::path(assets.dir()) / "Resources" / "default_localize_text.json",
            R"({"localDataList": [{"key": "Korean", "dataList": [{"key": "confirm", "value": "확인"}]}]})");
  auto h = MakeHarness(assets.dir(), {"device.language=German"});
  EXPECT_EQ(Manager().GetDefaultStringByKey("confirm"), "");
  EXPECT_TRUE(h->log().Contains("LOCALIZE: the fallback texts have neither the device language nor English"));
}

TEST(Localize_Manager, DebugBuildWithoutThePackFails) {
  FixtureAssets assets({{"english", "<a>1</a>"}});
  auto h = MakeHarness(assets.dir(), {"debug=true", "device.language=Korean"});
  BundleOutcome out = OpenDebug();
  EXPECT_FALSE(out.success);
  ASSERT_TRUE(out.error);
  // A failed opening still brings a report, though there is no detail to put between the brackets.
  EXPECT_EQ(out.error->GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
  EXPECT_FALSE(Manager().HasAssetBundle());  // no English fallback on this road
  // The name is stored only once a pack has opened, so the failure leaves the setting empty.
  EXPECT_EQ(Manager().GetPrevBundleName(), "");
  EXPECT_TRUE(out.progress.empty());
}

TEST(Localize_Manager, PicturesTextsAndClipsComeFromThePack) {
  FixtureAssets assets({{"english", "<a>1</a>"}});
  auto h = MakeHarness(assets.dir(), {"debug=true"});
  ASSERT_TRUE(OpenDebug().success);
  // Drops the lines of the opening, so that the checks at the end judge the lookups alone.
  h->log().Clear();
  std::shared_ptr<engine::Sprite> sprite = Manager().GetSpriteByName("flag");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "flag");
  EXPECT_EQ(sprite->rect().width, 4);
  EXPECT_EQ(sprite->rect().height, 2);
  EXPECT_EQ(sprite->pivotNormalized().x, 0.5f);
  EXPECT_EQ(sprite->pivotNormalized().y, 0.5f);
  EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
  // The same object, not a copy: the sprite and the direct lookup share one texture.
  EXPECT_EQ(sprite->texture(), Manager().GetTextureByName("flag"));
  ASSERT_TRUE(Manager().GetAudioClipByName("hello"));
  EXPECT_FLOAT_EQ(Manager().GetAudioClipByName("hello")->length(), 0.5f);
  EXPECT_NE(Manager().GetTextAssetByName("tavoli_text")->text().find("<a>1</a>"), std::string::npos);
  // Other kinds and unknown names are none, without an error.
  EXPECT_EQ(Manager().GetSpriteByName("hello"), nullptr);
  // A lookup goes by kind as well as by name: "flag" is in the pack, but as a texture, so asking
  // for it as a clip gives null.
  EXPECT_EQ(Manager().GetAudioClipByName("flag"), nullptr);
  EXPECT_EQ(Manager().GetTextAssetByName("nope"), nullptr);
  EXPECT_FALSE(h->log().ContainsAt(engine::LogLevel::Error, ""));
  EXPECT_FALSE(h->log().ContainsAt(engine::LogLevel::Warning, ""));
}

// The shipped packs: every language holds every key of the English table, none empty.
TEST(Localize_Manager, ShippedPacksHoldEveryKey) {
  auto h = MakeHarness(QV_ASSETS_DIR, {"debug=true"});
  h->engine().settings().Set("device.language", "English");
  ASSERT_TRUE(OpenDebug().success);
  // LoadTextDataFromBundle would not do here: the manager would keep the English table for every
  // language that follows.
  const StringMap english = RawTable();
  // Nineteen is the number of keys listed below; the table may hold more.
  EXPECT_GE(english.size(), 19u);
  for (const char* key : {"confirm", "maintenance", "update_latest", "parents_gate", "yellow", "green", "blue",
                          "album_error", "goto_store", "app_score", "get_view", "send", "write", "review_interval",
                          "thank_review", "review_error", "review", "privacypolicy", "exit_app"})
    EXPECT_TRUE(english.count(key)) << key;
  for (const char* language : {"Arabic", "Chinese", "French", "German", "Indonesian", "Japanese", "Korean",
                               "Portuguese", "Spanish", "Vietnamese"}) {
    h->engine().settings().Set("device.language", language);
    ASSERT_TRUE(OpenDebug().success) << language;
    const StringMap table = RawTable();
    // Equal size together with the presence of each English key means the same set of keys, so a
    // key that only one translation has fails too.
    EXPECT_EQ(table.size(), english.size()) << language;
    for (const auto& [key, value] : english) {
      auto it = table.find(key);
      EXPECT_TRUE(it != table.end() && !it->second.empty()) << language << " " << key;
    }
  }
}

}  // namespace
}  // namespace Pavix::Module::Localize
