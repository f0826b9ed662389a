#include "engine/ui/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.Empty()) return {};
    return r;
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

int PixelEdge(float v) {
    if (!(v > -1e9f)) return -1000000000; // NaN and far off: no pixel
    if (v > 1e9f) return 1000000000;
    return static_cast<int>(std::ceil(v - 0.5f));
}

size_t DropHidden(std::vector<Footprint>& frame, std::vector<uint64_t>* owners) {
    // Walking down from the top, the opaque parts seen so far hide what lies wholly under one of
    // them. A few large ones do nearly all the hiding (backgrounds, panels, cards).
    constexpr size_t kCovers = 4;
    PixelRect covers[kCovers];
    size_t count = 0;
    std::vector<char> hidden(frame.size(), 0);
    size_t dropped = 0;
    for (size_t i = frame.size(); i-- > 0;) {
        const Footprint& f = frame[i];
        bool isHidden = false;
        for (size_t c = 0; c < count && !isHidden; ++c)
            isHidden = covers[c].Contains(f.bounds);
        if (isHidden) {
            hidden[i] = 1;
            ++dropped;
            if (owners && f.owner) owners->push_back(f.owner);
            continue;
        }
        if (f.opaque.Empty()) continue;
        if (count < kCovers) {
            covers[count++] = f.opaque;
        } else {
            size_t smallest = 0;
            for (size_t c = 1; c < count; ++c)
                if (covers[c].Area() < covers[smallest].Area()) smallest = c;
            if (covers[smallest].Area() < f.opaque.Area()) covers[smallest] = f.opaque;
        }
    }
    if (dropped) {
        size_t out = 0;
        for (size_t i = 0; i < frame.size(); ++i)
            if (!hidden[i]) frame[out++] = frame[i];
        frame.resize(out);
    }
    return dropped;
}

namespace {

// Area a union adds beyond what the two rectangles cover.
int64_t Waste(const PixelRect& a, const PixelRect& b) {
    return a.Union(b).Area() - (a.Area() + b.Area() - a.Intersect(b).Area());
}

} // namespace

std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, size_t most) {
    std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
    if (most == 0) most = 1;
    // Past a few dozen pieces the picture is changing nearly everywhere: one rectangle.
    if (rects.size() > 48) {
        PixelRect all;
        for (const PixelRect& r : rects)
            all = all.Union(r);
        return {all};
    }
    // Pieces that overlap, touch or nearly fill their union are joined; then the cheapest pairs
    // until few are left.
    constexpr int64_t kSlack = 32 * 32;
    for (;;) {
        size_t bi = 0, bj = 0;
        int64_t best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                int64_t w = Waste(rects[i], rects[j]);
                if (best < 0 || w < best) {
                    best = w;
                    bi = i;
                    bj = j;
                }
            }
        if (best < 0) break;
        const PixelRect& a = rects[bi];
        const PixelRect& b = rects[bj];
        bool touch = a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
        if (!(best <= kSlack || touch || rects.size() > most)) break;
        rects[bi] = a.Union(b);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return rects;
}

