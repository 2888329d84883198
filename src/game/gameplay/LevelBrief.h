#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace mf {

class Schema;

// Tells the player what the level to be played holds, on a panel that shows before it
// (the instructions, the loading panels): its number, its task and its prey by kind. The
// prey lines are content, one hidden text per level under `briefs` (child n-1 for level n).
// The texts follow the stored level number while the panel shows, so they are in place from
// its first frame, and they are the game's own task texts, never changed.
class LevelBrief : public Behaviour {
public:
    static constexpr const char* kName = "LevelBrief";
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    void onEnable() override { refresh(); }
    void update(float) override { refresh(); }

    // The prey line of a level from the briefs' children; empty for a level without one.
    static std::string preyLine(const SceneObject& briefs, int32_t level);

    SceneObject briefs;
    TextLabel title;  // "Level N"; optional
    TextLabel task;   // the level's task; optional
    TextLabel prey;   // optional

private:
    void refresh();

    bool written_ = false;
    int32_t writtenLevel_ = 0;
    std::string titleText_;
    std::string taskText_;
};

}  // namespace mf
