// PackDownload: PackDelivery's worker for one retrieval. It fetches the pack's
// index, then each file in turn into "<root>/.<name>.download/", each bounded by
// its listed size (a file that grows past it stops the download at once), and moves the folder to "<root>/<name>/" only when all arrived, so a failed or
// cancelled download never leaves a half pack behind. Main thread only; HTTP
// callbacks hold it weakly, so dropping it mid-transfer is safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/http_client.h"
#include "engine/packs/pack_index.h"
#include "engine/packs/pack_request.h"

namespace engine {

class PackDownload : public std::enable_shared_from_this<PackDownload> {
 public:
  struct Def {
    std::string packsUrl;      // "<base>/packs"
    std::string root;          // the folder downloaded packs live in
    double minSeconds = 0.0;   // the retrieval takes at least this long
    int64_t maxIndexBytes = int64_t{1} << 20;  // the index reply's bound
    int64_t maxFileBytes = int64_t{1} << 30;   // the largest file an index may list
  };
  PackDownload(HttpClient& http, Def def, std::shared_ptr<PackRequest> request);
  ~PackDownload();

  // Fetches the index and starts the transfer.
  void Begin(double now);
  // Moves progress on and completes the request once the files are in and the
  // minimum time has passed.
  void Poll(double now);
  void Cancel(PackError error);
  bool finished() const { return request_->IsDone(); }
  const std::shared_ptr<PackRequest>& request() const { return request_; }

  // The delivery error for a failed index or file transfer.
  static PackError ErrorFor(const HttpRequest& r);

 private:
  void OnIndex(HttpRequest& r);
  void NextFile();
  void OnFile(HttpRequest& r);
  void Install();
  void Fail(PackError error, const std::string& why);
  std::string TempFolder() const;
  std::string FinalFolder() const;

  HttpClient& http_;
  Def def_;
  std::shared_ptr<PackRequest> request_;
  std::shared_ptr<HttpRequest> transfer_;
  PackIndex index_;
  size_t nextFile_ = 0;
  int64_t doneBytes_ = 0;
  bool filesDone_ = false;
  double startedAt_ = 0.0;
  double now_ = 0.0;
};

}  // namespace engine
