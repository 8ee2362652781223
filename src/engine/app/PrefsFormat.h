#pragma once
// The preference store's file text: a JSON object of three sections, "int", "float"
// and "string", each an object of key -> value, one entry a line. Floats that JSON
// cannot hold (NaN, infinities) are written as the texts "nan", "inf" and "-inf".
// Reading is forgiving: an entry (or a section) that does not read as its type is left
// out and named, so one bad value costs only its own key; so is a key met twice (one of
// them is a damaged copy) and a section of another name. Text that is no JSON any more
// is read line by line, where one damaged byte costs only its line's entry.
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine::prefsformat {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

/// The file text of `values`; text that is not UTF-8 is written with replacement
/// characters rather than failing.
std::string write(const Values& values);
/// Reads a store's text into `values`: false, with `why`, for text that is no store
/// at all; otherwise true, with each entry or section that did not read named in
/// `damage`. A plain store (no damage, each key once) is read in one pass without
/// building the document; any other text is read as readWhole() reads it.
bool read(const std::string& text, Values& values, std::vector<std::string>& damage, std::string& why);
/// The same answer by parsing the whole document first (line by line where it is no
/// JSON), for every text: the reference that read() agrees with.
bool readWhole(const std::string& text, Values& values, std::vector<std::string>& damage, std::string& why);

} // namespace engine::prefsformat
