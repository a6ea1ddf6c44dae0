/*
 * Runs one HTTP transfer on a libcurl easy handle and turns the way it ends into an outcome with
 * an error text. Begin checks the options, fixes the limits, opens the target file and adds the
 * handle to the caller's multi handle; libcurl then feeds the static callbacks, which count and
 * bound the body. Finish or TimeOut records the outcome, ReleaseTransfer frees the handle and
 * RunCallback reports to the caller's function. A success must be recorded before the release,
 * which deletes the download file under any other outcome.
 */
#include "engine/net/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/render/texture.h"

namespace engine {

// What lives only as long as the transfer. libcurl keeps pointers to errorText and headers, so
// both must outlast the easy handle.
struct HttpRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::FILE* file = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
};

// OnProgress is declared with int64_t, and curl_easy_setopt is variadic in C, so a differing type
// could go unnoticed until the call.
static_assert(std::is_same_v<curl_off_t, int64_t>, "progress callback types");

namespace {

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

const char* HttpOutcomeName(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::InProgress: return "InProgress";
    case HttpOutcome::Success: return "Success";
    case HttpOutcome::HttpError: return "HttpError";
    case HttpOutcome::Timeout: return "Timeout";
    case HttpOutcome::NetworkError: return "NetworkError";
    case HttpOutcome::Aborted: return "Aborted";
    case HttpOutcome::DataError: return "DataError";
  }
  return "?";
}

HttpRequest::HttpRequest(HttpClient* client, HttpMethod method, std::string url, std::string body,
                         HttpOptions options, bool image)
    : client_(client),
      method_(method),
      url_(std::move(url)),
      requestBody_(std::move(body)),
      options_(std::move(options)),
      image_(image) {}

HttpRequest::~HttpRequest() { ReleaseTransfer(nullptr); }

// A request that failed after 30 of 100 bytes gives 1 here, but 0.3 from downloadProgress.
float HttpRequest::Progress() const { return IsDone() ? 1.0f : downloadProgress(); }

float HttpRequest::downloadProgress() const {
  if (outcome_ == HttpOutcome::Success) return 1.0f;
  if (dlTotal_ <= 0) return 0.0f;
  return std::clamp(static_cast<float>(received_) / static_cast<float>(dlTotal_), 0.0f, 1.0f);
}

float HttpRequest::uploadProgress() const {
  if (outcome_ == HttpOutcome::Success) return 1.0f;
  if (ulTotal_ <= 0) return 0.0f;
  return std::clamp(static_cast<float>(ulNow_) / static_cast<float>(ulTotal_), 0.0f, 1.0f);
}

// The outcome is still InProgress during the release without a client, so a partly written file is
// removed.
void HttpRequest::Abort() {
  if (IsDone()) return;
  if (client_) {
    client_->OnAborted(*this);
  } else {
    ReleaseTransfer(nullptr);
  }
  outcome_ = HttpOutcome::Aborted;
  error_ = "Request aborted";
}

// On false the request is already done: Fail has freed whatever was created and set the outcome.
// On true the transfer belongs to `multi` and must be released with that same handle.
bool HttpRequest::Begin(void* multi) {
  if (url_.empty()) {
    Fail(HttpOutcome::NetworkError, "No address given");
    return false;
  }
  for (const auto& [name, value] : options_.headers) {
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
      LogError("NET: header refused (empty name, a colon in the name or a line break): \"" + name + "\"");
      Fail(HttpOutcome::NetworkError, "Invalid header " + name);
      return false;
    }
  }
  const HttpLimits& limits = client_ ? client_->limits() : HttpLimits{};
  // The request's own bound wins, and 0 is a real bound that accepts only an empty body. An image
  // request takes the image bound even when it also saves to a file.
  limit_ = options_.maxBodyBytes >= 0   ? options_.maxBodyBytes
           : image_                     ? limits.imageBytes
           : !options_.saveToFile.empty() ? limits.fileBytes
                                        : limits.replyBytes;
  // A request bounded to 1000 bytes keeps at most 1000 bytes of an error reply too, even with 64
  // KiB allowed for errors.
  errorLimit_ = std::min(limit_, limits.errorBytes);
  // Without a time limit deadline_ stays at the clock's epoch, which is why Overdue tests
  // timeoutSeconds first.
  if (options_.timeoutSeconds > 0.0f)
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(options_.timeoutSeconds));
  transfer_ = std::make_unique<Transfer>();
  transfer_->easy = curl_easy_init();
  if (!transfer_->easy) {
    Fail(HttpOutcome::NetworkError, "Could not create a transfer");
    return false;
  }
  if (!options_.saveToFile.empty()) {
    transfer_->file = std::fopen(options_.saveToFile.c_str(), "wb");
    if (!transfer_->file) {
      LogError("NET: cannot write the download file " + options_.saveToFile);
      Fail(HttpOutcome::DataError, "Cannot write " + options_.saveToFile);
      return false;
    }
  }
  Configure();
  // A handle that was refused never joined the multi handle, so Fail can release it without
  // removing it there.
  if (curl_multi_add_handle(static_cast<CURLM*>(multi), transfer_->easy) != CURLM_OK) {
    Fail(HttpOutcome::NetworkError, "Could not start the transfer");
    return false;
  }
  return true;
}

