/*
 * Drives one pack retrieval as a chain of HTTP callbacks: Begin asks for the index, OnIndex checks
 * it and prepares the temporary folder, then NextFile and OnFile alternate until the list is used
 * up. Success is decided in Poll, which publishes progress and calls Install, so it must be called
 * repeatedly after Begin. Install or Fail ends the request, and the IsDone checks keep a late
 * reply from changing a finished one.
 */
#include "engine/packs/pack_download.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

const float kFileTimeoutSeconds = 60.0f;

}  // namespace

PackDownload::PackDownload(HttpClient& http, Def def, std::shared_ptr<PackRequest> request)
    : http_(http), def_(std::move(def)), request_(std::move(request)) {}

PackDownload::~PackDownload() {
  if (transfer_) transfer_->Abort();
}

// The temporary folder sits beside the final one so that Install can rename it. A name accepted by
// IsPackName has no dot, so this folder cannot be another pack's final one.
std::string PackDownload::TempFolder() const { return def_.root + "/." + request_->name_ + ".download"; }
std::string PackDownload::FinalFolder() const { return def_.root + "/" + request_->name_; }

PackError PackDownload::ErrorFor(const HttpRequest& r) {
  if (r.outcome() == HttpOutcome::HttpError && r.statusCode() == 404) return PackError::BundleUnavailable;
  if (r.outcome() == HttpOutcome::DataError) return PackError::InternalError;
  return PackError::NetworkError;
}

void PackDownload::Begin(double now) {
  startedAt_ = now_ = now;
  request_->status_ = PackDeliveryStatus::Downloading;
  std::weak_ptr<PackDownload> self = weak_from_this();
  HttpOptions o;
  o.timeoutSeconds = kFileTimeoutSeconds;
  o.maxBodyBytes = def_.maxIndexBytes;
  o.onComplete = [self](HttpRequest& r) {
    if (auto d = self.lock()) d->OnIndex(r);
  };
  transfer_ = http_.Get(def_.packsUrl + "/" + request_->name_, std::move(o));
}

void PackDownload::OnIndex(HttpRequest& r) {
  if (request_->IsDone()) return;  // cancelled while the reply was on its way
  transfer_.reset();
  if (!r.succeeded()) return Fail(ErrorFor(r), "index: " + r.error());
  std::string why;
  auto index = PackIndex::Parse(r.body(), &why, def_.maxFileBytes);
  if (!index) return Fail(PackError::InternalError, why);
  index_ = std::move(*index);
  request_->totalBytes_ = index_.totalBytes;
  std::error_code ec;
  // Clears what an interrupted run left. Its error is overwritten by the next call, so only a
  // failure to create the folder counts.
  fs::remove_all(TempFolder(), ec);
  fs::create_directories(TempFolder(), ec);
  if (ec) return Fail(PackError::InternalError, "cannot make " + TempFolder() + ": " + ec.message());
  // Asked after the folder exists, as the query needs a real path. If the query itself fails, the
  // download goes on.
  auto space = fs::space(TempFolder(), ec);
  if (!ec && static_cast<int64_t>(space.available) < index_.totalBytes)
    return Fail(PackError::InsufficientStorage, "needs " + std::to_string(index_.totalBytes) + " bytes");
  NextFile();
}

void PackDownload::NextFile() {
  if (nextFile_ >= index_.files.size()) {
    filesDone_ = true;
    return;
  }
  const PackIndex::File& file = index_.files[nextFile_];
  fs::path target = fs::path(TempFolder()) / file.path;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  std::weak_ptr<PackDownload> self = weak_from_this();
  HttpOptions o;
  o.timeoutSeconds = kFileTimeoutSeconds;
  o.saveToFile = target.string();
  o.maxBodyBytes = file.size;  // more than listed stops the transfer the moment it happens
  o.onComplete = [self](HttpRequest& r) {
    if (auto d = self.lock()) d->OnFile(r);
  };
  transfer_ = http_.Get(def_.packsUrl + "/" + request_->name_ + "/" + EscapeUrlPath(file.path), std::move(o));
}

