#include "Behaviour.h"

namespace mf {

void Behaviour::report(const char* operation, const char* what) noexcept {
    try {
        context().reportFailure(std::string(componentName()) + "." + operation, what);
    } catch (...) {
        // Detached from any scene: nobody is left to tell.
    }
}

}  // namespace mf
