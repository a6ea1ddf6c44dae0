// SheetStore: the stand-in for the spreadsheet's web script that the sound-sheet
// tool talks to. One file a tab, `<dir>/<sheetName>.json`, holding the tab's rows
// in the sheet exchange form ({"datas": [...]}).
//
//   GET  /sheets/exec?sheetName=..&category1=..&category2=..&sheetId=..  the tab's file
//   POST /sheets/exec?sheetName=..  (body: the sheet)  stores it, {"result":"ok"}
// A tab name must be a plain file name (no folders, no "..", no leading dot);
// writes replace the file whole (temporary file, then rename). Safe from the
// server's worker threads.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace qvtools {

class SheetStore {
 public:
  explicit SheetStore(std::string dir) : dir_(std::move(dir)) {}

  // The tab's text as stored (no trailing line break is added); none when absent.
  std::optional<std::string> Read(const std::string& sheetName) const;
  // Stores the tab; false when the name is not a plain file name or the write fails.
  bool Write(const std::string& sheetName, const std::string& body);

  static bool IsPlainName(const std::string& sheetName);

 private:
  std::string dir_;
  mutable std::mutex mutex_;
};

}  // namespace qvtools
