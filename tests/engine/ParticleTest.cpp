/*
 * Checks particles by what they queue for drawing: display gets a null surface, and take_jobs then
 * hands over the queued BlitJobs, whose rectangle, alpha and colour are compared. The queue and
 * the particle_images table are shared, so the fixture drains the one and restores the other
 * around each test, and loops take their jobs on every turn to count only their own. The other
 * tests cover the byte layout of a saved record and the random vector factories, which draw from
 * std::rand and so repeat for a given seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/platform/AngleTables.h"
#include "engine/sprites/Particle.h"
#include "engine/sprites/ParticleEngine.h"
#include "engine/sprites/ParticleImages.h"
#include "engine/sprites/RandomVec2.h"
#include "tests/engine/SpriteFixtures.h"

namespace {

using E2::Particle;
using E2::ParticleEngine;
using E2::Vec2;

// Installs a loaded image as particle image 0 for the test's lifetime.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops jobs left over from earlier tests, so that the counts below start at zero.
        take_jobs();
        saved = particle_images[0];
        particle_images[0] = image.get();
    }
    void TearDown() override {
        particle_images[0] = saved;
        take_jobs();
    }
    // The expected sizes and centre offsets follow from 20 by 10. The table only borrows the
    // pointer, and TearDown takes it out again before the fixture destroys the image.
    std::unique_ptr<Surf> image = make_image(20, 10, "p0");
    Surf* saved = nullptr;
};

// A particle that records its own destruction.
struct Tracked : Particle {
    explicit Tracked(std::vector<int>& log, int id) : log(log), id(id) {}
    ~Tracked() override { log.push_back(id); }
    void display(SDL_Surface* s) override {
        drawn.push_back(id);
        Particle::display(s);
    }
    // A reference, so the vector must outlive the particle. The tests declare it before the
    // engine, whose destructor still deletes particles that write to it.
    std::vector<int>& log;
    int id;
    // Shared by all Tracked objects and not reset by the fixture, so a test that reads it has to
    // clear it first.
    static std::vector<int> drawn;
};
std::vector<int> Tracked::drawn;

TEST_F(ParticleTest, LivesThroughItsLifetimeAndIsDeletedInTheTickThatPassesIt) {
    std::vector<int> deleted;
    ParticleEngine engine;
    auto* p = new Tracked(deleted, 1);
    p->lifetime_ms = 500;
    engine.add(p);
    // Fifty ticks of 10 ms bring the age to 500, equal to the lifetime, and that still counts as
    // alive. The next tick makes it 510 and the engine deletes the particle, so p must not be used
    // after it.
    for (int i = 0; i < 50; ++i) engine.tick(0, 10);
    EXPECT_EQ(p->age_ms, 500u);
    EXPECT_TRUE(p->alive);
    EXPECT_TRUE(deleted.empty());
    engine.tick(0, 10);
    EXPECT_EQ(deleted, (std::vector<int>{1}));
    EXPECT_TRUE(engine.is_empty());
}

TEST_F(ParticleTest, NewestIsDrawnFirst) {
    std::vector<int> deleted;
    Tracked::drawn.clear();
    {
        ParticleEngine engine;
        for (int id : {1, 2, 3}) {
            auto* p = new Tracked(deleted, id);
            p->lifetime_ms = 100;
            engine.add(p);
        }
        // A null particle is ignored: the display below still gives three jobs.
        engine.add(nullptr);
        engine.display(nullptr);
        EXPECT_EQ(Tracked::drawn, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(take_jobs().size(), 3u);
    }
    EXPECT_EQ(deleted.size(), 3u);  // the engine's destructor deletes them
}

TEST_F(ParticleTest, HalfLifeTweensAlphaAndColour) {
    Particle p;
    p.lifetime_ms = 1000;
    // Halfway through life each colour byte moves by half on its own: FF to 00 and 00 to FF both
    // give 127.5, cut to 7F, while bytes that are equal at both ends stay. The alpha range is left
    // at its defaults.
    p.age_ms = 500;
    p.colour_from = 0xFF0000FF;
    p.colour_to = 0x00FF00FF;
    p.display(nullptr);
    const auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].ai, 127);
    EXPECT_EQ(jobs[0].cl, 0x7F7F00FFu);
    EXPECT_EQ(jobs[0].flags, BlitJob::surf | BlitJob::alpha);
}

TEST_F(ParticleTest, MotionIsClosedForm) {
    // The position is start + v*t + a*t*t/2 with t in seconds, worked out from the age and not
    // added up tick by tick. In the second row 200 * 0.5 * 0.5 / 2 is 25, so y goes from 200 to
    // 225. In milliseconds 600 * 3000 * 3000 is 5.4 billion, which is why the products need more
    // than 32 bits.
    const struct {
        Vec2<int> v, a;
        Uint32 age;
        Vec2<int> at;
    } cases[] = {
        {{100, 0}, {0, 0}, 500, {150, 200}},
        {{0, 0}, {0, 200}, 500, {100, 225}},
        {{-100, 30}, {0, 0}, 1000, {0, 230}},
        {{0, 0}, {-200, 0}, 500, {75, 200}},
        // Long lives under strong acceleration, past what 32-bit products hold.
        {{0, 0}, {0, 600}, 3000, {100, 2900}},
        {{0, 0}, {-600, 0}, 5000, {-7400, 200}},
        {{0, 40}, {0, -2000}, 2000, {100, -3720}},
        {{1024, 0}, {0, 0}, 4194304, {4295067, 200}},  // about 70 minutes at 1024 px/s
    };
    for (const auto& c : cases) {
        Particle p;
        p.start = Vec2<int>(100, 200);
        p.velocity = c.v;
        p.acceleration = c.a;
        // Some rows have an age beyond this lifetime and still draw, because display does not end
        // a particle; tick does.
        p.lifetime_ms = 2000;
        p.age_ms = c.age;
        p.display(nullptr);
        EXPECT_EQ(p.position, c.at);
        const auto jobs = take_jobs();
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].r, E2::Rect<int>(c.at.x - 10, c.at.y - 5, 20, 10));  // centred
    }
}

// However long and hard a particle is pushed, it lands far off the screen
// on the side it was pushed to, never wrapped round to the other side.
TEST_F(ParticleTest, AnyAgeAndAccelerationLandsFarOffTheScreen) {
    const struct {
        Vec2<int> v, a;
        Uint32 age;
        // A sign of 0 leaves that axis unchecked. In the third row velocity and acceleration pull
        // in opposite directions, and the acceleration wins because its share grows with the
        // square of the time.
        int sign_x, sign_y;
    } cases[] = {
        {{0, 0}, {0x7FFFFFFF, -0x7FFFFFFF}, 0xFFFFFFFFu, 1, -1},
        {{-0x7FFFFFFF, 0x7FFFFFFF}, {0, 0}, 0xFFFFFFFFu, -1, 1},
        {{0x7FFFFFFF, 0}, {-0x7FFFFFFF, 0}, 0xFFFFFFFFu, -1, 0},
        {{0, 0}, {600, 600}, 120000, 1, 1},
    };
    for (const auto& c : cases) {
        Particle p;
        p.start = Vec2<int>(100, 200);
        p.velocity = c.v;
        p.acceleration = c.a;
        p.lifetime_ms = 0xFFFFFFFFu;
        p.age_ms = c.age;
        p.display(nullptr);
        const Vec2<int> at = p.position;
        for (const auto& axis :
             {std::make_pair(at.x - 100, c.sign_x), std::make_pair(at.y - 200, c.sign_y)}) {
            if (axis.second == 0) continue;
            // Multiplying by the sign makes an offset positive when it lies on the expected side,
            // so a wrapped value fails. The mildest row still gives 600 * 120 * 120 / 2 =
            // 4,320,000.
            EXPECT_GT(axis.first * axis.second, 1000000) << at.x << ", " << at.y;
        }
        take_jobs();
    }
}

TEST_F(ParticleTest, ScaleSizesTheJob) {
    Particle p;
    p.lifetime_ms = 1000;
    // A scale of 2048 is the image's own size, so this starts at double. The job's 30 by 15 is 20
    // by 10 times 3072 / 2048.
    p.scale_from = Vec2<int>(4096, 4096);
    p.scale_to = Vec2<int>(0, 0);
    p.age_ms = 250;  // scale 3072: 1.5 times
    p.display(nullptr);
    auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].r.w, 30);
    EXPECT_EQ(jobs[0].r.h, 15);
}

TEST_F(ParticleTest, AParticleScaledToNothingDrawsNothing) {
    Particle p;
    p.lifetime_ms = 1000;
    p.scale_from = Vec2<int>(0, 0);
    p.scale_to = Vec2<int>(0, 0);
    // Both ends are 0, so the size is 0 by 0 and no job is queued, not even an empty one.
    p.display(nullptr);
    EXPECT_TRUE(take_jobs().empty());
}

TEST_F(ParticleTest, AParticleWithoutALifetimeDrawsItsEndState) {
    Particle p;  // lifetime 0: alive for one tick at age 0
    // With a lifetime of 0 the fraction age / lifetime would divide by zero, so the end values are
    // used directly.
    p.colour_from = 0xFF0000FF;
    p.colour_to = 0x00FF00FF;
    p.alpha_to = 40;
    p.scale_to = Vec2<int>(1024, 1024);
    p.display(nullptr);
    const auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].ai, 40);
    EXPECT_EQ(jobs[0].cl, 0x00FF00FFu);
    // Scale 1024 halves the image to 10 by 5. Half of 5 is 2 in whole numbers, so the top edge
    // lies at -2.
    EXPECT_EQ(jobs[0].r, E2::Rect<int>(-5, -2, 10, 5));
}

TEST_F(ParticleTest, AnUnloadedImageIsNotDrawnButStillAges) {
    Particle p;
    p.lifetime_ms = 100;
    p.image = 5;
    // The fixture looks after slot 0 only, so this slot is saved and restored here.
    Surf* saved5 = particle_images[5];
    particle_images[5] = nullptr;
    p.display(nullptr);
    EXPECT_TRUE(take_jobs().empty());
    p.tick(0, 101);
    EXPECT_FALSE(p.alive);
    particle_images[5] = saved5;
    // The image is loaded again, so only being dead can keep the particle from drawing.
    p.image = 0;
    p.display(nullptr);  // dead: nothing
    EXPECT_TRUE(take_jobs().empty());
}

TEST(ParticleRecord, IsFiftyBytesAndRoundTrips) {
    E2::ParticleEmitter a;
    a.start = Vec2<int>(1, -2);
    a.velocity = Vec2<int>(300, 4);
    a.acceleration = Vec2<int>(-5, 6);
    a.position = Vec2<int>(7, 8);
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(a.save(f));
    EXPECT_EQ(std::ftell(f), 50);
    std::rewind(f);
    unsigned char head[17];
    ASSERT_EQ(std::fread(head, 1, 17, f), 17u);
    // The 13 counts the 12 letters of the name and the zero byte that closes it, found at
    // head[16].
    EXPECT_EQ(head[3], 13);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 4), 12), "ParticleBase");
    EXPECT_EQ(head[16], 0);
    // The last byte becomes 2 and b.alive starts at 0, so the flag has to come out true from a
    // byte that is neither 0 nor 1. C also requires a seek between reading and writing the same
    // stream.
    std::fseek(f, 49, SEEK_SET);
    std::fputc(2, f);
    std::rewind(f);
    E2::ParticleEmitter b;
    b.alive = 0;
    ASSERT_TRUE(b.load(f));
    EXPECT_EQ(b.start, a.start);
    EXPECT_EQ(b.velocity, a.velocity);
    EXPECT_EQ(b.acceleration, a.acceleration);
    EXPECT_EQ(b.position, a.position);
    EXPECT_TRUE(b.alive);
    std::fclose(f);
}

TEST(RandomVectors, RectWithZeroWidthGivesItsX) {
    std::srand(7);
    E2::RandomVec2InRect<int> rect(40, 10, 0, 5);
    for (int i = 0; i < 100; ++i) {
        const Vec2<int> v = rect();
        EXPECT_EQ(v.x, 40);
        EXPECT_GE(v.y, 10);
        // The bound includes 15 because turning a large rand value into a float can round the
        // fraction up to 1.
        EXPECT_LE(v.y, 15);
    }
}

TEST(RandomVectors, PointsStayInTheirShapes) {
    std::srand(11);
    E2::RandomVec2OnSegment<int> seg(0, 0, 100, 50);
    E2::RandomVec2InEllipse<int> ell(90, 10);
    for (int i = 0; i < 500; ++i) {
        const Vec2<int> s = seg();
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, 100);
        // The line is y = x / 2, and cutting to whole numbers keeps it so: 51.8 and 25.9 become 51
        // and 25, and 51 / 2 is also cut to 25.
        EXPECT_EQ(s.y, static_cast<int>(static_cast<float>(s.x) / 2.0f + 0.0f)) << s.x;
        const Vec2<int> e = ell();
        EXPECT_LE(std::abs(e.x), 90);
        EXPECT_LE(std::abs(e.y), 10);
    }
}

TEST(RandomVectors, AngleWithNoSpreadRoundsTheBaseVector) {
    std::srand(3);
    // With no spread only the rounding is left. It goes to the nearest whole number, so -3.6 gives
    // -4, where a plain cut would give -3.
    E2::RandomVec2InAngle<float> dir(10.4f, -3.6f, 0.0f);
    for (int i = 0; i < 20; ++i) {
        const Vec2<float> v = dir();
        EXPECT_EQ(v.x, 10.0f);
        EXPECT_EQ(v.y, -4.0f);
    }
    E2::RandomVec2InAngle<float> wide(100.0f, 0.0f, 3.14159265f);  // within +-90 degrees
    for (int i = 0; i < 200; ++i) EXPECT_GE(wide().x, 0.0f);
}

// The fractions a factory will draw next, replayed from the same seed.
std::vector<float> next_fractions(unsigned seed, int n) {
    std::srand(seed);
    std::vector<float> r;
    for (int i = 0; i < n; ++i)
        r.push_back(static_cast<float>(std::rand()) * (1.0f / 2147483648.0f));
    // Seeds again so that the factory called next draws the numbers just recorded. Nothing else
    // may call std::rand before it does.
    std::srand(seed);
    return r;
}

TEST(RandomVectors, EachFactoryDrawsItsFractionsInOrder) {
    for (unsigned seed : {1u, 2u, 3u, 77u}) {
        auto r = next_fractions(seed, 2);
        // The first fraction sets x and the second y: 0.5 and 0.25 would give 10 + 150 = 160 and
        // 20 + 10 = 30.
        EXPECT_EQ(
            E2::RandomVec2InRect<int>(10, 20, 300, 40)(),
            Vec2<int>(10 + static_cast<int>(300.0f * r[0]), 20 + static_cast<int>(40.0f * r[1])));

        r = next_fractions(seed, 1);
        // One fraction serves both coordinates, which keeps the point on the segment: 0.25 gives
        // 75 and 12.5, cut to 12.
        EXPECT_EQ(
            E2::RandomVec2OnSegment<int>(100, 0, 0, 50)(),
            Vec2<int>(static_cast<int>(100.0f - 100.0f * r[0]), static_cast<int>(50.0f * r[0])));

        r = next_fractions(seed, 3);
        // The first fraction gives the angle, and the other two scale the x and y radius
        // separately.
        const float a = (2.0f * r[0] - 1.0f) * 6.2831853f;
        EXPECT_EQ(
            E2::RandomVec2InEllipse<int>(90, 10)(),
            Vec2<int>(static_cast<int>(static_cast<double>(90.0f * r[1]) * std::cos(double(a))),
                      static_cast<int>(static_cast<double>(10.0f * r[2]) * std::sin(double(a)))));

        r = next_fractions(seed, 1);
        // The spread is centred on the base vector and the angle is rounded to a whole degree
        // before the lookup. A fraction of 0.7 gives 0.2 * 90 = 18 degrees, and a positive angle
        // makes y negative.
        const int d = static_cast<int>(std::roundf((r[0] - 0.5f) * 1.5707964f * 57.29578f));
        EXPECT_EQ(E2::RandomVec2InAngle<float>(100.0f, 0.0f, 1.5707964f)(),
                  Vec2<float>(std::roundf(E2::cos_deg(d) * 100.0f),
                              std::roundf(-E2::sin_deg(d) * 100.0f)))
            << d;
    }
}

TEST(RandomVectors, ASeededRunRepeats) {
    E2::RandomVec2InEllipse<int> ell(90, 10);
    std::srand(42);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(ell().x);
    // The same object serves both runs, so the repeat also shows that it carries nothing over from
    // earlier draws.
    std::srand(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ell().x, first[i]);
}

}  // namespace
