/*
 * Runs the set-up twice in one engine and once more in a second engine, and tells the runs apart
 * by changing the settings in between. What the first run wrote must survive the second instance,
 * while the new engine must pick up its own values.
 */
#include "module/services/data_initializer.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "module/native/native_manager.h"
#include "module/server/server_manager.h"
#include "module/services/services_test_support.h"

namespace {

using Pavix::Module::Native::NativeManager;
using Pavix::Module::Server::ServerManager;

// The version code is set on the plugin side, so finding 42 in ServerManager shows that it came
// through the bridge.
const std::vector<std::string> kSettings = {"ads.app_id=app-1", "ads.banner_id=banner-1",
                                            "ads.interstitial_id=inter-1", "plugin.version_code=42"};

TEST(Services_DataInitializer, TheFirstInstanceSetsUpOncePerEngine) {
  {
    // The inner scope destroys this engine before the second one is built.
    engine::Harness h(services_testing::Config(kSettings));
    EXPECT_FALSE(DataInitializer::_init());
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    // No frame is stepped before the checks, so the set-up must happen while the component is
    // being added.
    engine::GameObject::Create("Setup")->AddComponent<DataInitializer>();
    EXPECT_TRUE(DataInitializer::_init());
    EXPECT_EQ(NativeManager::APP_ID, "app-1");
    EXPECT_EQ(NativeManager::BANNER_ID, "banner-1");
    EXPECT_EQ(NativeManager::INTERSTITIAL_ID, "inter-1");
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(ServerManager::Instance()->VersionCode(), 42);

    // A later scene's instance does nothing, whatever the settings say now.
    h.engine().settings().Set("ads.app_id", "app-2");
    h.engine().settings().Set("plugin.version_code", 7);
    // Turned back on by hand: a second set-up would switch it off again and be noticed.
    engine::Input::SetMultiTouchEnabled(true);
    engine::GameObject::Create("Setup again")->AddComponent<DataInitializer>();
    EXPECT_EQ(NativeManager::APP_ID, "app-1");
    EXPECT_EQ(ServerManager::Instance()->VersionCode(), 42);
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
  }
  // A new engine (the next run of the app) starts unset.
  engine::Harness h(services_testing::Config({"ads.app_id=", "plugin.version_code=3"}));
  EXPECT_FALSE(DataInitializer::_init());
  engine::GameObject::Create("Setup")->AddComponent<DataInitializer>();
  // APP_ID is static and still held "app-1" from the first engine, so the empty setting must
  // overwrite it.
  EXPECT_EQ(NativeManager::APP_ID, "");
  EXPECT_EQ(ServerManager::Instance()->VersionCode(), 3);
}

}  // namespace
