// HttpRequest: one HTTP request, from the moment HttpClient starts it until its
// outcome is known. Game code holds it as std::shared_ptr; the client holds it too
// while it is in flight, so dropping yours does not cancel it.
//
// Every request is an AsyncOperation (`co_await request;` in a routine) and may
// carry a completion callback (HttpOptions::onComplete) that runs on the main
// thread exactly once, in the Poll phase of the frame in which the client saw the
// request end (an aborted request or one refused at start: the next Poll). A
// request still in flight when its client is destroyed ends as Aborted without its
// callback.
//
// Outcomes: Success (a reply with status below 400), HttpError (status 400 and up;
// the body is kept), Timeout (the time limit passed), NetworkError (no reply: a
// refused or dropped connection, an unknown host, a bad address), Aborted, and
// DataError (a reply body longer than its bound, or an image download whose bytes
// do not decode as a PNG or JPEG image). The timeout bounds the whole transfer,
// connection to last byte, and is measured in real time, since it bounds the
// network, not the game: the callback comes in the first Poll after it passed.
//
// Every body has a bound (HttpOptions::maxBodyBytes, else the client's HttpLimits
// for its kind): a reply that announces or sends more ends as DataError the moment
// it does, so an endless reply costs no more memory or disk than the bound. An
// error reply's body (status 400 and up) is kept in memory up to
// HttpLimits::errorBytes; the rest is not read.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class HttpClient;
class HttpRequest;
class Texture2D;

enum class HttpMethod { Get, Head, Post };
enum class HttpOutcome { InProgress, Success, HttpError, Timeout, NetworkError, Aborted, DataError };
const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpOptions {
  float timeoutSeconds = 0.0f;  // 0: no limit
  std::vector<std::pair<std::string, std::string>> headers{};
  std::function<void(HttpRequest&)> onComplete{};
  // When set, the reply body is written to this file as it arrives instead of being
  // kept in memory; the file is removed again unless the outcome is Success.
  std::string saveToFile{};
  // The most body bytes accepted; -1: the client's limit for the kind of request.
  int64_t maxBodyBytes = -1;
};

// The client's body bounds by kind, for requests that name none.
struct HttpLimits {
  int64_t replyBytes = int64_t{16} << 20;  // bodies kept in memory
  int64_t imageBytes = int64_t{32} << 20;  // GetImage
  int64_t fileBytes = int64_t{256} << 20;  // saveToFile
  int64_t errorBytes = int64_t{64} << 10;  // what is kept of an error reply's body
};

class HttpRequest : public AsyncOperation {
 public:
  ~HttpRequest() override;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool IsDone() const override { return outcome_ != HttpOutcome::InProgress; }
  // Download progress; 1 once done.
  float Progress() const override;

  HttpMethod method() const { return method_; }
  const std::string& url() const { return url_; }
  HttpOutcome outcome() const { return outcome_; }
  bool succeeded() const { return outcome_ == HttpOutcome::Success; }
  // The reply's status code; 0 when no reply came.
  long statusCode() const { return status_; }
  // Why it failed ("HTTP/1.1 500 Internal Server Error", curl's text for network
  // errors and timeouts); empty on success.
  const std::string& error() const { return error_; }
  // The reply body, also on error statuses (empty for HEAD and saveToFile).
  const std::string& body() const { return body_; }
  const std::string& text() const { return body_; }
  // 0..1 while the reply arrives (0 while its length is unknown), 1 on success.
  float downloadProgress() const;
  float uploadProgress() const;
  int64_t bytesReceived() const { return received_; }
  // An image download's picture (HttpClient::GetImage), decoded when it arrived;
  // null for other requests and on failure. The body keeps the file's bytes.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  // Cancels the request; it is done at once, its callback runs in the next Poll.
  // Does nothing once the request is done.
  void Abort();

 private:
  friend class HttpClient;
  struct Transfer;
  HttpRequest(HttpClient* client, HttpMethod method, std::string url, std::string body, HttpOptions options,
              bool image);

  bool Begin(void* multi);
  void Configure();
  void Finish(int curlCode);
  // True once the whole-transfer time limit has passed.
  bool Overdue(std::chrono::steady_clock::time_point now) const;
  void TimeOut();
  void Fail(HttpOutcome outcome, std::string error);
  void Detach(void* multi);
  void ReleaseTransfer(void* multi);
  void RunCallback();
  bool DecodeImage();
  // Transfer callbacks, called by libcurl inside HttpClient::Poll.
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, int64_t dlTotal, int64_t dlNow, int64_t ulTotal, int64_t ulNow);

  HttpClient* client_;
  HttpMethod method_;
  std::string url_;
  std::string requestBody_;
  HttpOptions options_;
  bool image_;
  std::unique_ptr<Transfer> transfer_;
  HttpOutcome outcome_ = HttpOutcome::InProgress;
  long status_ = 0;
  std::string statusLine_;
  std::string error_;
  std::string body_;
  std::shared_ptr<Texture2D> texture_;
  int64_t received_ = 0;
  int64_t limit_ = 0;          // body bytes accepted
  int64_t errorLimit_ = 0;     // error body bytes kept
  long headerStatus_ = 0;      // status of the reply whose headers came last
  bool tooLarge_ = false;      // the body passed limit_ (or announced it would)
  bool errorCut_ = false;      // an error body reached errorLimit_; the rest was not read
  std::chrono::steady_clock::time_point deadline_{};
  int64_t dlTotal_ = 0, ulTotal_ = 0, ulNow_ = 0;
  bool callbackRan_ = false;
};

}  // namespace engine
