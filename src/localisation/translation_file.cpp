/*
 * Splits the translation file into rows of cells and lists the placeholder numbers of a text.
 * RowReader moves one position through the text: ReadAll asks ReadRow for a row, which picks
 * ReadQuoted or ReadPlain by each cell's first character. The line count advances with the
 * position, inside quoted cells too, so reported lines match the file. A fault ends the reading
 * but keeps the rows before it.
 */
#include "localisation/translation_file.h"

#include <algorithm>
#include <cctype>

namespace localisation {

namespace {

// Walks the text once, counting lines as it goes.
class RowReader {
 public:
  explicit RowReader(std::string_view text) : text_(text) {}

  TranslationRows ReadAll() {
    TranslationRows result;
    while (at_ < text_.size()) {
      const std::size_t line = line_;
      TranslationRow row{line, {}};
      if (!ReadRow(row.cells)) {
        result.error = error_;
        result.errorLine = line_;
        return result;
      }
      // A line holding only "" is not blank: it is kept, and ReadRows then reports it as a row
      // without a key.
      const bool blank = row.cells.size() == 1 && row.cells.front().empty() && !quotedFirst_;
      if (!blank) result.rows.push_back(std::move(row));
    }
    return result;
  }

 private:
  // Reads cells up to and including the line's end; false at a fault.
  bool ReadRow(std::vector<std::string>& cells) {
    quotedFirst_ = false;
    for (;;) {
      std::string cell;
      const bool quoted = at_ < text_.size() && text_[at_] == '"';
      if (cells.empty()) quotedFirst_ = quoted;
      if (quoted ? !ReadQuoted(cell) : !ReadPlain(cell)) return false;
      cells.push_back(std::move(cell));
      // Tested after the cell is added, so a text ending in "a;" yields two cells, the second
      // empty.
      if (at_ >= text_.size()) return true;
      const char next = text_[at_];
      if (next == ';') {
        ++at_;
        continue;
      }
      if (EndOfLine()) return true;
      // Only a quoted cell can lead here, because ReadPlain stops just at a separator, a line end
      // or the text's end.
      error_ = "text after a closing quote";
      return false;
    }
  }

  bool ReadPlain(std::string& cell) {
    // Quotes further inside a plain cell and a CR without LF are ordinary characters.
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != ';' && text_[at_] != '\n' && !CrLfAt(at_)) ++at_;
    cell.assign(text_.substr(start, at_ - start));
    return true;
  }

  bool ReadQuoted(std::string& cell) {
    ++at_;
    for (;;) {
      const std::size_t close = text_.find('"', at_);
      if (close == std::string_view::npos) {
        error_ = "a quoted cell is never closed";
        return false;
      }
      AppendCounting(cell, text_.substr(at_, close - at_));
      at_ = close + 1;
      // In "a""b" the quote after a is followed by another, so one quote is added and the search
      // goes on, giving a"b.
      if (at_ < text_.size() && text_[at_] == '"') {
        cell.push_back('"');
        ++at_;
        continue;
      }
      return true;
    }
  }

  // Quoted text keeps its line breaks as LF, whatever the file's line ends are.
  void AppendCounting(std::string& cell, std::string_view part) {
    for (std::size_t i = 0; i < part.size(); ++i) {
      if (part[i] == '\r' && i + 1 < part.size() && part[i + 1] == '\n') continue;
      if (part[i] == '\n') ++line_;
      cell.push_back(part[i]);
    }
  }

  bool CrLfAt(std::size_t at) const { return text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n'; }

  bool EndOfLine() {
    if (CrLfAt(at_)) ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') {
      ++at_;
      ++line_;
      return true;
    }
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  bool quotedFirst_ = false;
  std::string error_;
};

}  // namespace

TranslationRows SplitTranslationFile(std::string_view text) { return RowReader(text).ReadAll(); }

std::vector<int> Placeholders(std::string_view text) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
    // Skips "{}", an unclosed brace and numbers of more than six digits, which keeps std::stoi
    // within int's range.
    if (end == i + 1 || end - i > 7 || end >= text.size() || (text[end] != '}' && text[end] != ':')) continue;
    numbers.push_back(std::stoi(std::string(text.substr(i + 1, end - i - 1))));
    // Resumes after the number, so a placeholder nested in a format part, as in "{0:{1}}", is
    // found too.
    i = end;
  }
  // std::unique removes only neighbours, hence the sort. "{1} {0} {1}" gives 0, 1, so ReadRows can
  // compare texts whose word order differs.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace localisation
