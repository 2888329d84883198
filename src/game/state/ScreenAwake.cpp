#include "state/ScreenAwake.h"

namespace mf {

void ScreenAwake::awake() {
    guard("awake", [&] { app().setScreenNeverSleeps(); });
}

}  // namespace mf
