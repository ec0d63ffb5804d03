#include "raster/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The samples t of the walk depend on len alone, and their single-precision
// sum is a serial chain, so each len's sequence is worked out once and shared
// by every segment of that length, kept as the exact doubles t and 1 - t in
// a static pool, one for each drawing thread: no allocation.
namespace {
constexpr int max_samples = 16384;   // len < 1638; on-screen segments are < 1000
constexpr int pool_size = 2 * max_samples;
constexpr int max_lengths = 64;

struct sample {
    double t, one_minus_t;
};

struct sample_run {
    float len;
    int first, count;
};

thread_local sample pool[pool_size];
thread_local sample_run runs[max_lengths];
thread_local int run_count = 0, pool_used = 0;

// One segment's walk: its end points, samples and side offsets.
struct walk {
    int x0, y0, x1, y1;
    const sample *samples;
    int count;
    float p1x, p1y, p2x, p2y;
};
} // namespace

static const sample *samples_for(float len, int &count)
{
    for (int i = 0; i < run_count; ++i)
        if (runs[i].len == len) {
            count = runs[i].count;
            return pool + runs[i].first;
        }
    // Full: forget every sequence and start again.
    if (run_count == max_lengths || pool_used > pool_size - max_samples)
        run_count = pool_used = 0;

    sample *const samples = pool + pool_used;
    const double step = 0.1 / len;
    float t = 0.0f;
    int n = 0;
    do {
        samples[n++] = {t, 1.0 - t};
        t = static_cast<float>(t + step);
    } while (t <= 1.0f && n < max_samples);
    runs[run_count++] = {len, pool_used, n};
    pool_used += n;
    count = n;
    return samples;
}

// Strokes of any length, each through draw_line, skipping one whose end
// points equal the previous sample's: it would draw the same pixels again.
static void draw_strokes(const walk &w, Uint32 colour)
{
    int last_sx = -1, last_sy = -1, last_ax = -1, last_ay = -1, last_bx = -1, last_by = -1;
    for (int k = 0; k < w.count; ++k) {
        const sample &s = w.samples[k];
        const float px = static_cast<float>(w.x0 * s.one_minus_t + w.x1 * s.t);
        const float py = static_cast<float>(w.y0 * s.one_minus_t + w.y1 * s.t);
        const int sx = static_cast<int>(px), sy = static_cast<int>(py);
        const int ax = static_cast<int>(double(px) - w.p1x), ay = static_cast<int>(double(py) - w.p1y);
        const int bx = static_cast<int>(double(px) - w.p2x), by = static_cast<int>(double(py) - w.p2y);
        const bool same_start = sx == last_sx && sy == last_sy;
        if (!same_start || ax != last_ax || ay != last_ay)
            draw_line(sx, sy, ax, ay, colour);
        if (!same_start || bx != last_bx || by != last_by)
            draw_line(sx, sy, bx, by, colour);
        last_sx = sx, last_sy = sy, last_ax = ax, last_ay = ay, last_bx = bx, last_by = by;
    }
}

namespace {
// A stroke end's two coordinates, major axis first, worked out side by side.
typedef double double2 __attribute__((vector_size(16)));
typedef float float2 __attribute__((vector_size(8)));
typedef int int2 __attribute__((vector_size(8)));

// The walk seen along the segment's major and minor axes, for the tracks.
struct axes {
    double2 from, to;             // the end points
    bool x_major;
    int major_stride, minor_stride;   // bytes per pixel along each axis
    double per_unit;              // samples per pixel of the minor axis, roughly
};

// One end of the strokes along the walk: its offset from the sample, axis by
// axis. A copy of its own, so that pixel stores cannot be taken to change it.
struct track {
    const sample *samples;
    int count;
    double2 from, delta;   // the segment's start and extent
    double2 q;             // single-precision offsets, held in double
};
} // namespace

// Where that end is at sample k: trunc(p - q) on each axis, with p the
// sample rounded to float, as draw_strokes computes it. The sample is taken as
// a0 + (a1 - a0) t rather than a0 (1 - t) + a1 t: on screen both are exact in
// double (t has 24 significant bits and is 0 or at least 2^-14, coordinates
// are below 2^11), so they are the same number before it is rounded to float.
// The stroke start (q = 0, not shifted) is trunc(p) itself, as p - 0 is p.
template <bool shifted>
static inline int2 end_at(const track &e, int k)
{
    const float2 p = __builtin_convertvector(e.from + e.delta * e.samples[k].t, float2);
    if (!shifted)
        return __builtin_convertvector(p, int2);
    return __builtin_convertvector(__builtin_convertvector(p, double2) - e.q, int2);
}

