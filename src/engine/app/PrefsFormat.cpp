#include "engine/app/PrefsFormat.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine::prefsformat {
namespace {
using json = nlohmann::json;

// JSON has no NaN or infinity; such floats are written as text so that one odd
// value cannot make the whole file unreadable.
json floatToJson(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return v;
}

float floatFromJson(const json& j) {
    if (j.is_number()) return j.get<float>();
    if (!j.is_string()) throw std::runtime_error("is not a number");
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    throw std::runtime_error("holds the text \"" + s + "\"");
}

int intFromJson(const json& j) {
    if (!j.is_number_integer()) throw std::runtime_error("is not an integer");
    // An unsigned value read as signed would wrap (2^64 - 1 to -1), so it is
    // compared as unsigned.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            throw std::runtime_error("is beyond 32 bits");
        return static_cast<int>(j.get<std::uint64_t>());
    }
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::runtime_error("is beyond 32 bits");
    return static_cast<int>(v);
}

std::string stringFromJson(const json& j) {
    if (!j.is_string()) throw std::runtime_error("is not text");
    return j.get<std::string>();
}

using Convert = Value (*)(const json&);

struct Section {
    const char* name;
    Convert convert;
};

// In the order the whole document is read: of two sections naming one key, the
// later one's value stays.
const Section kSections[] = {
    {"int", [](const json& j) { return Value(intFromJson(j)); }},
    {"float", [](const json& j) { return Value(floatFromJson(j)); }},
    {"string", [](const json& j) { return Value(stringFromJson(j)); }},
};

const Section* sectionNamed(const std::string& name) {
    for (const Section& s : kSections)
        if (name == s.name) return &s;
    return nullptr;
}

// A plain store read event by event: the top object, its sections, their scalar
// entries. Anything else it meets (a parse error, a nested value, a section that is
// no object, a section or key met twice, an entry of the wrong type) stops it, and
// the whole document decides instead, with the same answer as for any text.
class PlainStore : public nlohmann::json_sax<json> {
public:
    explicit PlainStore(Values& values) : values_(values) {}

