// One engine frame of a 1280 x 720 scene, rasterizing included:
//   PopupFrameEmpty        the scene alone (camera, event system, the popup canvas)
//   PopupFrameThreeAndToast three popups laid out every frame (an exception, a
//                          home popup and the settings) over the dim background,
//                          and a toast held on screen
#include <benchmark/benchmark.h>

#include "module/popup/popup_test_support.h"
#include "module/popup/toast.h"

namespace Pavix::Module::Test {
namespace {

using Popup::EType;

void ShowToast(PopupStage& s) { s.m().CreateToast()->Build().Show("Saved to the album", 1e6f); }

void PopupFrameEmpty(benchmark::State& state) {
  PopupStage s;
  s.m().CreateToast();  // makes the canvas; the toast is never shown
  s.h.Step(10);
  for (auto _ : state) s.h.Step();
}

void PopupFrameThreeAndToast(benchmark::State& state) {
  PopupStage s;
  s.m().CreatePopup(EType::Exception, [](Popup::PopupBase* p) { p->SetTitleText("Check your connection"); });
  s.m().CreatePopup(EType::Home, [](Popup::PopupBase* p) {
    p->SetTitleText("See you soon");
    p->SetSubTitleText("Come back to play again!");
  });
  s.m().CreatePopup(EType::Setting);
  ShowToast(s);
  s.h.Step(30);
  for (auto _ : state) s.h.Step();
}

BENCHMARK(PopupFrameEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(PopupFrameThreeAndToast)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Pavix::Module::Test