void PackDownload::OnFile(HttpRequest& r) {
  if (request_->IsDone()) return;
  // Dropped before the size is added to doneBytes_, so Poll does not count this file twice.
  transfer_.reset();
  const PackIndex::File& file = index_.files[nextFile_];
  if (!r.succeeded()) return Fail(ErrorFor(r), file.path + ": " + r.error());
  std::error_code ec;
  // maxBodyBytes bounds a file only from above; this catches a short one, such as 200 bytes where
  // 210 are listed.
  auto size = fs::file_size(fs::path(TempFolder()) / file.path, ec);
  if (ec || static_cast<int64_t>(size) != file.size)
    return Fail(PackError::InternalError, file.path + " arrived with another size than listed");
  doneBytes_ += file.size;
  ++nextFile_;
  NextFile();
}

void PackDownload::Poll(double now) {
  now_ = now;
  if (request_->IsDone() || request_->status_ != PackDeliveryStatus::Downloading) return;
  int64_t bytes = doneBytes_ + (transfer_ ? transfer_->bytesReceived() : 0);
  // Until the index is in, totalBytes is 0, so the clamp keeps the index reply's own bytes out of
  // the count.
  request_->bytesDownloaded_ = std::min(bytes, index_.totalBytes);
  float real = filesDone_ ? 1.0f
               : index_.totalBytes > 0 ? static_cast<float>(request_->bytesDownloaded_) / index_.totalBytes
                                       : 0.0f;
  double elapsed = now_ - startedAt_;
  // The lower of the two fractions is shown: with minSeconds 4, 600 of 1000 bytes after 1 second
  // gives min(0.6, 0.25) = 0.25.
  float paced = def_.minSeconds > 0.0 ? static_cast<float>(std::min(1.0, elapsed / def_.minSeconds)) : 1.0f;
  // While done but held back by the minimum time, stay just below 1.
  request_->progress_ = std::min({real, paced, filesDone_ && paced < 1.0f ? 0.99f : 1.0f});
  if (filesDone_ && elapsed >= def_.minSeconds) Install();
}

void PackDownload::Install() {
  std::error_code ec;
  // A directory cannot be renamed onto one that has content, so an earlier pack of this name goes
  // first.
  fs::remove_all(FinalFolder(), ec);
  fs::rename(TempFolder(), FinalFolder(), ec);
  if (ec) return Fail(PackError::InternalError, "cannot move the pack into place: " + ec.message());
  auto pack = AssetPack::Open(FinalFolder());
  if (!pack) {
    // The files have already left the temporary folder, so Fail's cleanup would not reach them.
    fs::remove_all(FinalFolder(), ec);
    return Fail(PackError::AssetBundleLoadingError, "the downloaded pack does not open");
  }
  request_->pack_ = std::move(pack);
  request_->progress_ = 1.0f;
  request_->bytesDownloaded_ = index_.totalBytes;
  request_->status_ = PackDeliveryStatus::Completed;
  Log("PACKS: " + request_->name_ + " downloaded (" + std::to_string(index_.totalBytes) + " bytes)");
}

void PackDownload::Cancel(PackError error) { Fail(error, "cancelled"); }

// The first outcome stands: after Completed or Failed this does nothing, so a late Cancel cannot
// undo an installed pack. The transfer is aborted before the folder it writes to is deleted.
void PackDownload::Fail(PackError error, const std::string& why) {
  if (request_->IsDone()) return;
  if (transfer_) transfer_->Abort();
  transfer_.reset();
  std::error_code ec;
  fs::remove_all(TempFolder(), ec);
  request_->error_ = error;
  request_->status_ = PackDeliveryStatus::Failed;
  LogWarning("PACKS: retrieval of " + request_->name_ + " failed with " + PackErrorName(error) + " (" +
             std::to_string(static_cast<int>(error)) + "): " + why);
}

}  // namespace engine
