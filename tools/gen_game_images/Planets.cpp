// The fifty planets and their thumbnails. Each planet is a lit sphere with a
// procedural surface of its kind (banded gas giant, cratered rock, ice,
// molten crust, ocean world, desert), some with rings, all lit from the upper
// left. The game zooms a settled planet smoothly, blending the colour of
// transparent pixels into the rim, so every transparent pixel carries the
// colour of the nearest visible one instead of black.
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tools/common/ImageFile.h"
#include "tools/gen_game_images/Draw.h"
#include "tools/gen_game_images/ImageJob.h"
#include "tools/gen_game_images/Noise.h"

namespace gameimg {
namespace {

constexpr int kCount = 50;
// Also the reference size for render(): its pixel measurements are given for a 256-pixel image and
// scaled from there.
constexpr int kSize = 256;
constexpr int kThumb = 88;

// surface() groups these: gas, ice_giant and toxic share the banded code, rocky and desert the
// cratered code, and the other three have their own.
enum class Kind { terran, gas, rocky, icy, molten, ice_giant, desert, toxic };

// Everything that sets one planet apart. look() derives it from the index alone, and render() and
// surface() only read it, so the full image and the thumbnail show the same world.
struct Look {
    Kind kind;
    bool ringed;
    // Only the banded and cratered kinds read these as a ramp; ice, lava and terran worlds give
    // each colour its own role in surface().
    Rgb c0, c1, c2, c3;  // surface colours, from low to high
    Rgb air;             // atmosphere rim colour
    float air_strength;
    float tilt;  // axial tilt of bands and rings
    float band_freq;
    float ring_incline;  // 0.2..0.45: how open the ring looks
    Rgb ring_a, ring_b;
    // Base seed of the noise; the layers of a surface add small offsets to it so that their
    // patterns differ.
    uint32_t seed;
};

Rgb jitter(Rgb c, Rng& rng, float amount) {
    auto j = [&](float v) {
        return std::fmin(1.f, std::fmax(0.f, v + rng.range(-amount, amount)));
    };
    // Braced values are evaluated left to right, so the three random draws go to red, green and
    // blue in a fixed order.
    return {j(c.r), j(c.g), j(c.b)};
}

// Turns a colour's hue by `turn` (fractions of a circle), keeping its brightness.
Rgb hue_turn(Rgb c, float turn) {
    // Splits the colour into brightness y and a colour plane (i, q), then rotates within that
    // plane. Brightness survives unless the final clamp cuts off a channel of a strong colour.
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const float i = 0.596f * c.r - 0.274f * c.g - 0.322f * c.b;
    const float q = 0.211f * c.r - 0.523f * c.g + 0.312f * c.b;
    const float a = turn * 2.f * static_cast<float>(M_PI);
    const float i2 = i * std::cos(a) - q * std::sin(a), q2 = i * std::sin(a) + q * std::cos(a);
    auto clamp = [](float v) { return std::fmin(1.f, std::fmax(0.f, v)); };
    return {clamp(y + 0.956f * i2 + 0.621f * q2), clamp(y - 0.272f * i2 - 0.647f * q2),
            clamp(y - 1.106f * i2 + 1.703f * q2)};
}

// A fixed cycle of kinds; the colours of each kind vary per planet.
constexpr Kind kCycle[10] = {Kind::gas,   Kind::rocky,  Kind::icy,    Kind::molten,
                             Kind::gas,   Kind::terran, Kind::desert, Kind::ice_giant,
                             Kind::toxic, Kind::rocky};

Look look(int index) {
    // The draws below form one sequence. Adding, removing or reordering one changes the values
    // that follow it, and so the look of existing planets.
    Rng rng(0x91A7u + index * 2713u);
    Look l;
    l.seed = 0x5EED0u + index * 977u;
    // Planet 0 stands outside the cycle, so the others count from index - 1: planet 1 is gas,
    // planet 10 is rocky, and planet 11 starts pass 1 with gas again.
    l.kind = index == 0 ? Kind::terran : kCycle[(index - 1) % 10];
    // Each pass through the cycle shifts the colours, so no two planets match.
    const int pass = index == 0 ? 0 : (index - 1) / 10;
    // About a third of the giants and ice worlds wear rings.
    const bool ring_kind = l.kind == Kind::gas || l.kind == Kind::ice_giant ||
                           l.kind == Kind::toxic || l.kind == Kind::icy;
    // The product is divisible by 3 just when the index is: planets 3 (icy), 9 (toxic) and 15
    // (gas) get rings, while 6 is terran and gets none.
    l.ringed = ring_kind && (index * 7) % 3 == 0;
    l.tilt = rng.range(-0.35f, 0.35f);
    l.band_freq = rng.range(9.f, 18.f);
    l.ring_incline = rng.range(0.22f, 0.42f);
    l.air_strength = 0.5f;
    switch (l.kind) {
        case Kind::terran:
            l.c0 = jitter(hex(0x0b3d91), rng, 0.05f);  // deep ocean
            l.c1 = jitter(hex(0x1c6fb8), rng, 0.05f);  // shallows
            l.c2 = jitter(hex(0x3f8f3a), rng, 0.08f);  // lowland
            l.c3 = jitter(hex(0x9c8355), rng, 0.08f);  // highland
            l.air = hex(0x7cc4ff);
            l.air_strength = 0.9f;
            break;
        case Kind::gas: {
            static const unsigned sets[5][4] = {{0x8a5a3b, 0xd9a066, 0xf2dcb3, 0xb06a4a},
                                                {0x6b4f8f, 0xb592d6, 0xeadcf7, 0x8d5fa8},
                                                {0x94502c, 0xe08a4c, 0xf7d9a8, 0xc4552f},
                                                {0x3f6a8a, 0x8fb8d6, 0xe3eef7, 0x5d8fb3},
                                                {0x7a6a3a, 0xc8b070, 0xf0e6c0, 0x9a7a40}};
            // The cycle holds two gas giants, and the one whose index ends in 5 is moved three
            // sets on. Pass 0 uses sets 0 and 3, pass 1 uses 2 and 0; over five passes each set
            // serves twice, with different jitter and seed.
            const unsigned* s = sets[(pass * 2 + (index % 10 == 5 ? 3 : 0)) % 5];
            l.c0 = jitter(hex(s[0]), rng, 0.06f);
            l.c1 = jitter(hex(s[1]), rng, 0.06f);
            l.c2 = jitter(hex(s[2]), rng, 0.04f);
            l.c3 = jitter(hex(s[3]), rng, 0.06f);
            l.air = mix(l.c2, Rgb{1, 1, 1}, 0.3f);
            l.air_strength = 0.4f;
            break;
        }
        case Kind::rocky: {
            static const unsigned sets[3][2] = {
                {0x6e6a66, 0xb3ada5}, {0x7a4e3a, 0xc9936e}, {0x50586a, 0x9aa3b5}};
            // The second rocky slot has indices ending in 0 and takes the next set, so planets 2
            // and 10, both in pass 0, differ in colour.
            const unsigned* s = sets[(pass + (index % 10 == 0 ? 1 : 0)) % 3];
            l.c0 = jitter(hex(s[0]), rng, 0.05f);
            l.c1 = jitter(hex(s[1]), rng, 0.05f);
            // The last two stops are derived from the first two, so the ramp runs dark, light,
            // darkest, lightest rather than steadily brighter.
            l.c2 = mix(l.c0, Rgb{0, 0, 0}, 0.35f);
            l.c3 = mix(l.c1, Rgb{1, 1, 1}, 0.25f);
            l.air = l.c1;
            l.air_strength = 0.15f;
            break;
        }
        // For ice, c0 and c1 mix into the ground, c2 fills the cracks and c3 is the polar cap.
        case Kind::icy:
            l.c0 = jitter(hex(0x7fa9c9), rng, 0.05f);
            l.c1 = jitter(hex(0xd7ecf7), rng, 0.03f);
            l.c2 = jitter(hex(0x4a7fa8), rng, 0.05f);
            l.c3 = hex(0xffffff);
            l.air = hex(0xbfe8ff);
            l.air_strength = 0.7f;
            break;
        // For lava worlds, c0 and c1 are the crust, while c2 and c3 colour the glowing veins and
        // never pass through the ramp.
        case Kind::molten:
            l.c0 = jitter(hex(0x1a0f0c), rng, 0.03f);
            l.c1 = jitter(hex(0x3b2620), rng, 0.03f);
            l.c2 = jitter(hex(0xff5a10), rng, 0.05f);
            l.c3 = hex(0xffd36b);
            l.air = hex(0xff7a30);
            l.air_strength = 0.6f;
            break;
        case Kind::ice_giant:
            l.c0 = jitter(hex(0x2f6fa8), rng, 0.05f);
            l.c1 = jitter(hex(0x5fb3d9), rng, 0.05f);
            l.c2 = jitter(hex(0xa8e3f0), rng, 0.04f);
            l.c3 = jitter(hex(0x3d8fc0), rng, 0.05f);
            l.air = hex(0xa8ecff);
            l.air_strength = 0.8f;
            break;
        case Kind::desert:
            l.c0 = jitter(hex(0x9a5b2e), rng, 0.05f);
            l.c1 = jitter(hex(0xd69a5c), rng, 0.05f);
            l.c2 = jitter(hex(0xf0c68c), rng, 0.04f);
            l.c3 = jitter(hex(0x7a3f22), rng, 0.05f);
            l.air = hex(0xffc890);
            l.air_strength = 0.45f;
            break;
        case Kind::toxic:
        default:
            l.c0 = jitter(hex(0x5a7a2a), rng, 0.05f);
            l.c1 = jitter(hex(0xa8c44a), rng, 0.05f);
            l.c2 = jitter(hex(0xe0eb9a), rng, 0.04f);
            l.c3 = jitter(hex(0x3f6a3a), rng, 0.05f);
            l.air = hex(0xd8f07a);
            l.air_strength = 0.55f;
            break;
    }
    // Ice, lava, ice giants and toxic worlds turn their hue from pass to pass.
    if (l.kind == Kind::icy || l.kind == Kind::ice_giant || l.kind == Kind::toxic ||
        l.kind == Kind::molten || l.kind == Kind::desert) {
        const float step = l.kind == Kind::molten ? 0.022f : l.kind == Kind::desert ? 0.05f : 0.11f;
        // Pass 2 is the neutral one: passes 0 to 4 turn by -2 to +2 steps, so icy worlds range
        // over -0.22 to +0.22 of the colour circle and molten ones over just -0.044 to +0.044,
        // which keeps lava looking hot.
        const float turn = step * (pass - 2);
        l.c0 = hue_turn(l.c0, turn);
        l.c1 = hue_turn(l.c1, turn);
        l.c2 = hue_turn(l.c2, turn);
        l.c3 = l.kind == Kind::molten ? l.c3 : hue_turn(l.c3, turn);
        l.air = hue_turn(l.air, turn);
    }
    // Planets 0 and 6 belong to pass 0 and keep their jittered colours. In pass 2 the turn is
    // zero, so planet 26 does too.
    if (l.kind == Kind::terran && pass > 0) {
        l.c2 = hue_turn(l.c2, 0.08f * (pass - 2));  // other vegetation
        l.c0 = hue_turn(l.c0, 0.03f * (pass - 2));
    }
    // Mixed after the hue turns, so that the rings match the final surface colours.
    l.ring_a = mix(l.c2, Rgb{0.9f, 0.88f, 0.82f}, 0.5f);
    l.ring_b = mix(l.c0, Rgb{0.5f, 0.48f, 0.45f}, 0.4f);
    return l;
}

Rgb ramp(const Look& l, float t) {
    // Clamping lets callers add noise and height without minding the range. At t = 0.5 the result
    // lies about half way from c1 to c2.
    t = std::fmin(1.f, std::fmax(0.f, t));
    if (t < 0.33f) return mix(l.c0, l.c1, t / 0.33f);
    if (t < 0.66f) return mix(l.c1, l.c2, (t - 0.33f) / 0.33f);
    return mix(l.c2, l.c3, (t - 0.66f) / 0.34f);
}

// Eased step from 0 at a to 1 at b. With a above b it falls instead: smooth(0.32, 0.12, d) is 1 up
// to 0.12 and 0 from 0.32. The two edges must differ.
float smooth(float a, float b, float x) {
    const float t = std::fmin(1.f, std::fmax(0.f, (x - a) / (b - a)));
    return t * t * (3 - 2 * t);
}

struct Crater {
    float x, y, z, radius;
};

std::vector<Crater> craters(uint32_t seed, int count) {
    Rng rng(seed);
    std::vector<Crater> out;
    for (int i = 0; i < count; ++i) {
        // An even draw of z together with an even angle spreads points evenly over a sphere;
        // drawing two angles would crowd them at the poles.
        const float z = rng.range(-1, 1), a = rng.range(0, 2 * static_cast<float>(M_PI));
        const float r = std::sqrt(1 - z * z);
        // The power favours small craters: a draw of 0.5 gives a radius near 0.08, while the
        // possible range is 0.04 to 0.26.
        out.push_back(
            {r * std::cos(a), r * std::sin(a), z, 0.04f + 0.22f * std::pow(rng.uniform(), 2.5f)});
    }
    return out;
}

// Height of a cratered surface: bowls with raised rims.
float crater_height(const std::vector<Crater>& list, float x, float y, float z) {
    float h = 0;
    for (const Crater& c : list) {
        // Straight-line distance through the sphere, in the same unit as the crater radius, so t =
        // 1 lies on the rim.
        const float d =
            std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) + (z - c.z) * (z - c.z));
        const float t = d / c.radius;
        // By 1.6 radii the outer slope has fallen to about 0.15% of the rim height, so stopping
        // here leaves no visible step.
        if (t > 1.6f) continue;
        // The floor lies 0.6 radii deep at the centre and both formulas give +0.2 radii at t = 1,
        // so bowl and outer slope meet without a jump. Overlapping craters simply add up.
        if (t < 1.f)
            h += (t * t - 1.f) * 0.6f * c.radius + 0.2f * c.radius * t * t * t * t;
        else
            h += 0.2f * c.radius * std::exp(-(t - 1.f) * (t - 1.f) * 18.f);
    }
    return h;
}

