// SDL's events as the runtime sees them.
#include "engine/sdl/frontend/event_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"
#include "support/map_scene.h"
#include "services/zoom_pitch.h"

namespace frontend_tests {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// SDL_Event is a union, so the whole of it is zeroed before the fields of one kind are set.
// Otherwise the fields a test leaves out would hold stray bytes.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, whose
// positions are whole numbers in window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Scancode scancode, Uint8 repeat = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.repeat = repeat;
  return e;
}

class EventTranslatorTest : public ::testing::Test {
 protected:
  // A window twice the interface size.
  void SetUp() override { translator.SetView(2.0F, {450, 800}); }

  // All the events of one call fall into a single input frame. The translator and the queue live
  // on between calls, so a test can press in one call and move or release in the next.
  engine::InputFrame Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) translator.Translate(e, queue);
    return queue.NextFrame();
  }

  engine::sdl::EventTranslator translator;
  engine::InputQueue queue;
};

// The view scale is 2, so the window point 200, 100 becomes 100, 50, and the move to x = 300
// becomes 150.
TEST_F(EventTranslatorTest, TheLeftMouseButtonIsATouchInInterfaceUnits) {
  engine::InputFrame frame = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 200, 100)});
  ASSERT_EQ(frame.TouchCount(), 1);
  EXPECT_EQ(frame.touches[0].position, (Vec2{100, 50}));
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
  EXPECT_TRUE(frame.primaryPointerDown);

  frame = Feed({MouseMotion(300, 100)});
  ASSERT_EQ(frame.TouchCount(), 1);
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(frame.touches[0].position, (Vec2{150, 50}));

  frame = Feed({MouseButton(SDL_MOUSEBUTTONUP, 300, 100)});
  ASSERT_EQ(frame.TouchCount(), 1);
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Ended);
}

TEST_F(EventTranslatorTest, IgnoresOtherButtonsHoverAndSdlsMouseCopiesOfTouches) {
  // No button is held yet, so the motion is mere hovering and makes no touch.
  EXPECT_EQ(Feed({MouseMotion(10, 10)}).TouchCount(), 0);
  EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)}).TouchCount(), 0);
  // SDL also reports a finger as a mouse, marked with this id. Taking both would turn one finger
  // into two touches.
  EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}).TouchCount(), 0);
}

TEST_F(EventTranslatorTest, FingersAreTouchesOfTheirOwn) {
  const engine::InputFrame frame =
      Feed({Finger(SDL_FINGERDOWN, 7001, 0.5F, 0.25F), Finger(SDL_FINGERDOWN, 7002, 0.1F, 0.1F)});
  ASSERT_EQ(frame.TouchCount(), 2);
  EXPECT_NE(frame.touches[0].id, frame.touches[1].id);
  EXPECT_NE(frame.touches[0].id, engine::sdl::EventTranslator::kMousePointer);
  // The fractions are multiplied by the view size, 0.5 * 450 = 225 and 0.25 * 800 = 200, and the
  // scale of 2 plays no part. The touch is looked up by position, so the test does not depend on
  // their order in the frame.
  const engine::Touch* first = frame.touches[0].position == Vec2{225, 200} ? &frame.touches[0] : &frame.touches[1];
  // If neither touch was at this point, the line above fell back to the second one, so the
  // position is checked again here.
  EXPECT_EQ(first->position, (Vec2{225, 200}));

  // The finger must keep its touch id from one frame to the next, or whoever follows a touch would
  // never see it end.
  const engine::InputFrame up = Feed({Finger(SDL_FINGERUP, 7001, 0.5F, 0.25F)});
  const engine::Touch* ended = up.FindTouch(first->id);
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(ended->phase, TouchPhase::Ended);
}

TEST_F(EventTranslatorTest, KeysBecomeBackTypingAndSubmit) {
  struct Case {
    SDL_Scancode key;
    Uint8 repeat;
    bool back;
    int backspaces;
    bool submit;
  };
  // A repeated key counts for backspace but not for back: holding backspace goes on deleting,
  // while holding escape leaves only one screen.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 0, true, 0, false},     {SDL_SCANCODE_AC_BACK, 0, true, 0, false},
      {SDL_SCANCODE_ESCAPE, 1, false, 0, false},  // a held key does not press back again
      {SDL_SCANCODE_BACKSPACE, 1, false, 1, false}, {SDL_SCANCODE_RETURN, 0, false, 0, true},
      {SDL_SCANCODE_A, 0, false, 0, false},
  };
  // Each key gets a frame of its own on the same queue. The last case, a plain letter, expects
  // nothing at all right after a submit, so the flags must not carry over into the next frame.
  for (const Case& c : cases) {
    const engine::InputFrame frame = Feed({Key(c.key, c.repeat)});
    EXPECT_EQ(frame.backKeyDown, c.back) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(frame.backspaces, c.backspaces) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(frame.submit, c.submit) << SDL_GetScancodeName(c.key);
  }

  // Typed characters arrive in an event of their own, not through key presses. Both characters
  // take several bytes in UTF-8, so cutting the text at single bytes would show.
  SDL_Event text;
  std::memset(&text, 0, sizeof text);
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "ç€");
  EXPECT_EQ(Feed({text}).typedText, "ç€");
}

