/*
 * Holds the app-wide switches and values and answers questions about the network and web
 * addresses. The volume and pause setters store the value, hand it to the audio output and then
 * write a trace line; the time scale is only stored and traced. The sleep and quit requests are
 * one-way flags that nothing here clears, so they are traced once at most.
 */
#include "AppState.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cstdio>
#include <string>

#include "AudioOut.h"
#include "Log.h"
#include "Trace.h"

namespace mf {

// Tries one significant digit, then two, and stops when the text reads back as the same float:
// 0.1f ends at "0.1". Nine digits are enough for any finite float, and NaN, equal to nothing,
// simply runs the loop out.
std::string traceNumber(float value) {
    char text[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

AppState::AppState(Trace& trace, AudioOut& audio, Log& log, bool online, UrlOpener openUrl)
    : trace_(trace), audio_(audio), log_(log), online_(online), openUrl_(std::move(openUrl)) {}

// Every set is traced, a repeated value too: the trace shows what the game asked for.
void AppState::setTimeScale(float scale) {
    timeScale_ = scale;
    trace_.line("timescale", traceNumber(scale));
}

void AppState::setMasterVolume(float volume) {
    volume_ = volume;
    audio_.setMasterVolume(volume);
    trace_.line("volume", traceNumber(volume));
}

void AppState::setAudioPaused(bool paused) {
    audioPaused_ = paused;
    audio_.setPaused(paused);
    trace_.line("audio", paused ? "paused" : "resumed");
}

void AppState::setScreenNeverSleeps() {
    if (screenNeverSleeps_) return;
    screenNeverSleeps_ = true;
    trace_.line("screen-sleep", "never");
}

void AppState::quit() {
    if (quit_) return;
    quit_ = true;
    trace_.line("quit", "");
}

bool AppState::networkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        unsigned flags = entry->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    // getifaddrs allocates the list, so it is freed after the early break too.
    freeifaddrs(list);
    return up;
}

bool AppState::internetReachable() const {
    return online_ && networkInterfaceUp();
}

bool AppState::openable(const std::string& address) {
    // rfind from position 0 can match only at the start, so this is a case-sensitive prefix test.
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

void AppState::openUrl(const std::string& address) {
    if (!openable(address)) {
        log_.warn("refused to open \"" + address + "\": only http and https addresses are opened");
        return;
    }
    trace_.line("open-url", address);
    if (openUrl_) openUrl_(address);
}

}  // namespace mf
