// Walk scripts: a script is read whole into steps, or refused with a WalkError "source:line: what".
// Every step read has the arguments of its kind, finite numbers and no negative time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/sdl/frontend/walk.h"
#include "support/fuzz_support.h"

namespace {

using Kind = engine::sdl::WalkStep::Kind;

std::size_t NumbersOf(Kind kind) {
  switch (kind) {
    case Kind::Wait: return 1;
    case Kind::Tap: return 2;
    case Kind::Drag: return 5;
    case Kind::Wheel: return 3;
    default: return 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = "fuzzed.walk";
  try {
    const engine::sdl::Walk walk = engine::sdl::Walk::Parse(fuzz::AsText(data, size), source);
    for (const engine::sdl::WalkStep& step : walk.Steps()) {
      fuzz::Expect(step.line > 0, "a step knows its line");
      fuzz::Expect(step.numbers.size() == NumbersOf(step.kind), "a step has the numbers of its kind");
      for (const float number : step.numbers) fuzz::Expect(std::isfinite(number), "a step's numbers are finite");
      if (step.kind == Kind::Wait || step.kind == Kind::Drag) {
        fuzz::Expect(step.numbers.back() >= 0.0F, "a step's time is not negative");
      }
      const bool takesText = step.kind == Kind::TapText || step.kind == Kind::TapName || step.kind == Kind::Screenshot ||
                             step.kind == Kind::Dump;
      if (takesText) fuzz::Expect(!step.text.empty(), "a step that names something names it");
    }
  } catch (const engine::sdl::WalkError& error) {
    fuzz::Expect(std::string_view(error.what()).starts_with(source + ":"), "a walk error names the script and line");
  }
  return 0;
}
