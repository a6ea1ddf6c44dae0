/*
 * Retrieves, measures and removes asset packs through the engine's delivery service, reporting
 * results through callbacks. A retrieval is a coroutine that checks its request once per frame,
 * asks for consent when the download is held back for Wi-Fi, and finally passes on the pack with
 * an error report. The size query is also a coroutine, while removal relies on the service's own
 * completion callback. Each operation looks up the service anew and has a fallback answer when
 * there is none.
 */
#include "module/localize/asset_bundle_downloader.h"

#include "engine/device/application.h"
#include "engine/packs/pack_delivery.h"
#include "module/localize/aos_bundle_load_error_info.h"

namespace Pavix::Module::Localize {
namespace {

// What a build without the delivery service reports for every retrieval.
constexpr engine::PackError kNoServiceCode = engine::PackError::PlayStoreNotFound;

std::shared_ptr<bundleRequestError> Report(engine::PackError code) {
  return std::make_shared<AosBundleLoadErrorInfo>(code);
}

}  // namespace

engine::PackDelivery* AssetBundleDownloader::Delivery() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->TryGet<engine::PackDelivery>() : nullptr;
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first suspension.
engine::Routine AssetBundleDownloader::CLoadAssetBundleAOS(std::string assetBundleName, ProgressCallback onProgress,
                                                           ResultCallback onResult) {
  engine::PackDelivery* delivery = Delivery();
  _bundleRequest = delivery ? delivery->RetrievePack(assetBundleName) : nullptr;
  // Held locally as well: a later retrieval may replace the member meanwhile.
  const std::shared_ptr<engine::PackRequest> request = _bundleRequest;
  // A null request skips the loop, so delivery is never null inside it.
  while (request && !request->IsDone()) {
    if (request->status() == engine::PackDeliveryStatus::WaitingForWifi) {
      std::shared_ptr<engine::PackOperation> confirm = delivery->ShowCellularDataConfirmation();
      co_await confirm;
      if (confirm->error() != engine::PackError::NoError || confirm->answer() != engine::CellularDataAnswer::Accepted) {
        engine::Application::Quit();  // the retrieval never reports
        co_return;
      }
      // A named awaiter: GCC 12 destroys a capturing lambda made inside a
      // co_await expression twice, which would release `request` once too often.
      engine::WaitWhile waitingForWifi(
          [request] { return request->status() == engine::PackDeliveryStatus::WaitingForWifi; });
      // Accepting may not change the status at once; without this wait the next pass could show
      // the confirmation again.
      co_await waitingForWifi;
    }
    if (onProgress) onProgress(request->downloadProgress());
    co_await engine::NextFrame();
  }
  const bool ok = request && request->status() == engine::PackDeliveryStatus::Completed;
  // Completed gives NoError, a failed request gives its own error, and no request at all gives
  // kNoServiceCode.
  const engine::PackError code = ok ? engine::PackError::NoError : request ? request->error() : kNoServiceCode;
  if (!ok) {
    engine::LogError(std::string("LoadAssetBundle Error : ") + engine::PackErrorName(code));
    co_await engine::NextFrame();
  }
  // The report is never null, even on success; listeners tell failure by the null pack or the
  // report's code.
  if (onResult) onResult(ok ? request->pack() : nullptr, Report(code));
}

void AssetBundleDownloader::LoadAssetBundle(const std::string& bundleName, ProgressCallback onProgress,
                                            ResultCallback onResult) {
  StartCoroutine(CLoadAssetBundleAOS(bundleName, std::move(onProgress), std::move(onResult)));
}

bool AssetBundleDownloader::IsDownloaded(const std::string& assetBundleName) const {
  engine::PackDelivery* delivery = Delivery();
  return delivery && delivery->IsDownloaded(assetBundleName);
}

void AssetBundleDownloader::RemoveAssetBundle(const std::string& assetBundleName, std::function<void(bool)> onResult) {
  engine::PackDelivery* delivery = Delivery();
  if (!delivery) {
    if (onResult) onResult(false);
    return;
  }
  // The callback is moved into the lambda because removal may finish after this method has
  // returned.
  delivery->RemovePack(assetBundleName, [onResult = std::move(onResult)](const engine::PackOperation& op) {
    if (onResult) onResult(op.error() == engine::PackError::NoError);
  });
}

engine::Routine AssetBundleDownloader::CGetDownloadSize(std::string assetBundleName,
                                                        std::function<void(int64_t)> onResult) {
  engine::PackDelivery* delivery = Delivery();
  if (!delivery) {
    if (onResult) onResult(-1);
    co_return;
  }
  std::shared_ptr<engine::PackOperation> query = delivery->GetDownloadSize(assetBundleName);
  co_await query;
  // A negative size marks failure, which keeps it distinct from a real size of 0.
  if (onResult) onResult(query->error() == engine::PackError::NoError ? query->size() : -1);
}

}  // namespace Pavix::Module::Localize
