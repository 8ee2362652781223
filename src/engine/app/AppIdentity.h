#pragma once
// Who the running program is: the names and folders that belong to the product, not
// to the engine. The program's entry fills one in and hands it to Application::run;
// every engine text and folder that names the program is spelled from it.
#include <map>
#include <string>

namespace engine {

struct AppIdentity {
    /// The program's name: the --version line, the --help text, the prefix of
    /// command-line faults.
    std::string name;
    std::string version;
    /// The per-user data folder is <platform's folder>/<organisation>/<dataFolder>;
    /// with no such folder, <current folder>/<dataFolder>-data.
    std::string organisation;
    std::string dataFolder;
    /// The window's title, the name people read; a language may have its own.
    std::string windowTitle;
    std::map<std::string, std::string> windowTitles; // by language code ("ja")
    /// The window's class (X11's WM_CLASS, Wayland's app id): the desktop entry's
    /// StartupWMClass, so that a dock matches the window to its entry. Empty: SDL's.
    std::string windowClass;
    /// The environment variable that names another assets folder.
    std::string assetsEnvVar;
    /// The installed assets: <program's folder>/../share/<shareFolder>.
    std::string shareFolder;

    /// The title in that language, else the plain one.
    std::string titleIn(const std::string& language) const {
        auto it = windowTitles.find(language);
        return it == windowTitles.end() ? windowTitle : it->second;
    }
};

} // namespace engine
