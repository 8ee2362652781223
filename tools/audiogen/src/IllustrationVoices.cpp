#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Spoken.h"

namespace audiogen {

namespace {

// Words that espeak-ng's Japanese rules misread, given as its own phonemes.
// It reads りゅ as "ryau", so the letter W would come out as "daburyau".
const std::map<std::string, std::string> kPhonemeFixes = {
    {"だぶりゅー", "[[d,abur`_j'u:]]"},
};

/// True when every character is hiragana, katakana or the long-vowel mark:
/// espeak-ng reads kanji as Chinese and Latin letters as English.
bool isKana(const std::string& word) {
    // In UTF-8 the block U+3040..U+30FF is E3 81 80 .. E3 83 BF.
    if (word.empty() || word.size() % 3 != 0) return false;
    for (std::size_t i = 0; i < word.size(); i += 3) {
        const auto lead = static_cast<unsigned char>(word[i]);
        const auto middle = static_cast<unsigned char>(word[i + 1]);
        if (lead != 0xE3 || middle < 0x81 || middle > 0x83) return false;
    }
    return true;
}

std::string spokenText(const std::string& word) {
    const auto fix = kPhonemeFixes.find(word);
    if (fix != kPhonemeFixes.end()) return fix->second;
    if (!isKana(word))
        throw std::runtime_error("\"" + word + "\" is not all kana; espeak-ng would misread it");
    return word;
}

} // namespace

SpokenClips illustrationVoices(const std::filesystem::path& table) {
    std::ifstream in(table);
    if (!in) throw std::runtime_error("cannot read " + table.string());
    const nlohmann::json json = nlohmann::json::parse(in);
    SpokenClips clips;
    for (const auto& set : json.at("sets")) {
        for (const auto& item : set.at("items")) {
            const std::string word = item.at("word").get<std::string>();
            clips.push_back(
                {"voice/" + item.at("clip").get<std::string>(), {kJapaneseVoice, spokenText(word)}});
        }
    }
    return clips;
}

} // namespace audiogen
