// The SDL2 backend. Implements: a resizable window, frames shown scaled to the
// window, mouse buttons, motion and wheel, keys (mapped to the input part's
// numbering), resize, focus and close. Lacks: text input, touch and game
// controllers, several windows.
//
// Every SDL video call happens on one display thread, which owns the window, its
// renderer and the event pump (SDL allows that thread to be any thread on Linux).
// The frame loop only copies a frame into a shared buffer and drains a queue of
// events, so a slow display (a virtual X server) never holds it up: the display
// thread shows the newest frame it has and skips those it had no time for.
#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/window/window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// SDL's video start on X11 opens a D-Bus connection that the library keeps until
// the process ends: not ours to free, so the leak checker leaves it out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace engine {
namespace {

// Sanitizer builds: the GL driver that the renderer loads keeps caches for the
// life of the process and is unloaded at exit, so the leak checker would report
// them with no name to leave out. Pinning the driver keeps them reachable.
void PinGraphicsDrivers() {
#if defined(__SANITIZE_ADDRESS__)
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &drivers);
  for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

namespace {

int MapKey(SDL_Keycode k) {
  if (k > 0 && k < 128) return static_cast<int>(k);
  switch (k) {
    case SDLK_UP: return 273;
    case SDLK_DOWN: return 274;
    case SDLK_RIGHT: return 275;
    case SDLK_LEFT: return 276;
    case SDLK_RSHIFT: return 303;
    case SDLK_LSHIFT: return 304;
    case SDLK_RCTRL: return 305;
    case SDLK_LCTRL: return 306;
    case SDLK_RALT: return 307;
    case SDLK_LALT: return 308;
    default: break;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) return 282 + static_cast<int>(k - SDLK_F1);
  return 0;
}

int MapButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

class SdlWindow : public Window {
 public:
  ~SdlWindow() override { Close(); }

  bool Open(const WindowConfig& config, std::string& error) override;
  void SetEvents(WindowEvents events) override { events_ = std::move(events); }
  void PollEvents() override;
  void Present(const Image& frame) override;
  int width() const override { return width_.load(); }
  int height() const override { return height_.load(); }
  void SetTitle(const std::string& title) override {
    std::lock_guard lock(mu_);
    title_ = title;
    titleChanged_ = true;
  }
  void Close() override;
  const char* backendName() const override { return "sdl2"; }
  long long framesPresented() const override { return presented_.load(); }

 private:
  void Run(WindowConfig config);
  bool Init(const WindowConfig& config, std::string& error);
  void Pump();
  void Show();
  bool ShowOnSurface(int w, int h);
  void Shutdown();

