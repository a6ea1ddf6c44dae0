// Registers the development test components (IntroScene_Stage_0, PaintTexture,
// TextEllipsis, TestScene, LoadBundleEditorOnly, AdsBuild, PlayerPrefsEditor);
// called by the frame's RegisterFrameTypes after "GameStage" is registered.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterDevTypes(engine::TypeRegistry& types);
