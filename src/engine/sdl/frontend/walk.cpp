/*
 * Turns a script into checked steps and then plays them against a running front end. Parse splits
 * each line into tokens, looks the first one up in kForms and checks the arguments against that
 * row, so a malformed line throws before a step has run. Run hands the steps to RunStep one at a
 * time, which converts between window pixels and interface units and acts through the testing
 * input functions. The failures it detects go through Fail, which names the script line the step
 * came from.
 */
#include "engine/sdl/frontend/walk.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/number_text.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/frontend.h"
#include "engine/sdl/frontend/node_dump.h"
#include "engine/testing/input_driver.h"
#include "engine/widgets.h"

namespace engine::sdl {
namespace {

using Kind = WalkStep::Kind;

// What each step takes: a number of numbers, or one text argument.
struct StepForm {
  std::string_view name;
  Kind kind;
  // The numbers follow the name directly, and Parse accepts exactly this many.
  int numbers;
  bool text;
  // Shown after "expected" when the arguments do not fit.
  std::string_view usage;
};

// The one table behind both parsing and messages: a new step needs a row here and a case in
// RunStep.
constexpr StepForm kForms[] = {
    {"wait", Kind::Wait, 1, false, "wait SECONDS"},
    {"tap", Kind::Tap, 2, false, "tap X Y"},
    {"tap-text", Kind::TapText, 0, true, "tap-text \"Label\""},
    {"tap-name", Kind::TapName, 0, true, "tap-name \"node name\""},
    {"drag", Kind::Drag, 5, false, "drag X1 Y1 X2 Y2 SECONDS"},
    {"wheel", Kind::Wheel, 3, false, "wheel X Y NOTCHES"},
    {"type", Kind::Type, 0, true, "type \"text\""},
    {"back", Kind::Back, 0, false, "back"},
    {"screenshot", Kind::Screenshot, 0, true, "screenshot FILE"},
    {"dump", Kind::Dump, 0, true, "dump FILE"},
    {"quit", Kind::Quit, 0, false, "quit"},
};

const StepForm& FormOf(Kind kind) {
  for (const auto& form : kForms) {
    if (form.kind == kind) return form;
  }
  return kForms[0];
}

// Splits a line into words and "quoted strings"; nullopt when a quote is left open.
std::optional<std::vector<std::string>> Tokens(std::string_view line) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < line.size()) {
    // A carriage return counts as blank because Load reads in binary, which leaves Windows line
    // ends in place.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string token;
    // A quote opens a string only at the start of a token: ab"c d" splits into ab"c and d". An
    // empty pair of quotes still yields a token, an empty one.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          token += line[i++];
        } else {
          token += c;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token += line[i++];
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::optional<float> Number(const std::string& token) {
  const std::optional<float> value = ParseFloat(token);
  // Infinity and NaN are refused here, so the later range checks compare ordinary numbers.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The top-most visible node of the name whose tap reaches an interactable button.

}  // namespace

Walk Walk::Load(const std::filesystem::path& file) {
  // An empty file is not an error; it gives a walk without steps.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw WalkError(file.string() + ": cannot read the walk");
  std::stringstream content;
  content << in.rdbuf();
  return Parse(content.str(), file.string());
}

Walk Walk::Parse(std::string_view script, const std::string& source) {
  Walk walk;
  walk.source_ = source;
  int lineNumber = 0;
  size_t start = 0;
  // The bound is inclusive so that text after the last newline is read too. Without a further
  // newline, end becomes script.size() and start moves one past it, which ends the loop: "wait 1"
  // has size 6, so start becomes 7.
  while (start <= script.size()) {
    const size_t end = std::min(script.find('\n', start), script.size());
    const std::string_view line = script.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::string where = source + ":" + std::to_string(lineNumber) + ": ";

    const size_t first = line.find_first_not_of(" \t\r");
    // Blank lines must be skipped before tokenizing: the lines that remain have at least one
    // token, which front() below relies on. A # is a comment only at the start of a line; in "back
    // # home" it counts as an argument.
    if (first == std::string_view::npos || line[first] == '#') continue;
    const auto tokens = Tokens(line);
    if (!tokens) throw WalkError(where + "a quote is not closed");

    const std::string& name = tokens->front();
    const StepForm* form = nullptr;
    for (const auto& candidate : kForms) {
      if (candidate.name == name) form = &candidate;
    }
    if (form == nullptr) throw WalkError(where + "unknown step " + Quoted(name));

    // The name itself is not counted: drag needs 5 arguments, so 6 tokens.
    const size_t expected = static_cast<size_t>(form->numbers) + (form->text ? 1U : 0U);
    if (tokens->size() - 1 != expected) throw WalkError(where + "expected " + std::string(form->usage));

    WalkStep step;
    step.kind = form->kind;
    step.line = lineNumber;
    for (int i = 0; i < form->numbers; ++i) {
      const std::string& token = (*tokens)[static_cast<size_t>(i) + 1];
      const auto value = Number(token);
      if (!value) throw WalkError(where + Quoted(token) + " is not a number, expected " + std::string(form->usage));
      step.numbers.push_back(*value);
    }
    if (form->text) {
      step.text = tokens->back();
      // Typing an empty string is allowed, while an empty label, node name or file is refused.
      if (step.text.empty() && step.kind != Kind::Type) throw WalkError(where + "expected " + std::string(form->usage));
    }
    // Both timed steps carry their seconds as the last number, which is why back() serves for
    // either. Zero is accepted.
    const bool timed = step.kind == Kind::Wait || step.kind == Kind::Drag;
    if (timed && step.numbers.back() < 0.0F) throw WalkError(where + "the time cannot be negative");
    walk.steps_.push_back(std::move(step));
  }
  return walk;
}

void Walk::Fail(const WalkStep& step, const std::string& what) const {
  // It throws in each case, so callers can use a pointer after a failed check has called Fail.
  throw WalkError(source_ + ":" + std::to_string(step.line) + ": " + std::string(FormOf(step.kind).name) + ": " + what);
}

bool Walk::Run(Frontend& frontend) const {
  for (const WalkStep& step : steps_) {
    // An earlier step may have made the app quit; the remaining steps are then skipped and the
    // result is true, as it is after a quit step.
    if (frontend.QuitRequested()) return true;
    if (step.kind == Kind::Quit) {
      frontend.Quit();
      return true;
    }
    RunStep(step, frontend);
  }
  return frontend.QuitRequested();
}

void Walk::RunStep(const WalkStep& step, Frontend& frontend) const {
  Runtime& runtime = frontend.GetRuntime();
  // Worked out anew for each step, so the bounds follow a window whose size changed during the
  // walk.
  const Vec2 window = frontend.ScreenToWindow(runtime.ScreenSize());
  // A window point, checked to lie inside the window: a tap outside it would do nothing.
  const auto checkInWindow = [&](Vec2 p) {
    // The far edges are excluded: in a window 800 wide, x may be 0 or 799.5 but not 800.
    if (p.x < 0 || p.y < 0 || p.x >= window.x || p.y >= window.y) {
      std::ostringstream what;
      what << p.x << " " << p.y << " lies outside the " << window.x << "x" << window.y << " window";
      Fail(step, what.str());
    }
  };
  // The step's window point, in interface units.
  const auto point = [&](size_t index) {
    // Takes two neighbouring numbers, so a drag reads its start at index 0, its end at index 2 and
    // its time at index 4.
    const Vec2 p{step.numbers[index], step.numbers[index + 1]};
    checkInWindow(p);
    return frontend.WindowToScreen(p);
  };
  // A found node, tapped where a finger would, when that point is in the window.
  const auto tapNode = [&](const Node& node) {
    const Vec2 at = testing::TapPoint(runtime, node);
    // TapPoint answers in interface units, while the check works in window pixels, hence the
    // conversion back.
    checkInWindow(frontend.ScreenToWindow(at));
    testing::TapAt(runtime, at);
  };

  switch (step.kind) {
    case Kind::Wait:
      frontend.RunFor(step.numbers[0]);
      break;
    case Kind::Tap:
      testing::TapAt(runtime, point(0));
      break;
    case Kind::TapText: {
      const Node* node = testing::FindButtonWithText(runtime, step.text);
      if (node == nullptr) Fail(step, "no visible interactable element shows " + Quoted(step.text));
      tapNode(*node);
      break;
    }
    case Kind::TapName: {
      const Node* node = testing::FindInteractableNode(runtime, step.text);
      if (node == nullptr) Fail(step, "no visible interactable node is named " + Quoted(step.text));
      tapNode(*node);
      break;
    }
    case Kind::Drag: {
      const Vec2 from = point(0);
      // Both ends are checked before the drag begins, so a bad end point fails without a press
      // having been sent.
      const Vec2 to = point(2);
      testing::Drag(runtime, from, to, step.numbers[4]);
      break;
    }
    case Kind::Wheel:
      // Notches, as SDL counts them.
      testing::WheelAt(runtime, point(0), step.numbers[2] * kWheelAxisPerNotch);
      break;
    case Kind::Type:
      // Checked first so that a walk with nowhere to type stops here with its line number.
      if (runtime.Events().Focused() == nullptr && testing::FirstVisibleInputField(runtime) == nullptr) {
        Fail(step, "no visible input field to type into");
      }
      testing::TypeText(runtime, step.text);
      break;
    case Kind::Back:
      testing::PressBack(runtime);
      break;
    case Kind::Screenshot:
      try {
        frontend.SaveScreenshot(step.text);
      } catch (const std::exception& e) {
        // Rethrown as a WalkError so the message carries the script line and step name.
        Fail(step, e.what());
      }
      break;
    case Kind::Dump: {
      std::ofstream out(step.text, std::ios::binary | std::ios::trunc);
      if (!out) Fail(step, "cannot write " + step.text);
      DumpVisibleNodes(runtime, frontend.WindowScale(), out);
      // Output is buffered, so a write error such as a full disk may show only when flushed.
      if (!out.flush()) Fail(step, "cannot write " + step.text);
      break;
    }
    case Kind::Quit:
      frontend.Quit();
      break;
  }
}

}  // namespace engine::sdl
