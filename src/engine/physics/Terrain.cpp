/*
 * Makes a height grid from a recipe and puts it into the physics world as a static height field.
 * The grid is made on first use, by heightAt or onEnable, and then kept, so later changes to the
 * recipe or the flat areas do not reach it.
 */
#include "engine/physics/Terrain.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Schema.h"

namespace mf {

void Terrain::describe(Schema& schema) {
    schema.field("size", recipe_.size);
    schema.field("resolution", recipe_.resolution);
    schema.field("seed", recipe_.seed);
    schema.field("hills", recipe_.hills);
    schema.field("lakes", recipe_.lakes);
    schema.field("lakeDepth", recipe_.lakeDepth);
    schema.field("roughness", recipe_.roughness);
    schema.field("flatRadius", recipe_.flatRadius);
    schema.field("flatAreas", flatAreas_);
}

Terrain::~Terrain() {
    if (entry_ && entry_->world) entry_->world->remove(*entry_);
}

const TerrainGrid& Terrain::grid() const {
    if (!grid_) {
        // A copy, so that the flat spots, taken relative to the terrain's position, are not added
        // to the recipe itself.
        TerrainRecipe recipe = recipe_;
        Vec3 origin = object().position();
        for (const SceneObject& area : flatAreas_) recipe.flatSpots.push_back(area.position() - origin);
        grid_ = std::make_unique<TerrainGrid>(recipe);
    }
    return *grid_;
}

float Terrain::heightAt(float x, float z) const {
    Vec3 origin = object().position();
    return origin.y + grid().heightAt(x - origin.x, z - origin.z);
}

void Terrain::onEnable() {
    const TerrainGrid& heights = grid();
    float low = heights.lowest();
    // Keeps the height range above zero on level ground: with all samples at 2 it runs from 2 to
    // 2.001.
    float high = std::max(heights.highest(), low + 0.001f);
    // The shape reads the samples in place, so the grid must outlive it.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(heights.resolution(), heights.resolution(),
                                                             heights.samples().data(), low, high, 1, false);
    // Bullet sets the samples one unit apart; the scale spreads them to the grid's spacing and
    // leaves the heights alone.
    shape->setLocalScaling(btVector3(heights.spacingX(), 1.0f, heights.spacingZ()));
    auto entry = std::make_shared<PhysicsEntry>();
    entry->kind = EntryKind::Terrain;
    entry->node = object().handle();
    // Bullet centres a height field on the middle of its height range.
    entry->center = Vec3{0.0f, 0.5f * (low + high), 0.0f};
    entry->followsRotation = false;
    entry->object = std::make_unique<btCollisionObject>();
    entry->object->setCollisionShape(shape.get());
    entry->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    entry->shapes.push_back(std::move(shape));
    entry_ = entry;
    engineContext(*this).physicsWorld().add(entry);
}

void Terrain::onDisable() {
    if (entry_ && entry_->world) entry_->world->remove(*entry_);
    entry_.reset();
}

}  // namespace mf
