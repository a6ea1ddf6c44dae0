// SortingGroup: draws the renderers under its object as one unit.
//
// Everything below the group's object sorts among itself as usual, and the whole
// group takes one place among its siblings by the group's own sorting layer and
// order (and its object's distance to the camera). Groups nest; one added, enabled
// or changed at run time takes effect in the next frame drawn. A sprite mask inside
// a group acts only on renderers of the same group.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace engine {

class SortingGroup : public Component {
 public:
  int sortingLayerID() const { return sortingLayerId_; }
  void SetSortingLayerID(int id) { sortingLayerId_ = id; }
  std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }
  void SetSortingLayerName(std::string name) { sortingLayerId_ = SortingLayer::NameToID(name); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
