#include "core/text/MixedEndings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
// How often lines found once on both sides are looked for again between the
// ones already found: enough for edits here and there, bounded for any input.
constexpr int kAnchorDepth = 8;

using Hashes = std::vector<quint64>;

// Pairs the lines of the text now with the original ones they are, and gives
// each paired line's break its original ending.
class Matcher {
public:
    Matcher(const MixedEndings& original, const Hashes& now, std::vector<LineEnding>& endings)
        : was_(original.lineHashes), breaks_(original.breaks), now_(now), endings_(endings)
    {
    }

    void match(size_t a0, size_t a1, size_t b0, size_t b1, int depth)
    {
        while (a0 < a1 && b0 < b1 && was_[a0] == now_[b0])
            keep(a0++, b0++);
        while (a0 < a1 && b0 < b1 && was_[a1 - 1] == now_[b1 - 1])
            keep(--a1, --b1);
        if (a0 == a1 || b0 == b1)
            return;
        if (depth > 0 && matchAnchors(a0, a1, b0, b1, depth))
            return;
        // Lines changed in place: the ones between that are still the same keep theirs.
        if (a1 - a0 == b1 - b0) {
            for (size_t i = 0; i < a1 - a0; ++i) {
                if (was_[a0 + i] == now_[b0 + i])
                    keep(a0 + i, b0 + i);
            }
        }
    }

private:
    // A line that the text holds as its last has no break of its own.
    void keep(size_t was, size_t now)
    {
        if (was < breaks_.size() && now < endings_.size())
            endings_[now] = breaks_[was];
    }

    // Lines found exactly once on each side are the same line; of those, the
    // longest run in the same order on both sides is taken, and what lies
    // between them is matched in turn. False when there is no such line.
    bool matchAnchors(size_t a0, size_t a1, size_t b0, size_t b1, int depth)
    {
        struct Seen {
            int inWas = 0;
            int inNow = 0;
            size_t at = 0;  // in the original
        };
        std::unordered_map<quint64, Seen> seen;
        seen.reserve(a1 - a0);
        for (size_t a = a0; a < a1; ++a) {
            Seen& s = seen[was_[a]];
            ++s.inWas;
            s.at = a;
        }
        for (size_t b = b0; b < b1; ++b) {
            const auto it = seen.find(now_[b]);
            if (it != seen.end())
                ++it->second.inNow;
        }
        std::vector<std::pair<size_t, size_t>> once;  // (now, original), in the order of now
        for (size_t b = b0; b < b1; ++b) {
            const auto it = seen.find(now_[b]);
            if (it != seen.end() && it->second.inWas == 1 && it->second.inNow == 1)
                once.emplace_back(b, it->second.at);
        }
        if (once.empty())
            return false;

        // The longest run increasing in the original too (patience sorting).
        std::vector<size_t> tails;  // indexes into `once`
        std::vector<size_t> before(once.size());
        for (size_t i = 0; i < once.size(); ++i) {
            const auto pos = std::lower_bound(tails.begin(), tails.end(), once[i].second,
                                              [this, &once](size_t t, size_t at) {
                                                  return once[t].second < at;
                                              });
            before[i] = pos == tails.begin() ? i : *(pos - 1);
            if (pos == tails.end())
                tails.push_back(i);
            else
                *pos = i;
        }
        std::vector<size_t> run;
        for (size_t i = tails.back();; i = before[i]) {
            run.push_back(i);
            if (before[i] == i)
                break;
        }
        std::reverse(run.begin(), run.end());

        size_t a = a0;
        size_t b = b0;
        for (const size_t i : run) {
            const auto [bAt, aAt] = once[i];
            match(a, aAt, b, bAt, depth - 1);
            keep(aAt, bAt);
            a = aAt + 1;
            b = bAt + 1;
        }
        match(a, a1, b, b1, depth - 1);
        return true;
    }

