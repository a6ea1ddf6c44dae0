/*
 * Checks SafeJoin against real folders and symbolic links. Accepted paths are compared with the
 * exact string expected, and refused ones must give both nullopt and a warning.
 */
#include "engine/storage/safe_join.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/storage_test_support.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

using testing::TempFolder;

TEST(Storage_SafeJoin, PlainRelativePathsStayInside) {
  TempFolder tmp;
  fs::create_directories(tmp / "sub");
  // SafeJoin returns paths under the canonical root, so the expected strings need it too; the
  // temporary folder may itself be reached through a link.
  const std::string root = fs::canonical(tmp.path()).string();
  struct Case {
    const char* relative;
    std::string expected;
  };
  // "..." and "a..b" contain dots but no part equal to "..", so they are ordinary names. "./" and
  // a trailing slash vanish from the result.
  const Case cases[] = {{"a.txt", root + "/a.txt"},          {"sub/a.txt", root + "/sub/a.txt"},
                        {"new/deeper/x.png", root + "/new/deeper/x.png"}, {"./a.txt", root + "/a.txt"},
                        {"", root},                          {"sub/", root + "/sub"},
                        {"...", root + "/..."},              {"a..b", root + "/a..b"}};
  for (const Case& c : cases) EXPECT_EQ(SafeJoin(tmp.path(), c.relative), c.expected) << c.relative;
}

TEST(Storage_SafeJoin, PathsThatLeaveTheFolderAreRefused) {
  TempFolder tmp;
  fs::create_directories(tmp / "sub");
  fs::create_directories(tmp / "outside-target");
  // The root under test is a subfolder, so that "../outside-target" exists on disk yet lies
  // outside it.
  std::string inner = tmp / "inner";
  fs::create_directories(inner);
  fs::create_symlink(tmp / "outside-target", inner + "/out");                // absolute link outside
  fs::create_symlink("../outside-target", inner + "/rel-out");              // relative link outside
  fs::create_symlink(tmp / "nowhere", inner + "/dangling");                 // link to nothing
  fs::create_symlink(inner + "/out", inner + "/chain");                     // link to a link outside
  // The explicit length keeps the NUL and the "b" after it; a plain C string would end at "a".
  const std::string_view withNul("a\0b", 3);
  // "sub/.." would land back on the root, but a ".." part is refused wherever it leads.
  const std::string_view cases[] = {"..",          "../x",        "sub/../../x",   "sub/..", "/etc/passwd",
                                    "a\\..\\b",    withNul,       "out",           "out/x",  "rel-out/x",
                                    "dangling",    "dangling/x", "chain/deeper/x"};
  for (std::string_view relative : cases) {
    LogCapture log;
    EXPECT_EQ(SafeJoin(inner, relative), std::nullopt) << relative;
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "STORAGE: refused path")) << relative;
  }
}

TEST(Storage_SafeJoin, LinksThatStayInsideAndALinkedRootAreFine) {
  TempFolder tmp;
  fs::create_directories(tmp / "real/sub");
  fs::create_symlink(tmp / "real", tmp / "linked-root");
  fs::create_symlink("sub", tmp / "real/alias");
  auto p = SafeJoin(tmp / "linked-root", "alias/file.txt");
  ASSERT_TRUE(p.has_value());
  // The root is resolved to its real folder, while the inner link is checked and then kept by
  // name: "alias" does not become "sub".
  EXPECT_EQ(*p, fs::canonical(tmp / "real").string() + "/alias/file.txt");
  EXPECT_EQ(SafeJoin("", "a.txt"), std::nullopt);
}

}  // namespace
}  // namespace engine
