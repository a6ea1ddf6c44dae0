// The release road: packs fetched through the delivery-service stand-in, which the
// local game-server stand-in feeds; failures are chosen by the service's settings.
#include "module/localize/asset_bundle_downloader.h"

#include <gtest/gtest.h>

#include "engine/packs/pack_delivery.h"
#include "engine/storage/install.h"
#include "module/localize/localize_test_support.h"
#include "tools/server/test_server.h"

namespace Pavix::Module::Localize {
namespace {

using namespace testing;

// Each test gets a fresh fixture, and with it its own packs, server and persistent folder. Inside
// one test that folder outlives the harnesses, which is how a later start sees the stored name and
// the packs an earlier start left behind.
class Localize_Release : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }
  void TearDown() override {
    // The error_code form reports a failed removal through ec instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(persistent, ec);
  }

  // One start of the app on a release build: a harness over the fixture and the
  // persistent folder kept between starts.
  std::unique_ptr<engine::Harness> Start(const std::string& language, std::vector<std::string> extra = {}) {
    // With debug=false LoadBundleProcess takes the delivery-service road; a debug build would open
    // the pack straight from the streaming assets and never ask the server.
    extra.push_back("debug=false");
    extra.push_back("device.language=" + language);
    extra.push_back("packs.base_url=" + server.baseUrl());
    return MakeHarness(assets.dir(), std::move(extra), persistent.string());
  }
  // Runs LoadBundleProcess to its result.
  BundleOutcome Load(engine::Harness& h) {
    BundleOutcome out;
    StartLoad(out);
    EXPECT_TRUE(h.StepUntil([&] { return out.calls > 0; }));
    // Three more frames give a second result the chance to arrive, so the check below proves one
    // call and not merely a first one.
    h.Step(3);
    EXPECT_EQ(out.calls, 1);
    return out;
  }
  std::string Downloaded(engine::Harness& h) {
    std::string names;
    // Names come out in the order of this list, whatever order the packs arrived in, so the
    // expected texts must follow it too: "german french", never "french german".
    for (const char* name : {"english", "german", "french"})
      if (h.engine().Get<engine::PackDelivery>().IsDownloaded(name)) names += std::string(names.empty() ? "" : " ") + name;
    return names;
  }

  // Must stay declared before the server: members are built in declaration order, and the server
  // takes its packs folder from these assets.
  FixtureAssets assets{{"english", "<hello>Hello</hello>"}, {"german", "<hello>Hallo</hello>"},
                       {"french", "<hello>Bonjour</hello>"}};
  qvtools::TestServer server{{.packsDir = assets.streamingAssets()}};
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  fs::path persistent = fs::temp_directory_path() / ("qv_localize_runs_" + std::to_string(::getpid()));
};

