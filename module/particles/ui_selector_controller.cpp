#include "module/particles/ui_selector_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "module/particles/constants.h"
#include "module/particles/particle_prefabs.h"
#include "module/particles/ui_particle_controller.h"

using namespace engine;

void UISelectorController::Awake() {
  if (ui::Dropdown* d = dropdownParent.Get()) {
    d->gameObject()->SetActive(false);
    d->onValueChanged.AddListener([this](int i) { SetSubDropDown(i); }, this);
  }
  if (ui::Dropdown* d = dropdownChild.Get()) {
    d->gameObject()->SetActive(false);
    d->onValueChanged.AddListener([this](int j) { SetParticle(j); }, this);
  }
  if (GameObject* controls = objUISelector.Get()) controls->SetActive(false);
  if (ui::Button* link = btnLink.Get()) link->onClick.AddListener([this] { OpenLink(); }, this);
}

void UISelectorController::Start() {
  // A missing object and an object without the component end the same way: the lists stay empty
  // and the category drop-down is still filled.
  ParticlePrefabs* prefabs = objPrefabs.Get() ? objPrefabs->GetComponent<ParticlePrefabs>() : nullptr;
  if (prefabs) {
    _miniParticles = prefabs->GetParticlePrefabs(Constants::EPrefabsParticle::Mini);
    _fullParticles = prefabs->GetParticlePrefabs(Constants::EPrefabsParticle::Full);
    _waterParticles = prefabs->GetParticlePrefabs(Constants::EPrefabsParticle::Water);
    _etcParticles = prefabs->GetParticlePrefabs(Constants::EPrefabsParticle::ETC);
  } else {
    LogWarning("PARTICLES: the viewer has no ParticlePrefabs; its lists are empty");
  }
  SetMainDropDown();
}

void UISelectorController::SetMainDropDown() {
  ui::Dropdown* d = dropdownParent.Get();
  if (!d) return;
  d->ClearOptions();
  d->AddOptions(arrStrParent);
  d->SetValueWithoutNotify(0);
  d->RefreshShownValue();
  d->gameObject()->SetActive(true);
}

const std::vector<Ref<GameObject>>* UISelectorController::Category(int index) const {
  switch (index) {
    case 1: return &_miniParticles;
    case 2: return &_fullParticles;
    case 3: return &_waterParticles;
    case 4: return &_etcParticles;
    default: return nullptr;
  }
}

void UISelectorController::SetSubDropDown(int index) {
  // Stored first, because SetParticle(0) at the end reads it through GetParticleObject.
  _indexParent = index;
  bool chosen = index != 0;
  if (GameObject* controls = objUISelector.Get()) controls->SetActive(chosen);
  ui::Dropdown* d = dropdownChild.Get();
  if (!d) return;
  d->gameObject()->SetActive(chosen);
  std::vector<std::string> lines{kNoChoice};
  if (const auto* list = Category(index))
    for (const Ref<GameObject>& t : *list)
      if (GameObject* go = t.Get()) lines.push_back(go->name());
  d->ClearOptions();
  d->AddOptions(lines);
  d->SetValueWithoutNotify(0);
  d->RefreshShownValue();
  // The silent reset above does not reach the listener, so this call sets _indexChild to 0 and
  // clears the old info text. It makes no effect and leaves the one made before in place.
  SetParticle(0);
}

void UISelectorController::SetInfo(const std::string& text) {
  if (ui::Text* t = txtInfo.Get()) t->SetText(text);
}

GameObject* UISelectorController::GetParticleObject() {
  const auto* list = Category(_indexParent);
  if (_indexChild <= 0 || !list || _indexChild - 1 >= static_cast<int>(list->size())) {
    SetInfo("");
    return nullptr;
  }
  size_t entry = static_cast<size_t>(_indexChild - 1);
  const std::vector<std::string>* infos = _indexParent == 1 ? &Constants::MINI_INFO
                                        : _indexParent == 2 ? &Constants::FULL_IFNO
                                                            : nullptr;
  // The info list is bounded separately, since its length need not match the number of templates.
  SetInfo(infos && entry < infos->size() ? (*infos)[entry] : "");
  return (*list)[entry].Get();
}

void UISelectorController::SetParticle(int index) {
  _indexChild = index;
  GameObject* prefab = GetParticleObject();
  if (!prefab) return;
  if (GameObject* controls = objUISelector.Get())
    if (auto* player = controls->GetComponent<UIParticleController>()) player->MakeParticle(prefab);
}

void UISelectorController::OpenLink() {
  // Read at each click, so a setting changed while running takes effect at the next one.
  std::string url = Engine::Current()->settings().GetString(kDocUrlSetting);
  if (url.empty()) {
    LogWarning(std::string("PARTICLES: no documentation link in the setting \"") + kDocUrlSetting + "\"");
    return;
  }
  Application::OpenURL(url);
}
