// PackDelivery: the stand-in of the store's on-demand delivery service for asset
// packs. It fetches packs over HTTP from the pack server (the local game-server
// stand-in) into "<persistent data>/asset_packs/<name>/" and opens them.
//
// Engine service (InstallPacks); polled in FramePhase::Poll after the HTTP client,
// so every state change and callback happens on the main thread, before Update.
// Settings, read when a call starts:
//   "packs.base_url"         the server address; packs come from <base>/packs/<name>
//                            (empty: "server.base_url"; both empty: every retrieval
//                            fails with NetworkError)
//   "packs.min_seconds"      a retrieval takes at least this long (engine time),
//                            its progress paced to match: a slow network for a person
//   "packs.fail_code"        1..15: retrievals and size queries fail with this code
//   "packs.remove_fail_code" 1..15: removals fail with this code
//   "packs.ask_cellular"     true: a retrieval waits for Wi-Fi until the cellular-data
//                            confirmation is accepted (once per run)
//   "packs.cellular_answer"  what the confirmation answers: "accepted" (default),
//                            "declined", "other", or "error" (fails with InternalError)
//   "packs.max_index_bytes"  the bound of a pack index reply (1 MiB)
//   "packs.max_file_bytes"   the largest file an index may list (1 GiB); each file's
//                            transfer is bounded by its own listed size
// A pack on disk whose manifest does not open is set aside once (".<name>.bad")
// and fetched afresh.
// A second retrieval of a pack already on its way returns the same request.
// Callbacks may call the service again. The service outlives scenes: an
// operation's callback is bound to its owner with engine::BindTo(this, fn)
// (engine/core/bind_to.h); a PackRequest is awaited in a routine of its owner,
// which stops with it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/packs/pack_operation.h"
#include "engine/packs/pack_request.h"

namespace engine {

class Engine;
class HttpClient;
class PackDownload;

class PackDelivery {
 public:
  PackDelivery(Engine& engine, HttpClient& http);
  ~PackDelivery();

  std::shared_ptr<PackRequest> RetrievePack(const std::string& name);
  // The pack's folder exists with its manifest.
  bool IsDownloaded(const std::string& name) const;
  // Removes the downloaded pack (a retrieval on its way ends as Canceled). Removing a
  // pack that is not there succeeds.
  std::shared_ptr<PackOperation> RemovePack(const std::string& name, PackOperation::Callback onDone = {});
  // The pack's size in bytes from the server; -1 with an error code on failure.
  std::shared_ptr<PackOperation> GetDownloadSize(const std::string& name, PackOperation::Callback onDone = {});
  // Asks whether packs may download over cellular data; answer() tells. With no
  // retrieval waiting for Wi-Fi it fails with NetworkUnrestricted.
  std::shared_ptr<PackOperation> ShowCellularDataConfirmation(PackOperation::Callback onDone = {});

  std::string PackFolder(const std::string& name) const;
  void Poll(float dt);

 private:
  // An operation answered in the next Poll.
  struct Pending {
    enum class Kind { Remove, Confirm, Fail } kind;
    std::string name;
    std::shared_ptr<PackOperation> op;
    PackError error = PackError::NoError;
  };
  void Decide(PackDownload& d);
  void FinishRemove(const Pending& p);
  void FinishConfirm(const Pending& p);
  PackError ChosenCode(const char* key) const;
  std::string BaseUrl() const;
  int64_t MaxIndexBytes() const;
  void SetAside(const std::string& name);

  Engine& engine_;
  HttpClient& http_;
  double now_ = 0.0;
  bool cellularAccepted_ = false;
  std::map<std::string, std::shared_ptr<PackDownload>> downloads_;
  std::vector<Pending> pending_;
};

}  // namespace engine
