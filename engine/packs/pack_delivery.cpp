/*
 * Turns calls for packs into work that Poll carries out on later frames. A retrieval is stored in
 * downloads_ as a PackDownload, and the next Poll decides whether it fails, opens from disk, waits
 * for Wi-Fi or starts downloading. Removals, confirmations and failures known early are queued in
 * pending_ and answered at the start of a Poll, before the downloads advance. Size queries bypass
 * both and finish in their HTTP callback. Engine time is summed in now_ and passed to the
 * downloads.
 */
#include "engine/packs/pack_delivery.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/packs/pack_download.h"
#include "engine/packs/pack_index.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

const float kIndexTimeoutSeconds = 30.0f;

}  // namespace

PackDelivery::PackDelivery(Engine& engine, HttpClient& http) : engine_(engine), http_(http) {}

PackDelivery::~PackDelivery() = default;

// Joins the name unchecked. The code here that reads or deletes the folder tests IsPackName first,
// and a new caller must do the same.
std::string PackDelivery::PackFolder(const std::string& name) const {
  return engine_.persistentDataPath() + "/asset_packs/" + name;
}

// Trailing slashes are stripped because callers append "/packs"; a setting ending in "//" loses
// both.
std::string PackDelivery::BaseUrl() const {
  std::string url = engine_.settings().GetString("packs.base_url");
  if (url.empty()) url = engine_.settings().GetString("server.base_url");
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// The range check comes before the cast, so a setting such as 16 counts as no chosen error and is
// not turned into an undefined code.
PackError PackDelivery::ChosenCode(const char* key) const {
  int code = engine_.settings().GetInt(key, 0);
  if (code < 0 || code > 15) {
    LogWarningOnce(std::string("packs.code.") + key,
                   std::string("PACKS: ") + key + " must be 0..15, not " + std::to_string(code) + "; ignored");
    return PackError::NoError;
  }
  return static_cast<PackError>(code);
}

bool PackDelivery::IsDownloaded(const std::string& name) const {
  std::error_code ec;
  return PackIndex::IsPackName(name) && fs::is_regular_file(PackFolder(name) + "/manifest.json", ec);
}

std::shared_ptr<PackRequest> PackDelivery::RetrievePack(const std::string& name) {
  if (auto it = downloads_.find(name); it != downloads_.end()) {
    if (!it->second->finished()) return it->second->request();
    downloads_.erase(it);  // ended this frame (cancelled by a removal): start afresh
  }
  auto request = std::make_shared<PackRequest>(name);
  // A refused name fails before the call returns and never enters downloads_, so Poll does not see
  // it and no path is built from it.
  if (!PackIndex::IsPackName(name)) {
    LogError("PACKS: pack name refused: \"" + name + "\"");
    request->error_ = PackError::BundleUnavailable;
    request->status_ = PackDeliveryStatus::Failed;
    return request;
  }
  PackDownload::Def def{BaseUrl() + "/packs", engine_.persistentDataPath() + "/asset_packs",
                        engine_.settings().GetDouble("packs.min_seconds", 0.0), MaxIndexBytes(),
                        engine_.settings().GetInt64("packs.max_file_bytes", int64_t{1} << 30, 1, PackIndex::kMaxPackBytes)};
  downloads_[name] = std::make_shared<PackDownload>(http_, std::move(def), request);
  return request;
}

// A retrieval's first step, in the Poll after it was asked for.
void PackDelivery::Decide(PackDownload& d) {
  const std::string& name = d.request()->packName();
  // The chosen failure is tested before the disk, so it also fails a pack that is already
  // downloaded.
  if (PackError code = ChosenCode("packs.fail_code"); code != PackError::NoError) return d.Cancel(code);
  if (IsDownloaded(name)) {
    if (auto pack = AssetPack::Open(PackFolder(name))) {
      d.request()->pack_ = std::move(pack);
      d.request()->progress_ = 1.0f;
      d.request()->status_ = PackDeliveryStatus::Completed;
      return;
    }
    SetAside(name);
  }
  // This comes after the disk check, so a downloaded pack still opens when no server is set.
  if (BaseUrl().empty()) {
    LogWarningOnce("packs.no_url", "PACKS: no pack server set (packs.base_url or server.base_url)");
    return d.Cancel(PackError::NetworkError);
  }
  // Poll calls Decide only while the status is Pending, so a request parked here is not decided
  // again; FinishConfirm is what begins it.
  if (engine_.settings().GetBool("packs.ask_cellular") && !cellularAccepted_) {
    d.request()->status_ = PackDeliveryStatus::WaitingForWifi;
    return;
  }
  d.Begin(now_);
}

int64_t PackDelivery::MaxIndexBytes() const {
  return engine_.settings().GetInt64("packs.max_index_bytes", int64_t{1} << 20, 1024, int64_t{64} << 20);
}

// A pack on disk that does not open is moved to "<root>/.<name>.bad" (an older one
// there replaced), so it is fetched afresh and never read again.
void PackDelivery::SetAside(const std::string& name) {
  std::string aside = engine_.persistentDataPath() + "/asset_packs/." + name + ".bad";
  std::error_code ec;
  fs::remove_all(aside, ec);
  // A rename onto a folder with content fails, hence the removal just above. It also overwrites
  // ec, so only the rename's own result picks the branch.
  fs::rename(PackFolder(name), aside, ec);
  if (ec) {
    // If the folder stayed, IsDownloaded would remain true and the next retrieval would try the
    // same unreadable pack again.
    fs::remove_all(PackFolder(name), ec);
    LogError("PACKS: the pack " + name + " on disk does not open; removed");
  } else {
    LogError("PACKS: the pack " + name + " on disk does not open; kept as " + aside + " and fetched afresh");
  }
}

std::shared_ptr<PackOperation> PackDelivery::RemovePack(const std::string& name, PackOperation::Callback onDone) {
  auto op = std::make_shared<PackOperation>(std::move(onDone));
  // The retrieval is cancelled now, but the folder goes in the next Poll. Since Poll handles
  // pending_ first, a retrieval asked for right after this call is decided once the removal has
  // been tried.
  if (auto it = downloads_.find(name); it != downloads_.end()) it->second->Cancel(PackError::Canceled);
  pending_.push_back({Pending::Kind::Remove, name, op});
  return op;
}

void PackDelivery::FinishRemove(const Pending& p) {
  if (!PackIndex::IsPackName(p.name)) return p.op->Complete(PackError::BundleUnavailable);
  if (PackError code = ChosenCode("packs.remove_fail_code"); code != PackError::NoError) return p.op->Complete(code);
  std::error_code ec;
  // remove_all reports no error for a path that does not exist, which is why removing an absent
  // pack succeeds.
  fs::remove_all(PackFolder(p.name), ec);
  if (ec) LogWarning("PACKS: cannot remove " + PackFolder(p.name) + ": " + ec.message());
  p.op->Complete(ec ? PackError::InternalError : PackError::NoError);
}

std::shared_ptr<PackOperation> PackDelivery::GetDownloadSize(const std::string& name, PackOperation::Callback onDone) {
  auto op = std::make_shared<PackOperation>(std::move(onDone));
  PackError code = ChosenCode("packs.fail_code");
  if (code == PackError::NoError && !PackIndex::IsPackName(name)) code = PackError::BundleUnavailable;
  if (code == PackError::NoError && BaseUrl().empty()) code = PackError::NetworkError;
  if (code != PackError::NoError) {
    // Queued instead of completed here, so the callback does not run before the caller has
    // received the operation.
    pending_.push_back({Pending::Kind::Fail, name, op, code});
    return op;
  }
  HttpOptions o;
  o.timeoutSeconds = kIndexTimeoutSeconds;
  o.maxBodyBytes = MaxIndexBytes();
  // The callback captures the operation and not the service; the shared pointer keeps it alive
  // until the reply, even if the caller dropped it.
  o.onComplete = [op](HttpRequest& r) {
    if (!r.succeeded()) return op->Complete(PackDownload::ErrorFor(r));
    std::string why;
    auto index = PackIndex::Parse(r.body(), &why);
    if (!index) LogWarning("PACKS: size query: " + why);
    op->Complete(index ? PackError::NoError : PackError::InternalError, index ? index->totalBytes : -1);
  };
  http_.Get(BaseUrl() + "/packs/" + name, std::move(o));
  return op;
}

std::shared_ptr<PackOperation> PackDelivery::ShowCellularDataConfirmation(PackOperation::Callback onDone) {
  auto op = std::make_shared<PackOperation>(std::move(onDone));
  pending_.push_back({Pending::Kind::Confirm, "", op});
  return op;
}

void PackDelivery::FinishConfirm(const Pending& p) {
  std::vector<std::shared_ptr<PackDownload>> waiting;
  for (auto& [name, d] : downloads_)
    if (d->request()->status() == PackDeliveryStatus::WaitingForWifi) waiting.push_back(d);
  if (waiting.empty()) return p.op->Complete(PackError::NetworkUnrestricted);
  std::string answer = engine_.settings().GetString("packs.cellular_answer", "accepted");
  Log("PACKS: cellular-data confirmation answered \"" + answer + "\"");
  if (answer == "error") return p.op->Complete(PackError::InternalError);
  if (answer != "accepted") {
    // Any text other than "accepted", "declined" and "error" counts as Other, for example "later".
    CellularDataAnswer a = answer == "declined" ? CellularDataAnswer::Declined : CellularDataAnswer::Other;
    return p.op->Complete(PackError::NoError, -1, a);
  }
  // Nothing resets this flag, so later retrievals skip the wait. The waiting downloads begin
  // before Complete runs the callback.
  cellularAccepted_ = true;
  for (auto& d : waiting) d->Begin(now_);
  p.op->Complete(PackError::NoError, -1, CellularDataAnswer::Accepted);
}

void PackDelivery::Poll(float dt) {
  now_ += dt;
  // Callbacks may queue new operations. Moving the list out keeps this loop's iterators valid and
  // leaves the new ones for the next Poll.
  auto pending = std::move(pending_);
  pending_.clear();
  for (const Pending& p : pending) {
    switch (p.kind) {
      case Pending::Kind::Remove: FinishRemove(p); break;
      case Pending::Kind::Confirm: FinishConfirm(p); break;
      case Pending::Kind::Fail: p.op->Complete(p.error); break;
    }
  }
  for (auto it = downloads_.begin(); it != downloads_.end();) {
    PackDownload& d = *it->second;
    if (d.request()->status() == PackDeliveryStatus::Pending) Decide(d);
    d.Poll(now_);
    // erase returns the following entry, so finished downloads can be dropped during the walk.
    it = d.finished() ? downloads_.erase(it) : std::next(it);
  }
}

}  // namespace engine
