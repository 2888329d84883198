// The window's share dialog: one request at a time, titled as the request asks.
#include <gtest/gtest.h>
#include <imgui.h>

#include <sstream>

#include "shell/ui/ShareChooser.h"

namespace mf {
namespace {

TEST(ShareChooser, ShowsTheChoosersTitleAndKeepsTheFirstRequestWhileOpen) {
    ShareChooser dialog;
    EXPECT_FALSE(dialog.shown());
    dialog.offer({"Mirefang", "TITLE", "first", "Share Via"});
    dialog.offer({"Mirefang", "TITLE", "second", "Share Via"});
    ASSERT_TRUE(dialog.shown());
    EXPECT_EQ(dialog.shown()->chooserTitle, "Share Via");
    EXPECT_EQ(dialog.shown()->body, "first");
    dialog.close();
    EXPECT_FALSE(dialog.shown());
    dialog.offer({"Mirefang", "TITLE", "third", "Share Via"});
    ASSERT_TRUE(dialog.shown());
    EXPECT_EQ(dialog.shown()->body, "third");
}

SDL_Event key(SDL_Scancode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    return event;
}

SDL_Event padButton(SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// Open, it answers the keys and pad buttons itself: the ones that go back close it, and no
// other press reaches the game (Esc would otherwise ask to quit under the dialog).
TEST(ShareChooser, KeysAndPadButtonsAreItsOwnWhileOpen) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool closes;
    };
    const Case table[] = {
        {"Esc", key(SDL_SCANCODE_ESCAPE), true},
        {"the pad's B", padButton(SDL_CONTROLLER_BUTTON_B), true},
        {"the pad's Start", padButton(SDL_CONTROLLER_BUTTON_START), true},
        {"Enter", key(SDL_SCANCODE_RETURN), false},
        {"W", key(SDL_SCANCODE_W), false},
        {"the pad's A", padButton(SDL_CONTROLLER_BUTTON_A), false},
    };
    for (const Case& c : table) {
        ShareChooser dialog;
        EXPECT_FALSE(dialog.takes(c.event)) << c.what << " goes to the game while the dialog is shut";
        dialog.offer({"Mirefang", "TITLE", "body", "Share Via"});
        EXPECT_TRUE(dialog.takes(c.event)) << c.what;
        EXPECT_EQ(dialog.shown().has_value(), !c.closes) << c.what;
    }
    ShareChooser dialog;
    dialog.offer({"Mirefang", "TITLE", "body", "Share Via"});
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(dialog.takes(motion)) << "the pointer goes on to ImGui and the game's hit tests";
}

// Its texts come from the game's share requests, in any script: like every text the panels
// draw, they reach the font atlas, which gains their characters at the next rebuild.
TEST(ShareChooser, AsksTheFontsForTheCharactersOfWhatItShows) {
    std::ostringstream said;
    Log log{LogLevel::Warn, said};
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the test
    io.DisplaySize = {1280, 720};
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    const SharedText requests[] = {
        {"Mirefang", "TITLE", "Latin only", "Share Via"},
        {"Охота", "TITLE", "plain body", "Share Via"},
        {"Mirefang", "TITLE", "Ο κροκόδειλος", "Share Via"},
        {"Mirefang", "TITLE", "plain body", "Поделиться"},
    };
    for (const SharedText& request : requests) {
        UiFonts fonts(log);
        ShareChooser dialog;
        dialog.offer(request);
        ImGui::NewFrame();
        dialog.draw(fonts);
        ImGui::Render();
        const bool latin = request.body == "Latin only";
        EXPECT_EQ(fonts.missingGlyphs(), !latin)
            << request.subject << " / " << request.body << " / " << request.chooserTitle;
    }
    ImGui::DestroyContext();
}

}  // namespace
}  // namespace mf
