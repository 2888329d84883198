#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Log.h"

// What the window does differently on the desktop (PlatformDesktop.cpp) and in the browser
// (PlatformWeb.cpp); the build compiles one of the two.
namespace mf {

// Gives the runner's frames to the platform's main loop, one step() a frame, and calls
// `ended` once the run is over. The desktop loops here and returns after `ended`; the browser
// owns its loop, so there this returns to no one: the page calls each frame, and the objects
// of the caller's stack stay as they are while it does.
void runFrames(FrameRunner& runner, std::function<void()> ended);

// How a window's background loads are built while its frames go on: on a thread on the
// desktop, in slices at the frame boundaries in the browser, which gives the game no threads.
extern const SceneLoading kWindowLoading;

// Whether a display is named for the window before SDL looks for one: $DISPLAY,
// $WAYLAND_DISPLAY or a driver asked for by SDL_VIDEODRIVER on the desktop; the page's canvas
// is always there.
bool displayNamed();
// Puts the text on the system's clipboard.
void copyText(const std::string& text);
// Hands a shared text to the system's own share sheet; false when there is none (the
// desktop), and the window shows its dialog instead.
bool shareText(const std::string& subject, const std::string& body);
// The sound system's own complaints go to this log, at debug (ALSA prints each failed
// probe itself); none while it is null.
void routeAudioMessages(Log* log);
// A picture was written there: the browser offers it as a download; the desktop keeps it.
void pictureSaved(const std::filesystem::path& path);

}  // namespace mf
