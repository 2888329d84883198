/*
 * Turns off screen dimming once, at creation, through the app services.
 */
#include "state/ScreenAwake.h"

namespace mf {

void ScreenAwake::awake() {
    app().setScreenNeverSleeps();
}

}  // namespace mf
