/*
 * Feeds sprite effectors made-up ticks and checks where the sprite ends up, when an effector
 * counts as done and when it leaves the sprite's list. Effectors are ticked either directly or
 * through Sprite::tick, which passes the tick on to those in its list. An effector handed to
 * add_effector or queue_effector belongs to the sprite, so the raw pointers kept by the tests are
 * good only until the sprite drops it. The last tests change the list from inside a tick, where
 * the walk over it is easiest to upset.
 */
#include <gtest/gtest.h>

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteEffector.h"

namespace {

// Counts destructions, to see who deletes what and when.
struct CountedEffector : SpriteEffector {
    explicit CountedEffector(int& deaths, Uint32 ticks_to_done = 1000000)
        : SpriteEffector(nullptr), deaths(deaths), left(ticks_to_done) {}
    ~CountedEffector() override { ++deaths; }
    void tick(Uint32, Uint32) override {
        ++ticks;
        // Counts down to done: with 2, the first tick leaves 1 and the second sets done. The guard
        // stops left from wrapping below 0, so a start value of 0 never finishes.
        if (left > 0 && --left == 0) done = 1;
    }
    int& deaths;
    Uint32 left;
    int ticks = 0;
};

TEST(MoveToEffector, LandsOnTheTenthTickIsDoneOnTheEleventhDeletedOnTheTwelfth) {
    Sprite s;
    s.set_position(0, 0);
    auto* move = new MoveToEffector(&s, E2::Vec2<int>(100, 50), 100);
    s.add_effector(move);
    // Nine ticks of 10 ms make 90 of the 100 ms, so the sprite has gone nine tenths of the way:
    // (90, 45).
    for (int i = 1; i <= 9; ++i) s.tick(i * 10, 10);
    EXPECT_EQ(s.get_position(), E2::Vec2<int>(90, 45));
    s.tick(100, 10);
    EXPECT_EQ(s.get_position(), E2::Vec2<int>(100, 50));
    // Arriving and being done are separate: at exactly 100 ms the sprite is on its target but the
    // move is still running.
    EXPECT_FALSE(move->is_done());
    s.tick(110, 10);
    EXPECT_TRUE(move->is_done());
    // The finished move stays listed for one more tick, which is why it can still be read here.
    // The next tick deletes it, so move must not be touched after that.
    EXPECT_EQ(s.get_effectors().size(), 1u);
    s.tick(120, 10);
    EXPECT_TRUE(s.get_effectors().empty());
}

TEST(MoveToEffector, TruncatesTowardZero) {
    Sprite s;
    s.set_position(100, -100);
    MoveToEffector move(&s, E2::Vec2<int>(0, 0), 300);
    move.tick(0, 100);  // t = 1/3
    // A third of the way from 100 to 0 is 66.67 and from -100 to 0 is -66.67. Both lose their
    // fraction; rounding down would give -67 for y.
    EXPECT_EQ(s.get_position(), E2::Vec2<int>(66, -66));
}

TEST(MoveToEffector, ZeroDurationJumpsAtOnce) {
    Sprite s;
    // This move lives on the stack and is ticked directly. It must not be added to the sprite,
    // which would delete it.
    MoveToEffector move(&s, E2::Vec2<int>(7, 8), 0);
    move.tick(0, 0);
    EXPECT_TRUE(move.is_done());
    EXPECT_EQ(s.get_position(), E2::Vec2<int>(7, 8));
}

TEST(MoveToEffector, AStoppedMoveLeavesTheSpriteWhereItIs) {
    Sprite s;
    auto* move = new MoveToEffector(&s, E2::Vec2<int>(100, 0), 100);
    s.add_effector(move);
    s.tick(0, 50);
    // Stopping halfway neither jumps to the target nor goes on: the sprite stays at 50, and two
    // further ticks are enough for the list to be empty.
    move->stop();
    s.tick(10, 10);
    s.tick(20, 10);
    EXPECT_EQ(s.get_position(), E2::Vec2<int>(50, 0));
    EXPECT_TRUE(s.get_effectors().empty());
}

TEST(NullEffector, IsDoneOncePastItsDuration) {
    NullEffector pause(20);
    pause.tick(0, 10);
    pause.tick(0, 10);
    EXPECT_FALSE(pause.is_done());
    // Two ticks add up to exactly 20 ms, which is not yet past the duration; one more millisecond
    // is.
    pause.tick(0, 1);
    EXPECT_TRUE(pause.is_done());
}

TEST(ChainedEffector, NullMembersAreLeftOut) {
    int deaths = 0;
    ChainedEffector one(nullptr, nullptr, new CountedEffector(deaths));
    EXPECT_EQ(one.get_members().size(), 1u);
    ChainedEffector none(nullptr, nullptr, nullptr);
    // A chain without members is done on its first tick, so it cannot sit in a sprite's list
    // forever.
    none.tick(0, 10);
    EXPECT_TRUE(none.is_done());
}

TEST(ChainedEffector, APauseThenAMoveStartsMovingTheFrameAfterThePause) {
    Sprite s;
    auto* chain = new ChainedEffector(&s, new NullEffector(100),
                                      new MoveToEffector(&s, E2::Vec2<int>(100, 0), 100));
    s.add_effector(chain);
    for (int i = 0; i < 11; ++i) s.tick(0, 10);  // the pause passes 100 on the 11th tick
    // The finished pause is dropped within the tick that ends it, but the move is not ticked in
    // that same frame, so x is still 0.
    EXPECT_EQ(chain->get_members().size(), 1u);
    EXPECT_EQ(s.get_position().x, 0);
    s.tick(0, 10);
    // The move starts from zero with this tick's 10 ms. The 10 ms by which the pause overran its
    // 100 are not credited to it, or x would be 20.
    EXPECT_EQ(s.get_position().x, 10);
}

TEST(ChainedEffector, DestroyingTheSpriteDeletesTheChainAndItsMembers) {
    int deaths = 0;
    {
        Sprite s;
        // Ownership runs from the sprite to the chain to its members. No tick ever happens, so the
        // second member is deleted although its turn never came.
        s.add_effector(
            new ChainedEffector(&s, new CountedEffector(deaths), new CountedEffector(deaths)));
    }
    EXPECT_EQ(deaths, 2);
}

TEST(SpriteEffectors, TwoAddedEffectorsRunSideBySide) {
    Sprite s;
    int deaths = 0;
    auto* a = new CountedEffector(deaths);
    auto* b = new CountedEffector(deaths);
    s.add_effector(a);
    s.add_effector(b);
    s.tick(0, 10);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->ticks, 1);
}

