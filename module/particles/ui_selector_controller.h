// UISelectorController: the viewer's two drop-downs (category, then effect),
// the info text of the chosen effect and the link to the kit's documentation.
//
// At creation the effect drop-down and the play controls (`objUISelector`) are
// hidden; at Start it takes the four lists from `objPrefabs`, fills the category
// drop-down with `arrStrParent` (line 0 chooses nothing; 1 to 4 are Mini, Full,
// Water, ETC) and shows it. Category i lists "--종류 선택--" and the names of
// its templates, and shows the effect drop-down and the controls unless i is 0.
// Entry j makes template j - 1 (j = 0 makes nothing) and shows MINI_INFO or
// FULL_IFNO entry j - 1 (empty past their end, and for Water and ETC). The link
// button opens the setting "particles.doc_url" through the address opener.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

class UISelectorController : public engine::Component {
 public:
  static constexpr const char* kNoChoice = "--종류 선택--";
  static constexpr const char* kDocUrlSetting = "particles.doc_url";

  engine::Ref<engine::ui::Button> btnLink;
  engine::Ref<engine::ui::Text> txtInfo;
  engine::Ref<engine::ui::Dropdown> dropdownParent;
  engine::Ref<engine::ui::Dropdown> dropdownChild;
  engine::Ref<engine::GameObject> objPrefabs;
  engine::Ref<engine::GameObject> objUISelector;
  std::vector<std::string> arrStrParent = {kNoChoice, "미니 파티클", "전체 파티클", "물 효과 파티클", "스터디 파티클"};

  void Awake() override;
  void Start() override;

  void SetMainDropDown();
  // Category `index` chosen.
  void SetSubDropDown(int index);
  // Entry `index` of the category chosen: makes its effect.
  void SetParticle(int index);
  // The template of the chosen entry (none for entry 0), and its info text.
  engine::GameObject* GetParticleObject();
  void OpenLink();

 private:
  const std::vector<engine::Ref<engine::GameObject>>* Category(int index) const;
  void SetInfo(const std::string& text);

  std::vector<engine::Ref<engine::GameObject>> _miniParticles;
  std::vector<engine::Ref<engine::GameObject>> _fullParticles;
  std::vector<engine::Ref<engine::GameObject>> _waterParticles;
  std::vector<engine::Ref<engine::GameObject>> _etcParticles;
  int _indexParent = 0;
  int _indexChild = 0;
};