// The stored pack name across starts of the app.
TEST_F(Localize_Release, StoredNameAcrossStarts) {
  // Rows are consecutive starts of one app, so their order matters: each begins with the stored
  // name and the packs that the row before it left.
  struct Run {
    const char* what;
    const char* language;
    std::vector<std::string> settings;
    const char* storedAfter;
    const char* downloadedAfter;
    const char* hello;  // the open pack's text
    const char* error;  // the report's text
  };
  // Traced through the manager: the first start stores no name, as a plain successful retrieval
  // saves none. The failed second one opens the English file, which saves "english". German then
  // finds that pack on the device, removes it and saves "german". For French the removal fails, so
  // "german" stays stored and both packs are on the device. The last row therefore tries the same
  // removal again, with the same outcome.
  const Run runs[] = {
      {"first start: nothing stored, nothing removed", "English", {}, "", "english", "Hello", ""},
      {"retrieval fails: English from the streaming assets", "English", {"packs.fail_code=3"}, "english", "english",
       "Hello", "Failed to Load Bundle (NetworkError) : Network error. Unable to obtain asset pack details."},
      {"language changed: the stored pack is removed first", "German", {}, "german", "german", "Hallo", ""},
      {"removal fails: the stored name stays, retrieval goes on", "French", {"packs.remove_fail_code=10"}, "german",
       "german french", "Bonjour", ""},
      {"same language again: nothing removed", "French", {"packs.remove_fail_code=10"}, "german", "german french",
       "Bonjour", ""},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.what);
    auto h = Start(r.language, r.settings);
    BundleOutcome out = Load(*h);
    EXPECT_TRUE(out.success);
    // A report is handed over on success as well; its text is empty then, which is what the rows
    // with "" expect.
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->GetErrorStringOrEmpty(), r.error);
    EXPECT_EQ(Manager().GetPrevBundleName(), r.storedAfter);
    EXPECT_EQ(Downloaded(*h), r.downloadedAfter);
    // The table has to be read before the lookup, since GetStringByKey gives an empty text until
    // then.
    Manager().LoadTextDataFromBundle("tavoli_text");
    EXPECT_EQ(Manager().GetStringByKey("hello"), r.hello);
    EXPECT_TRUE(h->log().Contains("Load Assetbundle Android"));
    EXPECT_TRUE(h->log().Contains("#: isDebugBuild : <b>False</b>"));
    // Both sides are bools: the error line must be in the log exactly when the row expects an
    // error text.
    EXPECT_EQ(h->log().Contains("LoadAssetBundle Error : NetworkError"), std::string(r.error) != "");
    h->engine().RunQuitHooks();  // a normal end of the app saves the store
  }
}

TEST_F(Localize_Release, RetrievalErrorWithoutAnEnglishFile) {
  // With the English file gone the fallback fails after the retrieval has failed, which leaves no
  // pack at all.
  fs::remove_all(fs::path(assets.streamingAssets()) / "english");
  auto h = Start("German", {"packs.fail_code=3"});
  BundleOutcome out = Load(*h);
  EXPECT_FALSE(out.success);
  ASSERT_TRUE(out.error);
  // The report still describes the failed retrieval; the fallback that could not open its file
  // adds nothing to it.
  EXPECT_EQ(out.error->GetErrorStringOrEmpty(),
            "Failed to Load Bundle (NetworkError) : Network error. Unable to obtain asset pack details.");
  EXPECT_FALSE(Manager().HasAssetBundle());
  // A name is saved after a pack was opened from the streaming assets or an old one removed, and
  // neither happened here.
  EXPECT_EQ(Manager().GetPrevBundleName(), "");
}

TEST_F(Localize_Release, ArabicFlagFollowsTheRetrievedPack) {
  WritePack(assets.dir(), "arabic", "<hello>مرحبا</hello>");
  auto h = Start("Arabic");
  EXPECT_TRUE(Load(*h).success);
  EXPECT_TRUE(Manager().isUseArabic);
  // A failed retrieval falls back to English and leaves the flag as it was.
  h->engine().settings().Set("packs.fail_code", 2);
  // The Arabic retrieval stored no name, so this second load has nothing to remove and goes
  // straight to the failing retrieval. Opening the English file then stores "english".
  h->engine().settings().Set("device.language", "German");
  BundleOutcome out = Load(*h);
  EXPECT_TRUE(out.success);
  EXPECT_TRUE(Manager().isUseArabic);
  EXPECT_EQ(Manager().GetPrevBundleName(), "english");
}

TEST_F(Localize_Release, ProgressIsReportedUntilTheResult) {
  auto h = Start("German", {"packs.min_seconds=0.5"});
  BundleOutcome out = Load(*h);
  EXPECT_TRUE(out.success);
  ASSERT_GE(out.progress.size(), 20u);
  // Sorted allows equal neighbours: progress may stand still between two passes but must not fall.
  EXPECT_TRUE(std::is_sorted(out.progress.begin(), out.progress.end()));
  // A value between 0.2 and 0.8 shows that progress really moves, where a jump from 0 to 1 would
  // also count as sorted.
  EXPECT_TRUE(std::any_of(out.progress.begin(), out.progress.end(), [](float p) { return p > 0.2f && p < 0.8f; }));
  EXPECT_LE(out.progress.back(), 1.0f);
}

