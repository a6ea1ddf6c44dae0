/*
 * Checks an address, records the request and, when launching is on, starts a separate process to
 * open it. Process ids of started openers stay in a list until Reap finds them finished, so Reap
 * has to be called repeatedly.
 */
#include "engine/device/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

constexpr size_t kMaxUrl = 8192;

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

UrlOpener::UrlOpener(bool launch) : launch_(launch) {
  // The default launcher holds `this`, so the object must stay at its address while that launcher
  // is in use.
  launcher_ = [this](const std::vector<std::string>& argv) { return Spawn(argv); };
}

UrlOpener::~UrlOpener() { Reap(); }

bool UrlOpener::IsAllowed(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrl) return false;
  // The cast keeps bytes above 0x7f from turning negative where char is signed, which would refuse
  // them as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  // A host must follow: not empty, not starting with a path, query or fragment.
  return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool UrlOpener::Open(const std::string& url) {
  const bool ok = IsAllowed(url);
  records_.push_back({url, ok});
  if (!ok) {
    LogWarning("DEVICE: address refused (only http and https open): \"" + url + "\"");
    return false;
  }
  Log("DEVICE: open address " + url);
  // A failed launch only logs; Open still returns true because the address was accepted.
  if (launch_ && launcher_ && !launcher_({"xdg-open", url}))
    LogWarning("DEVICE: the desktop's address opener did not start for " + url);
  return true;
}

bool UrlOpener::Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // These pointers borrow the strings of `argv`, which must hold at least the program name.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  // posix_spawnp returns the error number itself, so `rc` and not errno goes to strerror.
  if (rc != 0) {
    LogWarning(std::string("DEVICE: cannot start ") + args[0] + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void UrlOpener::Reap() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // With WNOHANG a running child gives 0 and stays listed; ECHILD means there is nothing left to
    // collect, so that id is dropped too.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace engine
