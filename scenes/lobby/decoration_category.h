// The decoration shop's eight categories (GameData::EItemType in order) with six
// variants each: what a box of the shop shows, the analytics names and the prices.
//
// Variant 0 is free; the others cost 2, 4, 4, 6, 6 hearts. The same index picks
// the decorated lobby object, the category button and the row of the price list.
#pragma once

#include <array>
#include <string>

#include "engine/data/record_traits.h"

namespace Game::Quilvara::Reward {

struct DecorationCategory {
  const char* boxSpritePrefix;  // the box picture: prefix + variant
  float boxScale;               // uniform local scale of the box picture
  float boxY;                   // local y of the box picture
  const char* analyticsName;    // "Contents_Decor_" + name, "Decor_" + name + "_" + price name
};

// How the shop's item bar lays out its rows and boxes.
enum class StickerBarDirection { Horizontal = 0, Vertical = 1 };

inline constexpr int kCategoryCount = 8;
inline constexpr int kVariantCount = 6;
inline constexpr int kPaidVariantCount = kCategoryCount * (kVariantCount - 1);  // 40

inline constexpr std::array<DecorationCategory, kCategoryCount> kDecorationCategories{{
    {"contents_game_icon_theme_", 1.0f, -0.3f, "Background"},
    {"contents_game_icon_dress_", 0.2f, -0.37f, "Dress"},
    {"contents_game_icon_spa_", 0.2f, -0.45f, "Spa"},
    {"contents_game_icon_makeup_", 0.2f, -0.3f, "Make_up"},
    {"contents_game_icon_afternoontea_", 0.2f, -0.37f, "Tea"},
    {"contents_game_icon_hair_", 0.2f, -0.37f, "Hair"},
    {"contents_game_icon_party_", 0.2f, -0.4f, "Party"},
    {"contents_game_icon_nail_", 0.2f, -0.37f, "Nail"},
}};

// The list price of a variant in hearts (before ownership).
inline constexpr int VariantPrice(int variant) {
  constexpr int kPrices[kVariantCount] = {0, 2, 4, 4, 6, 6};
  return variant >= 0 && variant < kVariantCount ? kPrices[variant] : 0;
}

// The price part of a "Decor_" event: "free", "coin3", "coin6" or "coin9".
inline const char* VariantPriceName(int variant) {
  if (variant <= 0) return "free";
  if (variant == 1) return "coin3";
  return variant <= 3 ? "coin6" : "coin9";
}

// The category's entry; an index out of range gives the first.
inline const DecorationCategory& CategoryAt(int category) {
  return kDecorationCategories[category >= 0 && category < kCategoryCount ? category : 0];
}

}  // namespace Game::Quilvara::Reward

QV_ENUM_NAMES(Game::Quilvara::Reward::StickerBarDirection,
              {"Horizontal", Game::Quilvara::Reward::StickerBarDirection::Horizontal},
              {"Vertical", Game::Quilvara::Reward::StickerBarDirection::Vertical});
