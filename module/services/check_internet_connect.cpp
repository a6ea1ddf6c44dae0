/*
 * Probes the configured sites one after another in a coroutine and turns the outcome into either
 * an event or a popup. Start launches the probe with a callback that leads to OnChecked, the one
 * place where the two outcomes part. The popup is built by a static method, so it can also be
 * opened without an instance of the component.
 */
#include "module/services/check_internet_connect.h"

#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/net/http_client.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/popup_extension.h"
#include "module/popup/popup_manager.h"

using Pavix::Module::Popup::PopupBase;
using Pavix::Module::Popup::PopupManager;

std::vector<std::string> CheckInternetConnect::ProbeUrls() {
  const engine::Settings& s = engine::Engine::Current()->settings();
  return {s.GetString(kProbeUrl1Key, kProbeUrl1Default), s.GetString(kProbeUrl2Key, kProbeUrl2Default)};
}

void CheckInternetConnect::Start() {
  StartCoroutine(CCheckInternetConnection([this](bool connected) { OnChecked(connected); }));
}

engine::Routine CheckInternetConnect::CCheckInternetConnection(std::function<void(bool)> syncResult) {
  // Without a client the list stays empty, the loop is skipped and the callback still receives
  // false, so the popup opens rather than the scene waiting forever.
  engine::HttpClient* client = engine::Engine::Current()->TryGet<engine::HttpClient>();
  bool connected = false;
  std::vector<std::string> urls;
  if (client)
    urls = ProbeUrls();
  else
    engine::LogError("SERVICES: no HTTP client is installed; the internet check fails");
  for (const std::string& url : urls) {
    // The limit applies to each request, so two silent sites take about 2 x 5 = 10 seconds before
    // the check fails.
    std::shared_ptr<engine::HttpRequest> request = client->Head(url, {.timeoutSeconds = kTimeoutSeconds});
    engine::WaitFor answered(request);  // named first: see the co_await hazard in routine.h
    co_await answered;
    if (request->succeeded()) {
      engine::Log(kConnectedLog);
      connected = true;
      // Leaving the loop here keeps the remaining sites from being asked.
      break;
    }
    engine::Log("SERVICES: probe " + url + " failed: " + engine::HttpOutcomeName(request->outcome()) +
                (request->error().empty() ? "" : " (" + request->error() + ")"));
    request.reset();  // released; the next site is tried
  }
  // Reached once on either outcome, after the last request has been answered or has failed.
  if (syncResult) syncResult(connected);
}

void CheckInternetConnect::OnChecked(bool connected) {
  if (connected)
    onInternetConnectChecked.Invoke();
  else
    InternetErrorPopup();
}

void CheckInternetConnect::InternetErrorPopup() { OpenInternetErrorPopup(); }

void CheckInternetConnect::OpenInternetErrorPopup() {
  engine::LogWarning("SERVICES: no internet connection; the internet-error popup opens");
  // The fallback texts: the language pack may not be loaded yet.
  const auto* texts = Pavix::Module::Localize::LocalizeResourceManager::Instance();
  // The button holds nothing of the scene: quitting is right even once it is gone.
  PopupBase* popup = PopupManager::Instance()->Extension().CreateInternetExceptionOrNull(
      texts->GetDefaultStringByKey("internet_error"), texts->GetDefaultStringByKey("confirm"),
      [](PopupBase*) { engine::Application::Quit(); }, -1, false);
  // Creation may yield null, in which case there is only the warning in the log. Hiding the exit
  // button leaves the confirm button, whose handler quits.
  if (popup) popup->SetActiveExitButton(false);
}

void CheckInternetConnect::Quit() { engine::Application::Quit(); }
