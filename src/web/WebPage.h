#pragma once

#include <string>

// The page around the game in the browser: what the window cannot do through SDL there.
namespace mf::web {

// The browser's clipboard (asynchronous; a refusal is logged to the console).
void copyText(const std::string& text);
// The Web Share API where the browser has it; false when it has none.
bool shareText(const std::string& subject, const std::string& body);
// Offers a file of the game's file system to the player as a download.
void offerDownload(const std::string& path);
// The game has quit: the canvas gives way to a page saying so.
void showEnded();

}  // namespace mf::web
