#pragma once
// Who the running program is: the names and folders that belong to the product, not
// to the engine. The program's entry fills one in and hands it to Application::run;
// every engine text and folder that names the program is spelled from it.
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
    std::string windowTitle;
    /// The environment variable that names another assets folder.
    std::string assetsEnvVar;
    /// The installed assets: <program's folder>/../share/<shareFolder>.
    std::string shareFolder;
};

} // namespace engine
