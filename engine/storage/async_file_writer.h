// AsyncFileWriter: writes one file off the main thread, so a save never stalls a
// frame on the disk. Each Write hands over the whole new contents; a write still
// waiting is replaced by a newer one (only the latest contents matter). Every
// write is atomic (files::WriteAtomic).
//
// Owned by whoever saves the file (Prefs). Write and Flush are called from one
// thread (the main thread); the worker thread starts with the first Write and ends
// in the destructor, which first finishes what is pending.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class AsyncFileWriter {
 public:
  explicit AsyncFileWriter(std::string path) : path_(std::move(path)) {}
  ~AsyncFileWriter();
  AsyncFileWriter(const AsyncFileWriter&) = delete;
  AsyncFileWriter& operator=(const AsyncFileWriter&) = delete;

  // Returns at once; the contents reach the disk soon after.
  void Write(std::string contents);
  // Blocks until every contents handed over so far is written (or has failed).
  void Flush();

 private:
  void Run();
  const std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<std::string> pending_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine
