#include <emscripten.h>
#include <emscripten/stack.h>

#include <utility>

#include "shell/window/Platform.h"
#include "web/WebPage.h"

namespace mf {

const SceneLoading kWindowLoading = SceneLoading::Slices;

namespace {

// clang-format off
// Leaving main for the browser's loop unwinds the stack pointer above the frames that the
// runner, the engine and the shell still live in. Once main has gone, before any frame or
// event handler runs, the pointer goes back below them, so nothing ever writes over them.
EM_JS(void, mf_keep_frames_above, (uintptr_t pointer), {
    Module["postRun"] = [].concat(Module["postRun"] || [], function () { stackRestore(pointer); });
});
// clang-format on

struct Loop {
    FrameRunner& runner;
    std::function<void()> ended;
};

void frame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->runner.step()) return;
    emscripten_cancel_main_loop();
    loop->ended();
    web::showEnded();
}

}  // namespace

void runFrames(FrameRunner& runner, std::function<void()> ended) {
    // Lives as long as the page: the loop never hands control back.
    auto* loop = new Loop{runner, std::move(ended)};
    mf_keep_frames_above(emscripten_stack_get_current());
    // 0 frames a second: the browser's own pace (requestAnimationFrame). The last argument
    // leaves main at once, running no destructor of the caller's stack.
    emscripten_set_main_loop_arg(frame, loop, 0, 1);
}

bool displayNamed() {
    return true;
}

void copyText(const std::string& text) {
    web::copyText(text);
}

bool shareText(const std::string& subject, const std::string& body) {
    return web::shareText(subject, body);
}

void routeAudioMessages(Log*) {}  // the browser's Web Audio prints nothing of its own

void pictureSaved(const std::filesystem::path& path) {
    web::offerDownload(path.string());
}

}  // namespace mf
