#include "state/AppSetUp.h"

#include "platform/PrefStore.h"
#include "state/Prefs.h"

namespace mf {

void AppSetUp::awake() {
    app().setScreenNeverSleeps();
    // Without a stored setting the sound stays on, as the menu's first set-up stores it.
    if (prefs().hasKey(Prefs::kSound)) Prefs::applyVolume(prefs(), app());
    app().setTimeScale(1.0f);
}

}  // namespace mf
