// The shutter's cost on the main thread (the capture camera drawn into its render
// texture, read back, applied, and the image handed to the worker) and the
// worker's part (the PNG encode and the synced atomic write), on the demo scene's
// landscape. The goals: the shutter frame drops no frame (well under 16.7 ms on
// top of a normal frame) and the photo is written within 50 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/player/harness.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_service.h"
#include "engine/storage/files.h"
#include "game/frame/photo/capture_camera.h"
#include "game/frame/photo/util.h"
#include "game/frame/register.h"
#include "module/register_module.h"

using namespace engine;
using N01::Common::Scripts::Core::CaptureCamera;

namespace {

HarnessConfig Config() {
  HarnessConfig c;
  c.registerTypes = [](Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
  };
  return c;
}

// The demo scene's capture camera, a second after the load; null (the benchmark
// marked failed) when the scene lacks it.
CaptureCamera* DemoCapture(Harness& h, benchmark::State& state) {
  h.LoadScene("Demo_Photo");
  h.Advance(1.0f);
  GameObject* go = h.Find("TakePicture/Camera/CameraFrame/CaptureCamera");
  CaptureCamera* cap = go ? go->GetComponent<CaptureCamera>() : nullptr;
  if (!cap) state.SkipWithError("no capture camera");
  return cap;
}

// What the shutter's frame adds on the main thread.
void BM_Photo_ShutterMainThread(benchmark::State& state) {
  Harness h(Config());
  CaptureCamera* cap = DemoCapture(h, state);
  if (!cap) return;
  RenderService* render = CurrentRenderService();
  int made = 0;
  for (auto _ : state) {
    cap->SaveCanvasByCamera([&made](std::shared_ptr<Sprite> s) { made += s != nullptr; });
    state.PauseTiming();
    render->FinishPendingSaves();
    state.ResumeTiming();
  }
  if (made != static_cast<int>(state.iterations())) state.SkipWithError("a save failed");
}
BENCHMARK(BM_Photo_ShutterMainThread)->Unit(benchmark::kMillisecond);

// A normal frame of the same scene, for comparison.
void BM_Photo_SceneFrame(benchmark::State& state) {
  Harness h(Config());
  if (!DemoCapture(h, state)) return;
  for (auto _ : state) h.Step();
}
BENCHMARK(BM_Photo_SceneFrame)->Unit(benchmark::kMillisecond);

// The worker's part: encode the captured 936 x 600 image and write it atomically.
void BM_Photo_WorkerEncodeAndWrite(benchmark::State& state) {
  Harness h(Config());
  CaptureCamera* cap = DemoCapture(h, state);
  if (!cap) return;
  cap->SaveCanvasByCamera({});
  CurrentRenderService()->FinishPendingSaves();
  const Image image = cap->renderTexture()->sampled();
  const std::string path = N01::Common::Scripts::Core::Util::SketchbookPath() + "bench.png";
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> png = EncodePng(image, PngChannels::RGB);
    bytes = png.size();
    files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Photo_WorkerEncodeAndWrite)->Unit(benchmark::kMillisecond);

}  // namespace
