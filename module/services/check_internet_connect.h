// CheckInternetConnect: the internet check of the start-up scene.
//
// When its scene starts it runs CCheckInternetConnection: a HEAD request with a
// 5 s limit to each probe site in turn (the settings "internet.probe_url_1" and
// "internet.probe_url_2"); the first Success (a reply below 400 without a
// transport error) logs "인터넷 연결 확인" and ends the probe as connected. Then
// `onInternetConnectChecked` (scene data) runs, or, with no site reached, the
// internet-error popup opens: the fallback texts "internet_error" and "confirm"
// (the language pack may not be loaded yet), no track, no exit button, and its
// one button quits the app.
//
// The probe is a routine of this component: it stops with the scene, and the
// requests go through the engine's HTTP client, so the frame never waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

class CheckInternetConnect : public engine::Component {
 public:
  static constexpr const char* kProbeUrl1Key = "internet.probe_url_1";
  static constexpr const char* kProbeUrl2Key = "internet.probe_url_2";
  static constexpr const char* kProbeUrl1Default = "http://127.0.0.1:8080/probe/1";
  static constexpr const char* kProbeUrl2Default = "http://127.0.0.1:8080/probe/2";
  static constexpr float kTimeoutSeconds = 5.0f;
  static constexpr const char* kConnectedLog = "인터넷 연결 확인";

  engine::Event<> onInternetConnectChecked;

  void Start() override;

  // The probe; `syncResult` receives whether a site answered.
  engine::Routine CCheckInternetConnection(std::function<void(bool)> syncResult);
  void InternetErrorPopup();
  // The same popup for any caller: the fallback texts, no exit button, and a
  // button that quits the app.
  static void OpenInternetErrorPopup();
  void Quit();

  // The probe sites, in the order they are tried.
  static std::vector<std::string> ProbeUrls();

 private:
  void OnChecked(bool connected);
};
