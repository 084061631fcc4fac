// A scripted walk through the app: one step a line, acting as a user would through the same input
// drivers the tests use. Blank lines and lines starting with # are skipped. Coordinates are window
// pixels; a text argument is one word or a "quoted string" (\" and \\ inside quotes).
//
//   wait SECONDS                 let time pass (virtual time when headless)
//   tap X Y                      press and release at the point
//   tap-text "Label"             tap the top-most visible interactable element showing the label
//   tap-name "node name"         tap the top-most visible interactable node of that name
//   drag X1 Y1 X2 Y2 SECONDS     press, move over the time, release
//   wheel X Y NOTCHES            turn the wheel over the point by whole or part notches, as SDL
//                                counts them (1 = one notch; positive: away from the user)
//   type "text"                  type into the focused field, or the first visible one
//   back                         press the back key
//   key NAME                     press a navigation key: tab, shift-tab, enter, space, left, right,
//                                up, down, plus, minus
//   screenshot FILE              write the current frame as a PNG
//   dump FILE                    write every visible node as JSON lines
//   access FILE                  write what a screen reader is told, in reading order, as JSON lines
//   quit                         end the walk and the app
//
// A step that cannot be read, or that cannot be done (nothing shows the label, no field to type
// into, a point outside the window), stops the walk with a WalkError "file:line: what".
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

class Frontend;

class WalkError : public std::runtime_error {
 public:
  explicit WalkError(const std::string& message) : std::runtime_error(message) {}
};

struct WalkStep {
  enum class Kind { Wait, Tap, TapText, TapName, Drag, Wheel, Type, Back, Key, Screenshot, Dump, Access, Quit };
  Kind kind = Kind::Wait;
  int line = 0;
  std::vector<float> numbers;
  std::string text;  // the label, node name, typed text or file
};

class Walk {
 public:
  // Reads and checks the whole script before anything runs; throws WalkError.
  static Walk Load(const std::filesystem::path& file);
  // source names the script in messages.
  static Walk Parse(std::string_view script, const std::string& source);

  [[nodiscard]] const std::vector<WalkStep>& Steps() const { return steps_; }

  // Runs the steps in order; returns true when a quit step ended the walk. Throws WalkError.
  bool Run(Frontend& frontend) const;

 private:
  void RunStep(const WalkStep& step, Frontend& frontend) const;
  [[noreturn]] void Fail(const WalkStep& step, const std::string& what) const;

  std::string source_;
  std::vector<WalkStep> steps_;
};

}  // namespace engine::sdl
