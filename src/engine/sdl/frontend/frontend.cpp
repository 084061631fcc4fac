#include "engine/sdl/frontend/frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/accessibility_mirror.h"
#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/event_translator.h"
#include "engine/sdl/frontend/font_library.h"
#include "engine/sdl/frontend/scene_renderer.h"
#include "engine/sdl/sdl_error.h"
#include "engine/image/image_codec.h"
#include "engine/widgets.h"

namespace engine::sdl {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

SDL_Renderer* CreateRenderer(SDL_Window* window, bool headless) {
  if (!headless) {
    if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return accelerated;
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

Frontend::VideoSubsystem::VideoSubsystem(bool headless) {
  if (headless) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The software renderer draws straight into the window's own memory, without a GL context
    // under it to present through.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Android hands the back key to the app instead of finishing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The screens are laid out upright: a phone keeps the app in portrait whichever way it is held.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(kSubsystems) != 0) throw std::runtime_error(SdlError("SDL_Init"));
}

Frontend::VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(kSubsystems); }

void Frontend::WindowCloser::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

void Frontend::RendererCloser::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }

Frontend::Frontend(Runtime& runtime, const WindowOptions& options)
    : runtime_(runtime),
      headless_(options.headless),
      virtualTime_(options.headless || options.virtualTime),
      interfaceWidth_(runtime.ScreenSize().x), video_(headless_) {
  if (options.width <= 0 || options.height <= 0) throw std::invalid_argument("Frontend: the window needs a size");
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, flags));
  if (!window_) throw std::runtime_error(SdlError("SDL_CreateWindow"));
  renderer_.reset(CreateRenderer(window_.get(), headless_));
  if (!renderer_) throw std::runtime_error(SdlError("SDL_CreateRenderer"));
  // The text field starts typing only while it has the focus.
  SDL_StopTextInput();

  fonts_ = std::make_unique<FontLibrary>(options.fontFolders);
  sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_.get(), *fonts_);
  events_ = std::make_unique<EventTranslator>();
  UpdateView();
  runtime_.SetMetrics(fonts_.get());
}

Frontend::~Frontend() { runtime_.SetMetrics(nullptr); }

float Frontend::WindowScale() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  return static_cast<float>(std::max(width, 1)) / interfaceWidth_;
}

Vec2 Frontend::WindowToScreen(Vec2 windowPoint) const { return windowPoint / WindowScale(); }

Vec2 Frontend::ScreenToWindow(Vec2 screenPoint) const { return screenPoint * WindowScale(); }

void Frontend::UpdateView() {
  KeepPortrait();
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  int outputWidth = 0;
  int outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight) != 0) outputWidth = width;
  width = std::max(width, 1);
  height = std::max(height, 1);

  const Vec2 screen{interfaceWidth_, interfaceWidth_ * static_cast<float>(height) / static_cast<float>(width)};
  if (screen != runtime_.ScreenSize()) {
    runtime_.SetScreenSize(screen);
    onScreenSizeChanged.Invoke(screen);
  }
  events_->SetView(static_cast<float>(width) / interfaceWidth_, screen);

  const float renderScale = static_cast<float>(std::max(outputWidth, 1)) / interfaceWidth_;
  if (renderScale != renderScale_) {
    renderScale_ = renderScale;
    // Text is measured in the fonts it is drawn with, so new pixel sizes mean new widths.
    fonts_->SetRenderScale(renderScale_);
    runtime_.MarkLayoutDirty();
  }
}

void Frontend::KeepPortrait() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (width > height) SDL_SetWindowSize(window_.get(), height, height);
}

void Frontend::Minimise() { SDL_MinimizeWindow(window_.get()); }

void Frontend::HandleWindowEvent(const SDL_Event& event) {
  redraw_ = true;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      UpdateView();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
}

void Frontend::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
      default:
        events_->Translate(event, runtime_.Input());
        break;
    }
  }
}

void Frontend::SyncTextInput() {
  const InputField* focused = runtime_.Events().Focused();
  const bool wanted = focused != nullptr;
  if (wanted == textInputActive_) return;
  textInputActive_ = wanted;
  if (!wanted) {
    SDL_StopTextInput();
    return;
  }
  // The IME's candidate window goes next to the field.
  const Rect r = focused->GetNode().WorldRect();
  const Vec2 topLeft = ScreenToWindow({r.x, r.y});
  const Vec2 size = ScreenToWindow({r.width, r.height});
  SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(size.x),
                static_cast<int>(size.y)};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

void Frontend::Draw() { sceneRenderer_->Draw(runtime_, renderScale_, true); }

void Frontend::Frame(double deltaSeconds) {
  PumpEvents();
  runtime_.Step(deltaSeconds);
  SyncTextInput();
  if (!sceneRenderer_->Draw(runtime_, renderScale_, redraw_)) return;
  redraw_ = false;
  SDL_RenderPresent(renderer_.get());
  ++presentedFrames_;
  // What a screen reader is told follows what is shown: a still screen tells it nothing.
  runtime_.Accessibility().SceneChanged();
}

void Frontend::Run() {
  RunPaced([] { return true; });
}

void Frontend::RunFor(double seconds) {
  if (virtualTime_) {
    const double end = runtime_.Time() + seconds - 1e-9;
    while (!quit_ && runtime_.Time() < end) Frame(runtime_.FrameTime());
    return;
  }
  const Uint64 begin = SDL_GetPerformanceCounter();
  RunPaced([&] { return Seconds(SDL_GetPerformanceCounter() - begin) < seconds; });
}

void Frontend::RunPaced(const std::function<bool()>& more) {
  double deltaSeconds = runtime_.FrameTime();
  while (!quit_ && more()) {
    const Uint64 start = SDL_GetPerformanceCounter();
    Frame(deltaSeconds);
    // Sleep off the rest of the frame; the next step gets the time that really passed.
    const double spent = Seconds(SDL_GetPerformanceCounter() - start);
    const double target = runtime_.FrameTime();
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    deltaSeconds = std::min(Seconds(SDL_GetPerformanceCounter() - start), kMaxFrameTime);
  }
}

Texture Frontend::Capture() {
  UpdateView();
  Draw();
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) {
    throw std::runtime_error(SdlError("SDL_GetRendererOutputSize"));
  }
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4U);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
    throw std::runtime_error(SdlError("SDL_RenderReadPixels"));
  }
  return Texture(width, height, std::move(pixels));
}

void Frontend::SaveScreenshot(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> png = EncodePng(Capture());
  if (png.empty()) throw std::runtime_error("cannot encode the screenshot " + file.string());
  if (file.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out.flush()) throw std::runtime_error("cannot write the screenshot " + file.string());
}

}  // namespace engine::sdl
