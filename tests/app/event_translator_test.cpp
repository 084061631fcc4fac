// SDL's events as the runtime sees them.
#include "engine/sdl/frontend/event_translator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace app_tests {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// SDL_Event is a union, so each builder clears all of it before filling in one member. Fields left
// unset are then 0 instead of stray memory.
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

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's whole
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A repeat other than 0 marks a press that the keyboard generates while the key is held down.
SDL_Event Key(SDL_Scancode scancode, Uint8 repeat = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.repeat = repeat;
  return e;
}

// Feeds made-up SDL events through a real translator into a real queue. Both last for one test, so
// a button pressed in one Feed is still held in the next. At scale 2 mouse pixels are halved,
// while finger fractions are multiplied by the 450 x 800 interface size.
class EventTranslatorTest : public ::testing::Test {
 protected:
  // A window twice the interface size.
  void SetUp() override { translator.SetView(2.0F, {450, 800}); }

  // All events of one call land in the same frame; a test calls Feed again to reach the next.
  engine::InputFrame Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) translator.Translate(e, queue);
    return queue.NextFrame();
  }

  engine::sdl::EventTranslator translator;
  engine::InputQueue queue;
};

TEST_F(EventTranslatorTest, TheLeftMouseButtonIsATouchInInterfaceUnits) {
  engine::InputFrame frame = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 200, 100)});
  ASSERT_EQ(frame.TouchCount(), 1);
  EXPECT_EQ(frame.touches[0].position, (Vec2{100, 50}));
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
  EXPECT_TRUE(frame.primaryPointerDown);

  // The button is still down from the frame before, which makes this motion a moving touch and not
  // a hover.
  frame = Feed({MouseMotion(300, 100)});
  ASSERT_EQ(frame.TouchCount(), 1);
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(frame.touches[0].position, (Vec2{150, 50}));

  frame = Feed({MouseButton(SDL_MOUSEBUTTONUP, 300, 100)});
  // The released touch must still be reported for one frame, or nobody would see its Ended phase.
  ASSERT_EQ(frame.TouchCount(), 1);
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Ended);
}

TEST_F(EventTranslatorTest, IgnoresOtherButtonsHoverAndSdlsMouseCopiesOfTouches) {
  EXPECT_EQ(Feed({MouseMotion(10, 10)}).TouchCount(), 0);
  EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)}).TouchCount(), 0);
  // SDL can send a mouse event for a finger as well, marked with this id; counting it would report
  // the finger twice.
  EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}).TouchCount(), 0);
}

TEST_F(EventTranslatorTest, FingersAreTouchesOfTheirOwn) {
  const engine::InputFrame frame =
      Feed({Finger(SDL_FINGERDOWN, 7001, 0.5F, 0.25F), Finger(SDL_FINGERDOWN, 7002, 0.1F, 0.1F)});
  ASSERT_EQ(frame.TouchCount(), 2);
  // Ids need only differ from each other and from the mouse's; the test does not ask for SDL's own
  // 7001 and 7002.
  EXPECT_NE(frame.touches[0].id, frame.touches[1].id);
  EXPECT_NE(frame.touches[0].id, engine::sdl::EventTranslator::kMousePointer);
  // The order of touches in a frame is left open, so the first finger is found by position: 0.5 *
  // 450 = 225 and 0.25 * 800 = 200.
  const engine::Touch* first = frame.touches[0].position == Vec2{225, 200} ? &frame.touches[0] : &frame.touches[1];
  EXPECT_EQ(first->position, (Vec2{225, 200}));

  const engine::InputFrame up = Feed({Finger(SDL_FINGERUP, 7001, 0.5F, 0.25F)});
  // Looked up by the id from the earlier frame, which shows that a finger keeps its id until it is
  // lifted.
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
  // Backspace is fed as a repeat and must still delete, unlike Escape. The letter A follows
  // Return, so it also shows that submit does not carry over into the next frame.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 0, true, 0, false},     {SDL_SCANCODE_AC_BACK, 0, true, 0, false},
      {SDL_SCANCODE_ESCAPE, 1, false, 0, false},  // a held key does not press back again
      {SDL_SCANCODE_BACKSPACE, 1, false, 1, false}, {SDL_SCANCODE_RETURN, 0, false, 0, true},
      {SDL_SCANCODE_A, 0, false, 0, false},
  };
  for (const Case& c : cases) {
    const engine::InputFrame frame = Feed({Key(c.key, c.repeat)});
    EXPECT_EQ(frame.backKeyDown, c.back) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(frame.backspaces, c.backspaces) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(frame.submit, c.submit) << SDL_GetScancodeName(c.key);
  }

  SDL_Event text;
  std::memset(&text, 0, sizeof text);
  text.type = SDL_TEXTINPUT;
  // Both characters take several bytes in UTF-8, so the text must come through whole and not byte
  // by byte.
  std::strcpy(text.text.text, "ç€");
  EXPECT_EQ(Feed({text}).typedText, "ç€");
}

TEST_F(EventTranslatorTest, TheWheelIsTheScrollAxisAtThePointer) {
  SDL_Event wheel;
  std::memset(&wheel, 0, sizeof wheel);
  wheel.type = SDL_MOUSEWHEEL;
  // The whole-number y stays 0, so the 1.5 expected below can come only from the precise field.
  wheel.wheel.preciseY = 1.5F;
  wheel.wheel.mouseX = 100;
  wheel.wheel.mouseY = 40;
  engine::InputFrame frame = Feed({wheel});
  EXPECT_FLOAT_EQ(frame.scrollWheel, 1.5F);
  EXPECT_EQ(frame.scrollPosition, (Vec2{50, 20}));

  // SDL sets this when the device reports the opposite sign, so the same 1.5 must arrive as -1.5.
  // The cleared event above counted as SDL_MOUSEWHEEL_NORMAL, which is 0.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  frame = Feed({wheel});
  EXPECT_FLOAT_EQ(frame.scrollWheel, -1.5F);
}

}  // namespace
}  // namespace app_tests