// Needs transfer_ with a live easy handle. It hands libcurl raw pointers to this object and its
// members, so the request must stay at its address until the release.
void HttpRequest::Configure() {
  CURL* e = transfer_->easy;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, this);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer_->errorText);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Addresses can come from server replies: never let one reach a file or another
  // protocol, directly or through a redirect.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  // libcurl reads 0 as no limit, so a tiny timeout is raised to 1 ms: 0.0004 s gives 0.4, cut to
  // 0, then 1.
  if (options_.timeoutSeconds > 0.0f)
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(options_.timeoutSeconds * 1000.0f)));
  if (method_ == HttpMethod::Head) curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  if (method_ == HttpMethod::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The size is given because the body may hold zero bytes. libcurl does not copy POSTFIELDS, so
    // requestBody_ must not change while the transfer runs.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, requestBody_.data());
  }
  // No "Expect: 100-continue" round trip before a larger body.
  transfer_->headers = curl_slist_append(transfer_->headers, "Expect:");
  for (const auto& [name, value] : options_.headers)
    transfer_->headers = curl_slist_append(transfer_->headers, (name + ": " + value).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer_->headers);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
  // Progress reports are off by default; without this OnProgress would not be called.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
}

// Sorts the end of the transfer into an outcome. It reads the easy handle and the error buffer, so
// it must run before ReleaseTransfer.
void HttpRequest::Finish(int curlCode) {
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status_);
  // libcurl does not fill the buffer for every error; the general text for the code stands in when
  // it is empty.
  std::string curlText = transfer_->errorText[0] ? transfer_->errorText : curl_easy_strerror(CURLcode(curlCode));
  // Comes first because a callback that stops an oversized reply also makes libcurl report a write
  // error, which would otherwise end as NetworkError.
  if (tooLarge_) {
    outcome_ = HttpOutcome::DataError;
    error_ = "The reply is larger than " + std::to_string(limit_) + " bytes";
    LogWarning("NET: " + error_ + "; stopped: " + url_);
  } else if (curlCode == CURLE_OK || (errorCut_ && curlCode == CURLE_WRITE_ERROR)) {
    if (status_ >= 400) {
      outcome_ = HttpOutcome::HttpError;
      error_ = statusLine_.empty() ? "HTTP error " + std::to_string(status_) : statusLine_;
    } else if (image_ && !DecodeImage()) {
      outcome_ = HttpOutcome::DataError;
      error_ = "The reply does not decode as a PNG or JPEG image";
    } else {
      outcome_ = HttpOutcome::Success;
    }
  } else if (curlCode == CURLE_OPERATION_TIMEDOUT) {
    outcome_ = HttpOutcome::Timeout;
    error_ = curlText;
  } else {
    outcome_ = HttpOutcome::NetworkError;
    error_ = curlText;
  }
  // A 200 whose connection drops halfway reports status 0. An image that arrived whole but does
  // not decode keeps its 200, and a cut error reply keeps its error status.
  if (outcome_ != HttpOutcome::HttpError && curlCode != CURLE_OK) status_ = 0;
}

bool HttpRequest::Overdue(std::chrono::steady_clock::time_point now) const {
  return options_.timeoutSeconds > 0.0f && !IsDone() && now >= deadline_;
}

// Only records the outcome; the transfer still has to be released by the caller.
void HttpRequest::TimeOut() {
  outcome_ = HttpOutcome::Timeout;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(options_.timeoutSeconds));
  error_ = std::string("Timed out: the transfer took longer than ") + seconds + " s";
  status_ = 0;
}

void HttpRequest::Fail(HttpOutcome outcome, std::string error) {
  ReleaseTransfer(nullptr);
  outcome_ = outcome;
  error_ = std::move(error);
}

// Pass the multi handle if the transfer was added to one: the easy handle must leave it before
// cleanup. A second call does nothing, so the destructor can call this whatever happened before.
void HttpRequest::ReleaseTransfer(void* multi) {
  if (!transfer_) return;
  if (transfer_->easy) {
    if (multi) curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
  }
  curl_slist_free_all(transfer_->headers);
  if (transfer_->file) {
    std::fclose(transfer_->file);
    // The file is closed before it is removed, since some platforms refuse to delete an open file.
    if (outcome_ != HttpOutcome::Success) std::remove(options_.saveToFile.c_str());
  }
  transfer_.reset();
}

