/*
 * Ties type names to component classes, so that scene data can create them by name and fill the
 * listed fields. The strings are what that data refers to, so renaming a class or member must
 * leave them alone.
 */
#include "game/frame/dev/register.h"

#include "engine/core/field_codecs.h"
#include "game/frame/dev/ads_build.h"
#include "game/frame/dev/intro_scene_stage_0.h"
#include "game/frame/dev/load_bundle_editor_only.h"
#include "game/frame/dev/paint_texture.h"
#include "game/frame/dev/player_prefs_editor.h"
#include "game/frame/dev/test_scene.h"
#include "game/frame/dev/text_ellipsis.h"

void RegisterDevTypes(engine::TypeRegistry& types) {
  types.Add<IntroScene_Stage_0>("IntroScene_Stage_0").Base<Tavoli::Quilvara::Scripts::Common::GameStage>();
  // `rt` is not listed. Awake replaces `mainTex` and `mr`, so values loaded for them do not last.
  types.Add<PaintTexture>("PaintTexture")
      .Field("resolution", &PaintTexture::resolution)
      .Field("brushSize", &PaintTexture::brushSize)
      .Field("brushTexture", &PaintTexture::brushTexture)
      .Field("mainTex", &PaintTexture::mainTex)
      .Field("mr", &PaintTexture::mr);
  types.Add<TextEllipsis>("TextEllipsis").Field("textUI", &TextEllipsis::textUI);
  types.Add<TestScene>("TestScene");
  types.Add<LoadBundleEditorOnly>("LoadBundleEditorOnly");
  types.Add<AdsBuild>("AdsBuild");
  types.Add<PlayerPrefsEditor>("PlayerPrefsEditor");
}