TEST_F(Localize_Release, CellularConfirmation) {
  struct Case {
    const char* answer;
    bool quits;
  };
  const Case cases[] = {{"accepted", false}, {"declined", true}, {"other", true}, {"error", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    fs::remove_all(persistent);  // a fresh install: the pack is not on the device yet
    auto h = Start("German", {"packs.ask_cellular=true", std::string("packs.cellular_answer=") + c.answer});
    BundleOutcome out;
    StartLoad(out);
    // Either ending stops the wait, as a refused confirmation never calls back. The checks below
    // tell which of the two it was.
    h->StepUntil([&] { return out.calls > 0 || h->engine().QuitRequested(); });
    // One more second lets a late result show up after the quit request, which would break the
    // expected count of 0.
    h->Advance(1.0f);
    EXPECT_EQ(h->engine().QuitRequested(), c.quits);
    EXPECT_EQ(out.calls, c.quits ? 0 : 1);  // a refused confirmation ends the app instead
    // After a quit not even the English fallback opens, because it runs inside the retrieval's
    // result callback.
    EXPECT_EQ(Manager().HasAssetBundle(), !c.quits);
  }
}

TEST_F(Localize_Release, DownloadSizeAndRemoval) {
  auto h = Start("German");
  AssetBundleDownloader* d = Manager().GetComponent<AssetBundleDownloader>();
  ASSERT_TRUE(d);
  // Zero stands for "not answered yet"; an answer is a positive size or -1, so the wait below can
  // tell them apart.
  int64_t size = 0, missing = 0;
  d->StartCoroutine(d->CGetDownloadSize("german", [&](int64_t s) { size = s; }));
  d->StartCoroutine(d->CGetDownloadSize("klingon", [&](int64_t s) { missing = s; }));
  ASSERT_TRUE(h->StepUntil([&] { return size != 0 && missing != 0; }));
  EXPECT_GT(size, 0);
  EXPECT_EQ(missing, -1);

  ASSERT_TRUE(Load(*h).success);
  EXPECT_TRUE(d->IsDownloaded("german"));
  std::vector<bool> removed;
  h->engine().settings().Set("packs.remove_fail_code", 10);
  d->RemoveAssetBundle("german", [&](bool ok) { removed.push_back(ok); });
  // Lets the first answer land before the setting changes, so the failing removal is surely the
  // first entry in the list.
  h->Step(3);
  h->engine().settings().Set("packs.remove_fail_code", 0);
  d->RemoveAssetBundle("german", [&](bool ok) { removed.push_back(ok); });
  h->Step(3);
  // The failed removal left the pack on the device, so the same call succeeds once the failure
  // setting is cleared.
  EXPECT_EQ(removed, (std::vector<bool>{false, true}));
  EXPECT_FALSE(d->IsDownloaded("german"));
}

// An engine without the delivery service: every retrieval fails, English opens.
TEST(Localize_NoDelivery, RetrievalFailsAndEnglishOpens) {
  FixtureAssets assets{{"english", "<hello>Hello</hello>"}};
  engine::LogCapture log;
  engine::EngineConfig config;
  // This engine is put together by hand instead of through MakeHarness, so that storage is there
  // for the saved pack name but no delivery service is.
  config.assetsDir = assets.dir();
  engine::Engine e(config);
  engine::InstallStorage(e);
  RegisterLocalizeTypes(e);
  e.settings().Set("device.language", "German");
  BundleOutcome out;
  StartLoad(out);
  e.RunFrames(3);
  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.success);
  // The load succeeds with English, yet the report keeps the reason why the German retrieval
  // failed.
  EXPECT_NE(out.error->GetErrorStringOrEmpty().find("(PlayStoreNotFound)"), std::string::npos);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "LoadAssetBundle Error : PlayStoreNotFound"));
  EXPECT_EQ(Manager().GetPrevBundleName(), "english");
}

}  // namespace
}  // namespace Pavix::Module::Localize
