#pragma once
// Numbers written out in words, as the parents' gate asks for them: a grown-up reads
// them at a glance, a child who cannot read yet (or reads only kana) cannot.
#include <string>

/// n (0 … 9999) in words: English ("four thousand seven hundred twelve", "forty-two")
/// or Japanese in kanji numerals ("四千七百十二", "四十二"). Outside the range: the digits.
std::string numberWords(int n, bool japanese);
