#include "engine/app/Trace.h"

#include <fstream>

#include "engine/app/Dump.h"
#include "engine/audio/Audio.h"
#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct Trace::Sink {
    std::ofstream out;
    double seconds = 0;
    long frame = 0;
    bool unflushed = false;
};

Trace::Trace() : sink_(std::make_shared<Sink>()) {}
Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
    sink_->out.open(path, std::ios::binary | std::ios::trunc);
    if (!sink_->out) {
        log::error("trace: cannot write " + path);
        return false;
    }
    logToken_ = log::addListener([this](LogLevel level, const std::string& msg) {
        write("log", {{"level", log::levelName(level)}, {"msg", msg}});
    });
    audio::setPlaybackListener(
        [this](const std::string& action, const std::string& kind, const std::string& clip, int channel) {
            write("sound", {{"action", action}, {"kind", kind}, {"clip", clip}, {"channel", channel}});
        });
    // The world keeps its listeners for good; this one goes quiet once the trace is gone.
    std::weak_ptr<Sink> weak = sink_;
    World::get().addSceneListener([this, weak](const SceneEvent& e) {
        if (auto alive = weak.lock(); alive && alive->out.is_open())
            write("scene", {{"action", toText(e.action)}, {"name", e.name}, {"mode", toText(e.mode)}});
    });
    return true;
}

bool Trace::isOpen() const { return sink_->out.is_open(); }

void Trace::close() {
    if (!isOpen()) return;
    log::removeListener(logToken_);
    audio::setPlaybackListener(nullptr);
    sink_->out.close();
}

void Trace::setClock(double seconds, long frame) {
    // The last frame's lines go out as the next begins: a test driving a window reads
    // the trace while the toy runs, and a run that is killed keeps what it wrote.
    if (sink_->unflushed) sink_->out.flush();
    sink_->unflushed = false;
    sink_->seconds = seconds;
    sink_->frame = frame;
}

void Trace::write(const std::string& ev, const Json& fields) {
    if (!isOpen()) return;
    Json line{{"t", roundForTrace(sink_->seconds, 6)}, {"frame", sink_->frame}, {"ev", ev}};
    for (auto& [key, value] : fields.items())
        line[key] = value;
    sink_->out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    sink_->unflushed = true;
}

void Trace::touch(const std::string& action, int finger, Vec2 d) {
    write(
        "input",
        {{"action", action}, {"finger", finger}, {"x", roundForTrace(d.x, 2)}, {"y", roundForTrace(d.y, 2)}});
}

void Trace::key(const std::string& action) { write("input", {{"action", action}}); }

void Trace::dump(const std::string& label) {
    if (!isOpen()) return;
    Json fields{{"label", label}, {"live", Object::liveCount()}};
    if (const long kb = residentKb(); kb >= 0) fields["rss_kb"] = kb;
    // Content still decoding in the background explains memory that grows meanwhile.
    fields["decoding"] = background::pending();
    // The renderer's caches, bounded: what they hold is not growth.
    const ui::Texture::CacheFigures cache = ui::Texture::cacheFigures();
    fields["pieces"] = cache.pieces;
    fields["piece_bytes"] = cache.pieceBytes;
    fields["opacity_bytes"] = cache.opacityBytes;
    fields["pose_copies"] = cache.poseCopies;
    fields["pose_draws"] = cache.poseDraws;
    fields["fonts"] = ui::fonts::openCount();
    fields["text_pictures"] = ui::Text::picturesKept();
    fields["objects"] = dumpObjects();
    write("dump", fields);
}

} // namespace engine
