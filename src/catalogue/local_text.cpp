/*
 * Picks a text by the first language that has an entry.
 */
#include "catalogue/local_text.h"

#include <algorithm>

namespace catalogue {

bool IsAppLanguage(std::string_view code) {
  return std::find(kAppLanguages.begin(), kAppLanguages.end(), code) != kAppLanguages.end();
}

std::string LocalText::In(std::string_view language) const {
  for (const std::string_view code : {language, std::string_view("en"), std::string_view("pt")}) {
    // Presence decides, not content: an entry that exists but is empty is returned, without
    // falling back.
    if (const auto it = byLanguage.find(code); it != byLanguage.end()) return it->second;
  }
  return {};
}

}  // namespace catalogue
