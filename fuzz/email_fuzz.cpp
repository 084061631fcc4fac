// The e-mail check against the e-mail pattern it stands for: on any text short enough for the
// pattern's backtracking to end soon, both give the same answer.
#include <cstddef>
#include <cstdint>

#include "engine/platform.h"
#include "services/extensions.h"
#include "support/fuzz_support.h"

namespace Extensions = services::Extensions;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Longer texts only repeat what shorter ones test, and the pattern can take minutes on them.
  constexpr std::size_t kLongest = 48;
  if (size > kLongest) return 0;
  const std::string_view text = fuzz::AsText(data, size);
  const bool pattern =
      engine::SystemCulture().MatchesWhole(Extensions::matchEmailPattern, text) && Extensions::VerifyEmailAddress(text);
  fuzz::Expect(Extensions::IsEmail(text) == pattern, "the e-mail check and the pattern differ");
  return 0;
}
