// The 2D physics part: colliders (box, circle, polygon), rigid bodies, queries and
// trigger / collision messages. InstallPhysics adds the PhysicsWorld2D service,
// its step in FramePhase::Physics and the component types; calling it again does
// nothing.
#pragma once

namespace engine {

class Engine;

void InstallPhysics(Engine& engine);

}  // namespace engine
