// The translation file's syntax: rows of cells separated by ";", one row per line. A cell that
// starts with a double quote runs to the next lone double quote, so it may hold ";" and line
// breaks; a doubled quote inside it is one quote. Lines end with LF or CR LF; empty lines hold no
// row. Unquoted cells are taken exactly as written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localisation {

struct TranslationRow {
  // The file's line (from 1, every line counted) where the row starts.
  std::size_t line = 0;
  std::vector<std::string> cells;
};

struct TranslationRows {
  std::vector<TranslationRow> rows;
  // Set when the text stops being readable (a quote never closed, text after a closing quote);
  // the rows before the fault are kept.
  std::optional<std::string> error;
  std::size_t errorLine = 0;
};

[[nodiscard]] TranslationRows SplitTranslationFile(std::string_view text);

// The placeholder numbers of a text ("{0}", "{1:..}"), sorted, each once; doubled braces are not
// placeholders.
[[nodiscard]] std::vector<int> Placeholders(std::string_view text);

}  // namespace localisation
