// AssetBundleDownloader: retrieval, removal and size queries of language packs
// through the store's delivery service (the PackDelivery service of the engine).
//
// It sits on the LocalizeResourceManager's object. CLoadAssetBundleAOS is a
// routine on this component, passed once per frame in the Routines phase; the
// delivery service updates its requests in the Poll phase, and the removal and
// size answers arrive there too, so every callback runs on the main thread. A
// retrieval that waits for Wi-Fi shows the cellular-data confirmation; any answer
// but "accepted" (or a failed confirmation) quits the app, and the retrieval then
// never reports. Otherwise onResult is called exactly once. An engine without the
// delivery service fails every retrieval (PlayStoreNotFound), holds no pack,
// removes nothing and knows no size. Callbacks may start new calls. Callers that
// may be destroyed first bind them with engine::BindTo(this, fn).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/packs/asset_pack.h"
#include "engine/packs/pack_request.h"
#include "module/localize/bundle_request_error.h"

namespace engine {
class PackDelivery;
}

namespace Pavix::Module::Localize {

class AssetBundleDownloader : public engine::Component {
 public:
  using ProgressCallback = std::function<void(float)>;
  using ResultCallback = std::function<void(std::shared_ptr<engine::AssetPack>, std::shared_ptr<bundleRequestError>)>;

  // The retrieval routine: reports progress each pass, then (pack or none, report).
  engine::Routine CLoadAssetBundleAOS(std::string assetBundleName, ProgressCallback onProgress,
                                      ResultCallback onResult);
  // Starts CLoadAssetBundleAOS on this component.
  void LoadAssetBundle(const std::string& bundleName, ProgressCallback onProgress, ResultCallback onResult);
  // The delivery service holds the pack on the device.
  bool IsDownloaded(const std::string& assetBundleName) const;
  // onResult(true) when the removal ended without an error code.
  void RemoveAssetBundle(const std::string& assetBundleName, std::function<void(bool)> onResult);
  // Calls back with the pack's download size in bytes, or -1 on an error.
  engine::Routine CGetDownloadSize(std::string assetBundleName, std::function<void(int64_t)> onResult);

 private:
  static engine::PackDelivery* Delivery();

  std::shared_ptr<engine::PackRequest> _bundleRequest;
};

}  // namespace Pavix::Module::Localize
