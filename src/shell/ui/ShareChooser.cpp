/*
 * Falls back to an ImGui window for a shared text that the platform's own chooser does not take.
 * offer() fills shown_, and that one optional is the whole state: while it holds a text, takes()
 * claims presses and draw() paints the window; once close() empties it, both return at once.
 */
#include "shell/ui/ShareChooser.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "shell/window/Platform.h"
#include "view/Bindings.h"

namespace mf {

void ShareChooser::offer(const SharedText& text) {
    if (shareText(text.subject, text.body)) return;  // the system's own chooser took it
    if (!shown_) shown_ = text;
}

bool ShareChooser::takes(const SDL_Event& event) {
    if (!shown_) return false;
    const Binding* back = findBinding("back");
    const char* name = nullptr;
    const std::vector<InputName>* closers = nullptr;
    if (event.type == SDL_KEYDOWN) {
        // A held key's repeats are swallowed before the match, so only a fresh press closes the
        // dialog.
        if (event.key.repeat) return true;
        name = SDL_GetScancodeName(event.key.keysym.scancode);
        if (back) closers = &back->keys;
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        if (back) closers = &back->pad;
    } else {
        // Releases and pointer events go on to the caller, so a key already down when the dialog
        // opened can still be let go.
        return false;
    }
    if (closers && name && std::any_of(closers->begin(), closers->end(), [name](const InputName& input) {
            return std::strcmp(input.sdl, name) == 0;
        })) {
        close();
    }
    return true;
}

void ShareChooser::draw(const UiFonts& fonts) {
    if (!shown_) return;
    // Drawn with the default face: its atlas gains any characters these texts need.
    fonts.note(shown_->chooserTitle);
    fonts.note(shown_->subject);
    fonts.note(shown_->body);
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x / 2, io.DisplaySize.y / 2}, ImGuiCond_Appearing, {0.5f, 0.5f});
    // A height of 0 lets ImGui fit the window to its texts.
    ImGui::SetNextWindowSize({io.DisplaySize.x * 0.5f, 0}, ImGuiCond_Appearing);
    bool open = true;
    // The title shows; the part after ### keeps the window the same one whatever it says.
    const std::string title = shown_->chooserTitle + "###share";
    if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::TextWrapped("%s", shown_->subject.c_str());
        ImGui::Separator();
        ImGui::TextWrapped("%s", shown_->body.c_str());
        ImGui::Spacing();
        if (ImGui::Button("Copy to clipboard")) copyText(shown_->subject + "\n" + shown_->body);
        ImGui::SameLine();
        if (ImGui::Button("Close")) open = false;
    }
    ImGui::End();
    // Closing waits until here because the title and the widgets above read shown_, which close()
    // empties.
    if (!open) close();
}

}  // namespace mf