  WindowEvents events_;
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  // Shared between the frame loop and the display thread, under mu_.
  std::vector<uint32_t> pending_;  // rows top first
  int pendingW_ = 0, pendingH_ = 0;
  bool hasPending_ = false;
  std::deque<std::function<void()>> events_queue_;
  std::string title_;
  bool titleChanged_ = false;
  bool stop_ = false;
  bool started_ = false;
  bool ok_ = false;
  std::string initError_;
  // Display thread only.
  SDL_Window* window_ = nullptr;
  bool useSurface_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  std::vector<uint32_t> showing_;
  int showingW_ = 0, showingH_ = 0;
  std::atomic<int> width_{0}, height_{0};
  std::atomic<long long> presented_{0};
};

bool SdlWindow::Open(const WindowConfig& config, std::string& error) {
  if (thread_.joinable()) return ok_;
  thread_ = std::thread([this, config] { Run(config); });
  std::unique_lock lock(mu_);
  cv_.wait(lock, [&] { return started_; });
  if (!ok_) {
    error = initError_;
    lock.unlock();
    thread_.join();
    return false;
  }
  return true;
}

bool SdlWindow::Init(const WindowConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    error = std::string("cannot open a window: ") + SDL_GetError();
    if ((!display || !*display) && (!wayland || !*wayland)) error += " (no display: DISPLAY is not set; run with --headless)";
    return false;
  }
  Uint32 flags = SDL_WINDOW_SHOWN | (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_) { error = std::string("cannot create the window: ") + SDL_GetError(); return false; }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  // The frame is finished in memory: copying it onto the window's own surface needs
  // no 3D stack (loading one costs a fifth of a second and tens of megabytes).
  // Where the driver offers no surface, a renderer shows it instead.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  useSurface_ = SDL_GetWindowSurface(window_) != nullptr;
  if (!useSurface_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) { error = std::string("cannot create a renderer: ") + SDL_GetError(); return false; }
    PinGraphicsDrivers();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  width_ = w;
  height_ = h;
  return true;
}

void SdlWindow::Run(WindowConfig config) {
  std::string error;
  bool ok = Init(config, error);
  {
    std::lock_guard lock(mu_);
    ok_ = ok;
    initError_ = error;
    started_ = true;
    title_ = config.title;
  }
  cv_.notify_all();
  if (!ok) { Shutdown(); return; }
  for (;;) {
    {
      std::unique_lock lock(mu_);
      // Wake for a new frame, or every few milliseconds to pump events.
      cv_.wait_for(lock, std::chrono::milliseconds(4), [&] { return stop_ || hasPending_; });
      if (stop_) break;
      if (hasPending_) {
        showing_.swap(pending_);
        showingW_ = pendingW_;
        showingH_ = pendingH_;
        hasPending_ = false;
      }
      if (titleChanged_) { SDL_SetWindowTitle(window_, title_.c_str()); titleChanged_ = false; }
    }
    Pump();
    Show();
  }
  Shutdown();
}

void SdlWindow::Pump() {
  SDL_Event e;
  std::vector<std::function<void()>> out;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.push_back([this] { if (events_.close) events_.close(); }); break;
      case SDL_MOUSEMOTION: {
        int x = e.motion.x, y = e.motion.y;
        out.push_back([this, x, y] { if (events_.mouseMotion) events_.mouseMotion(x, y); });
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = MapButton(e.button.button), x = e.button.x, y = e.button.y;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (b >= 0) out.push_back([this, b, down, x, y] { if (events_.mouseButton) events_.mouseButton(b, down, x, y); });
        break;
      }
      case SDL_MOUSEWHEEL: {
        float dx = static_cast<float>(e.wheel.x), dy = static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) { dx = -dx; dy = -dy; }
        out.push_back([this, dx, dy] { if (events_.mouseWheel) events_.mouseWheel(dx, dy); });
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        int k = MapKey(e.key.keysym.sym);
        bool down = e.type == SDL_KEYDOWN;
        if (k) out.push_back([this, k, down] { if (events_.key) events_.key(k, down); });
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = e.window.data1, h = e.window.data2;
          width_ = w;
          height_ = h;
          out.push_back([this, w, h] { if (events_.resize) events_.resize(w, h); });
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          out.push_back([this] { if (events_.close) events_.close(); });
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          bool f = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          out.push_back([this, f] { if (events_.focus) events_.focus(f); });
        }
        break;
      default: break;
    }
  }
  if (out.empty()) return;
  std::lock_guard lock(mu_);
  for (auto& f : out) events_queue_.push_back(std::move(f));
}

void SdlWindow::Show() {
  if (showing_.empty()) return;
  int w = showingW_, h = showingH_;
  if (useSurface_) {
    if (ShowOnSurface(w, h)) {
      showing_.clear();
      ++presented_;
    }
    return;
  }
  if (!texture_ || texW_ != w || texH_ != h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
      LogWarningOnce("WINDOW:texture", std::string("WINDOW: cannot make the frame texture: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    texW_ = w;
    texH_ = h;
  }
  SDL_UpdateTexture(texture_, nullptr, showing_.data(), w * 4);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  showing_.clear();
  ++presented_;
}

bool SdlWindow::ShowOnSurface(int w, int h) {
  SDL_Surface* dst = SDL_GetWindowSurface(window_);  // made anew after a resize
  SDL_Surface* src =
      dst ? SDL_CreateRGBSurfaceWithFormatFrom(showing_.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888) : nullptr;
  bool ok = src != nullptr;
  if (ok) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    ok = (dst->w == w && dst->h == h ? SDL_BlitSurface(src, nullptr, dst, nullptr)
                                     : SDL_BlitScaled(src, nullptr, dst, nullptr)) == 0 &&
         SDL_UpdateWindowSurface(window_) == 0;
  }
  if (src) SDL_FreeSurface(src);
  if (!ok) LogWarningOnce("WINDOW:surface", std::string("WINDOW: cannot show the frame: ") + SDL_GetError());
  return ok;
}

void SdlWindow::PollEvents() {
  std::deque<std::function<void()>> q;
  {
    std::lock_guard lock(mu_);
    q.swap(events_queue_);
  }
  for (auto& f : q) f();
}

void SdlWindow::Present(const Image& frame) {
  if (frame.empty() || !ok_) return;
  std::lock_guard lock(mu_);
  pending_.resize(static_cast<size_t>(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y)  // the window wants the top row first
    std::memcpy(&pending_[static_cast<size_t>(y) * frame.width], frame.Row(frame.height - 1 - y), sizeof(uint32_t) * frame.width);
  pendingW_ = frame.width;
  pendingH_ = frame.height;
  hasPending_ = true;
  cv_.notify_all();
}

void SdlWindow::Close() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  cv_.notify_all();
  thread_.join();
  ok_ = false;
}

void SdlWindow::Shutdown() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last SDL user in the process frees SDL's own state too (the audio part may still hold it).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

std::unique_ptr<Window> CreateSdlWindow() { return std::make_unique<SdlWindow>(); }

}  // namespace engine
