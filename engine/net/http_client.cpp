/*
 * Drives HTTP transfers on one curl multi handle, without a thread of its own, and hands each
 * ended request to its callback. A request sits in active_ while curl works on it and moves to
 * completed_ once it has ended, by a result, a timeout, an abort or a failed start. Poll moves the
 * transfers on, shifts the ended ones across and runs the callbacks last.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/core/log.h"

namespace engine {

HttpClient::HttpClient() {
  static std::once_flag once;
  // curl's global set-up has to come before its other calls and counts for the whole process, so a
  // second client skips it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) LogError("NET: could not create the transfer set; every request will fail");
}

HttpClient::~HttpClient() {
  // Callers may hold a request longer than the client lives, so each one is cut loose before the
  // multi handle goes away.
  for (auto& r : active_) r->Detach(multi_);
  for (auto& r : completed_) r->Detach(nullptr);
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpOptions options) {
  return Start(HttpMethod::Get, std::move(url), {}, std::move(options), false);
}

std::shared_ptr<HttpRequest> HttpClient::Head(std::string url, HttpOptions options) {
  return Start(HttpMethod::Head, std::move(url), {}, std::move(options), false);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(std::string url, const HttpForm& form, HttpOptions options) {
  options.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  return Start(HttpMethod::Post, std::move(url), form.Encode(), std::move(options), false);
}

std::shared_ptr<HttpRequest> HttpClient::Post(std::string url, std::string body, HttpOptions options) {
  return Start(HttpMethod::Post, std::move(url), std::move(body), std::move(options), false);
}

std::shared_ptr<HttpRequest> HttpClient::GetImage(std::string url, HttpOptions options) {
  options.saveToFile.clear();
  return Start(HttpMethod::Get, std::move(url), {}, std::move(options), true);
}

// A request is returned even when it could not start. It then waits in completed_, so the caller
// hears of the failure through the callback in a later Poll, as with a network error.
std::shared_ptr<HttpRequest> HttpClient::Start(HttpMethod method, std::string url, std::string body,
                                               HttpOptions options, bool image) {
  std::shared_ptr<HttpRequest> request(
      new HttpRequest(this, method, std::move(url), std::move(body), std::move(options), image));
  if (!multi_) {
    request->Fail(HttpOutcome::NetworkError, "The HTTP client is not available");
    completed_.push_back(request);
  } else if (request->Begin(multi_)) {
    active_.push_back(request);
  } else {
    LogWarning("NET: request not sent (" + request->error() + "): " + request->url());
    completed_.push_back(request);
  }
  return request;
}

void HttpClient::OnAborted(HttpRequest& request) {
  auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == &request; });
  // A request that has already left active_ is ignored, so it can't be queued for its callback
  // twice.
  if (it == active_.end()) return;
  auto keep = *it;
  active_.erase(it);
  keep->ReleaseTransfer(multi_);
  completed_.push_back(std::move(keep));
}

void HttpClient::CollectFinished() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpRequest* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    // Copied now because the message does not outlive the removal of its easy handle from the
    // multi handle.
    CURLcode code = msg->data.result;
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == raw; });
    if (it == active_.end()) continue;
    auto request = *it;
    active_.erase(it);
    request->Finish(code);
    request->ReleaseTransfer(multi_);
    completed_.push_back(std::move(request));
  }
}

// Runs after CollectFinished, so a transfer that ended in this same Poll keeps its real result
// even if its time is also up.
void HttpClient::ExpireOverdue() {
  auto now = std::chrono::steady_clock::now();
  for (auto it = active_.begin(); it != active_.end();) {
    if (!(*it)->Overdue(now)) {
      ++it;
      continue;
    }
    auto request = *it;
    it = active_.erase(it);
    request->TimeOut();
    request->ReleaseTransfer(multi_);
    completed_.push_back(std::move(request));
  }
}

void HttpClient::Poll() {
  if (multi_ && !active_.empty()) {
    int running = 0;
    CURLMcode mc = curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    if (mc != CURLM_OK) LogWarningOnce("net.multi", std::string("NET: transfer error: ") + curl_multi_strerror(mc));
    CollectFinished();
    ExpireOverdue();
  }
  // Callbacks may start or abort requests; they see a consistent client.
  auto done = std::move(completed_);
  completed_.clear();
  for (auto& r : done) r->RunCallback();
}

}  // namespace engine
