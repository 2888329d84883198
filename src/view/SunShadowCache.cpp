#include "view/SunShadowCache.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mf {

int wrappedTexel(int v, int size) {
    if (size <= 0) return 0;
    const int m = v % size;
    return m < 0 ? m + size : m;
}

namespace {

// [from, to) of the grid split at the map's seams: each span with where it starts in the map.
struct Span {
    int from = 0, to = 0, map = 0;
};
int spans(int from, int to, int size, Span out[2]) {
    to = std::min(to, from + size);  // more than the map's width would only meet itself
    const int start = wrappedTexel(from, size);
    const int first = std::min(to - from, size - start);
    out[0] = {from, from + first, start};
    if (from + first == to) return 1;
    out[1] = {from + first, to, 0};
    return 2;
}

}  // namespace

std::vector<WrappedPiece> wrappedPieces(const TexelRect& rect, int size) {
    std::vector<WrappedPiece> pieces;
    if (rect.empty() || size <= 0) return pieces;
    Span xs[2], ys[2];
    const int nx = spans(rect.x0, rect.x1, size, xs), ny = spans(rect.y0, rect.y1, size, ys);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i)
            pieces.push_back({{xs[i].from, ys[j].from, xs[i].to, ys[j].to}, xs[i].map, ys[j].map});
    }
    return pieces;
}

void SunShadowCache::addFresh(const TexelRect& part) {
    const TexelRect inside = part.cut(plan_.area);
    if (!plan_.whole && !inside.empty()) plan_.fresh.push_back(inside);
}

void SunShadowCache::leave(const Kept& gone) {
    // A piece of ground leaves only for another detail of itself, which is drawn live
    // meanwhile: for one frame the two are both in the map, one surface a little off the other.
    if (!gone.fixed) return addFresh(gone.footprint);
    const TexelRect inside = gone.footprint.cut(plan_.area);
    if (!plan_.whole && !inside.empty()) plan_.later.push_back(inside);
}

