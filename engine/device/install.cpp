/*
 * Wires the device services into an engine and runs their work once a frame; the bridge comes
 * first because the plugin registers its classes on it.
 */
#include "engine/device/install.h"

#include "engine/core/engine.h"
#include "engine/device/analytics.h"
#include "engine/device/desktop_plugin.h"
#include "engine/device/java_bridge.h"
#include "engine/device/url_opener.h"

namespace engine {

void InstallDevice(Engine& engine) {
  // The bridge marks a finished install, so a repeat adds no second poll system.
  if (engine.TryGet<JavaBridge>()) return;
  JavaBridge& bridge = engine.AddService<JavaBridge>();
  engine.AddService<DesktopPlugin>(engine, bridge);
  engine.AddService<Analytics>(engine);
  UrlOpener& opener = engine.AddService<UrlOpener>(engine.settings().GetBool("device.open_urls", !engine.config().headless));
  engine.AddSystem(FramePhase::Poll, "device", [&engine, &bridge, &opener](float) {
    bridge.Deliver(engine.time().unscaledTime);
    opener.Reap();
  });
}

}  // namespace engine
