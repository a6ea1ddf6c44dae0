// CaptureCamera: the capture component on the dedicated capture camera. A capture
// renders that camera once into a 936 x 600 render texture (kept as its target),
// reads it back into an RGB texture and writes it to the album as
// "sketch_<Unix ms>.png" off the frame (RenderService::SavePngAsync: encode and
// an atomic write on a worker, the result on the main thread a frame or two later).
//
// Nothing is deleted or recorded before the write succeeds. Then, when the album
// holds more than 20 images, its oldest one other than the new file is deleted,
// and GameData::SaveNewImage and the last-image key are set. A failed write gives
// no sprite and records nothing; the earlier photos are all kept.
//
// The camera component (`_captureCamera`) is taken from the component's own object
// at start; leave it disabled in scene data, so it draws only when asked. The
// store's bookkeeping runs even when this component is gone by the time the write
// finishes; the caller's callback is its own to bind (engine::BindTo).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace N01::Common::Scripts::Core {

class CaptureCamera : public engine::Component {
 public:
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

  static constexpr int kWidth = 936;
  static constexpr int kHeight = 600;
  static constexpr int kMaxImages = 20;

  engine::Ref<engine::Camera> _captureCamera;

  // Kept for callers; the capture itself is 936 x 600.
  engine::Vector2Int Size() const { return {1872, 1200}; }

  void Start() override;

  // Captures the camera's view and saves it; `done` gets a sprite of the whole
  // image (pivot at the centre) once the file is written, or none when it could
  // not be (a frame or two later; at once when there is no camera to render).
  void SaveCanvasByCamera(SpriteCallback done);
  // The album cap after a write: with more than 20 images, deletes the oldest one
  // other than `newFile`.
  static void CheckImageFileSize(const std::string& newFile);
  // Creates the folder part of a path, or the folder itself, when missing; true
  // when it exists afterwards.
  static bool CreateDirectoryIfNoExistsForFileName(const std::string& filePath);
  static bool CreateDirectoryIfNoExists(const std::string& directoryPath);

  // "sketch_<t>.png".
  static std::string FileNameAt(int64_t unixMs);
  const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _renderTexture; }

 private:
  engine::Camera* FindCamera();
  std::shared_ptr<engine::RenderTexture> _renderTexture;
};

}  // namespace N01::Common::Scripts::Core
