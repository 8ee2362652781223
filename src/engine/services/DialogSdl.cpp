// SDL's message box as the dialog. SDL_ShowMessageBox blocks its calling thread
// until the user answers, so it runs on a thread of its own (the UI thread) and the
// main loop keeps its frames. The thread only writes its result into the shared
// slot, under its mutex; the main thread reads it in poll() and delivers it.
#include <SDL.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/DialogBackends.h"

namespace engine::services {
namespace {

// The box itself; any thread. An error leaves its text in `error`.
int showMessageBox(const DialogRequest& request, std::string& error) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < request.buttons.size(); ++i)
        buttons.push_back({0, int(i), request.buttons[i].c_str()});
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                  nullptr,
                                  request.title.c_str(),
                                  request.message.c_str(),
                                  int(buttons.size()),
                                  buttons.data(),
                                  nullptr};
    int id = -1;
    if (SDL_ShowMessageBox(&data, &id) != 0) {
        error = SDL_GetError();
        return Dialog::kNotShown;
    }
    // A box closed by its window's close button reports no button.
    return id >= 0 && id < int(buttons.size()) ? id : Dialog::kCancelled;
}

class SdlDialog final : public Dialog {
public:
    explicit SdlDialog(bool ownThread) : ownThread_(ownThread) {}
    ~SdlDialog() override {
        if (!thread_.joinable()) return;
        if (result_->finished()) {
            thread_.join();
            return;
        }
        // Only the user can close a message box; the program must not wait for that.
        log::warning("dialog: still open at the end; it is left to close by itself");
        thread_.detach(); // it touches nothing but the shared slot it co-owns
    }
    const char* backendName() const override { return "sdl"; }

protected:
    void open(const DialogRequest& request) override {
        result_ = std::make_shared<Result>();
        if (!ownThread_) {
            std::string error;
            const int answer = showMessageBox(request, error);
            result_->set(answer, error);
            return;
        }
        thread_ = std::thread([result = result_, request] {
            std::string error;
            const int answer = showMessageBox(request, error);
            // SDL keeps its error text per thread and frees it only for threads it made.
            SDL_TLSCleanup();
            result->set(answer, error);
        });
    }

    void poll() override {
        if (!result_ || !result_->finished()) return;
        if (thread_.joinable()) thread_.join();
        auto [answer, error] = result_->take();
        result_.reset();
        if (!error.empty())
            log::warning("dialog: the message box could not be shown (" + error + "); no dialog, no answer");
        answered(answer);
    }

private:
    // What the UI thread hands over; shared so a detached thread never outlives it.
    struct Result {
        void set(int a, const std::string& e) {
            std::lock_guard<std::mutex> lock(m);
            answer = a;
            error = e;
            done = true;
        }
        bool finished() {
            std::lock_guard<std::mutex> lock(m);
            return done;
        }
        std::pair<int, std::string> take() {
            std::lock_guard<std::mutex> lock(m);
            return {answer, error};
        }
        std::mutex m;
        bool done = false;
        int answer = Dialog::kNotShown;
        std::string error;
    };

    bool ownThread_;
    std::shared_ptr<Result> result_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<Dialog> makeSdlDialog(bool ownThread) { return std::make_unique<SdlDialog>(ownThread); }

std::unique_ptr<Dialog> makePlatformDialog() { return makeSdlDialog(); }

} // namespace engine::services
