// The SDL2 front end of a runtime: a portrait window, the event pump, the renderer of the node tree
// and screenshots. The interface keeps the runtime's screen width in interface units (the app's
// reference width) and takes its height from the window's aspect, so it scales to the window whole.
//
// Headless, SDL runs on its offscreen video driver with the software renderer: the same drawing,
// no display, and time that passes as fast as the frames can be stepped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/sdl/frontend/font_library.h"
#include "engine/math.h"
#include "engine/texture.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Runtime;
}  // namespace engine

namespace engine::sdl {

class SceneRenderer;
class EventTranslator;

struct WindowOptions {
  int width = 450;
  int height = 800;
  bool headless = false;
  std::string title = "Brelmo";
  // Where the fonts are; the app passes the fonts it ships.
  std::vector<std::filesystem::path> fontFolders = FontLibrary::DefaultFontFolders();
  // Time passes as fast as frames can be stepped, with a window too (a walk in the browser);
  // headless runs always have it.
  bool virtualTime = false;
};

class Frontend {
 public:
  // Starts SDL, opens the window and its renderer, and installs the real fonts' metrics on the
  // runtime. Throws std::runtime_error when SDL cannot start or open them.
  Frontend(Runtime& runtime, const WindowOptions& options);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  // Runs frames at the runtime's target frame rate, with real frame times, until Quit or the window
  // is closed; while nothing moves the loop sleeps until input or the next due work
  // (engine::FrameLoop).
  void Run();
  // Runs frames for the given time: real time with a window, virtual time when headless or asked.
  void RunFor(double seconds);
  // One frame: read events, step the runtime by dt, and draw and present it when it differs from
  // the frame presented last (a still screen costs the step and a look at what would be drawn).
  // Returns whether it presented.
  bool Frame(double deltaSeconds);
  // Frames drawn and presented so far.
  [[nodiscard]] std::uint64_t PresentedFrames() const { return presentedFrames_; }
  // Frames the real-time loop has run: its wake-ups.
  [[nodiscard]] std::uint64_t PacedFrames() const { return pacedFrames_; }
  void Quit() { quit_ = true; }
  // The desktop's meaning of sending the app to the background.
  void Minimise();
  [[nodiscard]] bool QuitRequested() const { return quit_; }

  // Draws the current state and returns its pixels (RGBA8, top row first, output pixels).
  [[nodiscard]] Texture Capture();
  // Draws the current state and writes it as a PNG (folders are created). Throws
  // std::runtime_error when it cannot.
  void SaveScreenshot(const std::filesystem::path& file);

  // Window pixels per interface unit, and the conversions of points between the two.
  [[nodiscard]] float WindowScale() const;
  [[nodiscard]] Vec2 WindowToScreen(Vec2 windowPoint) const;
  [[nodiscard]] Vec2 ScreenToWindow(Vec2 screenPoint) const;

  // Fires with the new interface size when the window's size changes it.
  Event<Vec2> onScreenSizeChanged;

  [[nodiscard]] bool Headless() const { return headless_; }
  [[nodiscard]] SDL_Window* Window() const { return window_.get(); }
  [[nodiscard]] Runtime& GetRuntime() const { return runtime_; }
  [[nodiscard]] const FontLibrary& Fonts() const { return *fonts_; }
  [[nodiscard]] SceneRenderer& Renderer() const { return *sceneRenderer_; }

 private:
  // Frames with real frame times while more() holds (engine::FrameLoop on SDL's clock and events).
  void RunPaced(const std::function<bool()>& more);
  void PumpEvents();
  void HandleWindowEvent(const SDL_Event& event);
  // A desktop window dragged wider than tall is narrowed back to a square: the screens are laid
  // out for a portrait window.
  void KeepPortrait();
  // Fits the interface to the window's size and the fonts to the output's pixel density.
  void UpdateView();
  // Shows the on-screen keyboard / IME while a field has the focus.
  void SyncTextInput();
  // Draws the scene, whether or not it changed since it was last drawn.
  void Draw();

  class SdlFrameHost;

  // SDL's video subsystem, started with the hints the front end needs and stopped last.
  struct VideoSubsystem {
    explicit VideoSubsystem(bool headless);
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  };
  struct WindowCloser {
    void operator()(SDL_Window* window) const;
  };
  struct RendererCloser {
    void operator()(SDL_Renderer* renderer) const;
  };

  Runtime& runtime_;
  bool headless_;
  bool virtualTime_;
  float interfaceWidth_;
  VideoSubsystem video_;
  std::unique_ptr<SDL_Window, WindowCloser> window_;
  std::unique_ptr<SDL_Renderer, RendererCloser> renderer_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SceneRenderer> sceneRenderer_;
  std::unique_ptr<EventTranslator> events_;
  float renderScale_ = 1.0F;
  bool textInputActive_ = false;
  bool quit_ = false;
  // The window's content needs drawing whatever the scene did (shown, exposed, resized).
  bool redraw_ = true;
  std::uint64_t presentedFrames_ = 0;
  std::uint64_t pacedFrames_ = 0;
};

}  // namespace engine::sdl
