// UrlOpener: the system's address opener. Every address asked for is recorded and
// logged. Only http and https addresses with a host are accepted; any other scheme
// ("file:", "javascript:", "intent:", ...) and any address with spaces or control
// characters is refused with a log line.
//
// Accepted addresses are handed to the desktop's opener only when launching is on
// (the window player: "device.open_urls", default: not headless). The opener is
// started with an argument vector ("xdg-open", address), never through a shell,
// and is not waited for; finished openers are collected in FramePhase::Poll.
// Tests replace the launcher or leave launching off and read the records.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  struct Record {
    std::string url;
    bool accepted = false;
  };
  // Starts a program from an argument vector; false when it could not start.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  explicit UrlOpener(bool launch);
  ~UrlOpener();

  // True when the address was accepted (and, with launching on, handed on).
  bool Open(const std::string& url);
  static bool IsAllowed(std::string_view url);

  void SetLaunching(bool on) { launch_ = on; }
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  const std::vector<Record>& records() const { return records_; }
  // Collects openers that have finished (no zombies are left behind).
  void Reap();

 private:
  bool Spawn(const std::vector<std::string>& argv);
  bool launch_;
  Launcher launcher_;
  std::vector<Record> records_;
  std::vector<int> children_;
};

}  // namespace engine
