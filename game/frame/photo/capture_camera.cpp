/*
 * Takes a photo with the camera, saves it as a PNG and hands the caller a sprite of it. Rendering
 * and reading back happen within SaveCanvasByCamera; the rest waits for the write to report its
 * result. Success trims the folder, records the name and passes on the sprite, while failure
 * passes on null and records nothing.
 */
#include "game/frame/photo/capture_camera.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/render_service.h"
#include "engine/storage/files.h"
#include "game/frame/photo/game_data.h"
#include "game/frame/photo/util.h"

namespace N01::Common::Scripts::Core {

namespace {

// After a successful write: the cap, then the records of the new photo.
void RecordNewImage(const std::string& name) {
  // The new file is already written and counts towards the cap; its name is passed so that it is
  // not the one deleted.
  CaptureCamera::CheckImageFileSize(name);
  GameData::SaveNewImage = true;
  GameData::SetLastImageName(name);
}

}  // namespace

void CaptureCamera::Start() { FindCamera(); }

engine::Camera* CaptureCamera::FindCamera() {
  // Looked up on demand, so a capture does not depend on Start having run.
  if (!_captureCamera) _captureCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  return _captureCamera.Get();
}

std::string CaptureCamera::FileNameAt(int64_t unixMs) { return "sketch_" + std::to_string(unixMs) + ".png"; }

void CaptureCamera::SaveCanvasByCamera(SpriteCallback done) {
  engine::Camera* camera = FindCamera();
  engine::RenderService* render = engine::CurrentRenderService();
  if (!camera || !render) {
    engine::LogError("CaptureCamera : no camera to capture with on \"" + gameObject()->name() + "\"");
    if (done) done(nullptr);
    return;
  }
  if (!_renderTexture) _renderTexture = std::make_shared<engine::RenderTexture>(kWidth, kHeight, 24);
  camera->SetTargetTexture(_renderTexture);
  auto texture = std::make_shared<engine::Texture2D>(kWidth, kHeight, engine::TextureFormat::RGB24, false);
  camera->Render();
  // ReadPixels takes its pixels from the active render texture, so ours is made active for the
  // read and the previous one is put back afterwards.
  const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(_renderTexture);
  texture->ReadPixels({0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0, 0);
  texture->Apply();
  engine::RenderTexture::SetActive(previous);

  const std::string name = FileNameAt(engine::Time::UnixMillis());
  const std::string path = Util::SketchbookPath() + name;
  CreateDirectoryIfNoExistsForFileName(path);
  texture->SetName(name);
  // The callback holds the texture, which keeps it alive until the write ends, and does not
  // capture `this`, so it does not need the component to exist by then.
  render->SavePngAsync(texture->sampled(), engine::PngChannels::RGB, path,
                       [name, texture, done = std::move(done)](bool ok, const std::string&) {
                         if (!ok) {
                           if (done) done(nullptr);
                           return;
                         }
                         RecordNewImage(name);
                         auto sprite = engine::Sprite::Create(
                             texture, {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, {0.5f, 0.5f});
                         if (sprite) sprite->SetName(name);
                         if (done) done(sprite);
                       });
}

// Deletes at most one file per call: the first in the store's listing that is not the new photo.
// One file over the cap therefore comes back to exactly kMaxImages.
void CaptureCamera::CheckImageFileSize(const std::string& newFile) {
  Util* store = Util::Instance();
  std::vector<std::string> files;
  store->GetSketchbookFiles(files);
  if (static_cast<int>(files.size()) <= kMaxImages) return;
  for (const std::string& name : files) {
    if (name == newFile) continue;
    store->DeleteImageFile(name);
    return;
  }
}

bool CaptureCamera::CreateDirectoryIfNoExistsForFileName(const std::string& filePath) {
  const std::filesystem::path parent = std::filesystem::path(filePath).parent_path();
  // A bare name such as "a.png" has no parent folder, so there is nothing to create and the result
  // is true.
  return parent.empty() || CreateDirectoryIfNoExists(parent.string());
}

bool CaptureCamera::CreateDirectoryIfNoExists(const std::string& directoryPath) {
  return engine::files::IsFolder(directoryPath) || engine::files::CreateFolders(directoryPath);
}

}  // namespace N01::Common::Scripts::Core
