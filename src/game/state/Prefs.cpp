#include "state/Prefs.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/AppServices.h"
#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "platform/TextLabel.h"

namespace mf {

void Prefs::addCoins(PrefStore& prefs, int32_t amount, const TextLabel& coinText) {
    // A stored total near the top of the range stops there: coins only ever grow, and a
    // wrapped sum would turn a rich player's total negative.
    const int64_t sum = static_cast<int64_t>(prefs.getInt(kCoinCollect)) + amount;
    prefs.setInt(kCoinCollect, static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
    coinText.setText(std::to_string(prefs.getInt(kCoinCollect)));
}

void Prefs::applySound(PrefStore& prefs, AppServices& app, const SceneObject& soundOnButton,
                       const SceneObject& muteButton) {
    switch (prefs.getInt(kSound)) {
        case 0:
            soundOnButton.setActive(true);
            muteButton.setActive(false);
            break;
        case 1:
            soundOnButton.setActive(false);
            muteButton.setActive(true);
            break;
        default:
            return;
    }
    applyVolume(prefs, app);
}

void Prefs::applyVolume(PrefStore& prefs, AppServices& app) {
    const int32_t sound = prefs.getInt(kSound);
    if (sound == 0 || sound == 1) app.setMasterVolume(static_cast<float>(sound));
}

}  // namespace mf
