// PackRequest: one retrieval of an asset pack through PackDelivery, polled by the
// caller (`co_await request;` in a routine, or its fields once per frame).
// PackDelivery updates it in FramePhase::Poll; every field is stable in between.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/packs/asset_pack.h"
#include "engine/packs/pack_error.h"

namespace engine {

class PackRequest : public AsyncOperation {
 public:
  explicit PackRequest(std::string name) : name_(std::move(name)) {}

  // Done once Completed or Failed.
  bool IsDone() const override {
    return status_ == PackDeliveryStatus::Completed || status_ == PackDeliveryStatus::Failed;
  }
  float Progress() const override { return progress_; }

  const std::string& packName() const { return name_; }
  PackDeliveryStatus status() const { return status_; }
  float downloadProgress() const { return progress_; }
  PackError error() const { return error_; }
  // The opened pack once Completed; null otherwise.
  const std::shared_ptr<AssetPack>& pack() const { return pack_; }
  int64_t bytesDownloaded() const { return bytesDownloaded_; }
  int64_t totalBytes() const { return totalBytes_; }

 private:
  friend class PackDownload;
  friend class PackDelivery;
  std::string name_;
  PackDeliveryStatus status_ = PackDeliveryStatus::Pending;
  float progress_ = 0.0f;
  PackError error_ = PackError::NoError;
  std::shared_ptr<AssetPack> pack_;
  int64_t bytesDownloaded_ = 0;
  int64_t totalBytes_ = 0;
};

}  // namespace engine
