/*
 * Splits CSV text into rows in a single pass, building `field`, moving it into `row` at a comma
 * and moving `row` into `rows` at a line break. A bad quoted field ends the parse with no rows at
 * all.
 */
#include "platform/text/Csv.h"

namespace platform {

std::optional<std::vector<std::vector<std::string>>> ParseCsv(std::string_view text,
                                                              std::string* error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool inRow = false;  // the current row has begun, even if only with an empty quoted field
  int line = 1;
  auto fail = [&](int at, const char* what) {
    if (error) *error = "line " + std::to_string(at) + ": " + what;
    return std::nullopt;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    inRow = true;
    // A quote opens a quoted field only at its start; in ab"c it is plain text.
    if (text[i] == '"' && field.empty()) {
      const int opened = line;
      for (++i;; ++i) {
        if (i >= text.size()) return fail(opened, "a quoted field is not closed");
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        // Breaks inside quotes count too, so later errors name the right line.
        if (text[i] == '\n') ++line;
        field += text[i];
      }
      if (i < text.size() && text[i] != ',' && text[i] != '\n' && text.substr(i, 2) != "\r\n") {
        return fail(line, "text after the closing quote of a field");
      }
      // The separator is left for the branches below, which store the field.
      continue;
    }
    if (text[i] == ',') {
      row.push_back(std::move(field));
      field.clear();
      ++i;
    } else if (text[i] == '\n' || text.substr(i, 2) == "\r\n") {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      inRow = false;
      i += text[i] == '\n' ? 1 : 2;
      ++line;
    } else {
      field += text[i++];
    }
  }
  // Stores a last row without a line break; after a final break inRow is false, so no empty row is
  // added.
  if (inRow) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace platform