TEST(SpriteEffectors, QueueWrapsOnlyTheFirstInAChainAndAppendsLaterOnes) {
    Sprite s;
    int deaths = 0;
    auto* a = new CountedEffector(deaths);
    auto* b = new CountedEffector(deaths);
    s.add_effector(a);
    s.add_effector(b);
    auto* c = new CountedEffector(deaths);
    // Queueing takes the first effector, a, out of the list, puts it with c into a new chain and
    // places that chain at the back. That leaves b at the front.
    s.queue_effector(c);
    ASSERT_EQ(s.get_effectors().size(), 2u);
    EXPECT_EQ(s.get_effectors().front(), b);
    auto* chain = dynamic_cast<ChainedEffector*>(s.get_effectors().back());
    ASSERT_NE(chain, nullptr);
    // The wrapped effector comes first in the chain, so it finishes before c gets a turn.
    EXPECT_EQ(chain->get_members(), (std::list<SpriteEffector*>{a, c}));
    auto* d = new CountedEffector(deaths);
    // The front of the list is now b, which is no chain. The existing chain is still found behind
    // it and d goes to its end, so no second chain is made.
    s.queue_effector(d);
    EXPECT_EQ(chain->get_members(), (std::list<SpriteEffector*>{a, c, d}));
    EXPECT_EQ(s.get_effectors().size(), 2u);
}

