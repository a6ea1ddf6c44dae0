/*
 * Turns the gate's outcomes into one growing status line. Start readies the texts and shows "Gate:
 * -"; OpenGate hands over two callbacks that append through Report.
 */
#include "module/services/services_demo.h"

#include "module/localize/localize_resource_manager.h"
#include "module/services/parentgate.h"

void ServicesDemo::Start() {
  auto* texts = Pavix::Module::Localize::LocalizeResourceManager::Instance();
  if (!texts->HasAssetBundle() && texts->LoadStreamingAssetDefault()) texts->LoadTextDataFromBundle("tavoli_text");
  Report("");
}

void ServicesDemo::OpenGate() {
  engine::Ref<ServicesDemo> self(this);
  Parentgate::Open(
      [self] {
        if (ServicesDemo* demo = self.Get()) demo->Report("success");
      },
      [self] {
        if (ServicesDemo* demo = self.Get()) demo->Report("closed");
      },
      track);
}

void ServicesDemo::Report(const std::string& what) {
  // An empty word only redraws. "closed" followed by "success" gives "closed, success".
  if (!what.empty()) _reports += (_reports.empty() ? "" : ", ") + what;
  if (engine::ui::Text* text = status.Get()) text->SetText("Gate: " + (_reports.empty() ? "-" : _reports));
}
