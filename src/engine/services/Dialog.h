#pragma once
// The native message dialog behind one interface: a title, a message and up to a
// few buttons; the answer is the index of the button pressed.
//
// Rules every backend keeps:
// - One dialog at a time: show() refuses a second while one is open (false, no
//   answer). A dialog counts as open until its answer has been delivered.
// - The answer never arrives inside show(); pump(), which the frame runs once on
//   the main thread in its scheduled phase, delivers it. So the receiver may touch
//   the game freely and may show the next dialog from inside its answer.
// - Every show() that returned true is answered exactly once: a button, kCancelled
//   (closed without a button) or kNotShown (the platform could not show it, logged).
// Backends (DialogBackends.h): SDL's message box on a thread of its own, the
// browser's confirm(), and the harness's recorder that shows nothing and is answered by the script; the
// tests' fake is FakeDialog.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

struct DialogRequest {
    std::string title; // may be empty
    std::string message;
    std::vector<std::string> buttons; // at least one; the first is the positive one
    bool cancelable = false;          // whether closing without a button is an answer
};

class Dialog {
public:
    /// The answer: a button's index, or one of these.
    static constexpr int kCancelled = -1;
    static constexpr int kNotShown = -2;
    using Done = std::function<void(int answer)>;
    /// Hears every dialog of every backend: shown (answer unset) and answered.
    struct Listener {
        std::function<void(const DialogRequest&)> shown;
        std::function<void(const DialogRequest&, int answer)> answered;
    };

    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    /// The backend in use; until one is installed, the recorder with nobody
    /// listening (it shows nothing and waits for an answer from a script).
    static Dialog& get();
    /// Replaces the backend in use (null: the default). An answer the old one owed is dropped.
    static void install(std::unique_ptr<Dialog> backend);
    /// The harness's trace listens here; an empty listener stops it.
    static void setListener(Listener listener);

    virtual const char* backendName() const = 0;
    /// Opens the dialog; `done` hears the answer from a later pump(). False, doing
    /// nothing, while a dialog is open or when the request has no button.
    bool show(DialogRequest request, Done done);
    bool isOpen() const { return open_; }
    /// Main thread, once a frame: the backend's reports, then the answer.
    void pump();
    /// The open dialog's asker has gone: its answer is dropped. A backend that can
    /// take the dialog off the screen does (the harness's recorder, answering
    /// kCancelled); the desktop's message box stays until someone answers it, to no
    /// effect, and show() refuses another until then.
    void dismiss();
    /// The harness's script presses "yes" (the first button) or "no" (the second).
    /// False when that cannot be done here: no dialog open, no such button, or a
    /// real dialog that only the user can answer. The caller logs it.
    virtual bool answerFromScript(bool yes);

protected:
    Dialog() = default;
    /// Shows the dialog; reports through answered(), now or from a later poll().
    virtual void open(const DialogRequest& request) = 0;
    /// Once a frame, before the answer is delivered.
    virtual void poll() {}
    /// Takes the open dialog off the screen, if this backend can.
    virtual void takeDown() {}
    /// Main thread: the open dialog was answered; delivered at the next pump.
    void answered(int answer);
    const DialogRequest& current() const { return request_; }

private:
    DialogRequest request_;
    Done done_;
    bool open_ = false;
    bool hasAnswer_ = false;
    int answer_ = kNotShown;
};

} // namespace engine::services
