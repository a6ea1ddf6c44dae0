// End callbacks bound to their owner: a scene that is gone before its sound ends
// hears nothing.
#include <gtest/gtest.h>

#include "engine/core/bind_to.h"
#include "module/sound/sound_test_support.h"

namespace Pavix::Module::Sound {
namespace {

using namespace testing;

// Adds nothing to Component; it merely gives the callbacks an owner that can be destroyed.
class Page : public engine::Component {};

class Sound_BoundCallback : public SoundTest {};

TEST_F(Sound_BoundCallback, EndCallbacksOfADestroyedOwnerDoNotRun) {
  AddRow("narr_page", ESoundType::Narration, 0.5);
  AddRow("eff_page", ESoundType::Effect, 0.25);
  AddRow("ui_kept", ESoundType::UI, 0.25);
  Init();
  engine::GameObject* page = engine::GameObject::Create("Page");
  Page* owner = page->AddComponent<Page>();
  engine::GameObject* kept = engine::GameObject::Create("Kept");
  int gone = 0, live = 0;
  Ext().Play("narr_page", engine::BindTo(owner, [&] { ++gone; }));
  Manager().PlayEffectByKey("eff_page", -1, false, 0.0f, engine::BindTo(owner, [&] { ++gone; }));
  // The control case: its owner survives, so its callback must run, which shows that sounds do
  // reach their end in this setup.
  Manager().PlayUIByKey("ui_kept", 0.0f, engine::BindTo(kept->AddComponent<Page>(), [&] { ++live; }));
  // Comes before time advances, so neither of the page's sounds has ended yet.
  engine::Destroy(page);
  // Longer than the longest clip, 0.5 s, so the three sounds end within it.
  Seconds(1.0);
  EXPECT_EQ(gone, 0);
  EXPECT_EQ(live, 1);
  // One line for the narration and one for the effect: both callbacks were reached and dropped,
  // not merely still pending.
  EXPECT_EQ(h.log().Count("CORE: callback of \"Page\" dropped: its owner is gone"), 2);
}

}  // namespace
}  // namespace Pavix::Module::Sound
