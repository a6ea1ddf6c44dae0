// Asset: shared, immutable-by-convention data loaded by path (text, textures,
// sprites, clips, skeletons, templates). Held by std::shared_ptr; scene objects
// that use an asset share it.
#pragma once

#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

 protected:
  std::string name_;
};

// A text or binary file ("TextAsset" in scene data): .txt, .json, .xml, .bytes.
class TextAsset : public Asset {
 public:
  TextAsset() = default;
  TextAsset(std::string name, std::string bytes) : bytes_(std::move(bytes)) { name_ = std::move(name); }
  const std::string& text() const { return bytes_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace engine
