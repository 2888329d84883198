#pragma once

#include <cstdint>

namespace mf {

class AppServices;
class PrefStore;
class SceneObject;
class TextLabel;

// The five integers the game keeps between launches, and the small rules both scenes
// apply to them. Every other file names a key through these constants.
struct Prefs {
    static constexpr const char* kLevelNumber = "levelNumber";
    static constexpr const char* kCurrentPlayer = "CurrentPlayer";
    static constexpr const char* kCoinCollect = "coin_collect";
    static constexpr const char* kSound = "Sound";
    static constexpr const char* kReward = "Reward";

    static constexpr int32_t kRewardCoins = 100;
    static constexpr int32_t kLevelCoins = 300;

    // Adds to the stored total, then shows the total read back from the store.
    static void addCoins(PrefStore& prefs, int32_t amount, const TextLabel& coinText);

    // 0: sound-on button shown, mute hidden, silent; 1: the other way round, full volume;
    // any other stored value leaves buttons and volume alone.
    static void applySound(PrefStore& prefs, AppServices& app, const SceneObject& soundOnButton,
                           const SceneObject& muteButton);
    // The volume alone: silent for 0, full for 1, left alone for any other value.
    static void applyVolume(PrefStore& prefs, AppServices& app);
};

}  // namespace mf
