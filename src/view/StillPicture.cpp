#include "view/StillPicture.h"

#include <algorithm>

namespace mf {

GroundRect GroundRect::joined(const GroundRect& r) const {
    return {std::min(x0, r.x0), std::min(z0, r.z0), std::max(x1, r.x1), std::max(z1, r.z1)};
}

namespace {

bool byKey(const StillPicture::Scenery& a, const StillPicture::Scenery& b) {
    return a.key < b.key;
}

// Adds `rect` to `patches`, as one with any it overlaps.
void addPatch(std::vector<GroundRect>& patches, GroundRect rect) {
    for (size_t i = 0; i < patches.size();) {
        if (patches[i].overlaps(rect)) {
            rect = rect.joined(patches[i]);
            patches.erase(patches.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the larger patch may now meet one already passed
        } else {
            ++i;
        }
    }
    patches.push_back(rect);
}

}  // namespace

const StillPicture::Plan& StillPicture::update(uint64_t setting, const std::vector<Scenery>& seen) {
    plan_.whole = false;
    plan_.patches.clear();
    now_.assign(seen.begin(), seen.end());
    std::sort(now_.begin(), now_.end(), byKey);
    now_.erase(std::unique(now_.begin(), now_.end(),
                           [](const Scenery& a, const Scenery& b) { return a.key == b.key; }),
               now_.end());
    ++age_;
    bool whole = !valid_ || setting != setting_;
    if (!whole) {
        // What it shows that is no longer there (moved or gone) is painted out where it lay.
        still_.clear();
        size_t j = 0;
        for (const Scenery& shown : kept_) {
            while (j < now_.size() && now_[j].key < shown.key) ++j;
            if (j < now_.size() && now_[j].key == shown.key)
                still_.push_back(shown);
            else
                addPatch(plan_.patches, shown.lies);
        }
        if (plan_.patches.size() > kMostPatches)
            whole = true;
        else if (!plan_.patches.empty())
            kept_.swap(still_);
        else
            whole = now_.size() - kept_.size() > kMostLive && age_ >= kRedrawFrames;
    }
    if (whole) {
        // What stood still since the last frame goes in; whatever moves stays live.
        plan_.whole = true;
        plan_.patches.clear();
        valid_ = true;
        setting_ = setting;
        age_ = 0;
        kept_.clear();
        for (const Scenery& s : now_) {
            if (std::binary_search(last_.begin(), last_.end(), s.key)) kept_.push_back(s);
        }
    }
    last_.clear();
    for (const Scenery& s : now_) last_.push_back(s.key);
    return plan_;
}

bool StillPicture::shows(uint64_t key) const {
    return std::binary_search(kept_.begin(), kept_.end(), Scenery{key, {}}, byKey);
}

}  // namespace mf
