/*
 * Picks the notice's texts by the system language, joins message, reason and advice into one body
 * and hands it to the platform dialog, with the log as fallback.
 */
#include "engine/app/LockNotice.h"

#include "engine/core/Log.h"
#include "engine/services/Dialog.h"
#include "engine/services/SystemLanguage.h"

namespace engine {
namespace {

struct Texts {
    const char* language;
    const char* title;
    const char* message; // then the reason, then the advice
    const char* advice;
};
constexpr Texts kTexts[] = {
    {"en", "Child lock is off", "The child lock is off: ",
     "\n\nTo lock the toy, write kiosk=1 on a line of its own in config.ini, save it as plain text and "
     "start the toy again."},
    {"ja", "チャイルドロックはオフです", "チャイルドロックはオフになっています：",
     "\n\nロックするには config.ini に kiosk=1 "
     "と1行で書き、テキストとして保存してから、もう一度起動してください。"},
};

const Texts& textsFor(const std::string& language) {
    // The match is exact: "ja" finds the Japanese texts, while a longer code such as "ja-JP" would
    // get the fallback.
    for (const Texts& t : kTexts)
        if (language == t.language) return t;
    // The fallback is the first entry, so English has to stay first in the table.
    return kTexts[0];
}

} // namespace

void showLockRefused(const std::string& why) {
    const Texts& t = textsFor(services::systemLanguage());
    const bool shown = services::Dialog::get().show(
        {t.title, std::string(t.message) + why + t.advice, {"OK"}, true}, nullptr);
    if (!shown) log::warning("child lock: the notice that it is off cannot be shown: " + why);
}

} // namespace engine
