/*
 * Sets up SDL, a window, its renderer, the fonts and the event translator, and connects them to a
 * Runtime. Each frame feeds events to the runtime, steps it, matches text input to the focused
 * field and draws, presenting only when the scene renderer reports that it drew. Real-time runs
 * are paced by a FrameLoop; RunFor in virtual time steps by the runtime's frame time without
 * waiting. When the window changes size, UpdateView brings the scales of layout, input and drawing
 * into line.
 */
#include "engine/sdl/frontend/frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/event_system.h"
#include "engine/frame_loop.h"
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
    // Without a working accelerated driver this falls through to the software renderer instead of
    // failing.
    if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return accelerated;
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// The loop's clock, sleep and frames on SDL. Where the video driver waits for its events itself,
// a sleep that input may end is SDL_WaitEventTimeout; elsewhere SDL would look for events every
// millisecond meanwhile, so the sleep looks in slices instead. The offscreen and dummy drivers
// bring no input to wait for.
class Frontend::SdlFrameHost final : public FrameLoop::Host {
 public:
  explicit SdlFrameHost(Frontend& frontend) : frontend_(frontend), waiting_(WaitingOf(SDL_GetCurrentVideoDriver())) {}
  [[nodiscard]] double Now() const override { return Seconds(SDL_GetPerformanceCounter()); }
  void Sleep(double seconds, bool wakeOnInput) override {
    // Rounded up, so that a wait of 0.2 ms sleeps 1 ms instead of returning at once and spinning.
    const auto ms = static_cast<int>(std::ceil(seconds * 1000.0));
    if (ms <= 0) return;
    if (!wakeOnInput || waiting_ == Waiting::None) {
      SDL_Delay(static_cast<Uint32>(ms));
    } else if (waiting_ == Waiting::Driver) {
      // Given no event to fill, SDL leaves the one that woke it in the queue, where PumpEvents
      // finds it.
      SDL_WaitEventTimeout(nullptr, ms);
    } else {
      // The time left is taken from the clock after each slice, since a delay may run over: 0.1 s
      // is slept as 34, 34 and about 32 ms.
      const double end = Now() + seconds;
      for (double left = seconds; left > 0.0; left = end - Now()) {
        SDL_Delay(static_cast<Uint32>(std::ceil(std::min(left, kInputSlice) * 1000.0)));
        // Pumping gathers input without taking it out of the queue, so the events are still there
        // for the next frame.
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
      }
    }
  }
  bool Frame(double deltaSeconds) override { return frontend_.Frame(deltaSeconds); }

 private:
  enum class Waiting { Driver, Slices, None };
  static constexpr double kInputSlice = 1.0 / 30.0;
  static Waiting WaitingOf(const char* driver) {
    // SDL gives null while no video driver is initialised, and a std::string must not be built
    // from null.
    const std::string name = driver != nullptr ? driver : "";
    if (name == "x11" || name == "wayland" || name == "windows" || name == "cocoa") return Waiting::Driver;
    if (name == "offscreen" || name == "dummy") return Waiting::None;
    return Waiting::Slices;
  }
  Frontend& frontend_;
  Waiting waiting_;
};

Frontend::VideoSubsystem::VideoSubsystem(bool headless) {
  if (headless) {
    // SDL picks its driver in SDL_InitSubSystem, so this has to come first; the 1 replaces a value
    // already in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The software renderer draws straight into the window's own memory, without a GL context
    // under it to present through.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Android hands the back key to the app instead of finishing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL reads this hint as each texture is created, so it is set before there are any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The screens are laid out upright: a phone keeps the app in portrait whichever way it is held.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(kSubsystems) != 0) throw std::runtime_error(SdlError("SDL_Init"));
}

// SDL counts how often each subsystem was started, so another user of video or events in the
// process keeps it.
Frontend::VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(kSubsystems); }

void Frontend::WindowCloser::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

void Frontend::RendererCloser::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }

// SDL starts as the member video_, so it is running before the body makes the window, and a throw
// in the body still shuts it down.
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
  sceneRenderer_->picturesElsewhere = !virtualTime_;
  events_ = std::make_unique<EventTranslator>();
  // UpdateView passes its scales to the fonts and the event translator, so both must exist by now.
  UpdateView();
  runtime_.SetMetrics(fonts_.get());
}

// The runtime was given a plain pointer to the font library; it is cleared before the members, and
// the fonts with them, are destroyed.
Frontend::~Frontend() { runtime_.SetMetrics(nullptr); }

float Frontend::WindowScale() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  // WindowToScreen divides by this, so a width of zero counts as 1.
  return static_cast<float>(std::max(width, 1)) / interfaceWidth_;
}