// What surface() reports for one point, before any lighting. Height is in units of the planet's
// radius, and render() uses its differences between pixels to tilt the normal.
struct Surface {
    Rgb albedo;
    float height;    // for bump shading
    Rgb glow;        // emitted light, seen on the night side too
    float specular;  // ocean shine
};

// Surface at the point p of the unit sphere (already turned by the axial tilt).
Surface surface(const Look& l, const std::vector<Crater>& crater_list, float x, float y, float z) {
    const uint32_t s = l.seed;
    // Each kind sets only what it needs; the rest stays flat, matt and unlit.
    Surface out{{0, 0, 0}, 0, {0, 0, 0}, 0};
    switch (l.kind) {
        case Kind::gas:
        case Kind::ice_giant:
        case Kind::toxic: {
            const float turb = fbm3(x * 3.f, y * 3.f, z * 3.f, s, 5) * 0.12f;
            const float swirl = fbm3(x * 9.f, y * 2.f, z * 9.f, s + 9, 4) * 0.05f;
            // Bands follow y, the latitude, and the noise bends it so that their edges waver. From
            // pole to pole the sine covers twice band_freq: at 12 that is 24 radians, nearly four
            // light and dark pairs.
            const float lat = y + turb + swirl;
            const float calm = l.kind == Kind::ice_giant ? 0.45f : 1.f;
            float band = 0.5f + 0.5f * std::sin(lat * l.band_freq + 1.3f);
            const float fine = 0.5f + 0.5f * std::sin(lat * l.band_freq * 2.7f + 0.4f);
            // Pulls the contrast towards the middle: with 0.45, the 0..1 range of an ice giant's
            // bands shrinks to 0.275..0.725.
            band = 0.5f + (band * 0.75f + fine * 0.25f - 0.5f) * calm;
            out.albedo = ramp(l, band);
            // One great storm on the gas giants.
            if (l.kind == Kind::gas) {
                // The centre has a large z, so the storm faces the viewer. Stretching the y
                // distance flattens it into an oval lying along the bands, and swirl roughens its
                // outline.
                const float sx = x - 0.35f, sy = (y - 0.3f) * 2.2f, sz = z - 0.85f;
                const float d = std::sqrt(sx * sx + sy * sy + sz * sz);
                const float storm = smooth(0.32f, 0.12f, d + swirl * 2.f);
                out.albedo = mix(out.albedo, mix(l.c3, Rgb{1, 0.95f, 0.9f}, 0.25f), storm * 0.85f);
            }
            out.height = 0;
            break;
        }
        case Kind::rocky:
        case Kind::desert: {
            const float n = fbm3(x * 2.5f, y * 2.5f, z * 2.5f, s, 6);
            // Crater height feeds both colour and relief: bowls are negative and slide down the
            // ramp, rims slide up. On rock, the floor of the largest possible crater lowers the
            // ramp position by about 0.3.
            const float h = crater_height(crater_list, x, y, z);
            if (l.kind == Kind::desert) {
                // Some 13 ripples from pole to pole, bent by the same noise that colours the
                // ground.
                const float dunes = 0.5f + 0.5f * std::sin((y + 0.15f * n) * 40.f);
                out.albedo = ramp(l, 0.45f + 0.6f * n + 0.08f * dunes + 1.5f * h);
                out.height = h + 0.01f * dunes;
            } else {
                out.albedo = ramp(l, 0.5f + 0.7f * n + 2.f * h);
                out.height = h + 0.03f * n;
            }
            break;
        }
        case Kind::icy: {
            const float n = fbm3(x * 2.f, y * 2.f, z * 2.f, s, 5);
            // The ridged noise nears 1 along thin lines, and the thresholds from 0.7 to 0.95 keep
            // just those lines as cracks, which are also sunk slightly in the height.
            const float cracks = ridged3(x * 3.f, y * 3.f, z * 3.f, s + 3, 4);
            out.albedo = mix(l.c0, l.c1, smooth(-0.3f, 0.4f, n));
            out.albedo = mix(out.albedo, l.c2, smooth(0.7f, 0.95f, cracks) * 0.8f);
            // Mixed in after the cracks, so the cap covers them near the poles.
            const float cap = smooth(0.7f, 0.9f, std::fabs(y));
            out.albedo = mix(out.albedo, l.c3, cap);
            out.height = -0.01f * smooth(0.7f, 0.95f, cracks);
            out.specular = 0.25f;
            break;
        }
        case Kind::molten: {
            const float n = fbm3(x * 2.2f, y * 2.2f, z * 2.2f, s, 5);
            const float veins = ridged3(x * 2.6f, y * 2.6f, z * 2.6f, s + 5, 5);
            out.albedo = mix(l.c0, l.c1, smooth(-0.3f, 0.5f, n));
            const float lava = smooth(0.72f, 0.93f, veins);
            // The hottest colour sits along the middle of a vein. Scaling by lava then fades the
            // glow to nothing at the edges, where the dark crust takes over.
            out.glow = mix(l.c2, l.c3, smooth(0.85f, 1.f, veins));
            out.glow = {out.glow.r * lava, out.glow.g * lava, out.glow.b * lava};
            out.height = 0.02f * n - 0.02f * lava;
            break;
        }
        case Kind::terran:
        default: {
            const float n = fbm3(x * 1.8f, y * 1.8f, z * 1.8f, s, 7, 0.55f);
            // Noise below 0.02 is sea and above 0.06 is land; the narrow span between forms the
            // coast. The sea reaches its shallow colour at 0.04, so water brightens towards the
            // shore.
            const float land = smooth(0.02f, 0.06f, n);
            const Rgb sea = mix(l.c0, l.c1, smooth(-0.25f, 0.04f, n));
            const Rgb ground = mix(l.c2, l.c3, smooth(0.08f, 0.35f, n));
            out.albedo = mix(sea, ground, land);
            // Only water shines. The cloud step below reduces this further, as cloud hides the
            // glint.
            out.specular = 0.5f * (1 - land);
            const float ice = smooth(0.78f, 0.86f, std::fabs(y) + 0.05f * n);
            out.albedo = mix(out.albedo, Rgb{0.95f, 0.97f, 1.f}, ice);
            // The layers go on from the ground up: sea and land, then ice, then cloud. The higher
            // y frequency draws clouds out along the latitudes, and the shifted position and seed
            // keep them from following the coasts.
            const float cloud = smooth(0.1f, 0.45f, fbm3(x * 3.f + 9, y * 5.f, z * 3.f, s + 21, 5));
            out.albedo = mix(out.albedo, Rgb{0.97f, 0.98f, 1.f}, cloud * 0.85f);
            out.specular *= 1 - cloud;
            // Multiplying by land keeps the sea perfectly smooth.
            out.height = 0.02f * land * n;
            break;
        }
    }
    return out;
}

