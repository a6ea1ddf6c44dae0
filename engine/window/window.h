// Window: the desktop window the player shows frames in, behind a small
// interface with two backends.
//
//   SDL2 (CreateSdlWindow)   a resizable window (1280 x 720 by default); frames
//                            are handed to a presenting thread, so a slow display
//                            (a virtual X server) never holds up the frame loop;
//                            events are polled on the calling thread.
//   null (CreateNullWindow)  no display: Present keeps the last frame, events come
//                            only from Post* calls (tests, headless runs).
//
// The player (engine/player) drives it from its main loop:
//   auto w = CreateSdlWindow();
//   if (!w->Open({.title = "Quilvara"}, error)) { ...fall back, print error... }
//   w->SetEvents({.mouseButton = ..., .resize = ..., .close = ...});
//   loop: w->PollEvents(); engine.RunFrame(dt); w->Present(render.frame());
//
// Events are raw: window pixels with a top-left origin, buttons 0 left, 1 right,
// 2 middle; key codes in the input part's numbering (ASCII for letters, digits,
// Escape 27, Return 13, Space 32, Backspace 8, Tab 9, Delete 127; arrows 273-276
// up, down, right, left; F1-F12 282-293; shifts, controls, alts 303-308), key
// repeats dropped; resize gives the new size in pixels; close is the window's
// close button. Turning them into touches and the back key is the input part's.
// All calls from the main thread; callbacks run inside PollEvents.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

struct WindowEvents {
  std::function<void(int x, int y)> mouseMotion{};
  std::function<void(int button, bool down, int x, int y)> mouseButton{};
  std::function<void(float dx, float dy)> mouseWheel{};
  std::function<void(int key, bool down)> key{};
  std::function<void(int width, int height)> resize{};
  std::function<void(bool focused)> focus{};
  std::function<void()> close{};
};

struct WindowConfig {
  std::string title = "Quilvara";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool presentOnThread = true;  // SDL2: present on a worker thread
};

class Window {
 public:
  virtual ~Window() = default;
  // False with a readable reason (no display, SDL failure).
  virtual bool Open(const WindowConfig& config, std::string& error) = 0;
  virtual void SetEvents(WindowEvents events) = 0;
  // Delivers what happened since the last call to the callbacks.
  virtual void PollEvents() = 0;
  // Shows a frame (scaled to the window when sizes differ). The frame is copied
  // before this returns; the copy is shown asynchronously with presentOnThread.
  virtual void Present(const Image& frame) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void Close() = 0;
  virtual const char* backendName() const = 0;
  // Frames shown so far (null backend: frames handed to Present).
  virtual long long framesPresented() const = 0;
};

std::unique_ptr<Window> CreateSdlWindow();

// The headless backend; its Post* calls feed the callbacks at the next PollEvents.
class NullWindow : public Window {
 public:
  bool Open(const WindowConfig& config, std::string& error) override;
  void SetEvents(WindowEvents events) override { events_ = std::move(events); }
  void PollEvents() override;
  void Present(const Image& frame) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  void SetTitle(const std::string& title) override { title_ = title; }
  void Close() override { open_ = false; }
  const char* backendName() const override { return "null"; }
  long long framesPresented() const override { return presented_; }

  void PostResize(int width, int height);
  void PostClose();
  void PostMouseButton(int button, bool down, int x, int y);
  void PostMouseMotion(int x, int y);
  void PostKey(int key, bool down);
  const Image& lastFrame() const { return last_; }

 private:
  WindowEvents events_;
  std::vector<std::function<void()>> queued_;
  Image last_;
  std::string title_;
  int width_ = 0;
  int height_ = 0;
  bool open_ = false;
  long long presented_ = 0;
};

std::unique_ptr<Window> CreateNullWindow();

}  // namespace engine
