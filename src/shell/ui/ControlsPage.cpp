#include "shell/ui/ControlsPage.h"

#include <imgui.h>

#include <string>

namespace mf {

namespace {

std::string names(const std::vector<InputName>& inputs) {
    std::string out;
    for (const InputName& input : inputs) {
        if (!out.empty()) out += ", ";
        out += input.shown;
    }
    return out.empty() ? "-" : out;
}

// Both sliders take effect while dragged; the file is written once a slider is let go.
void drawChoices(ControlsPage::Choices& choices) {
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.3f);
    ImGui::SliderInt("Volume", &choices.volume, 0, 100, "%d", ImGuiSliderFlags_AlwaysClamp);
    choices.settled = choices.settled || ImGui::IsItemDeactivatedAfterEdit();
    ImGui::SameLine(0, ImGui::GetFontSize() * 2);
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.4f);
    ImGui::SliderInt("UI size", &choices.uiScalePercent, ControlsPage::kMinScale, ControlsPage::kMaxScale,
                     "%d %%", ImGuiSliderFlags_AlwaysClamp);
    choices.settled = choices.settled || ImGui::IsItemDeactivatedAfterEdit();
}

}  // namespace

bool ControlsPage::draw(InputDevice device, Choices& choices) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x / 2, io.DisplaySize.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSize({io.DisplaySize.x * 0.86f, io.DisplaySize.y * 0.86f}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.96f);
    bool open = true;
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("Controls", &open, flags)) {
        const std::string close =
            std::string("Close (") + keyCap("controls", device) + " or " + keyCap("back", device) + ")";
        if (ImGui::Button(close.c_str())) open = false;
        ImGui::SameLine(0, ImGui::GetFontSize() * 2);
        drawChoices(choices);
        ImGui::Spacing();
        ImGuiTableFlags table = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH |
                                ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_ScrollY;
        if (ImGui::BeginTable("bindings", 5, table)) {
            ImGui::TableSetupScrollFreeze(0, 1);
            ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_None, 1.2f);
            ImGui::TableSetupColumn("Keys", ImGuiTableColumnFlags_None, 1.1f);
            ImGui::TableSetupColumn("Mouse", ImGuiTableColumnFlags_None, 1.1f);
            ImGui::TableSetupColumn("Gamepad", ImGuiTableColumnFlags_None, 0.8f);
            ImGui::TableSetupColumn("Which wins", ImGuiTableColumnFlags_None, 2.0f);
            ImGui::TableHeadersRow();
            for (const Binding& binding : bindings()) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextWrapped("%s", binding.what);
                ImGui::TableNextColumn();
                ImGui::TextWrapped("%s", names(binding.keys).c_str());
                ImGui::TableNextColumn();
                ImGui::TextWrapped("%s", *binding.mouse ? binding.mouse : "-");
                ImGui::TableNextColumn();
                ImGui::TextWrapped("%s", names(binding.pad).c_str());
                ImGui::TableNextColumn();
                ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(200, 210, 180, 255));
                ImGui::TextWrapped("%s", binding.note);
                ImGui::PopStyleColor();
            }
            ImGui::EndTable();
        }
    }
    ImGui::End();
    return open;
}

bool ControlsPage::cornerButton(InputDevice device) {
    // The bottom-left corner: clear of the HUD's labels, the minimap and the panels' buttons.
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({8, io.DisplaySize.y - 8}, ImGuiCond_Always, {0.0f, 1.0f});
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoFocusOnAppearing;
    bool pressed = false;
    if (ImGui::Begin("##controls-corner", nullptr, flags)) {
        const std::string label = "Controls  [" + keyCap("controls", device) + "]";
        pressed = ImGui::Button(label.c_str());
    }
    ImGui::End();
    return pressed;
}

}  // namespace mf
