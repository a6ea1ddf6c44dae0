/*
 * Runs PackDelivery against a real local HTTP server that serves packs written to a temporary
 * folder. Tests change settings or switch on server faults, ask for a retrieval, removal or size,
 * and then step engine frames until the operation is done, since nearly all progress happens in
 * Poll. They then compare status, error code, log lines, server requests and the files left on
 * disk. Settings and server switches persist within a test, so the loops over cases reset or
 * overwrite them.
 */
#include "engine/packs/pack_delivery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/net/net_test_support.h"
#include "engine/packs/install.h"
#include "engine/packs/pack_test_support.h"
#include "tools/server/test_server.h"

using namespace engine;
using namespace engine::testing;
namespace fs = std::filesystem;

namespace {

// Member order matters: the server takes packsDir in its initializer, so the path must come first.
// The engine is last and is therefore destroyed first, while the server and log capture still
// exist.
class Packs_Delivery : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePack(packsDir, "english");
    WritePack(packsDir, "german");
    ASSERT_TRUE(server.ok()) << server.error();
    RegisterFakeLoaders(e);
    InstallPacks(e);
    // The added slash makes the tests pass through the trimming in BaseUrl().
    e.settings().Set("packs.base_url", server.baseUrl() + "/");
  }
  void TearDown() override { fs::remove_all(packsDir); }
  PackDelivery& delivery() { return e.Get<PackDelivery>(); }
  bool Settle(const std::shared_ptr<AsyncOperation>& op) { return RunUntil(e, [&] { return op->IsDone(); }); }
  int64_t SizeOnDisk(const std::string& name) {
    int64_t total = 0;
    // is_regular_file follows symbolic links, so links are excluded separately; the server does
    // not serve them and they are not part of the listed size.
    for (auto& f : fs::recursive_directory_iterator(packsDir / name))
      if (f.is_regular_file() && !f.is_symlink()) total += static_cast<int64_t>(f.file_size());
    return total;
  }

  LogCapture log;
  // The process id keeps test processes running at the same time out of each other's source
  // folder.
  fs::path packsDir = fs::temp_directory_path() / ("qv_packs_src_" + std::to_string(::getpid()));
  qvtools::TestServer server{{.packsDir = packsDir.string()}};
  Engine e;
};

TEST_F(Packs_Delivery, RetrievesAPackWithPacedProgress) {
  e.settings().Set("packs.min_seconds", 1.0);
  auto request = delivery().RetrievePack("english");
  // No frame has run yet, so the first download is still in the map and unfinished, and the same
  // request comes back.
  EXPECT_EQ(delivery().RetrievePack("english"), request);  // one retrieval per pack at a time
  EXPECT_EQ(request->status(), PackDeliveryStatus::Pending);
  std::vector<float> progress;
  std::vector<PackDeliveryStatus> statuses;
  ASSERT_TRUE(RunUntil(e, [&] {
    progress.push_back(request->downloadProgress());
    statuses.push_back(request->status());
    return request->IsDone();
  }));
  ASSERT_EQ(request->status(), PackDeliveryStatus::Completed) << PackErrorName(request->error());
  EXPECT_EQ(request->error(), PackError::NoError);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // A small local pack could jump from 0 to 1 in one step; a value between 0.2 and 0.8 shows that
  // the progress was really paced.
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.2f && p < 0.8f; }));
  // One second at 60 frames is 60 samples; 55 leaves room for rounding and for the frames at
  // either end.
  EXPECT_GE(progress.size(), 55u);  // about a second of 60 fps frames
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), PackDeliveryStatus::Downloading), statuses.end());
  EXPECT_EQ(request->downloadProgress(), 1.0f);
  // The total covers the manifest as well as the assets, because SizeOnDisk counts every regular
  // file in the source folder.
  EXPECT_EQ(request->totalBytes(), SizeOnDisk("english"));

  ASSERT_TRUE(request->pack());
  EXPECT_EQ(request->pack()->LoadText("tavoli_text")->text(), "<data><hello>english</hello></data>");
  EXPECT_EQ(request->pack()->Load<FakeClip>(PackAssetKind::Clip, "hello")->bytes, "WAV-BYTES");
  EXPECT_EQ(request->pack()->Load<FakeClip>(PackAssetKind::Clip, "greeting")->bytes, "GREETING");
  EXPECT_TRUE(delivery().IsDownloaded("english"));
  EXPECT_FALSE(delivery().IsDownloaded("german"));
  EXPECT_FALSE(fs::exists(delivery().PackFolder("english") + "/../.english.download"));
  // The symbolic link the server refused to serve did not come along.
  EXPECT_FALSE(fs::exists(delivery().PackFolder("english") + "/link.txt"));

  // Held on the device: the next retrieval opens it without the network.
  size_t sent = server.Requests().size();
  auto again = delivery().RetrievePack("english");
  ASSERT_TRUE(Settle(again));
  EXPECT_EQ(again->status(), PackDeliveryStatus::Completed);
  // An unchanged request count proves that Decide opened the folder on disk and did not even ask
  // for the index.
  EXPECT_EQ(server.Requests().size(), sent);
}