void SunShadowCache::merge(std::vector<TexelRect>& parts) {
    // Parts that overlap or lie close (a ground piece that changed its detail leaves and joins
    // on the same texels) are drawn as one when that draws little more than the two apart.
    auto area = [](const TexelRect& r) { return static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0); };
    for (bool merged = parts.size() <= 4 * kMostParts; merged;) {  // many: they go as one anyway
        merged = false;
        for (size_t i = 0; i < parts.size() && !merged; ++i) {
            for (size_t j = i + 1; j < parts.size() && !merged; ++j) {
                const TexelRect both = parts[i].joined(parts[j]);
                if (2 * area(both) > 3 * (area(parts[i]) + area(parts[j]))) continue;
                parts[i] = both;
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    if (parts.size() > kMostParts) {
        TexelRect all;
        for (const TexelRect& part : parts) all = all.joined(part);
        parts.assign(1, all);
    }
}

const SunShadowCache::Plan& SunShadowCache::update(uint64_t frameKey, const TexelRect& live, float focusDepth,
                                                   int margin, const std::vector<ShadowCaster>& casters) {
    plan_.fresh.clear();
    plan_.later.clear();
    plan_.added.clear();
    plan_.whole = false;
    order_.resize(casters.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(), [&casters](uint32_t a, uint32_t b) {
        return casters[a].key != casters[b].key ? casters[a].key < casters[b].key : a < b;
    });
    // How long each has stood where it is: one frame more than last time, or its first.
    nowSeen_.clear();
    size_t last = 0;
    for (uint32_t i : order_) {
        const uint64_t key = casters[i].key;
        if (!nowSeen_.empty() && nowSeen_.back().key == key) continue;
        while (last < seen_.size() && seen_[last].key < key) ++last;
        const bool stood = last < seen_.size() && seen_[last].key == key;
        nowSeen_.push_back({key, std::min(stood ? seen_[last].frames + 1 : 1, kSteadyFrames)});
    }
    std::swap(seen_, nowSeen_);

    // Where the map of the still casters lies: where it was while it holds the live square.
    const TexelRect centred = live.grown(margin);
    const bool restart = !valid_ || frameKey != frameKey_ || margin != margin_ ||
                         !(std::abs(focusDepth - plan_.depth) <= kDepthDrift) ||
                         centred.cut(plan_.area).empty();
    if (restart) {
        valid_ = true;
        frameKey_ = frameKey;
        margin_ = margin;
        plan_.area = centred;
        plan_.depth = focusDepth;
        plan_.whole = true;
        plan_.filling = true;
        plan_.fresh.push_back(centred);  // cleared: what it is to hold comes in over the next frames
        kept_.clear();
    } else {
        // It follows the live square in steps of half its margin, so that each move draws only
        // a narrow strip; it wraps, so what both places cover stays where it is. A square that
        // wanders back and forth within a step moves it not at all.
        const int step = std::max(margin / 2, 1);
        auto follow = [step](int off) { return off / step * step; };  // towards zero
        const int dx = follow(live.x0 - (plan_.area.x0 + margin));
        const int dy = follow(live.y0 - (plan_.area.y0 + margin));
        const TexelRect a{plan_.area.x0 + dx, plan_.area.y0 + dy, plan_.area.x1 + dx, plan_.area.y1 + dy};
        const TexelRect both = plan_.area.cut(a);
        // Strips beside the live square wait; one that jumped into them cannot.
        std::vector<TexelRect>& strips = plan_.area.holds(live) ? plan_.later : plan_.fresh;
        plan_.area = a;
        if (a.y0 < both.y0) strips.push_back({a.x0, a.y0, a.x1, both.y0});
        if (both.y1 < a.y1) strips.push_back({a.x0, both.y1, a.x1, a.y1});
        if (a.x0 < both.x0) strips.push_back({a.x0, both.y0, both.x0, both.y1});
        if (both.x1 < a.x1) strips.push_back({both.x1, both.y0, a.x1, both.y1});
        std::erase_if(kept_, [&a](const Kept& k) { return k.footprint.cut(a).empty(); });
    }

    // What the map holds that moved or went is drawn again where it was; what has stood still
    // long enough (or cannot move) joins, drawn where it is. The rest stays live.
    nowKept_.clear();
    waiting_.clear();
    size_t k = 0;
    uint64_t previous = 0;
    bool any = false;
    for (uint32_t i : order_) {
        const ShadowCaster& c = casters[i];
        if (any && c.key == previous) continue;
        any = true;
        previous = c.key;
        for (; k < kept_.size() && kept_[k].key < c.key; ++k) leave(kept_[k]);
        if (k < kept_.size() && kept_[k].key == c.key) {
            nowKept_.push_back({c.key, kept_[k++].footprint, c.fixed, false});
            continue;
        }
        const auto seen = std::lower_bound(seen_.begin(), seen_.end(), c.key,
                                           [](const Seen& s, uint64_t key) { return s.key < key; });
        const bool steady =
            c.fixed || (c.shape && plan_.filling) || (seen != seen_.end() && seen->frames >= kSteadyFrames);
        if (!steady || c.footprint.cut(plan_.area).empty()) continue;
        if (plan_.filling) {
            waiting_.push_back(i);
            continue;
        }
        nowKept_.push_back({c.key, c.footprint, c.fixed, true});
    }
    for (; k < kept_.size(); ++k) leave(kept_[k]);
    if (plan_.filling) addShare(live, casters);
    std::swap(kept_, nowKept_);
    merge(plan_.fresh);
    // What joins is drawn in later, unless a part drawn now already takes it in.
    for (Kept& joining : kept_) {
        if (!joining.joining || joining.added) continue;
        const TexelRect inside = joining.footprint.cut(plan_.area);
        joining.joining = std::none_of(plan_.fresh.begin(), plan_.fresh.end(),
                                       [&inside](const TexelRect& part) { return part.holds(inside); });
        if (joining.joining) plan_.later.push_back(inside);
    }

    merge(plan_.later);
    for (Kept& kept : kept_) kept.added = false;
    cached_.assign(casters.size(), 0);
    for (size_t i = 0, j = 0; i < order_.size(); ++i) {
        const uint64_t key = casters[order_[i]].key;
        while (j < kept_.size() && kept_[j].key < key) ++j;
        const bool in = j < kept_.size() && kept_[j].key == key;
        cached_[order_[i]] = !in ? kOut : kept_[j].joining ? kJoining : kIn;
    }
    if (!plan_.fresh.empty() || !plan_.later.empty() || !plan_.added.empty()) ++plan_.version;
    return plan_;
}

void SunShadowCache::addShare(const TexelRect& live, const std::vector<ShadowCaster>& casters) {
    // Nearest the live square's centre first: those are drawn live until they are in.
    const int cx = live.x0 + live.x1, cy = live.y0 + live.y1;  // doubled, as are the distances
    auto distance = [&](uint32_t i) {
        const TexelRect& f = casters[i].footprint;
        return std::max(std::abs(f.x0 + f.x1 - cx), std::abs(f.y0 + f.y1 - cy));
    };
    std::sort(waiting_.begin(), waiting_.end(), [&](uint32_t a, uint32_t b) {
        const int da = distance(a), db = distance(b);
        return da != db ? da < db : casters[a].key < casters[b].key;
    });
    int64_t spent = 0;
    size_t taken = 0;
    for (; taken < waiting_.size(); ++taken) {
        const ShadowCaster& c = casters[waiting_[taken]];
        if (taken > 0 && spent + c.cost > kFillCost) break;  // always one, however dear
        spent += c.cost;
        nowKept_.push_back({c.key, c.footprint, c.fixed, true, true});
        plan_.added.push_back(waiting_[taken]);
    }
    plan_.filling = taken < waiting_.size();
    std::sort(nowKept_.begin(), nowKept_.end(), [](const Kept& a, const Kept& b) { return a.key < b.key; });
}

}  // namespace mf