struct Rgba {
    float r, g, b, a;  // straight colour
};

// Renders one planet at `size` pixels square (planets are drawn at 256 and
// thumbnails from a 3x larger rendering).
std::vector<Rgba> render(const Look& l, int size) {
    const float c = size * 0.5f;
    const float scale = size / static_cast<float>(kSize);
    // A ringed planet is drawn smaller so that its ring fits: at 256 pixels the disc has radius 70
    // and the ring runs from 91 to 125, inside the half width of 128.
    const float radius = (l.ringed ? 70.f : 121.f) * scale;
    const float ring_inner = 1.3f * radius, ring_outer = l.ringed ? 125.f * scale : 0;
    const std::vector<Crater> crater_list =
        (l.kind == Kind::rocky || l.kind == Kind::desert)
            ? craters(l.seed + 77, l.kind == Kind::rocky ? 70 : 25)
            : std::vector<Crater>{};
    // y grows downwards in the image, so negative y points up; positive z points at the viewer.
    // The length is very nearly 1, which the lighting relies on.
    const float lx = -0.62f, ly = -0.42f, lz = 0.66f;  // light from the upper left
    const float ct = std::cos(l.tilt), st = std::sin(l.tilt);

    // The whole height map must be ready before shading starts, because the relief at a pixel
    // reads its right and lower neighbours as well.
    std::vector<float> height(static_cast<size_t>(size) * size, 0.f);
    std::vector<Surface> surf(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float nx = (x + 0.5f - c) / radius, ny = (y + 0.5f - c) / radius;
            const float d2 = nx * nx + ny * ny;
            // Reaches slightly past the disc so that half-covered edge pixels and the neighbours
            // they read have real heights. At radius 70 the margin is about 1.7 pixels, and 1.5
            // are needed.
            if (d2 > 1.05f) continue;
            if (d2 > 0.999f) {
                // Pulls edge points just inside the unit circle, which keeps nz real and above
                // zero, at about 0.03.
                const float k = 0.9995f / std::sqrt(d2);
                nx *= k;
                ny *= k;
            }
            const float nz = std::sqrt(std::fmax(0.f, 1 - nx * nx - ny * ny));
            // Turn the texture by the axial tilt and a fixed spin.
            const float tx = ct * nx - st * ny, ty = st * nx + ct * ny;
            Surface s = surface(l, crater_list, tx, ty, nz);
            surf[static_cast<size_t>(y) * size + x] = s;
            height[static_cast<size_t>(y) * size + x] = s.height;
        }
    }

    std::vector<Rgba> out(static_cast<size_t>(size) * size, Rgba{0, 0, 0, 0});
    const float bump = 90.f / scale;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y) * size + x;
            const float px = x + 0.5f - c, py = y + 0.5f - c;
            const float dist = std::sqrt(px * px + py * py);
            // Antialiased edge one pixel wide: 1 at half a pixel inside the radius, 0.5 on it, 0
            // at half a pixel outside.
            const float coverage = std::fmin(1.f, std::fmax(0.f, radius - dist + 0.5f));
            Rgba disc{0, 0, 0, 0};
            if (coverage > 0) {
                float nx = px / radius, ny = py / radius;
                const float d2 = nx * nx + ny * ny;
                if (d2 > 0.999f) {
                    const float k = 0.9995f / std::sqrt(d2);
                    nx *= k;
                    ny *= k;
                }
                float nz = std::sqrt(std::fmax(0.f, 1 - nx * nx - ny * ny));
                // Bump from the neighbouring heights, in screen space.
                auto h = [&](int xx, int yy) {
                    // Repeats the border pixels, so lookups never leave the image.
                    xx = xx < 0 ? 0 : xx >= size ? size - 1 : xx;
                    yy = yy < 0 ? 0 : yy >= size ? size - 1 : yy;
                    return height[static_cast<size_t>(yy) * size + xx];
                };
                const float gx = (h(x + 1, y) - h(x - 1, y)) * bump * 0.5f;
                const float gy = (h(x, y + 1) - h(x, y - 1)) * bump * 0.5f;
                // Leans the normal away from rising ground. The factor nz weakens the relief
                // towards the limb, where the surface turns away from the viewer.
                float bx = nx - gx * nz, by = ny - gy * nz, bz = nz;
                const float bl = std::sqrt(bx * bx + by * by + bz * bz);
                bx /= bl;
                by /= bl;
                bz /= bl;
                const Surface& s = surf[i];
                const float ndl = bx * lx + by * ly + bz * lz;
                // Starting at -0.12 instead of 0 lets light reach a little past the day-night line
                // for a soft edge.
                const float diffuse = smooth(-0.12f, 1.f, ndl);
                const bool gassy =
                    l.kind == Kind::gas || l.kind == Kind::ice_giant || l.kind == Kind::toxic;
                // Deep atmospheres darken towards the edge, from 1 at the centre of the disc to
                // 0.55 at the limb.
                const float limb = gassy ? 0.55f + 0.45f * std::pow(nz, 0.5f) : 1.f;
                const float light = 0.05f + 1.05f * diffuse * limb;
                // Specular highlight (half vector between light and viewer).
                const float hx = lx, hy = ly, hz = lz + 1.f;
                const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
                const float spec =
                    s.specular * std::pow(std::fmax(0.f, (bx * hx + by * hy + bz * hz) / hl), 40.f);
                // Atmosphere: a thin bright rim on the lit side.
                const float rim = std::pow(1.f - nz, 3.f) * l.air_strength *
                                  smooth(-0.3f, 0.6f, nx * lx + ny * ly + 0.3f);
                // Only the albedo is multiplied by light; the glow is added as it is, which keeps
                // lava visible in the dark.
                disc.r = s.albedo.r * light + spec + l.air.r * rim + s.glow.r;
                disc.g = s.albedo.g * light + spec + l.air.g * rim + s.glow.g;
                disc.b = s.albedo.b * light + spec + l.air.b * rim + s.glow.b;
                disc.a = coverage;
            }
            // A faint halo of air just outside the limb, lit side only.
            if (dist > radius - 0.5f && l.air_strength > 0.3f) {
                const float t = (dist - radius) / (4.f * scale + 1.f);
                const float side = smooth(-0.5f, 0.7f, (px * lx + py * ly) / dist + 0.2f);
                const float halo =
                    std::exp(-t * t * 3.f) * 0.55f * l.air_strength * side * (1 - coverage);
                // An alpha of 0.002 is about the least that byte() still rounds up to 1.
                if (halo > 0.002f) {
                    const float a = disc.a + halo;
                    // Colours here are not premultiplied by alpha, so disc and halo are averaged
                    // by their alphas. The halo was scaled by 1 - coverage, so the sum stays below
                    // or at 1.
                    disc.r = (disc.r * disc.a + l.air.r * halo) / a;
                    disc.g = (disc.g * disc.a + l.air.g * halo) / a;
                    disc.b = (disc.b * disc.a + l.air.b * halo) / a;
                    disc.a = a;
                }
            }
            Rgba pixel = disc;
            if (l.ringed) {
                // The ring plane seen edge-on by ring_incline: undo the squash and tilt.
                const float ux = ct * px + st * py, uy = -st * px + ct * py;
                // With an incline of 0.3, a point 30 pixels straight below the centre of an
                // untilted ring lies 100 out in the ring plane, between the edges at 91 and 125.
                const float ry = uy / l.ring_incline;
                const float rr = std::sqrt(ux * ux + ry * ry);
                const float edge = std::fmin(smooth(ring_inner, ring_inner + 2.f * scale, rr),
                                             smooth(ring_outer, ring_outer - 1.5f * scale, rr));
                if (edge > 0) {
                    // Runs from 0 at the inner edge to 1 at the outer. The noise depends on t
                    // alone, so the bands vary in width but stay circular.
                    const float t = (rr - ring_inner) / (ring_outer - ring_inner);
                    const float bands =
                        0.5f +
                        0.5f * std::sin(t * 22.f + 3.f * noise3(t * 9.f, 0.5f, 0.5f, l.seed));
                    // A dark division at 62% of the width: fully clear within 0.02 of it, back to
                    // full strength at 0.06.
                    const float gap = smooth(0.02f, 0.06f, std::fabs(t - 0.62f));
                    const Rgb rc = mix(l.ring_b, l.ring_a, bands);
                    // The left side, nearer the light, is brighter: 1 at 60 pixels left of centre,
                    // 0.55 at 60 right.
                    const float lit = 0.55f + 0.45f * smooth(60.f * scale, -60.f * scale, ux);
                    const float ra = edge * (0.6f + 0.32f * bands) * gap;
                    // The lower half of the ring passes in front of the planet and the upper half
                    // behind it.
                    const bool in_front = uy > 0;
                    Rgba ring{rc.r * lit, rc.g * lit, rc.b * lit, ra};
                    // One of these references is pixel itself. The assignment below builds its
                    // whole right side first, so all four channels are computed from the old
                    // values.
                    const Rgba& top = in_front ? ring : pixel;
                    const Rgba& bottom = in_front ? pixel : ring;
                    const float a = top.a + bottom.a * (1 - top.a);
                    // In the clear division outside the planet both layers can be empty, and the
                    // division by a would fail.
                    if (a > 0) {
                        pixel = {(top.r * top.a + bottom.r * bottom.a * (1 - top.a)) / a,
                                 (top.g * top.a + bottom.g * bottom.a * (1 - top.a)) / a,
                                 (top.b * top.a + bottom.b * bottom.a * (1 - top.a)) / a, a};
                    }
                }
            }
            out[i] = pixel;
        }
    }
    return out;
}

