#pragma once
// Where a text's lines end when it must fit a width.
//
// A line may end at '\n' (always), after a space (the spaces at a line's end are
// dropped), and at U+200B, the zero-width space, with which a writer marks where a
// line may break (it is never drawn). Text written without spaces between its words,
// as Japanese is, may also break between two of its characters, unless that would cut
// a run of katakana (アクセス) or of Latin letters and digits, start a line with a
// closing mark or a small kana (、。」ー ゃ), or end one with an opening mark (「（).
// Where a text marks its breaks with U+200B, those (and its spaces) are the only
// places it breaks. A piece wider than a whole line is cut where it overflows.
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

/// The width of a piece of text, in the same units as the width asked for.
using MeasureText = std::function<int(const std::string&)>;

/// The lines of `text` no wider than `width` where the text allows, without the
/// marks and the spaces at their ends.
std::vector<std::string> breakLines(const std::string& text, int width, const MeasureText& measure);

} // namespace engine::ui
