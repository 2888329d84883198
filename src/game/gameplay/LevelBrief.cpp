#include "gameplay/LevelBrief.h"

#include "gameplay/LevelTable.h"
#include "platform/Context.h"
#include "platform/Schema.h"
#include "platform/Ui.h"
#include "state/Prefs.h"

namespace mf {

namespace {

void setIfThere(const TextLabel& label, const std::string& text) {
    if (label.object()) label.setText(text);
}

}  // namespace

void LevelBrief::describe(Schema& s) {
    s.field("briefs", briefs);
    s.field("title", title);
    s.field("task", task);
    s.field("prey", prey);
}

std::string LevelBrief::preyLine(const SceneObject& briefs, int32_t level) {
    if (!briefs || level < 1 || level > briefs.childCount()) return {};
    const auto* text = briefs.child(level - 1).find<TextComponent>();
    return text ? text->text() : std::string();
}

void LevelBrief::refresh() {
    const int32_t level = prefs().getInt(Prefs::kLevelNumber);
    // The texts follow from the number alone: they are made again only when it changes.
    if (!written_ || level != writtenLevel_) {
        const LevelRule* rule = levelRule(level);
        // A number without a level (after the last) names nothing rather than a wrong level.
        titleText_ = rule ? "Level " + std::to_string(level) : std::string();
        taskText_ = rule ? rule->task : "";
        writtenLevel_ = level;
        written_ = true;
    }
    setIfThere(title, titleText_);
    setIfThere(task, taskText_);
    setIfThere(prey, preyLine(briefs, level));
}

}  // namespace mf
