/*
 * Checks source dates and addresses by hand and reads the host and the year out of them. The two
 * checks judge the whole text, while Host and Year do not call them: they take the Source as it is
 * and fall back to an empty text or 0. The parsing works on views into the caller's text.
 */
#include "catalogue/dock_facts.h"

#include <algorithm>

namespace catalogue::API {
namespace {

bool Digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Needs text that Digits has accepted; the callers pass at most four digits, so the int cannot
// overflow.
int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

constexpr std::string_view kSchemes[] = {"https://", "http://"};

// What follows the scheme, or nothing when the address has neither scheme.
std::optional<std::string_view> AfterScheme(std::string_view address) {
  for (const std::string_view scheme : kSchemes) {
    if (address.starts_with(scheme)) return address.substr(scheme.size());
  }
  return std::nullopt;
}

}  // namespace

bool IsSourceDate(std::string_view text) {
  if (text.size() != 4 && text.size() != 7 && text.size() != 10) return false;
  if (!Digits(text.substr(0, 4))) return false;
  if (text.size() == 4) return true;
  if (text[4] != '-' || !Digits(text.substr(5, 2))) return false;
  const int month = Number(text.substr(5, 2));
  if (month < 1 || month > 12) return false;
  if (text.size() == 7) return true;
  if (text[7] != '-' || !Digits(text.substr(8, 2))) return false;
  const int year = Number(text.substr(0, 4));
  const int day = Number(text.substr(8, 2));
  // February gets 29 here and the return line takes it back outside leap years: 2023-02-29 passes
  // the table but fails on leap, 2024-02-29 passes both.
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day >= 1 && day <= kDays[month - 1] && (month != 2 || day <= 28 || leap);
}

bool IsSourceAddress(std::string_view text) {
  const std::optional<std::string_view> rest = AfterScheme(text);
  if (!rest || rest->empty() || std::string_view("/?#:").find(rest->front()) != std::string_view::npos) return false;
  // A user part ("https://noonsite.com@elsewhere.example") would make the host shown a lie.
  if (rest->substr(0, rest->find_first_of("/?#")).find('@') != std::string_view::npos) return false;
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, a byte of a non-ASCII letter would be negative without the cast and
    // count as a control character.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F || c == '\\' || c == '"' || c == '<' || c == '>';
  });
}

std::string Source::Host() const {
  const std::optional<std::string_view> rest = AfterScheme(address);
  if (!rest) return {};
  std::string_view host = rest->substr(0, rest->find_first_of("/?#"));
  host = host.substr(0, host.find(':'));
  if (host.starts_with("www.")) host.remove_prefix(4);
  return std::string(host);
}

int Source::Year() const {
  const std::string_view year = std::string_view(date).substr(0, 4);
  return year.size() == 4 && Digits(year) ? Number(year) : 0;
}

}  // namespace catalogue::API
