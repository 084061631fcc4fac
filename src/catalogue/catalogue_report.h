// What a publisher reads before a catalogue goes out, beside the faults that stop it: how many of
// each dock's values come with a source, and the texts that fall back to another language.
#pragma once

#include <string>
#include <vector>

#include "catalogue/catalogue_file.h"

namespace catalogue {

struct SourcedValues {
  int status = 0;  // 1 when the dock's status is sourced
  int notes = 0;
  int places = 0;  // places whose contacts have a source

  [[nodiscard]] int Total() const { return status + notes + places; }
};
[[nodiscard]] SourcedValues CountSourced(const API::Docks& dock);

// One line per app language that some texts lack, naming how many and the first of them.
[[nodiscard]] std::vector<std::string> MissingLanguages(const Catalogue& catalogue);

}  // namespace catalogue
