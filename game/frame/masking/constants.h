// Constants of the alpha masking: the masked sprites' shader and the resource of
// the mask quad's material, as the content names them.
#pragma once

#include <string_view>

namespace Alpha_Mask::Scripts::Constants {

struct Mask {
  // The shader the masked sprites use. Kept as a name only: the rasterizer picks
  // its effect from the properties a material carries, not from a shader.
  static constexpr std::string_view MASKED_SPRITE_SHADER = "../Shader/Alpha-Mask-Background";
  // The mask quad's material. The resource store refuses "..", so the lookup reads
  // it without the leading "../" (Masking::MaskResourcePath).
  static constexpr std::string_view MASK_RESOURCE_ADDRESS = "../Material/Alpha-Mask-Material";
};

}  // namespace Alpha_Mask::Scripts::Constants
