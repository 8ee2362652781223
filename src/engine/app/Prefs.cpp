#include "engine/app/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
using json = nlohmann::json;
using Values = std::map<std::string, std::variant<int, float, std::string>>;

// JSON has no NaN or infinity; such floats are written as text so that one odd
// value cannot make the whole file unreadable.
json floatToJson(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return v;
}

float floatFromJson(const json& j) {
    if (j.is_number()) return j.get<float>();
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    throw std::runtime_error("float entry holds the text \"" + s + "\"");
}

int intFromJson(const json& j) {
    if (!j.is_number_integer()) throw std::runtime_error("int entry is not an integer");
    auto v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::runtime_error("int entry out of range");
    return static_cast<int>(v);
}

const json& section(const json& doc, const char* name) {
    static const json empty = json::object();
    auto it = doc.find(name);
    if (it == doc.end()) return empty;
    if (!it->is_object()) throw std::runtime_error(std::string("section \"") + name + "\" is not an object");
    return *it;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Moves an unreadable store out of the way under a name no earlier copy uses.
std::string keepAside(const std::string& path) {
    std::string base = path + ".corrupt-" + utcStamp();
    std::string target = base;
    for (int n = 1; fileExists(target); ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) return "";
    return target;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Data on disk before the rename, the rename on disk before we report success.
bool writeDurably(const std::string& tmp, const std::string& data) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
Values parse(const json& doc) {
    if (!doc.is_object()) throw std::runtime_error("the file is not a JSON object");
    Values values;
    for (auto& [k, v] : section(doc, "int").items())
        values[k] = intFromJson(v);
    for (auto& [k, v] : section(doc, "float").items())
        values[k] = floatFromJson(v);
    for (auto& [k, v] : section(doc, "string").items()) {
        if (!v.is_string()) throw std::runtime_error("string entry \"" + k + "\" is not text");
        values[k] = v.get<std::string>();
    }
    return values;
}

void keepAsideAndLog(const std::string& path, const std::string& why) {
    std::string kept = keepAside(path);
    if (kept.empty())
        log::error("preferences: " + path + " is unreadable (" + why +
                   ") and could not be moved aside: " + std::strerror(errno) + "; starting empty");
    else
        log::error("preferences: " + path + " is unreadable (" + why + "); kept as " + kept +
                   "; starting empty");
}

std::string serialise(const Values& values) {
    json doc = {{"int", json::object()}, {"float", json::object()}, {"string", json::object()}};
    for (auto& [k, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            doc["int"][k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            doc["float"][k] = floatToJson(*f);
        else
            doc["string"][k] = std::get<std::string>(v);
    }
    // Text that is not UTF-8 is written with replacement characters rather than
    // making the whole save fail.
    return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

template <class T> T lookup(const Values& values, const std::string& key, const T& def) {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}
} // namespace

Prefs& Prefs::get() {
    static Prefs p;
    return p;
}

void Prefs::open(const std::string& folder) {
    path_ = folder + "/prefs.json";
    values_.clear();
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        if (fileExists(path_)) keepAsideAndLog(path_, "cannot be read");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    try {
        values_ = parse(json::parse(text.str()));
    } catch (const std::exception& e) {
        keepAsideAndLog(path_, e.what());
    }
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int Prefs::getInt(const std::string& key, int def) const { return lookup(values_, key, def); }
float Prefs::getFloat(const std::string& key, float def) const { return lookup(values_, key, def); }
std::string Prefs::getString(const std::string& key, const std::string& def) const {
    return lookup(values_, key, def);
}
void Prefs::setInt(const std::string& key, int v) { values_[key] = v; }
void Prefs::setFloat(const std::string& key, float v) { values_[key] = v; }
void Prefs::setString(const std::string& key, const std::string& v) { values_[key] = v; }
void Prefs::deleteKey(const std::string& key) { values_.erase(key); }
void Prefs::deleteAll() { values_.clear(); }

bool Prefs::save() {
    if (path_.empty()) {
        log::error("preferences: save before open; nothing written");
        return false;
    }
    std::string tmp = path_ + ".tmp";
    if (!writeDurably(tmp, serialise(values_))) {
        log::error("preferences: cannot write " + tmp + ": " + std::strerror(errno) + "; " + path_ +
                   " left as it was");
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        log::error("preferences: cannot replace " + path_ + ": " + std::strerror(errno) +
                   "; it is left as it was");
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(folderOf(path_));
    return true;
}

} // namespace engine
