/*
 * Forwards text and number work to the platform's culture service, turning an empty tag into the
 * current culture's tag before each lookup that takes one. A tag given by the caller is passed on
 * unchanged, so one call can use another culture without switching the current one.
 */
#include "catalogue/culture_text.h"

#include "engine/platform.h"

namespace catalogue::culture {
namespace {

// The empty tag is the current culture.
std::string Resolved(std::string_view tag) {
  return tag.empty() ? engine::SystemCulture().Current() : std::string(tag);
}

}  // namespace

void SetCurrent(std::string_view tag) { engine::SystemCulture().SetCurrent(tag); }

std::string Current() { return engine::SystemCulture().Current(); }

std::string ToLower(std::string_view text, std::string_view tag) {
  return engine::SystemCulture().ToLower(text, Resolved(tag));
}

std::string ToUpper(std::string_view text, std::string_view tag) {
  return engine::SystemCulture().ToUpper(text, Resolved(tag));
}

std::string GeneralNumber(double value, std::string_view tag) {
  return engine::SystemCulture().FormatNumber(value, {.maxSignificant = 7}, Resolved(tag));
}

std::string FixedNumber(double value, int decimals, std::string_view tag) {
  // Equal minimum and maximum keep trailing zeros: 2.5 with two decimals comes out as 2.50.
  return engine::SystemCulture().FormatNumber(value, {.minFraction = decimals, .maxFraction = decimals}, Resolved(tag));
}

}  // namespace catalogue::culture