// SDL's wheel event: `notches` as SDL counts them (1.0 per notch) at a window point.
SDL_Event Wheel(float notches, int x, int y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEWHEEL;
  // The whole-number field loses the fraction: 1.5 becomes 1 and 0.5 becomes 0. The tests with
  // part notches therefore pass only if the precise field is read.
  e.wheel.y = static_cast<Sint32>(notches);
  e.wheel.preciseY = notches;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  return e;
}

TEST_F(EventTranslatorTest, TheWheelIsTheScrollAxisAtThePointer) {
  SDL_Event wheel = Wheel(1.5F, 100, 40);
  engine::InputFrame frame = Feed({wheel});
  EXPECT_FLOAT_EQ(frame.scrollWheel, 1.5F * engine::kWheelAxisPerNotch);
  EXPECT_EQ(frame.scrollPosition, (Vec2{50, 20}));

  // SDL reports the opposite sign when the system's scrolling is flipped, and the translator is
  // expected to turn it, so the same 1.5 now comes out negative.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  frame = Feed({wheel});
  EXPECT_FLOAT_EQ(frame.scrollWheel, -1.5F * engine::kWheelAxisPerNotch);
}

// One notch of a real wheel, from SDL's event through the translator into a running scene, does to
// the map, a list and the photo viewer what each takes as one notch.
TEST(WheelNotch, OneSdlNotchIsOneNotchForTheMapAListAndTheViewer) {
  struct Case {
    const char* what;
    // Builds the target filling the screen; returns a reading of its state.
    std::function<std::function<float()>(engine::Runtime&, engine::Node& canvas)> build;
    float notches;
    // The reading after the wheel, from the reading before.
    std::function<float(float)> expected;
  };
  const auto list = [](engine::Runtime& /*runtime*/, engine::Node& canvas) {
    engine::Node& view = canvas.CreateChild("List");
    view.Stretch();
    // The graphic the wheel's pointer lands on.
    view.AddComponent<engine::Image>();
    auto& scroll = view.AddComponent<engine::ScrollView>();
    // Without this the content could go on gliding after the notch, and a reading taken one frame
    // later would not be a fixed distance.
    scroll.inertia = false;
    scroll.content = &view.CreateChild("Content");
    // Halfway down, so that it can scroll either way.
    scroll.content->PlaceAt({0, 0}, {0, 0}, {0, -2000}, {450, 4000});
    // The closure refers to the component itself, which belongs to the runtime of the case, so the
    // reading may be used only while that runtime lives.
    return std::function<float()>([&scroll] { return scroll.content->AnchoredPosition().y; });
  };
  const auto viewer = [](engine::Runtime& /*runtime*/, engine::Node& canvas) {
    engine::Node& view = canvas.CreateChild("Viewer");
    view.Stretch();
    auto& zoom = view.AddComponent<services::ZoomPitch>();
    zoom.content = &view.CreateChild("Picture");
    zoom.content->PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {300, 200});
    return std::function<float()>([&zoom] { return zoom._currentZoom; });
  };
  // The list moves by a fixed 40 units per notch. The viewer scales by a tenth per notch, and the
  // notches of one event are summed before they are applied: two out give 0.8, not 0.9 * 0.9 =
  // 0.81.
  const Case cases[] = {
      {"list, a notch away from the user", list, 1.0F, [](float y) { return y + 40.0F; }},
      {"list, a notch towards the user", list, -1.0F, [](float y) { return y - 40.0F; }},
      {"viewer, a notch in", viewer, 1.0F, [](float z) { return z * 1.1F; }},
      {"viewer, two notches out", viewer, -2.0F, [](float z) { return z * 0.8F; }},
  };
  for (const Case& c : cases) {
    engine::Runtime runtime{{450.0F, 800.0F}};
    engine::Node& canvas = runtime.Root().CreateChild("Canvas");
    canvas.Stretch();
    canvas.AddComponent<engine::Canvas>();
    const std::function<float()> read = c.build(runtime, canvas);
    // One frame runs before the first reading, so that the scene has started and settled and the
    // difference comes from the wheel alone.
    runtime.Step(runtime.FrameTime());
    const float before = read();
    engine::sdl::EventTranslator translator;
    // The point 225, 400 is the middle of the 450 by 800 screen, which the stretched target
    // covers.
    translator.Translate(Wheel(c.notches, 225, 400), runtime.Input());
    runtime.Step(runtime.FrameTime());
    EXPECT_NEAR(read(), c.expected(before), 1e-3F) << c.what;
  }

  // The map, a level per notch about the pointer, whichever way and however many.
  mapview::testing::MapScene scene;
  engine::sdl::EventTranslator translator;
  // The rows build on each other, as the scene and the translator are shared: 13, 14, then three
  // levels down to 11. The first half notch changes nothing but is remembered, and the second
  // completes a level and gives 12.
  const struct {
    float notches;
    int zoom;
  } turns[] = {{1.0F, 13}, {1.0F, 14}, {-3.0F, 11}, {0.5F, 11}, {0.5F, 12}};
  for (const auto& turn : turns) {
    translator.Translate(Wheel(turn.notches, 100, 200), scene.runtime.Input());
    scene.Frame();
    EXPECT_EQ(scene.map->Zoom(), turn.zoom) << turn.notches;
  }
}

}  // namespace
}  // namespace frontend_tests
