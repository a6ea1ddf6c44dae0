/*
 * Keeps each sheet as one JSON file, read and replaced whole. Both operations check the name
 * before building a path from it, then hold the same mutex while they use the disk. The text is
 * stored as given, without being parsed.
 */
#include "tools/server/sheet_store.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvtools {

bool SheetStore::IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and do not fall under the 0x20
  // test.
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == 0x7f) return false;
  return true;
}

std::optional<std::string> SheetStore::Read(const std::string& sheetName) const {
  if (!IsPlainName(sheetName)) return std::nullopt;
  std::lock_guard lock(mutex_);
  std::ifstream in(dir_ + "/" + sheetName + ".json", std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool SheetStore::Write(const std::string& sheetName, const std::string& body) {
  if (!IsPlainName(sheetName)) return false;
  std::lock_guard lock(mutex_);
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const std::string target = dir_ + "/" + sheetName + ".json";
  // In the target's own folder, because rename cannot move a file across file systems.
  const std::string temp = target + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << body;
    // Flushing brings a late write error, such as a full disk, to light before the old file is
    // replaced.
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace qvtools
