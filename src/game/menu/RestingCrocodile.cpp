/*
 * Reads the stored choice on every update but touches the objects only when the index to show has
 * changed.
 */
#include "menu/RestingCrocodile.h"

#include "platform/PrefStore.h"
#include "platform/Schema.h"
#include "state/Prefs.h"

namespace mf {

void RestingCrocodile::describe(Schema& s) {
    s.field("crocodiles", crocodiles);
}

void RestingCrocodile::update(float /*dt*/) {
    if (crocodiles.empty()) return;
    int chosen = prefs().getInt(Prefs::kCurrentPlayer);
    if (chosen < 0 || chosen >= crocodiles.size()) chosen = 0;
    // shown_ starts at -1, which no valid index equals, so the first pass always switches.
    if (chosen == shown_) return;
    for (int32_t i = 0; i < crocodiles.size(); ++i) crocodiles.at(i).setActive(i == chosen);
    shown_ = chosen;
}

}  // namespace mf