// Cuts the request loose from its client. A finished request keeps its outcome, and a later Abort
// or RunCallback no longer reaches the client or the callback.
void HttpRequest::Detach(void* multi) {
  if (!IsDone()) {
    outcome_ = HttpOutcome::Aborted;
    error_ = "Request aborted";
  }
  ReleaseTransfer(multi);
  callbackRan_ = true;
  options_.onComplete = nullptr;  // it may hold this request; let both go
  client_ = nullptr;
}

void HttpRequest::RunCallback() {
  if (callbackRan_) return;
  // Set before the call, so a callback that leads back here cannot run twice. Moving the function
  // out also frees its captures when this method returns.
  callbackRan_ = true;
  auto callback = std::move(options_.onComplete);
  if (!callback) return;
  try {
    callback(*this);
  } catch (const std::exception& e) {
    LogError(std::string("NET: a completion callback threw: ") + e.what());
  } catch (...) {
    LogError("NET: a completion callback threw");
  }
}

bool HttpRequest::DecodeImage() {
  auto texture = std::make_shared<Texture2D>(2, 2);
  // texture_ is set only after a successful decode, so it stays null when the bytes are no image.
  if (!texture->LoadImage(reinterpret_cast<const uint8_t*>(body_.data()), body_.size())) return false;
  texture_ = std::move(texture);
  return true;
}

// Returning anything but n makes libcurl stop with a write error. The flags set here let Finish
// tell a deliberate stop from a real failure.
size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* r = static_cast<HttpRequest*>(self);
  size_t n = size * count;
  if (r->headerStatus_ >= 400) {
    // An error reply: keep its start in memory for the caller to read, never on disk.
    size_t room = static_cast<size_t>(std::max<int64_t>(0, r->errorLimit_ - static_cast<int64_t>(r->body_.size())));
    r->body_.append(data, std::min(n, room));
    r->received_ += static_cast<int64_t>(std::min(n, room));
    if (n <= room) return n;
    r->errorCut_ = true;
    return 0;  // stops the transfer; the outcome stays HttpError
  }
  // With a limit of 1000 and 900 bytes received, 100 more are taken and 101 are refused whole.
  if (static_cast<int64_t>(n) > r->limit_ - r->received_) {
    r->tooLarge_ = true;
    return 0;  // stops the transfer at once
  }
  r->received_ += static_cast<int64_t>(n);
  // A short write returns less than n and so stops the transfer as well.
  if (r->transfer_ && r->transfer_->file) return std::fwrite(data, 1, n, r->transfer_->file);
  r->body_.append(data, n);
  return n;
}

size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* r = static_cast<HttpRequest*>(self);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  // Each reply in a redirect chain starts with its own status line, so headerStatus_ moves on with
  // every one and OnBody judges the body by the latest.
  if (line.rfind("HTTP/", 0) == 0) {
    r->statusLine_ = std::string(line);
    size_t space = line.find(' ');
    // In "HTTP/1.1 404 Not Found" the number starts after the first space and strtol stops at the
    // next. It reads from statusLine_ because `line` has no terminating zero.
    r->headerStatus_ = space == std::string_view::npos ? 0 : std::strtol(r->statusLine_.c_str() + space + 1, nullptr, 10);
    return size * count;
  }
  // A reply that announces more than its bound is refused before its body comes.
  constexpr std::string_view kLength = "content-length:";
  // A HEAD reply may announce a length though no body follows, and redirects and error replies are
  // not held to limit_ here. The size test keeps std::equal within the line.
  if (r->method_ != HttpMethod::Head && r->headerStatus_ < 300 && line.size() > kLength.size() &&
      std::equal(kLength.begin(), kLength.end(), line.begin(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
    std::string value(line.substr(kLength.size()));
    char* end = nullptr;
    unsigned long long announced = std::strtoull(value.c_str(), &end, 10);
    if (end != value.c_str() && announced > static_cast<unsigned long long>(r->limit_)) {
      r->tooLarge_ = true;
      return 0;
    }
  }
  return size * count;
}

int HttpRequest::OnProgress(void* self, int64_t dlTotal, int64_t /*dlNow*/, int64_t ulTotal, int64_t ulNow) {
  auto* r = static_cast<HttpRequest*>(self);
  r->dlTotal_ = dlTotal;
  r->ulTotal_ = ulTotal;
  r->ulNow_ = ulNow;
  // Any other value would abort the transfer.
  return 0;
}

}  // namespace engine
