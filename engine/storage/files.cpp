/*
 * Works on full paths, with std::filesystem for queries and POSIX calls where bytes must reach the
 * disk. WriteAtomic ties the helpers together: CreateFolders for the parents, WriteAll for the
 * bytes, SyncFolder for the renamed entry. Reported failures go through Fail, which logs and gives
 * false, so a caller can return its result directly.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine::files {

namespace {

std::atomic<bool> g_interruptBeforeRename{false};
// Keeps temporary names apart between calls and threads of one process, which share the process
// id.
std::atomic<unsigned> g_tempCounter{0};

bool Fail(const std::string& what, const std::string& path, const std::string& why) {
  LogError("STORAGE: " + what + " " + path + " failed: " + why);
  return false;
}

std::string Errno() { return std::strerror(errno); }

// write may take fewer bytes than asked, so each pass drops the n bytes taken and goes on with the
// rest: if 6 of 10 go out, the last 4 follow in the next pass. EINTR means nothing was written, so
// the same bytes are tried again.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes a rename in the folder durable. The result is not reported, since the new file is already
// in place by then. An empty path stands for the current folder.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // The outcome is judged by what is at the path, so a folder that was already there counts as
  // success and a plain file does not.
  if (fs::is_directory(path)) return true;
  return Fail("creating folder", path, ec ? ec.message() : "a file is in the way");
}

std::vector<std::string> List(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (ec) {
    Fail("listing", path, ec.message());
    return names;
  }
  for (const fs::directory_entry& e : it) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> Read(const std::string& path) {
  std::error_code ec;
  // A stream may open a folder without an error and fail only when read, so folders are turned
  // away first.
  if (fs::is_directory(path, ec)) {
    Fail("reading", path, "it is a folder");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail("reading", path, Errno());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    Fail("reading", path, "read error");
    return std::nullopt;
  }
  return std::move(text).str();
}

bool WriteAtomic(const std::string& path, std::string_view bytes) {
  fs::path target(path);
  if (target.has_parent_path() && !CreateFolders(target.parent_path().string())) return false;
  // A name a killed process with the same id left behind is taken: try the next one.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 1000 && fd < 0; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
    // O_EXCL makes open fail with EEXIST on a taken name instead of writing into a file that is
    // already there.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // An error other than a taken name would come back with the next name too, so it ends the
    // loop.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail("writing", temp, Errno());
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Kept now, because close and unlink below can overwrite errno.
  std::string why = ok ? "" : Errno();
  // Some write errors show up only at close, so its failure counts too, unless an earlier reason
  // is already held.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Errno();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail("writing", temp, why);
  }
  if (g_interruptBeforeRename) return Fail("writing", path, "interrupted before the rename (test)");
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    why = Errno();
    ::unlink(temp.c_str());
    return Fail("replacing", path, why);
  }
  SyncFolder(target.parent_path());
  return true;
}

bool Delete(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) return Fail("deleting", path, ec.message());
  return true;
}

namespace testing {
void InterruptBeforeRename(bool on) { g_interruptBeforeRename = on; }
}  // namespace testing

}  // namespace engine::files
