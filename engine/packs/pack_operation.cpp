/*
 * Records the answer of one operation and then runs its callback.
 */
#include "engine/packs/pack_operation.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

void PackOperation::Complete(PackError error, int64_t size, CellularDataAnswer answer) {
  if (done_) return;
  done_ = true;
  error_ = error;
  size_ = error == PackError::NoError ? size : -1;
  answer_ = error == PackError::NoError ? answer : CellularDataAnswer::None;
  // Moved out first, so the callback and what it captured are released when this call returns. The
  // fields above are already set, because the callback reads them.
  auto callback = std::move(onDone_);
  if (!callback) return;
  try {
    callback(*this);
  } catch (const std::exception& e) {
    LogError(std::string("PACKS: a completion callback threw: ") + e.what());
  } catch (...) {
    LogError("PACKS: a completion callback threw");
  }
}

}  // namespace engine
