/*
 * Runs the web texture cache against a local HTTP server and checks which source answers a load:
 * the stored file, the memory table or the network. The tests tell these apart by the requests the
 * server counted, the usedCache flag and whether two loads return the same texture pointer. Those
 * that load images build a ServerTest, start loads and run frames until the callbacks have fired,
 * because transfers take real time. Deleting the stored file between loads is what exposes the
 * memory table, since a file is looked up first.
 */
#include "module/server/web_texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "module/server/server_manager.h"
#include "module/server/server_test_support.h"

namespace Pavix::Module::Server {
namespace {

namespace fs = std::filesystem;
using testing::ServerTest;
using testing::StandIn;
using TexturePtr = std::shared_ptr<engine::Texture2D>;

const std::string kIcon = std::string(QV_SOURCE_DIR) + "/tools/server/samples/images/app_icon.png";

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Directory iteration has no fixed order, hence the sort. The folder must exist, or the iterator
// throws.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The callback captures this, so a Load must stay in place and outlive the load it was given to.
// Calls are counted rather than flagged so that a callback fired twice shows up.
struct Load {
  int calls = 0;
  bool usedCache = false;
  TexturePtr texture;
  WebTextureCache::TextureCallback Callback() {
    return [this](bool cached, TexturePtr t) {
      ++calls;
      usedCache = cached;
      texture = std::move(t);
    };
  }
};

TEST(Server_ImageName, NamesComeFromTheLastFolderBeforePngAndOnlyPlainOnesAreStored) {
  struct Case {
    const char* url;
    const char* name;
    bool storable;
  };
  const std::vector<Case> cases = {
      {"http://h:1/images/app_icon.png", "app_icon.png", true},
      {"http://h:1/a/b/icon.png?v=2&s=1", "icon.png?v=2&s=1", true},
      {"http://h:1/a/icon.jpg", "", false},
      {"icon.png", "", false},
      {"http://h:1/a/b.png/../../outside", "b.png/../../outside", false},
      {"http://h:1/a/..png", "..png", false},
      {"http://h:1/a/b.png?p=..\\evil", "b.png?p=..\\evil", false},
  };
  // The storable check gets the expected name, not the computed one, so the two functions are
  // tested independently. For b.png/../../outside the name starts after the last slash before the
  // first .png and runs to the end, so it keeps its slashes and is refused.
  for (const Case& c : cases) {
    EXPECT_EQ(WebTextureCache::GetImageName(c.url), c.name) << c.url;
    EXPECT_EQ(WebTextureCache::IsStorableImageName(c.name), c.storable) << c.url;
  }
}

// A load holds its address's pending entry for one frame only: a second load in
// the same frame, or one while the first download is on its way, downloads too;
// one after the image has landed is served from memory (the file is removed first,
// or it would serve).
TEST(Server_WebImages, OverlappingLoadsOfOneAddressEachDownload) {
  enum class Second { SameFrame, DuringSlowDownload, AfterLanding };
  struct Case {
    const char* what;
    Second second;
    size_t downloads;
    bool secondUsedCache;
  };
  const Case cases[] = {
      {"two loads in one frame", Second::SameFrame, 2, false},
      {"a later load during a slow download", Second::DuringSlowDownload, 2, false},
      {"a later load after the image landed", Second::AfterLanding, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerTest t;
    ASSERT_TRUE(t.server().ok()) << t.server().error();
    const std::string path = "/images/app_icon.png";
    // The delay must be set before the first load. At 1.5 s it leaves time to start the second
    // load, yet stays below the cache's 5 s timeout.
    if (c.second == Second::DuringSlowDownload) {
      ASSERT_TRUE(t.server().SetSwitch(path, {.delayMs = 1500}));
    }
    auto downloads = [&] { return t.server().RequestsTo(path).size(); };
    WebTextureCache* cache = WebTextureCache::Instance();
    std::string url = t.server().baseUrl() + path;
    Load a, b;
    cache->GetTexture(url, a.Callback());
    if (c.second == Second::DuringSlowDownload) {
      // Once the server has seen the request, the frame of waiting is over, while the delayed
      // answer keeps the first callback from having run.
      ASSERT_TRUE(t.RunUntil([&] { return downloads() == 1; }));
      ASSERT_EQ(a.calls, 0);
      EXPECT_TRUE(cache->requestCacheDict.empty());  // the entry lived one frame
    } else if (c.second == Second::AfterLanding) {
      ASSERT_TRUE(t.RunUntil([&] { return a.calls > 0; }));
      fs::remove(t.PersistentFile("app_icon.png"));
    }
    // In the same-frame case no frame has run since the first call, so this load finds the other's
    // pending entry, waits its frame, still finds no image and downloads as well.
    cache->GetTexture(url, b.Callback());
    ASSERT_TRUE(t.RunUntil([&] { return a.calls && b.calls; }));
    // A few extra frames give a surplus callback or request the chance to appear before the exact
    // counts are checked.
    t.Frames(5);
    EXPECT_EQ(downloads(), c.downloads);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    ASSERT_TRUE(a.texture && b.texture);
    EXPECT_FALSE(a.usedCache);
    EXPECT_EQ(b.usedCache, c.secondUsedCache);
    EXPECT_EQ(a.texture->width(), 16);
    EXPECT_TRUE(cache->requestCacheDict.empty());
    // After landing, the file was deleted and an answer from memory does not write it again, so
    // only the other cases have one to compare.
    if (c.second != Second::AfterLanding) {
      EXPECT_EQ(ReadBytes(t.PersistentFile("app_icon.png")), ReadBytes(kIcon));
    }
  }
}

TEST(Server_WebImages, FileThenMemoryThenNetwork) {
  ServerTest t;
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  ServerManager* m = ServerManager::Instance();
  m->SetShowLog(true);
  std::string url = t.server().baseUrl() + "/images/app_icon.png";
  auto downloads = [&] { return t.server().RequestsTo("/images/app_icon.png").size(); };
  // Runs one load to its end before returning, so each load meets exactly what the previous one
  // left behind.
  auto load = [&] {
    TexturePtr got;
    bool done = false;
    m->DownloadTexture(url, [&](TexturePtr tex) { got = std::move(tex), done = true; });
    EXPECT_TRUE(t.RunUntil([&] { return done; }));
    return got;
  };

  TexturePtr fromNetwork = load();
  ASSERT_TRUE(fromNetwork);
  EXPECT_EQ(downloads(), 1u);
  EXPECT_TRUE(t.log().Contains("<color=blue>GetTexture :</color> " + url));
  EXPECT_TRUE(t.log().Contains("<color=green>Download :</color> " + url));

  // The file of the image wins over memory and is decoded anew.
  TexturePtr fromFile = load();
  ASSERT_TRUE(fromFile);
  EXPECT_NE(fromFile, fromNetwork);
  EXPECT_EQ(downloads(), 1u);
  EXPECT_TRUE(t.log().Contains("<color=green>Cache :</color> " + url));

  // Without the file, memory serves it.
  fs::remove(t.PersistentFile("app_icon.png"));
  // The same pointer as the first load: the load from the file returned its own texture and left
  // the memory entry alone.
  EXPECT_EQ(load(), fromNetwork);
  EXPECT_EQ(downloads(), 1u);
}

TEST(Server_WebImages, UnsafeNamesNeverReachTheFileSystem) {
  // A stand-in whose images folder also holds an image under a name without ".png".
  std::string samples = fs::temp_directory_path() / ("qv_samples_" + std::to_string(::getpid()));
  // The process id in the folder name keeps test processes running at the same time apart.
  fs::create_directories(samples + "/images");
  fs::copy_file(kIcon, samples + "/images/app_icon.png", fs::copy_options::overwrite_existing);
  fs::copy_file(kIcon, samples + "/images/plain", fs::copy_options::overwrite_existing);
  StandIn options;
  options.server.samplesDir = samples;
  ServerTest t(options);
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  WebTextureCache* cache = WebTextureCache::Instance();
  std::string base = t.server().baseUrl();
  std::string folder = t.engine().persistentDataPath();
  struct Case {
    std::string url;
    bool served;  // the stand-in answers with the image
  };
  const std::vector<Case> cases = {
      {base + "/images/app_icon.png?p=/../../escaped.png", true},  // a separator
      {base + "/images/app_icon.png?p=..escaped.png", true},       // ".."
      {base + "/images/plain", true},                               // no name at all
      {base + "/images/app_icon.png/..", false},                    // the last segment ".."
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Load first, again;
    cache->GetTexture(c.url, first.Callback());
    ASSERT_TRUE(t.RunUntil([&] { return first.calls > 0; }));
    EXPECT_EQ(first.texture != nullptr, c.served);
    cache->GetTexture(c.url, again.Callback());
    ASSERT_TRUE(t.RunUntil([&] { return again.calls > 0; }));
    // An address that was not served leaves nothing in memory, so its second load has no cached
    // texture to compare.
    if (c.served) {
      EXPECT_TRUE(again.usedCache);  // from memory
      EXPECT_EQ(again.texture, first.texture);
    }
  }
  EXPECT_TRUE(Names(folder).empty());
  // A name with parent segments could land above the folder: joined to it,
  // app_icon.png?p=/../../escaped.png resolves to escaped.png one level up. Every ancestor below
  // the root is therefore searched.
  for (fs::path up = folder; up.has_relative_path(); up = up.parent_path()) {
    EXPECT_FALSE(fs::exists(up / "escaped.png")) << up;
    if (up == up.parent_path()) break;
  }
  fs::remove_all(samples);
}

TEST(Server_WebImages, SpritesAndFailedDownloads) {
  ServerTest t;
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  ServerManager* m = ServerManager::Instance();

  // An empty address answers none at once, before any frame.
  int emptyCalls = 0;
  // A null result adds 1 and a real one 100, so a total of 2 means that both callbacks ran once
  // with nothing.
  m->DownloadTexture("", [&](TexturePtr tex) { emptyCalls += tex ? 100 : 1; });
  m->DownloadSprite("", [&](std::shared_ptr<engine::Sprite> s) { emptyCalls += s ? 100 : 1; });
  EXPECT_EQ(emptyCalls, 2);

  std::shared_ptr<engine::Sprite> sprite;
  bool done = false;
  m->DownloadSprite(t.server().baseUrl() + "/images/app_icon.png", [&](auto s) { sprite = s, done = true; });
  ASSERT_TRUE(t.RunUntil([&] { return done; }));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 16, 16}));
  EXPECT_EQ(sprite->pivotNormalized(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);

  // A failed download is logged with its address and answers none; the sprite
  // lookup after it tries the address once more.
  std::string missing = t.server().baseUrl() + "/images/missing.png";
  // Without this reset the wait below would end at once on the flag of the previous load.
  done = false;
  sprite = nullptr;
  m->DownloadSprite(missing, [&](auto s) { sprite = s, done = true; });
  ASSERT_TRUE(t.RunUntil([&] { return done; }));
  EXPECT_FALSE(sprite);
  EXPECT_TRUE(t.log().Contains(missing + " : "));
  // A failure stores nothing in memory or on disk, so the second attempt has to go to the network
  // again.
  EXPECT_EQ(t.server().RequestsTo("/images/missing.png").size(), 2u);
  EXPECT_FALSE(fs::exists(t.PersistentFile("missing.png")));
}

}  // namespace
}  // namespace Pavix::Module::Server