TEST(SpriteEffectors, QueueOnAnIdleSpriteAddsPlainly) {
    Sprite s;
    int deaths = 0;
    auto* a = new CountedEffector(deaths);
    // With nothing to wait for, the effector goes into the list as it is, without a chain around
    // it.
    s.queue_effector(a);
    EXPECT_EQ(s.get_effectors(), (std::list<SpriteEffector*>{a}));
}

// An effector that rearranges its own sprite's list while being ticked.
struct Meddler : SpriteEffector {
    enum Action { clear_all, clear_and_add, add_one, queue_one };
    Meddler(Sprite* s, Action a, int& deaths) : SpriteEffector(s), action(a), deaths(deaths) {}
    ~Meddler() override { ++deaths; }
    void tick(Uint32, Uint32) override {
        switch (action) {
            case clear_all:
                // This takes the running effector itself out of the list, so its deletion has to
                // wait until tick has returned.
                target->clear_effectors();
                break;
            case clear_and_add:
                target->clear_effectors();
                target->add_effector(new NullEffector(1000));
                break;
            case add_one:
                target->add_effector(new NullEffector(1000));
                break;
            case queue_one:
                target->queue_effector(new NullEffector(1000));
                break;
        }
        // Touches a member after the list was changed, which fails in a sanitizer build if the
        // effector was deleted under its own tick. It also makes an add_one effector queue on its
        // second tick, so one case covers both paths.
        action = add_one == action ? queue_one : action;
    }
    Action action;
    int& deaths;
};

TEST(SpriteEffectors, AnEffectorThatQueuesBehindItselfIsTickedOncePerFrame) {
    // The queue wraps the running effector in a new chain at the back of
    // the list, where the same walk must not reach it again.
    struct Queuer : CountedEffector {
        Queuer(Sprite* s, int& deaths) : CountedEffector(deaths), sprite(s) {}
        void tick(Uint32 now, Uint32 dt) override {
            CountedEffector::tick(now, dt);
            // Queues on the first tick only, so the second frame shows the effector being ticked
            // through its new chain.
            if (ticks == 1) sprite->queue_effector(new NullEffector(1000));
        }
        Sprite* sprite;
    };
    int deaths = 0;
    Sprite s;
    auto* q = new Queuer(&s, deaths);
    s.add_effector(q);
    // A second effector makes the walk go on after q has moved to the back, where it could meet q
    // again inside the chain.
    s.add_effector(new CountedEffector(deaths));
    s.tick(0, 10);
    EXPECT_EQ(q->ticks, 1);
    s.tick(10, 10);
    EXPECT_EQ(q->ticks, 2);
}

TEST(SpriteEffectors, AnEffectorMayRearrangeItsOwnSpriteWhileTicking) {
    // The sanitizer build turns any use of a deleted effector into a failure.
    const struct {
        Meddler::Action action;
        // List size right after the first tick, starting from two effectors. Adding gives three,
        // while queueing stays at two because the new effector shares a chain with the running
        // one.
        size_t left_after;
    } cases[] = {
        {Meddler::clear_all, 0},
        {Meddler::clear_and_add, 1},
        {Meddler::add_one, 3},
        {Meddler::queue_one, 2},
    };
    for (const auto& c : cases) {
        int deaths = 0;
        {
            Sprite s;
            s.add_effector(new Meddler(&s, c.action, deaths));
            s.add_effector(new CountedEffector(deaths));
            s.tick(0, 10);
            EXPECT_EQ(s.get_effectors().size(), c.left_after) << c.action;
            // A second frame walks the rearranged list, so pointers left over from the first would
            // show up here.
            s.tick(10, 10);
        }
        // Checked once the sprite is gone, so the meddler and its neighbour have both died by now,
        // whether they were cleared during a tick or deleted with the sprite. The NullEffectors
        // are not counted.
        EXPECT_GE(deaths, 2) << c.action;
    }
}

}  // namespace
