/*
 * Reads the two input lists, a plain text file of names and a JSON table of illustrations, into
 * vectors that keep the order of the file. Both readers throw when the file cannot be opened.
 */
#include "Content.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace art {

std::vector<std::string> read_sprite_names(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // Strips Windows line ends and trailing spaces, which would otherwise become part of the
        // name. Lines left empty are skipped and take up no position in the list.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

std::vector<Illustration> read_illustrations(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<Illustration> out;
    // at() throws on a missing key, while value() below falls back to an empty string for the two
    // optional ones.
    for (const auto& set : doc.at("sets")) {
        for (const auto& item : set.at("items")) {
            Illustration il;
            il.set = set.at("set").get<std::string>();
            il.sprite = item.at("sprite").get<std::string>();
            il.twemoji = item.value("twemoji", "");
            il.glyph = item.value("glyph", "");
            il.word = item.at("word").get<std::string>();
            // Equal means both empty or both filled, and either case is refused.
            if (il.twemoji.empty() == il.glyph.empty())
                throw std::runtime_error(il.sprite + ": give exactly one of twemoji and glyph");
            out.push_back(il);
        }
    }
    return out;
}

} // namespace art
