#pragma once
// PreviewKit: what the preview programs share. The frame of their command lines (one output
// picture, options read by the program, --set SLOT=VALUE, the usage fault), the headless start of
// the toy on a scratch data folder, the frames, and the picture written at the end.
//
// Rules:
// - parseCommandLine comes first: it names the program for usage lines and for the scratch folder.
// - A usage fault prints "PROGRAM: why" to stderr and exits with status 2; a picture that could not
//   be written is status 1.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace preview {

/// One frame of the previews, in seconds.
constexpr float kDt = 1.0f / 60;

/// A settings slot and the value a picture gives it (--set SLOT=VALUE).
using Slot = std::pair<int, int>;

/// Prints "PROGRAM: why" to stderr and exits with status 2.
[[noreturn]] void usage(const std::string& why);

/// The option being read: its name, and its value taken from the command line on demand.
class Option {
public:
    const std::string& name() const { return name_; }
    /// The word after the option; a usage fault when there is none.
    const std::string& value();
    /// The value as a number (strtof: what is not a number reads as 0).
    float number();
    /// The value as SLOT=VALUE.
    Slot slot();

private:
    friend std::string parseCommandLine(const char*, int, char**, const std::function<bool(Option&)>&);
    Option(const std::string& name, const std::vector<std::string>& args, std::size_t& at)
        : name_(name), args_(args), at_(at) {}
    const std::string& name_;
    const std::vector<std::string>& args_;
    std::size_t& at_;
};

/// Reads argv: `option` handles each option it knows (reading its value through the Option) and
/// returns false for one it does not; the first word that is no option is the output picture, which
/// is returned. Any other word, or no output picture, is a usage fault.
std::string parseCommandLine(const char* program, int argc, char** argv,
                             const std::function<bool(Option&)>& option);

/// Starts the toy headless as the game starts it: the preferences in a fresh scratch folder named
/// for the program, the screen at width x height game pixels, the content registered and the
/// manager scene loaded.
void start(int width = 1136, int height = 640);
/// Writes each slot's value into the saved settings.
void setSlots(const std::vector<Slot>& slots);
/// Runs frames of kDt until `seconds` have passed.
void frames(float seconds);
/// Writes the screen as drawn now to `path` and removes the scratch folder; the exit status.
int finish(const std::string& path);

} // namespace preview