    bool null() override { return scalar(nullptr); }
    bool boolean(bool v) override { return scalar(v); }
    bool number_integer(number_integer_t v) override { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
    bool string(string_t& v) override { return scalar(v); }
    bool binary(binary_t&) override { return false; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }

    bool start_object(std::size_t) override {
        if (depth_ == 1 && (!section_ || !seen_.insert(section_).second)) return false;
        if (depth_ > 1) return false;
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        section_ = nullptr;
        return true;
    }
    bool key(string_t& k) override {
        if (depth_ == 1)
            section_ = sectionNamed(k);
        else
            key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // Top-level scalars other than a section are not the store's and stay unread.
    bool scalar(json value) {
        if (depth_ == 1) return !section_;
        if (depth_ != 2) return false; // the text is one bare value
        try {
            const std::size_t before = values_.size();
            values_.emplace_hint(values_.end(), std::move(key_), section_->convert(value));
            return values_.size() > before;
        } catch (const std::exception&) {
            return false;
        }
    }

    Values& values_;
    int depth_ = 0;
    const Section* section_ = nullptr; // the section being read, or the top-level key's
    std::set<const Section*> seen_;
    std::string key_;
};

// Each key of the store's sections and how often it appears: the writer writes a key
// once, so a key met twice (in one section or two) is a damaged copy of another, and
// which of the two is the right one cannot be told.
class KeyCount : public nlohmann::json_sax<json> {
public:
    std::map<std::string, int> seen;
    std::map<std::string, int> sections;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_array(std::size_t) override { return ++depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool start_object(std::size_t) override { return ++depth_, true; }
    bool end_object() override { return --depth_, true; }
    bool key(string_t& k) override {
        if (depth_ == 1 && sectionNamed(k)) ++sections[k];
        if (depth_ == 2) ++seen[k]; // an entry of a section, of a known name or not
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    int depth_ = 0;
};

// Leaves out every key met more than once, naming it.
void dropRepeatedKeys(const std::map<std::string, int>& seen, Values& values,
                      std::vector<std::string>& damage) {
    for (const auto& [key, times] : seen) {
        if (times < 2) continue;
        values.erase(key);
        damage.push_back("\"" + key + "\" appears " + std::to_string(times) + " times");
    }
}

// One entry of a section; a value that does not read as its type is named in `damage`.
void readEntry(const Section& section, const std::string& key, const json& value, Values& values,
               std::vector<std::string>& damage) {
    try {
        values[key] = section.convert(value);
    } catch (const std::exception& e) {
        damage.push_back(std::string(section.name) + " \"" + key + "\" " + e.what());
    }
}

// Entries of one type; an entry (or a section) that does not read as its type is
// left out and named in `damage`.
void readSection(const json& doc, const Section& section, Values& values, std::vector<std::string>& damage) {
    auto it = doc.find(section.name);
    if (it == doc.end()) return;
    if (!it->is_object()) {
        damage.push_back(std::string("section \"") + section.name + "\" is not an object");
        return;
    }
    for (auto& [k, v] : it->items())
        readEntry(section, k, v, values, damage);
}

// The section an entry's value shows, where its section's name did not read: the
// writer writes every float with a fraction or an exponent, and a text that could be
// a float's or a string's is left out.
const Section* sectionOfValue(const json& v) {
    if (v.is_number_integer()) return sectionNamed("int");
    if (v.is_number_float()) return sectionNamed("float");
    if (v.is_string() && v != "nan" && v != "inf" && v != "-inf") return sectionNamed("string");
    return nullptr;
}

// A section of another name holding entries is most likely one of the three whose
// name was damaged: its entries are read by their values, and that said.
void readUnknownSections(const json& doc, Values& values, std::vector<std::string>& damage) {
    for (auto& [name, section] : doc.items()) {
        if (sectionNamed(name) || !section.is_object() || section.empty()) continue;
        damage.push_back("section \"" + name +
                         "\" is none of the store's; its entries are read by their values");
        for (auto& [key, value] : section.items()) {
            if (const Section* typed = sectionOfValue(value))
                readEntry(*typed, key, value, values, damage);
            else
                damage.push_back("\"" + key + "\" under \"" + name + "\" has no type its value shows");
        }
    }
}

// ---- a store that is no JSON any more, read line by line ----
//
// The writer puts each entry on a line of its own ("key": value, a comma after all but
// a section's last) and each section's name on the line that opens it, so one damaged
// byte spoils one line (two, when it is a line break). Each line is read on its own,
// in the section the last opening line named. An entry without its comma must be
// followed by the section's close, or the file may have been cut short inside its
// value. Under an opening line that does not read, an entry takes the type its value
// shows.

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

struct Line {
    std::string_view body; // without the blanks around it and a comma after it
    bool comma = false;
};

Line lineAt(std::string_view raw) {
    Line line{trimmed(raw)};
    if (!line.body.empty() && line.body.back() == ',') {
        line.comma = true;
        line.body = trimmed(line.body.substr(0, line.body.size() - 1));
    }
    return line;
}

bool closes(const Line& line) { return line.body == "}"; }

class LineReader {
public:
    LineReader(Values& values, std::vector<std::string>& damage) : values_(values), damage_(damage) {}

    // False when no line read as part of a store.
    bool read(std::string_view text) {
        std::vector<Line> lines;
        for (std::size_t at = 0; at <= text.size();) {
            auto end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            lines.push_back(lineAt(text.substr(at, end - at)));
            at = end + 1;
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            readLine(lines[i], i + 1 < lines.size() ? &lines[i + 1] : nullptr, i + 1);
        dropRepeatedKeys(seen_, values_, damage_);
        return understood_ > 0;
    }

private:
    void readLine(const Line& line, const Line* next, std::size_t number) {
        if (line.body.empty() || line.body == "{") return;
        if (closes(line)) {
            section_ = Context::none;
            return;
        }
        if (line.body.back() == '{') return opening(line, number);
        json entries = json::parse("{" + std::string(line.body) + "}", nullptr, false);
        if (entries.is_discarded() || !entries.is_object()) return unreadable(number);
        if (entries.size() == 1 && entries.begin()->is_object() && entries.begin()->empty()) {
            ++understood_; // an empty section
            section_ = Context::none;
            return;
        }
        if (!line.comma && !(next && closes(*next))) return unreadable(number, ", and may be cut short");
        for (auto& [key, value] : entries.items()) {
            if (value.is_structured()) return unreadable(number);
        }
        ++understood_;
        for (auto& [key, value] : entries.items())
            entry(key, value, number);
    }

    void opening(const Line& line, std::size_t number) {
        json doc = json::parse("{" + std::string(line.body) + "}}", nullptr, false);
        const Section* named =
            doc.is_discarded() || doc.size() != 1 ? nullptr : sectionNamed(doc.begin().key());
        if (!named) {
            section_ = Context::byValue;
            return unreadable(number, "; the entries under it are read by their values");
        }
        ++understood_;
        section_ = Context::named;
        named_ = named;
    }

    void entry(const std::string& key, const json& value, std::size_t number) {
        ++seen_[key];
        const Section* section = section_ == Context::named ? named_ : sectionOfValue(value);
        if (section_ == Context::none || !section)
            return damage_.push_back("line " + std::to_string(number) + ": \"" + key +
                                     "\" is in no section that reads");
        readEntry(*section, key, value, values_, damage_);
    }

    void unreadable(std::size_t number, const std::string& more = "") {
        damage_.push_back("line " + std::to_string(number) + " is unreadable" + more);
    }

    enum class Context { none, named, byValue };
    Values& values_;
    std::vector<std::string>& damage_;
    std::map<std::string, int> seen_;
    Context section_ = Context::none;
    const Section* named_ = nullptr;
    int understood_ = 0;
};
} // namespace

std::string write(const Values& values) {
    json doc = {{"int", json::object()}, {"float", json::object()}, {"string", json::object()}};
    for (auto& [k, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            doc["int"][k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            doc["float"][k] = floatToJson(*f);
        else
            doc["string"][k] = std::get<std::string>(v);
    }
    return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

bool read(const std::string& text, Values& values, std::vector<std::string>& damage, std::string& why) {
    values.clear();
    PlainStore plain(values);
    if (json::sax_parse(text, &plain)) return true;
    return readWhole(text, values, damage, why);
}

bool readWhole(const std::string& text, Values& values, std::vector<std::string>& damage, std::string& why) {
    values.clear();
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        if (LineReader(values, damage).read(text)) return true;
        values.clear();
        damage.clear();
        why = "the file is not JSON and no line of it reads as an entry";
        return false;
    }
    if (!doc.is_object()) {
        why = "the file is not a JSON object";
        return false;
    }
    for (const Section& section : kSections)
        readSection(doc, section, values, damage);
    readUnknownSections(doc, values, damage);
    KeyCount count;
    json::sax_parse(text, &count);
    dropRepeatedKeys(count.seen, values, damage);
    for (const auto& [name, times] : count.sections)
        if (times > 1)
            damage.push_back("section \"" + name + "\" appears " + std::to_string(times) +
                             " times; the last is read");
    return true;
}

} // namespace engine::prefsformat
