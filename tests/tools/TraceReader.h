#pragma once
// Reading a run's trace (JSON Lines) in end-to-end checks.
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tracecheck {

using Json = nlohmann::json;

/// Every line of the trace; throws std::runtime_error naming the line that is not
/// JSON or lacks "t", "frame" or "ev".
inline std::vector<Json> readTrace(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::vector<Json> lines;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        const std::string where = path + ":" + std::to_string(number);
        Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded()) throw std::runtime_error(where + ": not JSON");
        if (!line.contains("t") || !line["t"].is_number() || !line.contains("frame") ||
            !line["frame"].is_number_integer() || !line.contains("ev") || !line["ev"].is_string())
            throw std::runtime_error(where + ": lacks \"t\", \"frame\" or \"ev\"");
        lines.push_back(std::move(line));
    }
    return lines;
}

/// The value at `key`: a top-level name, or a JSON pointer ("/objects/0/path"); null if absent.
inline const Json* lookup(const Json& line, const std::string& key) {
    if (key.empty() || key[0] != '/') return line.contains(key) ? &line[key] : nullptr;
    const Json::json_pointer pointer(key);
    return line.contains(pointer) ? &line[pointer] : nullptr;
}

/// Whether the value reads as `text`: strings exactly, numbers within 1e-3, booleans as true/false.
inline bool matches(const Json& value, const std::string& text) {
    if (value.is_string()) return value.get<std::string>() == text;
    if (value.is_boolean()) return text == (value.get<bool>() ? "true" : "false");
    if (value.is_number()) {
        try {
            std::size_t used = 0;
            const double want = std::stod(text, &used);
            return used == text.size() && std::abs(value.get<double>() - want) < 1e-3;
        } catch (const std::exception&) {
            return false;
        }
    }
    return value.dump() == text;
}

} // namespace tracecheck
