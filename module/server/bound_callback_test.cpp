// Replies and images bound to their owner: a caller destroyed before the answer
// arrives is never called.
#include <gtest/gtest.h>

#include "engine/core/bind_to.h"
#include "module/server/server_manager.h"
#include "module/server/server_test_support.h"

namespace Pavix::Module::Server {
namespace {

using namespace testing;

// Empty on purpose: BindTo needs an owner, and here only its lifetime matters.
class Caller : public engine::Component {};

TEST(Server_BoundCallback, AReplyAndAnImageForADestroyedCallerRunNothing) {
  ServerTest t;
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  ServerManager* m = ServerManager::Instance();
  engine::GameObject* page = engine::GameObject::Create("Shop");
  Caller* owner = page->AddComponent<Caller>();
  bool ran = false, liveRan = false;
  m->InitRequest(engine::BindTo(owner, [&](std::shared_ptr<const InitResponse>) { ran = true; }));
  m->DownloadTexture(t.server().baseUrl() + "/images/app_icon.png",
                     engine::BindTo(owner, [&](std::shared_ptr<engine::Texture2D>) { ran = true; }));
  // The control case: its owner stays alive, so its callback proves that replies do arrive and
  // that `ran` is not false merely for lack of an answer.
  engine::GameObject* kept = engine::GameObject::Create("Kept");
  m->MoreAppRequest(1, engine::BindTo(kept->AddComponent<Caller>(), [&](auto) { liveRan = true; }));
  // Destroyed before the test runs another frame, so both requests are still unanswered when their
  // owner goes.
  engine::Destroy(page);
  const char* dropped = "CORE: callback of \"Shop\" dropped: its owner is gone";
  // Two dropped lines are expected, one for the init reply and one for the image.
  EXPECT_TRUE(t.RunUntil([&] { return t.log().Count(dropped) == 2 && liveRan; })) << t.log().Count(dropped);
  // A few more frames give a wrongly kept callback the chance to run before the final check.
  t.Frames(3);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace Pavix::Module::Server