TEST_F(Packs_Delivery, RoutinesAwaitARetrievalFromTheGameServersAddress) {
  // With the pack address empty, BaseUrl() has to fall back to "server.base_url".
  e.settings().Set("packs.base_url", "");
  e.settings().Set("server.base_url", server.baseUrl());
  auto* host = GameObject::Create("Host")->AddComponent<Component>();
  std::string text;
  // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
  // frame, while captures live in the temporary lambda, which is gone by the time the routine
  // resumes.
  host->StartCoroutine([](std::string* out) -> Routine {
    auto request = Engine::Current()->Get<PackDelivery>().RetrievePack("german");
    co_await request;
    if (request->pack()) *out = request->pack()->LoadText("hello")->text();
  }(&text));
  ASSERT_TRUE(RunUntil(e, [&] { return !text.empty(); }));
  EXPECT_EQ(text, "hello text");
}

// Files anywhere under the engine's data folder, as paths relative to it.
std::vector<std::string> FilesUnder(const std::string& root) {
  std::vector<std::string> out;
  std::error_code ec;
  // With an error code, a root that does not exist yields an empty walk instead of an exception.
  // The result is sorted because directory order is unspecified.
  for (auto& f : fs::recursive_directory_iterator(root, ec))
    if (!f.is_directory()) out.push_back(fs::relative(f.path(), root).string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(Packs_Delivery, AServerThatLiesOrNeverStopsEndsEachRetrievalOnceWithinItsBounds) {
  struct Case {
    const char* what;
    const char* path;
    qvtools::RouteSwitch fault;
    const char* log;
  };
  // The faults hit different bounds. A listed size of 1 makes the real file too long for its own
  // limit, while 2^40 exceeds the 2^30 default for one file and fails at the index. hello.txt
  // holds 10 bytes, so announcing 1000000 is already too much. The endless index stops at the
  // default of 1048576 bytes, which is 2^20.
  const Case cases[] = {
      {"files larger than listed", "/packs/english", {.listedSize = 1}, "larger than 1 bytes"},
      {"sizes beyond the file bound", "/packs/english", {.listedSize = int64_t{1} << 40}, "larger than allowed"},
      {"a file announcing more than listed", "/packs/english/hello.txt", {.contentLength = 1000000},
       "larger than 10 bytes"},
      {"a file that never ends", "/packs/english/sounds/*", {.endless = true}, "The reply is larger than"},
      {"an index that never ends", "/packs/english", {.endless = true}, "larger than 1048576 bytes"},
      {"an index nested deep", "/packs/english", {.deepJson = 100000}, "nesting deeper than 512 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearSwitches();
    ASSERT_TRUE(server.SetSwitch(c.path, c.fault));
    log.Clear();
    auto request = delivery().RetrievePack("english");
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Settle(request));
    // This is wall-clock time: an endless reply must be ended by its byte limit, well before a
    // timeout such as the 30 seconds of a size query.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(request->status(), PackDeliveryStatus::Failed);
    EXPECT_EQ(request->error(), PackError::InternalError) << PackErrorName(request->error());
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_EQ(log.Count("PACKS: retrieval of english failed"), 1);
    // FilesUnder skips directories, so empty folders may remain, but no file may, in the download
    // folder or elsewhere under the data path.
    EXPECT_EQ(FilesUnder(e.persistentDataPath()), std::vector<std::string>{});  // no partial file left
  }
}

TEST_F(Packs_Delivery, APackOnDiskWhoseManifestDoesNotOpenIsSetAsideOnceAndFetchedAfresh) {
  // The file exists, so IsDownloaded says yes, but its nesting makes AssetPack::Open fail. That is
  // the one path that leads to SetAside.
  WriteText(delivery().PackFolder("english") + "/manifest.json", std::string(200000, '[') + std::string(200000, ']'));
  auto request = delivery().RetrievePack("english");
  ASSERT_TRUE(Settle(request));
  ASSERT_EQ(request->status(), PackDeliveryStatus::Completed) << PackErrorName(request->error());
  EXPECT_EQ(log.Count("on disk does not open"), 1);
  EXPECT_TRUE(fs::exists(delivery().PackFolder("english") + "/../.english.bad/manifest.json"));
  EXPECT_EQ(request->pack()->LoadText("hello")->text(), "hello text");
  auto again = delivery().RetrievePack("english");  // as at the next start
  ASSERT_TRUE(Settle(again));
  EXPECT_EQ(again->status(), PackDeliveryStatus::Completed);
  // The count is still 1: the second retrieval found the fresh pack and did not set anything aside
  // again.
  EXPECT_EQ(log.Count("on disk does not open"), 1);
}

TEST_F(Packs_Delivery, FailsWithEveryChosenCode) {
  for (int code = 1; code <= 15; ++code) {
    e.settings().Set("packs.fail_code", code);
    auto request = delivery().RetrievePack("english");
    // The code is read in Decide, during a later frame, so the request must settle before the loop
    // changes the setting.
    ASSERT_TRUE(Settle(request));
    EXPECT_EQ(request->status(), PackDeliveryStatus::Failed) << code;
    EXPECT_EQ(static_cast<int>(request->error()), code);
    EXPECT_FALSE(request->pack());
  }
  EXPECT_FALSE(delivery().IsDownloaded("english"));
  EXPECT_TRUE(log.Contains("failed with NetworkError (3)"));
}

TEST_F(Packs_Delivery, RealFailuresMapToTheirCodesAndLeaveNoHalfPack) {
  struct Case { const char* what; std::function<void()> arrange; std::string pack; PackError error; };
  // The reply "longer than listed" has 18 bytes where the index lists 10 for hello.txt. The bad
  // name fails inside RetrievePack itself, so Settle finds it already done.
  const Case cases[] = {
      {"unknown pack", [] {}, "klingon", PackError::BundleUnavailable},
      {"bad name", [] {}, "../english", PackError::BundleUnavailable},
      {"no server set", [&] { e.settings().Set("packs.base_url", ""); }, "english", PackError::NetworkError},
      {"server gone", [&] { e.settings().Set("packs.base_url", "http://127.0.0.1:1"); }, "english",
       PackError::NetworkError},
      {"index not JSON", [&] { server.SetSwitch("/packs/english", {.notJson = true}); }, "english",
       PackError::InternalError},
      {"connection cut mid-pack", [&] { server.SetSwitch("/packs/english/sounds/*", {.close = true}); }, "english",
       PackError::NetworkError},
      {"a file with the wrong size", [&] { server.SetSwitch("/packs/english/hello.txt", {.body = "longer than listed"}); },
       "english", PackError::InternalError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearSwitches();
    // Two cases replace the address, so it is restored for each round; otherwise the cases after
    // them would fail for the wrong reason.
    e.settings().Set("packs.base_url", server.baseUrl());
    c.arrange();
    auto request = delivery().RetrievePack(c.pack);
    ASSERT_TRUE(Settle(request));
    EXPECT_EQ(request->status(), PackDeliveryStatus::Failed);
    EXPECT_EQ(request->error(), c.error) << PackErrorName(request->error());
    // This also protects the next round: a pack left on disk would be opened from there, and the
    // arranged fault would not be met.
    EXPECT_FALSE(delivery().IsDownloaded("english"));
    EXPECT_FALSE(fs::exists(delivery().PackFolder("english") + "/../.english.download"));
  }
}

TEST_F(Packs_Delivery, RemovesPacksAndReportsChosenRemovalErrors) {
  ASSERT_TRUE(Settle(delivery().RetrievePack("english")));
  ASSERT_TRUE(delivery().IsDownloaded("english"));
  e.settings().Set("packs.remove_fail_code", 10);
  PackError seen = PackError::NoError;
  int calls = 0;
  auto failing = delivery().RemovePack("english", [&](const PackOperation& op) { ++calls; seen = op.error(); });
  // The removal is only queued at this point; the callback has to wait for a Poll.
  EXPECT_FALSE(failing->IsDone());
  ASSERT_TRUE(Settle(failing));
  EXPECT_EQ(seen, PackError::InternalError);
  // FinishRemove returns on the chosen code before it touches the disk, so the pack is still there
  // for the second removal.
  EXPECT_TRUE(delivery().IsDownloaded("english"));
  e.settings().Set("packs.remove_fail_code", 0);
  auto removal = delivery().RemovePack("english", [&](const PackOperation& op) { ++calls; seen = op.error(); });
  ASSERT_TRUE(Settle(removal));
  EXPECT_EQ(seen, PackError::NoError);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(delivery().IsDownloaded("english"));
  // Removing what is not there succeeds; removing during a retrieval cancels it.
  auto request = delivery().RetrievePack("german");
  // One frame lets Decide handle the request, so the removal meets a retrieval that has left its
  // first step.
  e.RunFrame(1 / 60.f);
  auto during = delivery().RemovePack("german");
  ASSERT_TRUE(Settle(during));
  EXPECT_EQ(during->error(), PackError::NoError);
  EXPECT_EQ(request->error(), PackError::Canceled);
  EXPECT_FALSE(delivery().IsDownloaded("german"));
}

TEST_F(Packs_Delivery, ReportsDownloadSizes) {
  struct Case { std::string pack; int failCode; int64_t size; PackError error; };
  // The unknown pack gets its error from the server's reply, whereas code 4 is chosen by the
  // setting and goes through the pending queue without a request.
  const Case cases[] = {
      {"english", 0, SizeOnDisk("english"), PackError::NoError},
      {"klingon", 0, -1, PackError::BundleUnavailable},
      {"english", 4, -1, PackError::AccessDenied},
  };
  for (const Case& c : cases) {
    e.settings().Set("packs.fail_code", c.failCode);
    // Starting at 0 means that an expected -1 can only have come from the callback.
    int64_t size = 0;
    auto op = delivery().GetDownloadSize(c.pack, [&](const PackOperation& o) { size = o.size(); });
    ASSERT_TRUE(Settle(op));
    EXPECT_EQ(size, c.size) << c.pack << " " << c.failCode;
    EXPECT_EQ(op->error(), c.error);
  }
}

TEST_F(Packs_Delivery, WaitsForWifiUntilTheConfirmationIsAccepted) {
  e.settings().Set("packs.ask_cellular", true);
  // Asked for before the retrieval. In the first Poll the confirmation is answered while nothing
  // waits yet, so it ends as NetworkUnrestricted; only then does Decide park the request.
  auto unasked = delivery().ShowCellularDataConfirmation();
  auto request = delivery().RetrievePack("english");
  e.RunFrames(3);
  EXPECT_EQ(unasked->error(), PackError::NetworkUnrestricted);
  EXPECT_EQ(request->status(), PackDeliveryStatus::WaitingForWifi);

  struct Step { const char* answer; CellularDataAnswer seen; PackError error; };
  const Step steps[] = {{"declined", CellularDataAnswer::Declined, PackError::NoError},
                        {"later", CellularDataAnswer::Other, PackError::NoError},
                        {"error", CellularDataAnswer::None, PackError::InternalError}};
  for (const Step& s : steps) {
    e.settings().Set("packs.cellular_answer", s.answer);
    auto confirm = delivery().ShowCellularDataConfirmation();
    ASSERT_TRUE(Settle(confirm));
    EXPECT_EQ(confirm->answer(), s.seen) << s.answer;
    EXPECT_EQ(confirm->error(), s.error) << s.answer;
    // Extra frames show that the request stays parked after a refusal and does not start late.
    e.RunFrames(3);
    EXPECT_EQ(request->status(), PackDeliveryStatus::WaitingForWifi) << s.answer;
  }
  // Neither the waiting retrieval nor the refused confirmations may contact the server, not even
  // for the index.
  EXPECT_TRUE(server.Requests().empty());

  e.settings().Set("packs.cellular_answer", "accepted");
  auto confirm = delivery().ShowCellularDataConfirmation();
  // Settling the retrieval is enough for both: the confirmation begins the download before it
  // completes in the same Poll, and the files arrive later.
  ASSERT_TRUE(Settle(request));
  EXPECT_EQ(confirm->answer(), CellularDataAnswer::Accepted);
  EXPECT_EQ(request->status(), PackDeliveryStatus::Completed);
}

}  // namespace
