/*
 * Runs the frames to their end before returning, hands clipboard text to SDL, and turns ALSA's
 * messages into debug lines of one log. That log sits in a static pointer because ALSA's error
 * callback carries no user data.
 */
#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "shell/window/Platform.h"

namespace mf {

const SceneLoading kWindowLoading = SceneLoading::Thread;

void runFrames(FrameRunner& runner, std::function<void()> ended) {
    runner.run();
    ended();
}

namespace {

Log* audioLog = nullptr;
void alsaSays(const char* file, int line, const char* function, int, const char* format, ...) {
    // Checked before formatting, so a message the log would not show costs no text work.
    if (!audioLog || !audioLog->shows(LogLevel::Debug)) return;
    // vsnprintf cuts a message at 511 characters and still ends it with a null.
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    audioLog->debug(std::string("ALSA ") + file + ":" + std::to_string(line) + " " + function + ": " + text);
}

}  // namespace

// Only the pointer is kept, so the log must outlive the routing or be replaced here first.
void routeAudioMessages(Log* log) {
    audioLog = log;
    snd_lib_error_set_handler(log ? alsaSays : nullptr);
}

bool displayNamed() {
    return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void copyText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

bool shareText(const std::string&, const std::string&) {
    return false;
}

void pictureSaved(const std::filesystem::path&) {}

}  // namespace mf
