/*
 * Connects the render part to an engine. InstallRender creates the service, gives it a place in
 * the frame and a job at quit, then adds the loaders and calls RegisterRenderTypes, which lists
 * component types by name. A property there pairs a name with a getter and a setter, so a write by
 * name goes through the same setter that game code calls. Both functions return early when their
 * work is already done, each by its own test, so the types may be registered alone first and the
 * rest installed later.
 */
#include "engine/render/install.h"

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/render/asset_loaders.h"
#include "engine/render/camera.h"
#include "engine/render/light_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/placeholder_recipe.h"
#include "engine/render/recipe_label.h"
#include "engine/render/render_service.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) {
  // This one name stands for the whole set: once it is registered, none of the types below are
  // added. Code that registers its own "SpriteRenderer" beforehand would therefore also lose
  // Camera, Light2D and the rest.
  if (r.Find("SpriteRenderer")) return;
  r.Add<Camera>("Camera")
      .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
      .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
      .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
      .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
      .Property("rect", &Camera::rect, &Camera::SetRect)
      .Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
      .Property("depth", &Camera::depth, &Camera::SetDepth)
      .Property("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags)
      .Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
  // Base types are added before the types that name them in Base<>. The "material" property is
  // bound to the sharedMaterial accessors, so the registered name differs from the C++ one.
  r.Add<Renderer>("Renderer")
      .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder)
      .Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName)
      .Property("maskInteraction", &Renderer::maskInteraction, &Renderer::SetMaskInteraction)
      .Property("material", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial);
  r.Add<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
      .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
      .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX)
      .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY)
      .Property("drawMode", &SpriteRenderer::drawMode, &SpriteRenderer::SetDrawMode)
      .Property("size", &SpriteRenderer::size, &SpriteRenderer::SetSize);
  // The ends of the mask's range take sorting layer IDs, whereas Renderer and SortingGroup take a
  // layer by name.
  r.Add<SpriteMask>("SpriteMask")
      .Base<Renderer>()
      .Property("sprite", &SpriteMask::sprite, &SpriteMask::SetSprite)
      .Property("alphaCutoff", &SpriteMask::alphaCutoff, &SpriteMask::SetAlphaCutoff)
      .Property("isCustomRangeActive", &SpriteMask::isCustomRangeActive, &SpriteMask::SetIsCustomRangeActive)
      .Property("frontSortingLayerID", &SpriteMask::frontSortingLayerID, &SpriteMask::SetFrontSortingLayerID)
      .Property("frontSortingOrder", &SpriteMask::frontSortingOrder, &SpriteMask::SetFrontSortingOrder)
      .Property("backSortingLayerID", &SpriteMask::backSortingLayerID, &SpriteMask::SetBackSortingLayerID)
      .Property("backSortingOrder", &SpriteMask::backSortingOrder, &SpriteMask::SetBackSortingOrder);
  // No Base<Renderer> here, so the two sorting properties are listed again.
  r.Add<SortingGroup>("SortingGroup")
      .Property("sortingOrder", &SortingGroup::sortingOrder, &SortingGroup::SetSortingOrder)
      .Property("sortingLayerName", &SortingGroup::sortingLayerName, &SortingGroup::SetSortingLayerName);
  r.Add<MeshRenderer>("MeshRenderer").Base<Renderer>();
  r.Add<Light2D>("Light2D")
      .Property("intensity", &Light2D::intensity, &Light2D::SetIntensity)
      .Property("color", &Light2D::color, &Light2D::SetColor);
  // Holds the width and colour properties once for both the line and the trail, which reach them
  // through Base<StripRenderer>.
  r.Add<StripRenderer>("StripRenderer")
      .Base<Renderer>()
      .Property("startWidth", &StripRenderer::startWidth, &StripRenderer::SetStartWidth)
      .Property("endWidth", &StripRenderer::endWidth, &StripRenderer::SetEndWidth)
      .Property("widthMultiplier", &StripRenderer::widthMultiplier, &StripRenderer::SetWidthMultiplier)
      .Property("startColor", &StripRenderer::startColor, &StripRenderer::SetStartColor)
      .Property("endColor", &StripRenderer::endColor, &StripRenderer::SetEndColor);
  // The points themselves have no property: setting positionCount only sizes the list, and code
  // fills in the positions.
  r.Add<LineRenderer>("LineRenderer")
      .Base<StripRenderer>()
      .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
      .Property("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::SetUseWorldSpace)
      .Property("loop", &LineRenderer::loop, &LineRenderer::SetLoop);
  r.Add<TrailRenderer>("TrailRenderer")
      .Base<StripRenderer>()
      .Property("time", &TrailRenderer::time, &TrailRenderer::SetTime)
      .Property("minVertexDistance", &TrailRenderer::minVertexDistance, &TrailRenderer::SetMinVertexDistance)
      .Property("emitting", &TrailRenderer::emitting, &TrailRenderer::SetEmitting);
}

void InstallRender(Engine& engine) {
  // Without this test a second call would add another service and another render system, and
  // frames would be drawn twice.
  if (engine.TryGet<RenderService>()) return;
  // Both lambdas below capture this reference, so the service must stay alive and in place for as
  // long as the engine can run a frame or its quit handlers.
  RenderService& rs = engine.AddService<RenderService>(engine);
  engine.AddSystem(FramePhase::Render, "render", [&rs](float) { rs.RenderFrame(); });
  RegisterRenderLoaders(engine.resources());
  SetRecipeLabelPainter(PaintRecipeLabel);
  RegisterRenderTypes(engine.types());
  // Finishes the saves still pending when the engine quits, so that they are not dropped.
  engine.OnQuit([&rs] { rs.FinishPendingSaves(); });
}

}  // namespace engine