Vec2 Frontend::WindowToScreen(Vec2 windowPoint) const { return windowPoint / WindowScale(); }

Vec2 Frontend::ScreenToWindow(Vec2 screenPoint) const { return screenPoint * WindowScale(); }

void Frontend::UpdateView() {
  // Comes first, so that a correction it makes can count in the sizes read below.
  KeepPortrait();
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  int outputWidth = 0;
  int outputHeight = 0;
  // On a high-DPI display the output has more pixels than the window; if it cannot be asked, the
  // window's width stands in.
  if (SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight) != 0) outputWidth = width;
  width = std::max(width, 1);
  height = std::max(height, 1);

  // The interface keeps its width and takes its height from the window's shape: at a width of 450,
  // a window of 900 by 1800 gives 450 by 900.
  const Vec2 screen{interfaceWidth_, interfaceWidth_ * static_cast<float>(height) / static_cast<float>(width)};
  if (screen != runtime_.ScreenSize()) {
    runtime_.SetScreenSize(screen);
    onScreenSizeChanged.Invoke(screen);
  }
  // Input is scaled by the window's size and drawing by the output's: with 450 units across, a
  // window 900 wide over 1800 output pixels gives 2 here and 4 for the render scale.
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
  // A window of 1000 by 800 becomes 800 by 800. A square passes the test above, so the size event
  // this causes does not shrink it again.
  if (width > height) SDL_SetWindowSize(window_.get(), height, height);
}

void Frontend::Minimise() { SDL_MinimizeWindow(window_.get()); }

void Frontend::HandleWindowEvent(const SDL_Event& event) {
  // The window's contents may have been lost, for instance while hidden, so the next frame asks
  // for a redraw even if the scene is the same.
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
        // This only raises the flag: the current frame still finishes, and the run loops look at
        // it before the next.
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
  // SDL is told only when there begins or ceases to be a focused field, not on every frame.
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

bool Frontend::Frame(double deltaSeconds) {
  // Events go in first so that this step sees them, and text input follows the step, which may
  // have moved the focus.
  PumpEvents();
  runtime_.Step(deltaSeconds);
  SyncTextInput();
  if (!sceneRenderer_->Draw(runtime_, renderScale_, redraw_)) return false;
  // Cleared only after a frame was drawn, so a request is not lost when Draw returns false.
  redraw_ = false;
  SDL_RenderPresent(renderer_.get());
  ++presentedFrames_;
  return true;
}

void Frontend::Run() {
  RunPaced([] { return true; });
}

void Frontend::RunFor(double seconds) {
  if (virtualTime_) {
    // The nanosecond taken off absorbs rounding in the summed frame times: ten steps of 0.1 s add
    // up to slightly less than 1.0 and would otherwise bring an eleventh frame.
    const double end = runtime_.Time() + seconds - 1e-9;
    while (!quit_ && runtime_.Time() < end) Frame(runtime_.FrameTime());
    return;
  }
  const Uint64 begin = SDL_GetPerformanceCounter();
  RunPaced([&] { return Seconds(SDL_GetPerformanceCounter() - begin) < seconds; });
}

void Frontend::RunPaced(const std::function<bool()>& more) {
  SdlFrameHost host(*this);
  FrameLoop loop(runtime_);
  loop.Run(host, [&] { return !quit_ && more(); });
  // Each run has a FrameLoop of its own, so its frames are added to the total.
  pacedFrames_ += loop.Frames();
}

Texture Frontend::Capture() {
  UpdateView();
  // Draws the scene as it stands, without a step. The pixels are read before any present, after
  // which SDL no longer promises the back buffer's contents.
  Draw();
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) {
    throw std::runtime_error(SdlError("SDL_GetRendererOutputSize"));
  }
  // Four bytes a pixel and no padding between rows: 450 by 800 takes 1 440 000 bytes. The sizes
  // are widened first so that the product does not overflow an int.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4U);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
    throw std::runtime_error(SdlError("SDL_RenderReadPixels"));
  }
  return Texture(width, height, std::move(pixels));
}

void Frontend::SaveScreenshot(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> png = EncodePng(Capture());
  // Checked before the file is opened, so a failed encoding does not empty an existing screenshot.
  if (png.empty()) throw std::runtime_error("cannot encode the screenshot " + file.string());
  if (file.has_parent_path()) {
    std::error_code ignored;
    // A folder that cannot be made is not reported here: the file then fails to open, and the
    // check after the write throws.
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Flushed by hand, because an error in writing the last buffered bytes would go unnoticed in the
  // stream's destructor.
  if (!out.flush()) throw std::runtime_error("cannot write the screenshot " + file.string());
}

}  // namespace engine::sdl
