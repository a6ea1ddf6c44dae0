// A pack load bound to its owner: a scene gone before the pack arrives hears
// neither the progress nor the result.
#include <gtest/gtest.h>

#include "engine/core/bind_to.h"
#include "module/localize/localize_test_support.h"
#include "tools/server/test_server.h"

namespace Pavix::Module::Localize {
namespace {

using namespace testing;

class Loader : public engine::Component {};

TEST(Localize_BoundCallback, APackLoadForADestroyedOwnerRunsNothing) {
  FixtureAssets assets{{"english", "<hello>Hello</hello>"}};
  qvtools::TestServer server{{.packsDir = assets.streamingAssets()}};
  ASSERT_TRUE(server.ok()) << server.error();
  auto h = MakeHarness(assets.dir(), {"debug=false", "device.language=English", "packs.min_seconds=0.3",
                                      "packs.base_url=" + server.baseUrl()});
  engine::GameObject* scene = engine::GameObject::Create("Title");
  Loader* owner = scene->AddComponent<Loader>();
  bool destroyed = false;
  int late = 0;  // calls after the owner was destroyed (the first progress may come at once)
  Manager().LoadBundleProcess(engine::BindTo(owner, [&](float) { late += destroyed; }),
                              engine::BindTo(owner, [&](bool, std::shared_ptr<bundleRequestError>) { ++late; }));
  engine::Destroy(scene);
  destroyed = true;
  EXPECT_TRUE(h->StepUntil([&] { return Manager().HasAssetBundle(); }));
  h->Step(3);
  EXPECT_EQ(late, 0);
  EXPECT_TRUE(h->log().Contains("CORE: callback of \"Title\" dropped: its owner is gone"));
}

}  // namespace
}  // namespace Pavix::Module::Localize
