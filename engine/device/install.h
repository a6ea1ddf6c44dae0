// The device part: the phone around the game. InstallDevice adds the services
// JavaBridge (with the DesktopPlugin stand-in registered on it), Analytics and
// UrlOpener, and one FramePhase::Poll system that delivers the native side's
// messages between frames and collects finished address openers.
#pragma once

namespace engine {

class Engine;

// A second call does nothing.
void InstallDevice(Engine& engine);

}  // namespace engine
