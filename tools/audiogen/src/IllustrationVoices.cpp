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

std::string spokenText(const std::string& word) {
  const auto fix = kPhonemeFixes.find(word);
  return fix == kPhonemeFixes.end() ? word : fix->second;
}

}  // namespace

SpokenClips illustrationVoices(const std::filesystem::path& table) {
  std::ifstream in(table);
  if (!in) throw std::runtime_error("cannot read " + table.string());
  const nlohmann::json json = nlohmann::json::parse(in);
  SpokenClips clips;
  for (const auto& set : json.at("sets")) {
    for (const auto& item : set.at("items")) {
      const std::string word = item.at("word").get<std::string>();
      clips.push_back({"voice/" + item.at("clip").get<std::string>(), {kJapaneseVoice, spokenText(word)}});
    }
  }
  return clips;
}

}  // namespace audiogen