    const Hashes& was_;
    const std::vector<LineEnding>& breaks_;
    const Hashes& now_;
    std::vector<LineEnding>& endings_;
};

}  // namespace

LineEnding mostUsedEnding(qsizetype crlf, qsizetype lf, qsizetype cr)
{
    if (crlf > 0 && crlf >= lf && crlf >= cr)
        return LineEnding::CRLF;
    if (lf >= cr)
        return LineEnding::LF;
    return LineEnding::CR;
}

void LineHasher::add(QStringView piece)
{
    const char16_t* p = piece.utf16();
    const char16_t* const end = p + piece.size();
    while (p < end) {
        const char16_t* stop = nextBreak(p, end);
        addRun(p, stop);
        if (stop == end)
            break;
        endLine();
        p = stop + 1;
    }
}

const char16_t* LineHasher::nextBreak(const char16_t* p, const char16_t* const end) const
{
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi16(short('\n'));
    const __m128i paragraph = _mm_set1_epi16(short(0x2029));
    while (end - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit = _mm_cmpeq_epi16(v, newline);
        if (paragraphs_)
            hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, paragraph));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return p + std::countr_zero(unsigned(mask)) / 2;
        p += 8;
    }
#endif
    for (; p < end; ++p) {
        if (*p == u'\n' || (paragraphs_ && *p == 0x2029))
            return p;
    }
    return end;
}

// Four code units at a time, wherever the pieces were cut.
void LineHasher::addRun(const char16_t* p, const char16_t* const end)
{
    length_ += quint64(end - p);
    while (pendingUnits_ > 0 && p < end) {
        pending_ |= quint64(*p++) << (16 * pendingUnits_);
        if (++pendingUnits_ == 4) {
            mix(pending_);
            pending_ = 0;
            pendingUnits_ = 0;
        }
    }
    if (end - p >= 4 && odd_) {
        quint64 units;
        std::memcpy(&units, p, sizeof units);
        mix(units);
        p += 4;
    }
    for (; end - p >= 8; p += 8) {
        quint64 even;
        quint64 odd;
        std::memcpy(&even, p, sizeof even);
        std::memcpy(&odd, p + 4, sizeof odd);
        const quint64 a = (hash_[0] ^ even) * kMultiplier;
        const quint64 b = (hash_[1] ^ odd) * kMultiplier;
        hash_[0] = (a << 31) | (a >> 33);
        hash_[1] = (b << 31) | (b >> 33);
    }
    if (end - p >= 4) {
        quint64 units;
        std::memcpy(&units, p, sizeof units);
        mix(units);
        p += 4;
    }
    for (; p < end; ++p)
        pending_ |= quint64(*p) << (16 * pendingUnits_++);
}

void LineHasher::mix(quint64 units)
{
    quint64& lane = hash_[odd_ ? 1 : 0];
    odd_ = !odd_;
    const quint64 h = (lane ^ units) * kMultiplier;
    lane = (h << 31) | (h >> 33);
}

void LineHasher::endLine()
{
    if (pendingUnits_ > 0)
        mix(pending_);
    quint64 h = (hash_[0] ^ length_) * kMultiplier;
    h = (h ^ (h >> 32) ^ hash_[1]) * kMultiplier;
    h ^= h >> 32;
    lines_.push_back(h);
    hash_[0] = hash_[1] = 0;
    length_ = pending_ = 0;
    odd_ = false;
    pendingUnits_ = 0;
}

std::vector<quint64> LineHasher::finish()
{
    endLine();
    return std::move(lines_);
}

std::vector<LineEnding> endingsFor(const MixedEndings& original, const std::vector<quint64>& now,
                                   LineEnding majority)
{
    std::vector<LineEnding> endings(now.empty() ? 0 : now.size() - 1, majority);
    Matcher(original, now, endings)
        .match(0, original.lineHashes.size(), 0, now.size(), kAnchorDepth);
    return endings;
}
