#include "shell/ui/ShareChooser.h"

#include <imgui.h>

#include <string>

#include "shell/window/Platform.h"

namespace mf {

void ShareChooser::offer(const SharedText& text) {
    if (shareText(text.subject, text.body)) return;  // the system's own chooser took it
    if (!shown_) shown_ = text;
}

void ShareChooser::draw() {
    if (!shown_) return;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x / 2, io.DisplaySize.y / 2}, ImGuiCond_Appearing, {0.5f, 0.5f});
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
    if (!open) close();
}

}  // namespace mf
