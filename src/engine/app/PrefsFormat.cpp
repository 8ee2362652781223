#include "engine/app/PrefsFormat.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <set>
#include <stdexcept>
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

// Entries of one type; an entry (or a section) that does not read as its type is
// left out and named in `damage`.
void readSection(const json& doc, const Section& section, Values& values, std::vector<std::string>& damage) {
    auto it = doc.find(section.name);
    if (it == doc.end()) return;
    if (!it->is_object()) {
        damage.push_back(std::string("section \"") + section.name + "\" is not an object");
        return;
    }
    for (auto& [k, v] : it->items()) {
        try {
            values[k] = section.convert(v);
        } catch (const std::exception& e) {
            damage.push_back(std::string(section.name) + " \"" + k + "\" " + e.what());
        }
    }
}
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
    json doc;
    try {
        doc = json::parse(text);
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
    if (!doc.is_object()) {
        why = "the file is not a JSON object";
        return false;
    }
    for (const Section& section : kSections)
        readSection(doc, section, values, damage);
    return true;
}

} // namespace engine::prefsformat
