/*
 * Schedules the menu load by name, so the name passed to invoke must match the operation
 * registered in describe.
 */
#include "state/splashLoading.h"

#include "platform/SceneLoader.h"

namespace mf {

void splashLoading::describe(Schema& s) {
    s.operation("loadScene", [this] { loadScene(); });
}

void splashLoading::start() {
    app().setTimeScale(1.0f);
    invoke("loadScene", kSplashSeconds);
}

void splashLoading::loadScene() {
    context().scenes().loadInBackground("MainMenu");
}

}  // namespace mf
