/*
 * Passes contents from Write to one worker thread through a single slot guarded by the mutex;
 * wake_ announces new contents or a stop, and idle_ tells Flush that a write has ended.
 */
#include "engine/storage/async_file_writer.h"

#include "engine/storage/files.h"

namespace engine {

AsyncFileWriter::~AsyncFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void AsyncFileWriter::Write(std::string contents) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(contents);
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void AsyncFileWriter::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

void AsyncFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stop_; });
    if (!pending_) break;  // stopping with nothing left to write
    std::string contents = std::move(*pending_);
    // A moved-from optional still holds a value, so the reset is what empties the slot.
    pending_.reset();
    // Set before unlocking; otherwise Flush would see an empty slot and return during the write.
    busy_ = true;
    lock.unlock();
    files::WriteAtomic(path_, contents);  // logs its own failure
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

}  // namespace engine
