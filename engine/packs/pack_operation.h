// PackOperation: the answer of a delivery-service call that is not a retrieval:
// a removal, a download-size query or the cellular-data confirmation. Done in a
// later Poll of PackDelivery; its callback runs then, on the main thread, once.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/routine.h"
#include "engine/packs/pack_error.h"

namespace engine {

class PackOperation : public AsyncOperation {
 public:
  using Callback = std::function<void(const PackOperation&)>;
  explicit PackOperation(Callback onDone) : onDone_(std::move(onDone)) {}

  bool IsDone() const override { return done_; }
  PackError error() const { return error_; }
  // A size query's answer in bytes; -1 on error.
  int64_t size() const { return size_; }
  // The confirmation's answer; None for other operations and on error.
  CellularDataAnswer answer() const { return answer_; }

  // Called by PackDelivery.
  void Complete(PackError error, int64_t size = -1, CellularDataAnswer answer = CellularDataAnswer::None);

 private:
  Callback onDone_;
  bool done_ = false;
  PackError error_ = PackError::NoError;
  int64_t size_ = -1;
  CellularDataAnswer answer_ = CellularDataAnswer::None;
};

}  // namespace engine