// Gives every fully transparent pixel the colour of its nearest visible
// neighbour (breadth-first from the visible pixels).
void spread_rim_colour(std::vector<unsigned char>& rgba, int w, int h) {
    // Index of the visible pixel whose colour each pixel takes, or -1 while unreached. Visible
    // pixels start as their own source, so they are never overwritten.
    std::vector<int> from(static_cast<size_t>(w) * h, -1);
    std::deque<int> queue;
    for (int i = 0; i < w * h; ++i) {
        if (rgba[i * 4 + 3] != 0) {
            from[i] = i;
            queue.push_back(i);
        }
    }
    // Pixels leave the queue in order of distance, counted in horizontal and vertical steps, so
    // the first source to arrive is a nearest one. Alpha stays 0, and an image with no visible
    // pixel is left as it is.
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % w, y = i / w;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
            const int j = n[1] * w + n[0];
            if (from[j] >= 0) continue;
            from[j] = from[i];
            for (int c = 0; c < 3; ++c) rgba[j * 4 + c] = rgba[from[i] * 4 + c];
            queue.push_back(j);
        }
    }
}

unsigned char byte(float v) {
    // Clamping comes before the rounding half is added, so the largest value is 255.5, which the
    // cast cuts to 255 without wrapping.
    const float c = std::fmin(1.f, std::fmax(0.f, v)) * 255.f + 0.5f;
    return static_cast<unsigned char>(c);
}

