// The logo scene leaves on the intro video's end, once, and only while it listens.
#include "scenes/startup/logo_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "module/native/android_manager.h"
#include "module/native/native_manager.h"
#include "scenes/startup/startup_test_support.h"

namespace {

using Pavix::Module::CommonScene::LogoScene;
using Pavix::Module::Native::AndroidManager;
using Pavix::Module::Native::NativeManager;
using namespace startup_testing;

TEST(Startup_Logo, LeavesOnceOnTheVideoEndAndNeverWhileDisabled) {
  engine::Harness h(GameConfig());
  h.engine().scenes().NewScene("Test");
  int splashLoads = 0;
  // Adding the comparison's result counts loads of "2.Splash" alone; other scene names add 0.
  h.engine().scenes().sceneLoaded.AddListener([&](const std::string& name) { splashLoads += name == "2.Splash"; });
  engine::GameObject* go = engine::GameObject::Create("Logo");
  go->AddComponent<LogoScene>()->nextScene = "2.Splash";
  auto* android = dynamic_cast<AndroidManager*>(NativeManager::NativeBridge());
  ASSERT_TRUE(android);

  // Switched off before the first step, so Start has not asked for the video yet. That is why a
  // single showIntroVideo call is expected further down.
  go->SetActive(false);
  android->OnIntroVideoFinished();
  h.Step(2);
  EXPECT_EQ(splashLoads, 0) << "a disabled logo scene no longer listens";

  go->SetActive(true);
  h.Step();  // its start asks for the video
  EXPECT_EQ(PluginCalls("showIntroVideo").size(), 1u);
  android->OnIntroVideoFinished();
  // Sent before the next step, so it reaches the same logo scene again while it is leaving;
  // without the _leaving flag it would request a second load.
  android->OnIntroVideoFinished();
  h.Step(3);
  EXPECT_EQ(splashLoads, 1);
  EXPECT_EQ(h.engine().scenes().activeSceneName(), "2.Splash");
}

}  // namespace
