// qv_soundsheet's exit status against the local stand-in of the spreadsheet script.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/files.h"
#include "tools/server/test_server.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) { return engine::files::Read(p.string()).value_or(""); }
// ASSERT_TRUE returns from the enclosing function, so this helper has to be void, and a failed
// write ends only the helper, not the test that called it.
void WriteAll(const fs::path& p, const std::string& text) { ASSERT_TRUE(engine::files::WriteAtomic(p.string(), text)); }

// std::system gives a wait status, not an exit code, hence the decoding; -1 marks a tool that did
// not exit normally and cannot be confused with its own 0, 1 or 2.
int RunTool(const std::string& args) {
  const std::string command = std::string(QV_SOUNDSHEET_EXE) + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SoundSheetTool, ExitStatusSaysTrueFalseOrNoAnswer) {
  // The process id keeps test processes running at the same time out of each other's files.
  const fs::path root = fs::temp_directory_path() / ("qv_soundsheet_" + std::to_string(::getpid()));
  const fs::path tabs = root / "tabs";
  const std::string tab = R"({"datas":[{"type":"Effect","file_name":"a","key":"k"}]})";
  WriteAll(tabs / "Demo.json", tab);
  WriteAll(root / "assets/settings.json", "{}");
  // The sheet starts without rows while the tab has one, so a download that really wrote shows as
  // changed text.
  const std::string before = R"({"datas":[]})";
  WriteAll(root / "assets/Resources/Sound/Sheets/Demo.json", before);

  qvtools::TestServer server({.sheetsDir = tabs.string()});
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string common = "--sheet Sound/Sheets/Demo --assets " + (root / "assets").string() + " --script-url " +
                             server.baseUrl() + "/sheets/exec";
  EXPECT_EQ(RunTool("download " + common), 0);
  EXPECT_NE(ReadAll(root / "assets/Resources/Sound/Sheets/Demo.json"), before);
  EXPECT_EQ(RunTool("upload " + common + " --sheet-name Copy"), 0);
  EXPECT_TRUE(fs::exists(tabs / "Copy.json"));
  // The server answers but has no such tab: a reported false, not a missing answer.
  EXPECT_EQ(RunTool("download " + common + " --sheet-name Missing"), 1);
  EXPECT_EQ(RunTool("find " + common), 0);
  // From here nothing answers at the same address, which turns the download that returned 0 above
  // into a 2.
  server.Stop();
  EXPECT_EQ(RunTool("download " + common), 2);
  EXPECT_EQ(RunTool("bogus"), 2);
  fs::remove_all(root);
}

}  // namespace