bool write(const std::vector<Rgba>& px, int size, const std::string& file) {
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        // Soft shoulder so bright rims and lava do not clip flat.
        auto tone = [](float v) { return v / (1.f + 0.25f * v) * 1.25f; };
        // The curve keeps 0 and 1 in place and lifts the middle, 0.5 to about 0.56. Alpha is
        // coverage, not light, and bypasses it.
        rgba[i * 4 + 0] = byte(tone(px[i].r));
        rgba[i * 4 + 1] = byte(tone(px[i].g));
        rgba[i * 4 + 2] = byte(tone(px[i].b));
        rgba[i * 4 + 3] = byte(px[i].a);
    }
    // Runs on the final bytes, so pixels whose faint alpha rounded to 0 count as transparent too
    // and take a neighbour's colour.
    spread_rim_colour(rgba, size, size);
    return gen::write_prefixed_png_rgba(rgba.data(), size, size, file);
}

bool make_planet(int index, const std::string& file) {
    return write(render(look(index), kSize), kSize, file);
}

bool make_thumbnail(int index, const std::string& file) {
    // Drawn three times larger and averaged down, with colours weighted by alpha.
    const int big = kThumb * 3;
    // Rendered afresh from the index at 264 pixels, so a thumbnail does not depend on the full
    // image having been made.
    const std::vector<Rgba> src = render(look(index), big);
    std::vector<Rgba> out(static_cast<size_t>(kThumb) * kThumb);
    for (int y = 0; y < kThumb; ++y) {
        for (int x = 0; x < kThumb; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    const Rgba& p = src[static_cast<size_t>(y * 3 + j) * big + x * 3 + i];
                    // Without the weighting, the black of empty samples would darken the outline.
                    // Alpha itself is a plain average: three opaque samples out of nine give a
                    // third.
                    sum.r += p.r * p.a;
                    sum.g += p.g * p.a;
                    sum.b += p.b * p.a;
                    sum.a += p.a;
                }
            }
            Rgba& o = out[static_cast<size_t>(y) * kThumb + x];
            o = sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 9.f}
                          : Rgba{0, 0, 0, 0};
        }
    }
    return write(out, kThumb, file);
}

}  // namespace

void add_planets(JobList& jobs) {
    for (int i = 0; i < kCount; ++i) {
        // The index is captured by value because the stored job outlives the loop variable.
        jobs.push_back({".i/game/planets/planet" + std::to_string(i) + ".png",
                        [i](const std::string& file) { return make_planet(i, file); }});
    }
    for (int i = 0; i < kCount; ++i) {
        jobs.push_back({".i/game/planet_thumbs/planet" + std::to_string(i) + ".png",
                        [i](const std::string& file) { return make_thumbnail(i, file); }});
    }
}

}  // namespace gameimg
