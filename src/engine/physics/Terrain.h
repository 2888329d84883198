#pragma once

#include <memory>

#include "engine/physics/TerrainGrid.h"
#include "platform/Component.h"

namespace mf {

struct PhysicsEntry;

// "Terrain": ground made from a height grid. The object's position is the grid's centre
// at height 0; the grid stays level whatever the object's turn. The renderer draws
// grid(), the collision shape is made from the same samples.
class Terrain final : public Component {
public:
    static constexpr const char* kName = "Terrain";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;
    ~Terrain() override;

    void onEnable() override;
    void onDisable() override;

    // The ground height under a world point (the nearest edge off the grid).
    float heightAt(float x, float z) const;
    // Made on first use from the fields and the flat areas' positions at that moment.
    const TerrainGrid& grid() const;

private:
    TerrainRecipe recipe_;
    ObjectList flatAreas_;
    mutable std::unique_ptr<TerrainGrid> grid_;
    std::shared_ptr<PhysicsEntry> entry_;
};

}  // namespace mf
