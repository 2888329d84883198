/*
 * Builds two ImGui windows: a centred page with two sliders and a table of the bindings, and a
 * borderless one holding a single button. The page writes slider values straight through the
 * references in Choices and raises its settled flag when a drag ends. Whether the page is open is
 * not stored here: the caller learns of a press or a close from the returned bool. Both functions
 * must run between ImGui's NewFrame and Render.
 */
#include "shell/ui/ControlsPage.h"

#include <imgui.h>

#include <string>

namespace mf {

namespace {

// Joins the shown names with commas; an empty list, or one whose names are all empty, gives "-" so
// the table cell isn't blank.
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
    // ImGui answers for the last item submitted, so this must come straight after its slider. The
    // flag is or-ed in, so the second slider can't clear what the first one set.
    choices.settled = choices.settled || ImGui::IsItemDeactivatedAfterEdit();
    ImGui::SameLine(0, ImGui::GetFontSize() * 2);
    // The share is taken of the width still free after the first slider, its label and the gap,
    // not of the whole row.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.4f);
    ImGui::SliderInt("UI size", &choices.uiScalePercent, ControlsPage::kMinScale, ControlsPage::kMaxScale,
                     "%d %%", ImGuiSliderFlags_AlwaysClamp);
    choices.settled = choices.settled || ImGui::IsItemDeactivatedAfterEdit();
}

}  // namespace

bool ControlsPage::draw(InputDevice device, Choices& choices) {
    ImGuiIO& io = ImGui::GetIO();
    // The pivot of 0.5, 0.5 puts the window's middle, not its corner, on the display's centre. Set
    // again each frame, it follows a resized display.
    ImGui::SetNextWindowPos({io.DisplaySize.x / 2, io.DisplaySize.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSize({io.DisplaySize.x * 0.86f, io.DisplaySize.y * 0.86f}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.96f);
    bool open = true;
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove;
    // Passing the flag's address gives the title bar a close cross, which clears the same flag as
    // the Close button below.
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
            // Keeps the header row in view while the rows scroll; ImGui needs this before the
            // first row is submitted.
            ImGui::TableSetupScrollFreeze(0, 1);
            // The last argument is a stretch weight. The five add up to 6.2, so "Which wins" at
            // 2.0 takes about a third of the width.
            ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_None, 1.2f);
            ImGui::TableSetupColumn("Keys", ImGuiTableColumnFlags_None, 1.1f);
            ImGui::TableSetupColumn("Mouse", ImGuiTableColumnFlags_None, 1.1f);
            ImGui::TableSetupColumn("Gamepad", ImGuiTableColumnFlags_None, 0.8f);
            ImGui::TableSetupColumn("Which wins", ImGuiTableColumnFlags_None, 2.0f);
            ImGui::TableHeadersRow();
            for (const Binding& binding : bindings()) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                // The text goes through "%s" so that a percent sign in it isn't read as a format.
                ImGui::TextWrapped("%s", binding.what);
                ImGui::TableNextColumn();
                ImGui::TextWrapped("%s", names(binding.keys).c_str());
                ImGui::TableNextColumn();
                // The first character is read to test for an empty text, so the mouse pointer must
                // not be null.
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
    // End must be called whatever Begin returned, unlike EndTable, which belongs only to a
    // BeginTable that returned true.
    ImGui::End();
    return open;
}

bool ControlsPage::cornerButton(InputDevice device, const UiRect& slot, const UiFonts& fonts) {
    ImGui::SetNextWindowPos({slot.x, slot.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({slot.w, slot.h}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // A dark pill like the HUD's key hints beside it.
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, slot.h / 2);
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 150));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(30, 80, 45, 210));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(45, 110, 60, 230));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing;
    bool pressed = false;
    if (ImGui::Begin("##controls-corner", nullptr, flags)) {
        const std::string label = "Controls  [" + keyCap("controls", device) + "]";
        // The text takes about 60 % of the slot's height, as the HUD's key pills do.
        const float pixels = slot.h * 0.6f;
        ImFont* font = fonts.pick(pixels, label);
        ImGui::PushFont(font);
        // ImGui multiplies the font's own size by the global and the window scale, so both are
        // divided out. For a slot 40 high the text should be 24: with a font of 48 and a global
        // scale of 1.5 the window scale is 24 / 72, a third.
        ImGui::SetWindowFontScale(pixels / (font->FontSize * ImGui::GetIO().FontGlobalScale));
        pressed = ImGui::Button(label.c_str(), {slot.w, slot.h});
        ImGui::PopFont();
    }
    ImGui::End();
    // The counts must match the three colours and three style variables pushed above, and the pops
    // stand outside the if because the pushes do too.
    ImGui::PopStyleColor(3);
    ImGui::PopStyleVar(3);
    return pressed;
}

}  // namespace mf
