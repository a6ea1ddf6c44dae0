// A small window to hear and see the audio part: click (or touch) the square and a
// tone plays; the square is lit while the source reports playing. The mouse goes
// through the input part's mouse-as-touch bridge, as in the game's window.
//
//   engine_audio_demo [--frames N] [--auto-click FRAME] [--shot FILE.bmp]
//     --frames N         quit after N frames (default: run until the window closes)
//     --auto-click F     click the square by itself at frame F (for a look without a mouse)
//     --shot FILE        save the window's last frame as a BMP before quitting
// With an audio device the tone is heard through SDL2; without one the null output
// keeps the same clock and the square lights for the same time.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_decoders.h"
#include "engine/audio/install.h"
#include "engine/core/core.h"
#include "engine/input/install.h"
#include "engine/input/mouse_touch_bridge.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 360;
const SDL_Rect kSquare{220, 80, 200, 200};

struct ToneButton : Component {
  AudioSource* source = nullptr;
  void Update() override {
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      // Touch positions have a bottom-left origin; the square is in window pixels.
      int x = static_cast<int>(t.position.x), y = kH - 1 - static_cast<int>(t.position.y);
      SDL_Point p{x, y};
      if (t.phase == TouchPhase::Began && SDL_PointInRect(&p, &kSquare)) {
        source->Play();
        Log("AUDIO demo: tone played on the " + std::string(AudioSystem::Current()->outputName()) + " output");
      }
    }
  }
};

struct Options { long frames = -1, autoClick = -1; std::string shot; };

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--frames") o.frames = std::atol(argv[i + 1]);
    else if (a == "--auto-click") o.autoClick = std::atol(argv[i + 1]);
    else if (a == "--shot") o.shot = argv[i + 1];
  }
  return o;
}

void Draw(SDL_Renderer* r, bool lit) {
  SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawColor(r, lit ? 255 : 90, lit ? 200 : 90, lit ? 60 : 110, 255);
  SDL_RenderFillRect(r, &kSquare);
}

void Pump(MouseTouchBridge& bridge, bool& quit) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) quit = true;
    if (ev.type == SDL_MOUSEMOTION) bridge.MouseMotion(ev.motion.x, ev.motion.y);
    if (ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP)
      bridge.MouseButton(ev.button.button == SDL_BUTTON_LEFT ? 0 : 1, ev.type == SDL_MOUSEBUTTONDOWN, ev.button.x,
                         ev.button.y);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options opt = Parse(argc, argv);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "AUDIO demo: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("audio demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH, 0);
  SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!ren) {
    std::fprintf(stderr, "AUDIO demo: no window: %s\n", SDL_GetError());
    return 1;
  }
  EngineConfig cfg;
  cfg.headless = false;
  cfg.steppedClock = false;
  Engine engine(cfg);
  InstallInput(engine);
  InstallAudio(engine);
  MouseTouchBridge bridge(engine.Get<InputSystem>(), kH);
  auto* button = GameObject::Create("ToneButton")->AddComponent<ToneButton>();
  button->source = button->gameObject()->AddComponent<AudioSource>();
  button->source->SetClip(DecodeClipRecipe(
      R"({"notes":[{"frequency":523.25,"length":0.2},{"frequency":659.25,"length":0.2},{"frequency":783.99,"length":0.4}]})",
      "demo_tone"));

  bool quit = false;
  for (long frame = 0; !quit && frame != opt.frames; ++frame) {
    if (frame == opt.autoClick) {
      bridge.MouseButton(0, true, kSquare.x + 50, kSquare.y + 50);
      bridge.MouseButton(0, false, kSquare.x + 50, kSquare.y + 50);
    }
    Pump(bridge, quit);
    engine.RunFrame(1.0f / 60.0f);
    Draw(ren, button->source->isPlaying());
    if (!opt.shot.empty() && frame + 1 == opt.frames) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_RenderReadPixels(ren, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
      SDL_SaveBMP(s, opt.shot.c_str());
      SDL_FreeSurface(s);
    }
    SDL_RenderPresent(ren);
    SDL_Delay(16);
  }
  engine.RunQuitHooks();
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
