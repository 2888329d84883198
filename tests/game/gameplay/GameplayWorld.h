#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GameplayFixture.h"
#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "platform/Vec3.h"
#include "state/Prefs.h"
#include "support/TestWorld.h"

namespace mf::test {

// A test world entered at a stored level with the crocodile chosen, through the small
// gameplay fixture (or the shipped scene), with the first frame already run.
class GameplayWorld : public ::testing::Test {
protected:
    void enterFixture(int32_t level, int32_t crocodile = 0) {
        store(level, crocodile);
        world.openJson(gameplayFixture());
        world.frame();
    }
    void enterShipped(int32_t level, int32_t crocodile = 0) {
        store(level, crocodile);
        world.open("GamePlay");
        world.frame();
    }
    int32_t pref(const char* key) { return world.prefs().getInt(key); }
    // The crocodile stands at `where` on the ground (height left out).
    void expectStandsAt(const std::string& id, Vec3 where) {
        Vec3 at = world.object(id).position();
        EXPECT_NEAR(at.x, where.x, 0.05f) << id;
        EXPECT_NEAR(at.z, where.z, 0.05f) << id;
    }

    TestWorld world;

private:
    void store(int32_t level, int32_t crocodile) {
        world.prefs().setInt(Prefs::kLevelNumber, level);
        world.prefs().setInt(Prefs::kCurrentPlayer, crocodile);
    }
};

}  // namespace mf::test
