// HttpClient: the engine's HTTP client, on libcurl's multi interface.
//
// Owned by the engine as a service (InstallNet); game code reaches it through
// Engine::Current()->Get<HttpClient>(). It has no thread of its own: Poll(), run
// once per frame in FramePhase::Poll, moves every transfer on without blocking and
// ends the finished ones, so completion callbacks run on the main thread before
// any Update of that frame. Any number of requests may be in flight at once.
//
// Only http and https addresses are fetched (redirects included); anything else
// ends as NetworkError. Starting a request from a completion callback is safe; it
// begins moving in the next Poll.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_form.h"
#include "engine/net/http_request.h"

namespace engine {

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
  std::shared_ptr<HttpRequest> Head(std::string url, HttpOptions options = {});
  // Form POST: the fields in their order, as application/x-www-form-urlencoded.
  std::shared_ptr<HttpRequest> PostForm(std::string url, const HttpForm& form, HttpOptions options = {});
  // POST of a raw body; the caller's headers name its Content-Type.
  std::shared_ptr<HttpRequest> Post(std::string url, std::string body, HttpOptions options = {});
  // GET of an image, decoded into HttpRequest::texture() on arrival (on the main
  // thread, in Poll); a body that does not decode ends as DataError. The body is
  // kept in memory for decoding, so saveToFile is not used here.
  std::shared_ptr<HttpRequest> GetImage(std::string url, HttpOptions options = {});

  // Body bounds for requests that name none (InstallNet sets them from settings).
  void SetLimits(const HttpLimits& limits) { limits_ = limits; }
  const HttpLimits& limits() const { return limits_; }

  // Moves the transfers on and completes the finished ones (FramePhase::Poll).
  void Poll();
  // Requests started and not yet completed (callbacks still to run included).
  size_t InFlight() const { return active_.size() + completed_.size(); }

 private:
  friend class HttpRequest;
  std::shared_ptr<HttpRequest> Start(HttpMethod method, std::string url, std::string body, HttpOptions options,
                                     bool image);
  void OnAborted(HttpRequest& request);
  void CollectFinished();

  void ExpireOverdue();

  void* multi_ = nullptr;
  HttpLimits limits_;
  std::vector<std::shared_ptr<HttpRequest>> active_;     // transfers in the multi handle
  std::vector<std::shared_ptr<HttpRequest>> completed_;  // done, callback still to run
};

}  // namespace engine