// All pixels that one end of the strokes takes during the walk. On screen
// a0 (1 - t) + a1 t is exact in double, so both coordinates of the end are
// monotonic in k, and they move at most one pixel per sample (the sample
// moves a tenth of one): the end climbs a staircase. It is drawn as one run
// of samples per value of the minor coordinate, each run a span of the major
// coordinate. Where a run ends is guessed from the straight line, then moved
// until the samples either side of it prove it; the guesses do not depend on
// each other, so the runs overlap in time.
template <bool shifted>
static void draw_end_track(const walk &w, const axes &along, float qx, float qy, Uint32 colour)
{
    const double2 q = along.x_major ? double2{qx, qy} : double2{qy, qx};
    const track e = {w.samples, w.count, along.from, along.to - along.from, q};
    const int count = e.count;
    const int minor0 = static_cast<int>(along.from[1]);
    Uint8 *const pixels = static_cast<Uint8 *>(screen->pixels);
    const int major_stride = along.major_stride, minor_stride = along.minor_stride;

    const int first = end_at<shifted>(e, 0)[1], last = end_at<shifted>(e, count - 1)[1];
    const int dir = last >= first ? 1 : -1;
    // The minor coordinate leaves m near sample m * per_unit + offset, where
    // p - q reaches the next whole value (t = k * step, roughly).
    const double per_unit = along.per_unit;
    const double offset = ((dir > 0 ? 1 : 0) + q[1] - minor0) * per_unit;
    int start = 0, from = end_at<shifted>(e, 0)[0];   // the run's first sample, its major coordinate
    for (int m = first;; m += dir) {
        int end = count;   // one past the run's last sample
        int2 after = {0, m};
        if (m != last) {
            const double at = m * per_unit + offset;
            if (at < count)
                end = at > start ? static_cast<int>(at) + 1 : start + 1;
            if (end < count)
                after = end_at<shifted>(e, end);
            while (end < count && after[1] == m)
                if (++end < count)
                    after = end_at<shifted>(e, end);
        }
        int2 before = end_at<shifted>(e, end - 1);
        while (end - 1 > start && before[1] != m) {
            --end;
            after = before;
            before = end_at<shifted>(e, end - 1);
        }
        // The span from the run's first to its last major coordinate. Most
        // spans are one to three pixels: their ends and middle.
        const int to = before[0];
        Uint8 *const line = pixels + m * minor_stride;
        *reinterpret_cast<Uint32 *>(line + from * major_stride) = colour;
        *reinterpret_cast<Uint32 *>(line + ((from + to) >> 1) * major_stride) = colour;
        *reinterpret_cast<Uint32 *>(line + to * major_stride) = colour;
        if (std::abs(to - from) > 2)
            for (int v = std::min(from, to) + 1; v < std::max(from, to); ++v)
                *reinterpret_cast<Uint32 *>(line + v * major_stride) = colour;
        if (m == last)
            break;
        start = end;
        from = after[0];
    }
}

// The pixels depend on exactly where values are rounded to float; every
// conversion below is one of those points, and the rest stays in double.
void draw_thick_line(int x0, int y0, int x1, int y1, int w, Uint32 colour)
{
    draw_line(x0, y0, x1, y1, colour);
    const int dx = x1 - x0, dy = y1 - y0;
    const float len = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (len == 0.0f)
        return;

    const double ux = static_cast<double>(dx * w) / len;
    const float uy = static_cast<float>(static_cast<double>(dy * w) / len);

    // A quarter turn with a single-precision angle: cos(A) is not quite zero,
    // which nudges axis-parallel strokes by a pixel where px is whole.
    const float a = static_cast<float>(M_PI / 2);
    const float p1x = static_cast<float>(ux * std::cos(double(a)) - uy * std::sin(double(a)));
    const float p1y = static_cast<float>(ux * std::sin(double(a)) + uy * std::cos(double(a)));
    const float p2x = static_cast<float>(ux * std::cos(double(-a)) - uy * std::sin(double(-a)));
    const float p2y = static_cast<float>(ux * std::sin(double(-a)) + uy * std::cos(double(-a)));

    walk segment = {x0, y0, x1, y1, nullptr, 0, p1x, p1y, p2x, p2y};
    segment.samples = samples_for(len, segment.count);

    // A stroke end trunc(p - q) with |q| <= 1 lies within one step of trunc(p),
    // so its stroke is exactly its two end points, and the strokes together
    // are the tracks of their three ends.
    if (std::fabs(p1x) <= 1.0f && std::fabs(p1y) <= 1.0f && std::fabs(p2x) <= 1.0f && std::fabs(p2y) <= 1.0f) {
        // Rows are addressed by pitch; spans run along a row or a column.
        const bool x_major = std::abs(dx) >= std::abs(dy);
        const axes along = x_major ? axes{{double(x0), double(y0)}, {double(x1), double(y1)}, true, 4, screen->pitch,
                                          len / (0.1 * dy)}
                                   : axes{{double(y0), double(x0)}, {double(y1), double(x1)}, false, screen->pitch, 4,
                                          len / (0.1 * dx)};
        draw_end_track<false>(segment, along, 0.0f, 0.0f, colour);
        draw_end_track<true>(segment, along, p1x, p1y, colour);
        draw_end_track<true>(segment, along, p2x, p2y, colour);
    } else {
        draw_strokes(segment, colour);
    }
}