const std::vector<PixelRect>& DamageTracker::Update(std::vector<Footprint>& frame, PixelRect screen) {
    m_damage.clear();
    if (!m_valid || !(screen == m_screen)) {
        if (!screen.Empty()) m_damage.push_back(screen);
    } else {
        const std::vector<Footprint>& old = m_frame;
        std::vector<PixelRect> raw;
        // The same footprints at both ends cost nothing; only the middle is matched.
        size_t head = 0;
        while (head < old.size() && head < frame.size() && old[head].key == frame[head].key)
            ++head;
        size_t tail = 0;
        while (tail < old.size() - head && tail < frame.size() - head &&
               old[old.size() - 1 - tail].key == frame[frame.size() - 1 - tail].key)
            ++tail;
        const size_t oldEnd = old.size() - tail, newEnd = frame.size() - tail;
        if (head < oldEnd || head < newEnd) {
            // Each new footprint takes the first unused old one of the same key; of those pairs
            // the longest run in the same order stays, everything else is damage where it was
            // and where it is. (The buffers are kept: a frame allocates nothing here.)
            std::vector<std::pair<uint64_t, uint32_t>>& byKey = m_byKey;
            byKey.clear();
            for (size_t j = head; j < oldEnd; ++j)
                byKey.push_back({old[j].key, static_cast<uint32_t>(j)});
            std::sort(byKey.begin(), byKey.end());
            m_used.assign(byKey.size(), 0);
            std::vector<int64_t>& match = m_match;
            match.assign(newEnd - head, -1);
            for (size_t i = head; i < newEnd; ++i) {
                const uint64_t key = frame[i].key;
                auto first = std::lower_bound(byKey.begin(), byKey.end(), std::make_pair(key, uint32_t(0)));
                if (first == byKey.end() || first->first != key) continue;
                const size_t group = static_cast<size_t>(first - byKey.begin());
                const size_t at = group + m_used[group];
                if (at >= byKey.size() || byKey[at].first != key) continue;
                match[i - head] = byKey[at].second;
                ++m_used[group];
            }
            // Longest increasing run of the matched old indices (patience sorting).
            std::vector<size_t>& tails = m_tails; // positions in match
            tails.clear();
            std::vector<int64_t>& prev = m_prev;
            prev.assign(match.size(), -1);
            for (size_t p = 0; p < match.size(); ++p) {
                if (match[p] < 0) continue;
                auto at = std::lower_bound(tails.begin(), tails.end(), match[p],
                                           [&](size_t q, int64_t v) { return match[q] < v; });
                if (at != tails.begin()) prev[p] = static_cast<int64_t>(*(at - 1));
                if (at == tails.end())
                    tails.push_back(p);
                else
                    *at = p;
            }
            std::vector<char>& keptNew = m_keptNew;
            std::vector<char>& keptOld = m_keptOld;
            keptNew.assign(match.size(), 0);
            keptOld.assign(oldEnd - head, 0);
            for (int64_t p = tails.empty() ? -1 : static_cast<int64_t>(tails.back()); p >= 0; p = prev[p]) {
                keptNew[p] = 1;
                keptOld[match[p] - head] = 1;
            }
            for (size_t i = head; i < newEnd; ++i)
                if (!keptNew[i - head]) raw.push_back(frame[i].bounds);
            for (size_t j = head; j < oldEnd; ++j)
                if (!keptOld[j - head]) raw.push_back(old[j].bounds);
        }
        for (PixelRect& r : MergeRects(std::move(raw), kMaxRects)) {
            PixelRect inside = r.Intersect(screen);
            if (!inside.Empty()) m_damage.push_back(inside);
        }
    }
    m_valid = true;
    m_screen = screen;
    m_frame.swap(frame);
    m_covers.clear();
    for (size_t i = 0; i < m_frame.size(); ++i)
        if (!m_frame[i].opaque.Empty()) m_covers.push_back(i);
    return m_damage;
}

void DamageTracker::Split(const PixelRect& r, std::vector<Piece>& out, int depth) const {
    if (r.Empty()) return;
    const size_t first = FirstVisible(r);
    // The topmost opaque part above that start which covers at least a quarter of r.
    constexpr int kDepth = 4;
    for (size_t k = m_covers.size(); depth < kDepth && k-- > 0;) {
        const size_t index = m_covers[k];
        if (index <= first) break;
        const PixelRect part = m_frame[index].opaque.Intersect(r);
        if (part.Area() * 4 < r.Area()) continue;
        Split(part, out, depth + 1);
        Split({r.x0, r.y0, r.x1, part.y0}, out, depth + 1);
        Split({r.x0, part.y1, r.x1, r.y1}, out, depth + 1);
        Split({r.x0, part.y0, part.x0, part.y1}, out, depth + 1);
        Split({part.x1, part.y0, r.x1, part.y1}, out, depth + 1);
        return;
    }
    out.push_back({r, first});
}

size_t DamageTracker::FirstVisible(const PixelRect& r) const {
    for (size_t k = m_covers.size(); k-- > 0;)
        if (m_frame[m_covers[k]].opaque.Contains(r)) return m_covers[k];
    return 0;
}

} // namespace engine
