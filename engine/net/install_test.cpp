/*
 * Sends one request from a routine through the engine's client to a test server and checks that
 * body, callback and resumption arrive as promised.
 */
#include "engine/net/install.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/net/http_client.h"
#include "engine/net/net_test_support.h"
#include "tools/server/test_server.h"

using namespace engine;

namespace {

class Host : public Component {};

TEST(Net_Install, RoutinesAwaitRequestsOfTheEngineClient) {
  qvtools::TestServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  Engine e;
  InstallNet(e);
  HttpClient* client = &e.Get<HttpClient>();
  InstallNet(e);
  EXPECT_EQ(&e.Get<HttpClient>(), client);

  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  std::string seen;
  int callbacks = 0;
  // Both start at -1 and would match if neither were set; the callback count and the body check
  // rule that out.
  long long callbackFrame = -1, resumedFrame = -1;
  // The routine reads its captures through this lambda object, so `fetch` must stay in scope until
  // it ends.
  auto fetch = [&]() -> Routine {
    HttpOptions o;
    o.onComplete = [&](HttpRequest&) { ++callbacks; callbackFrame = Time::frameCount(); };
    auto r = Engine::Current()->Get<HttpClient>().Get(server.baseUrl() + "/probe/1", o);
    co_await r;
    resumedFrame = Time::frameCount();
    seen = r->body();
  };
  host->StartCoroutine(fetch());
  // Waits for a non-empty body, so an empty reply would run into the time limit.
  ASSERT_TRUE(engine::testing::RunUntil(e, [&] { return !seen.empty(); }));
  EXPECT_EQ(seen, "ok");
  EXPECT_EQ(callbacks, 1);
  // The callback ran in the Poll phase, so the routine resumed in the same frame.
  EXPECT_EQ(callbackFrame, resumedFrame);
}

}  // namespace
