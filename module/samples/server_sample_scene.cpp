/*
 * Sends the init request at Start and offers a coroutine that fetches the more-app list page by
 * page. Replies come back through callbacks: one logs directly, the other fills a shared cell that
 * the coroutine waits on before it sends the next request.
 */
#include "module/samples/server_sample_scene.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "module/server/server_manager.h"

namespace Pavix::Module::Server {

void SampleScene::Start() {
  ServerManager* server = ServerManager::Instance();
  server->SetShowLog(true);
  // Captures nothing, so a late reply does not touch this component.
  server->InitRequest([](std::shared_ptr<const InitResponse> response) {
    engine::Log(response ? response->success : std::string("init response == null"));
  });
}

engine::Routine SampleScene::CMoreAppAutoLastKeyRequestTest(int appCount) {
  std::string lastKey = "0";
  while (!lastKey.empty()) {
    // Never reset, so the total runs on across calls: a run of 3 requests followed by one of 2
    // logs "@: 5".
    ++reqCount;
    // The reply is kept in a shared cell, so a reply that comes after this
    // routine stopped writes nowhere it should not.
    auto reply = std::make_shared<std::pair<bool, std::shared_ptr<const MoreAppResponse>>>();
    ServerManager::Instance()->MoreAppRequest(appCount, lastKey, [reply](std::shared_ptr<const MoreAppResponse> r) {
      reply->first = true;
      reply->second = std::move(r);
    });
    // Waits on the flag, not on the reply pointer: a null reply is an answer too, and waiting for
    // the pointer would then never end.
    auto answered = engine::WaitUntil([reply] { return reply->first; });
    co_await answered;
    const std::shared_ptr<const MoreAppResponse>& response = reply->second;
    if (!response || !response->data) {
      engine::Log("more app paging: no reply data; paging ends");
      break;
    }
    if (!response->data->last_key.empty() && response->data->last_key == lastKey) {
      engine::Log("more app paging: the same key \"" + lastKey + "\" came back; paging ends");
      break;
    }
    lastKey = response->data->last_key;
  }
  engine::Log("@: " + std::to_string(reqCount));
}

}  // namespace Pavix::Module::Server
