#include "state/Prefs.h"

#include <string>

#include "platform/AppServices.h"
#include "platform/Component.h"
#include "platform/PrefStore.h"
#include "platform/TextLabel.h"

namespace mf {

void Prefs::addCoins(PrefStore& prefs, int32_t amount, const TextLabel& coinText) {
    prefs.setInt(kCoinCollect, prefs.getInt(kCoinCollect) + amount);
    coinText.setText(std::to_string(prefs.getInt(kCoinCollect)));
}

void Prefs::applySound(PrefStore& prefs, AppServices& app, const SceneObject& soundOnButton,
                       const SceneObject& muteButton) {
    switch (prefs.getInt(kSound)) {
        case 0:
            soundOnButton.setActive(true);
            muteButton.setActive(false);
            app.setMasterVolume(0.0f);
            break;
        case 1:
            soundOnButton.setActive(false);
            muteButton.setActive(true);
            app.setMasterVolume(1.0f);
            break;
        default:
            break;
    }
}

}  // namespace mf
