// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/FightSimulation.hpp"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A 64th of a second keeps every position and speed of these fights exact in float.
constexpr float Dt = 1.f / 64.f;
// The y of both fighters in these tests. Steps move fighters only sideways, so it has to come out
// of each one unchanged.
constexpr float GroundY = 435.f;
constexpr float WalkStep = Dt * WalkSpeed; // 4.6875 px

// The four flags stand in the order A, D, Left arrow, Right arrow, which the brace lists in the
// tables below rely on. Empty braces leave all of them false.
constexpr WalkKeys NoKeys{};
constexpr WalkKeys BothWalkIn{false, true, true, false}; // D and Left arrow

// Every Fighter owns a texture, so a test keeps its two fighters alive and reuses them
// instead of making and dropping fresh ones, which would open and close the graphics context.
class FightSimulationTest : public ::testing::Test {
protected:
    Fighter player1;
    Fighter player2;

    // Both as a fight starts them, before the next case of a table.
    void resetFighters() {
        // Assigning a new Fighter also resets the position, so place() has to come after this
        // call, not before it.
        player1 = Fighter();
        player2 = Fighter();
    }

    // Sets the positions and nothing else. Health, timers, knockback and hasHit carry over from
    // the case before, which is why the loops whose cases start punches call resetFighters() or
    // clear those fields first.
    void place(float x1, float x2) {
        player1.position = {x1, GroundY};
        player2.position = {x2, GroundY};
    }

    // Passes on the result of stepFight(), which is true for a step whose hit leaves a fighter at
    // zero health and false for the ordinary steps checked here.
    bool step(const WalkKeys& keys = NoKeys, float dt = Dt) {
        return stepFight(player1, player2, keys, dt);
    }

    // Both still on the ground row, at these x values, facing these ways.
    void expectStanding(float x1, float x2, int facing1, int facing2) const {
        EXPECT_EQ(player1.position, sf::Vector2f(x1, GroundY));
        EXPECT_EQ(player2.position, sf::Vector2f(x2, GroundY));
        EXPECT_EQ(player1.facing, facing1);
        EXPECT_EQ(player2.facing, facing2);
    }

    // Frame 1 of the landing punch: player 1 clicks at 400 with player 2 standing at 520.
    bool landPunchFromFourHundred() {
        // Player 1's punch box reaches from 455 to 525 and player 2's body begins at 520, so they
        // overlap by 5 px. The punch is started before the step because the step is what tests it
        // for a hit.
        place(400.f, 520.f);
        startPunch(player1);
        return step();
    }
};

// Calls startPunch() alone, without a step, so no timer runs in between. The cases that must start
// a punch begin with hasHit set, which makes its reset visible; the others must keep all four
// punch fields as they were.
TEST_F(FightSimulationTest, StartPunchExtendsOnlyOnceTheCooldownHasRunOut) {
    struct Case {
        const char* name;
        bool isAttacking;
        float attackTimer;
        float attackCooldown;
        bool hasHit;
        bool starts;
    };
    const Case cases[] = {
        {"ready", false, 0.f, 0.f, true, true},
        {"recovering", false, 0.f, 0.001f, true, false},
        {"extended", true, 0.1f, 0.3f, false, false},
        // Only the cooldown counts, not whether a punch still shows as extended.
        {"extended without cooldown", true, 0.01f, 0.f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter& fighter = player1;
        fighter = Fighter();
        fighter.position = {123.f, GroundY};
        fighter.isAttacking = c.isAttacking;
        fighter.attackTimer = c.attackTimer;
        fighter.attackCooldown = c.attackCooldown;
        fighter.hasHit = c.hasHit;
        startPunch(fighter);
        if (c.starts) {
            EXPECT_TRUE(fighter.isAttacking);
            EXPECT_EQ(fighter.attackTimer, PunchActiveTime);
            EXPECT_EQ(fighter.attackCooldown, PunchCooldown);
            EXPECT_FALSE(fighter.hasHit);
        } else {
            EXPECT_EQ(fighter.isAttacking, c.isAttacking);
            EXPECT_EQ(fighter.attackTimer, c.attackTimer);
            EXPECT_EQ(fighter.attackCooldown, c.attackCooldown);
            EXPECT_EQ(fighter.hasHit, c.hasHit);
        }
        EXPECT_EQ(fighter.position, sf::Vector2f(123.f, GroundY));
    }
}

// The punch box begins 35 px below the fighter's y and is 40 px high. To the right it starts 5 px
// inside the body, at 400 + 55 = 455, and is 70 px wide, ending at 525. To the left it is 60 px
// wide and ends exactly at the body's edge, spanning 340 to 400. The two facings therefore reach
// differently far.
TEST_F(FightSimulationTest, BodyAndPunchBoxesSitWhereTheFighterStandsAndFaces) {
    Fighter& fighter = player1;
    fighter.position = {400.f, GroundY};
    EXPECT_EQ(bodyBox(fighter), sf::FloatRect({400.f, 435.f}, {60.f, 145.f}));
    fighter.facing = 1;
    EXPECT_EQ(punchBox(fighter), sf::FloatRect({455.f, 470.f}, {70.f, 40.f}));
    fighter.facing = 0;
    EXPECT_EQ(punchBox(fighter), sf::FloatRect({340.f, 470.f}, {60.f, 40.f}));
}

// Sharing an edge or a corner is no overlap: a box that begins at 10 misses the square ending at
// 10, while one that begins at 9.99 overlaps it by 0.01. Being apart on one axis is enough to
// miss, however much the boxes share on the other.
TEST(FightSimulationBoxes, OnlyStrictOverlapCounts) {
    struct Case {
        const char* name;
        sf::FloatRect other;
        bool overlaps;
    };
    // Tested against the 10 x 10 square at the origin, both ways round.
    const Case cases[] = {
        {"touching right edge", {{10.f, 0.f}, {10.f, 10.f}}, false},
        {"touching bottom edge", {{0.f, 10.f}, {10.f, 10.f}}, false},
        {"touching corner", {{10.f, 10.f}, {5.f, 5.f}}, false},
        {"sharing a sliver horizontally", {{9.99f, 0.f}, {10.f, 10.f}}, true},
        {"sharing a sliver vertically", {{0.f, 9.99f}, {10.f, 10.f}}, true},
        {"side by side but apart vertically", {{5.f, 20.f}, {10.f, 10.f}}, false},
        {"contained", {{2.f, 2.f}, {1.f, 1.f}}, true},
    };
    const sf::FloatRect square({0.f, 0.f}, {10.f, 10.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boxesOverlap(square, c.other), c.overlaps);
        EXPECT_EQ(boxesOverlap(c.other, square), c.overlaps);
    }
}

// With the attacker at A, the right punch box spans A + 55 to A + 125 and the target's body A + dx
// to A + dx + 60. They overlap when dx < 125 and dx + 60 > 55, so dx > -5. The left box spans A -
// 60 to A, which gives dx < 0 and dx + 60 > -60, so dx > -120.
TEST_F(FightSimulationTest, BoxReachIsAsymmetricBetweenTheFacings) {
    struct Case {
        int facing;
        float dx; // target x minus attacker x
        bool lands;
    };
    // Right: -5 < dx < 125; left: -120 < dx < 0.
    const Case cases[] = {
        {1, -5.f, false},   {1, -4.9f, true},   {1, 124.9f, true}, {1, 125.f, false},
        {0, -120.f, false}, {0, -119.9f, true}, {0, -0.1f, true},  {0, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "facing " << c.facing << " dx " << c.dx);
        place(400.f, 400.f + c.dx);
        // The facing is set by hand and no step is run, since a step would turn the fighters by
        // their positions and push close ones apart.
        player1.facing = c.facing;
        EXPECT_EQ(boxesOverlap(punchBox(player1), bodyBox(player2)), c.lands);
    }
}

TEST_F(FightSimulationTest, LandingPunchTakesTenAndKnocksTheTargetAwayOnce) {
    EXPECT_FALSE(landPunchFromFourHundred());
    EXPECT_TRUE(player1.isAttacking);
    // The timers already count down in the step that tests the new punch, so one Dt is gone after
    // frame 1.
    EXPECT_EQ(player1.attackTimer, PunchActiveTime - Dt);
    EXPECT_EQ(player1.attackCooldown, PunchCooldown - Dt);
    EXPECT_EQ(player1.facing, 1);
    EXPECT_EQ(player2.facing, 0);
    EXPECT_EQ(player1.position, sf::Vector2f(400.f, GroundY));
    // The hit sets the knockback after this step's movement is done: player 2 has the full 500
    // px/s but still stands at 520, and starts to slide in the next step.
    EXPECT_EQ(player2.position, sf::Vector2f(520.f, GroundY));
    EXPECT_EQ(player2.health, 90.f);
    EXPECT_EQ(player1.health, MaxHealth);
    EXPECT_TRUE(player1.hasHit);
    EXPECT_EQ(player2.knockbackVelocity, 500.f);
    EXPECT_EQ(player1.knockbackVelocity, 0.f);

    // Frame 2: still extended and still overlapping, but a punch lands only once.
    startPunch(player1); // cooling down: ignored
    EXPECT_FALSE(step());
    EXPECT_TRUE(player1.isAttacking);
    EXPECT_EQ(player1.attackTimer, PunchActiveTime - 2 * Dt);
    // Movement uses the speed from before the decay: 520 + 500 / 64 = 527.8125. Only then does the
    // speed fall by 1800 / 64 = 28.125, to 471.875.
    EXPECT_EQ(player2.position.x, 527.8125f);
    EXPECT_EQ(player2.knockbackVelocity, 471.875f);
    EXPECT_EQ(player2.health, 90.f);
    EXPECT_EQ(player2.position.y, GroundY);
}

TEST_F(FightSimulationTest, PunchLandsOnlyOnceWhileItStaysOverTheTarget) {
    // Close enough that the knocked-back target stays inside the punch box for its whole life.
    place(400.f, 460.f);
    startPunch(player1);
    step();
    EXPECT_EQ(player2.health, 90.f);
    float velocity = player2.knockbackVelocity;
    // These eight steps slide the target by 3212.5 / 64, about 50.2 px, from 460 to roughly 510.2.
    // That is still short of the punch box's end at 525, so the boxes overlap in each frame and
    // hasHit alone prevents further damage.
    for (int frame = 2; frame <= 9; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        step();
        ASSERT_TRUE(player1.isAttacking);
        EXPECT_TRUE(boxesOverlap(punchBox(player1), bodyBox(player2)));
        EXPECT_EQ(player2.health, 90.f);
        // A second hit would set the speed back to 500, so the steady decay is another sign that
        // none happened.
        EXPECT_EQ(player2.knockbackVelocity, velocity - Dt * KnockbackDeceleration);
        velocity = player2.knockbackVelocity;
    }
}

// The speed falls by 28.125 per step and 500 / 28.125 is about 17.8, so 18 steps move the target.
// The last one moves at 500 - 17 * 28.125 = 21.875, less than one decrement, and the speed then
// stops at 0 instead of turning negative. The total is 4696.875 / 64 = 73.388671875 px.
TEST_F(FightSimulationTest, KnockbackDecaysOverEighteenStepsOfMovement) {
    landPunchFromFourHundred();
    std::vector<float> velocities; // velocity that moved player 2 in each step
    float previousX = player2.position.x;
    for (int frame = 2; frame <= 40; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        // Read before the step, because the step moves by this speed and lowers it afterwards.
        const float velocity = player2.knockbackVelocity;
        step();
        if (player2.position.x != previousX) {
            velocities.push_back(velocity);
            EXPECT_EQ(player2.position.x - previousX, velocity * Dt);
        }
        previousX = player2.position.x;
        EXPECT_GE(player2.knockbackVelocity, 0.f);
        // Frame 1 only sets the knockback, so the 18 moving steps are frames 2 to 19.
        if (frame == 19) {
            EXPECT_EQ(player2.position.x, 593.388671875f);
            EXPECT_EQ(player2.knockbackVelocity, 0.f);
        }
    }
    ASSERT_EQ(velocities.size(), 18u);
    for (std::size_t i = 0; i < velocities.size(); ++i)
        EXPECT_EQ(velocities[i], 500.f - 28.125f * static_cast<float>(i)) << "step " << i;
    EXPECT_EQ(velocities.back(), 21.875f);
    EXPECT_EQ(player2.position.x - 520.f, 73.388671875f);
    EXPECT_EQ(player2.position.x, 593.388671875f);
    EXPECT_EQ(player1.position.x, 400.f);
    EXPECT_EQ(player2.health, 90.f);
}

// The click comes before the step, so it sees the cooldown left by the previous frame. After 22
// steps, 22 / 64 = 0.34375 s, some cooldown is left; step 23 brings it to 0, and the click of
// frame 24 is the first one accepted.
TEST_F(FightSimulationTest, PunchStaysOutNineFramesAndTheNextStartsInFrameTwentyFour) {
    place(400.f, 520.f);
    // The player clicks in every frame; only clicks once the cooldown is over may count.
    for (int frame = 1; frame <= 24; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        startPunch(player1);
        step();
        // The punch outlasts nine steps, 9 / 64 = 0.140625 s, but not a tenth, 10 / 64 = 0.15625
        // s. In frame 24 it is the second punch that is out.
        const bool extended = frame <= 9 || frame == 24;
        EXPECT_EQ(player1.isAttacking, extended);
        const float elapsed = static_cast<float>(frame) * Dt;
        if (frame <= 9) {
            EXPECT_EQ(player1.attackTimer, PunchActiveTime - elapsed);
        } else if (frame < 24) {
            // The timer stops at exactly 0 and does not run on into negative values while no punch
            // is out.
            EXPECT_EQ(player1.attackTimer, 0.f);
        }
        if (frame <= 22) {
            EXPECT_EQ(player1.attackCooldown, PunchCooldown - elapsed);
        } else if (frame == 23) {
            EXPECT_EQ(player1.attackCooldown, 0.f);
        }
        // A click accepted too early would reset hasHit and hit player 2 again.
        EXPECT_EQ(player2.health, 90.f);
    }
    // One Dt below the full times: the second punch began in frame 24 and has been through a
    // single step.
    EXPECT_EQ(player1.attackTimer, PunchActiveTime - Dt);
    EXPECT_EQ(player1.attackCooldown, PunchCooldown - Dt);
    EXPECT_FALSE(player1.hasHit); // player 2 has slid out of reach
}

// No facing is set, so the one the step itself chooses decides the reach. Player 1 at 400 reaches
// up to 525: a body at 524.9 is hit, one at 525 is only touched. Player 2 at 520 reaches left to
// 460, where a body standing at 400 ends and is only touched; from 401 it ends at 461 and is hit.
TEST_F(FightSimulationTest, ReachIsMeasuredWithTheFacingsOfTheStep) {
    struct Case {
        float x1;
        float x2;
        bool player1Punches;
        bool lands;
    };
    // At 120 px apart player 1's punch reaches and player 2's does not.
    const Case cases[] = {
        {400.f, 524.9f, true, true},
        {400.f, 525.f, true, false},
        {400.f, 520.f, false, false},
        {401.f, 520.f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << " / " << c.x2 << " player "
                                          << (c.player1Punches ? 1 : 2) << " punches");
        resetFighters();
        place(c.x1, c.x2);
        Fighter& attacker = c.player1Punches ? player1 : player2;
        Fighter& target = c.player1Punches ? player2 : player1;
        startPunch(attacker);
        EXPECT_FALSE(step());
        EXPECT_EQ(attacker.hasHit, c.lands);
        EXPECT_EQ(target.health, c.lands ? 90.f : MaxHealth);
        // Away from the attacker: player 2 to the right, player 1 to the left.
        const float pushed = c.player1Punches ? KnockbackSpeed : -KnockbackSpeed;
        EXPECT_EQ(target.knockbackVelocity, c.lands ? pushed : 0.f);
        EXPECT_EQ(attacker.knockbackVelocity, 0.f);
        EXPECT_EQ(player1.position.x, c.x1);
        EXPECT_EQ(player2.position.x, c.x2);
    }
}

TEST_F(FightSimulationTest, FacingClampAndPushApartFollowEachOther) {
    struct Case {
        const char* name;
        float x1;
        float x2;
        float endX1;
        float endX2;
        int facing1;
        int facing2;
    };
    const Case cases[] = {
        {"apart", 200.f, 700.f, 200.f, 700.f, 1, 0},
        {"too close", 500.f, 540.f, 490.f, 550.f, 1, 0},
        {"just far enough", 500.f, 560.f, 500.f, 560.f, 1, 0},
        {"crossed by a hair stays overlapping", 500.f, 499.5f, 500.f, 499.5f, 0, 1},
        {"equal x pushed apart facing away", 500.f, 500.f, 470.f, 530.f, 0, 1},
        {"push beyond the left wall is not clamped", 0.f, 20.f, -20.f, 40.f, 1, 0},
        {"clamped at both walls", -15.f, 960.f, 0.f, 940.f, 1, 0},
        {"crossed over the whole arena", 1000.f, -5.f, 940.f, 0.f, 0, 1},
        // Facing comes from the unclamped x: these two reach 940 together only in the clamp.
        {"clamped together from the left", 945.f, 950.f, 910.f, 970.f, 1, 0},
        {"clamped together from the right", 950.f, 945.f, 910.f, 970.f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.x1, c.x2);
        EXPECT_FALSE(step());
        expectStanding(c.endX1, c.endX2, c.facing1, c.facing2);
    }
}

// In the first step equal x values give the facings 0 and 1, and only afterwards does the push
// move the fighters to 470 and 530. The second step sees the new order and turns them round.
TEST_F(FightSimulationTest, FacingAfterPushApartTurnsTowardsEachOtherNextStep) {
    place(500.f, 500.f);
    step();
    step();
    EXPECT_EQ(player1.position.x, 470.f);
    EXPECT_EQ(player2.position.x, 530.f);
    EXPECT_EQ(player1.facing, 1);
    EXPECT_EQ(player2.facing, 0);
}

// Player 2 is clamped to 940 before the push, and the push moves it out again by half the overlap.
// In step 1 player 1 walks to 884.6875, the overlap is 4.6875 and player 2 ends at 942.34375. From
// then on the excess is half of the previous excess plus one WalkStep: 2.34, 3.52, 4.10 and so on,
// approaching WalkStep.
TEST_F(FightSimulationTest, FighterPushedIntoTheWallEndsEachStepBeyondItByLessThanAStep) {
    place(880.f, FighterMaxX);
    const WalkKeys player1WalksRight{false, true, false, false};
    for (int frame = 1; frame <= 60; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        step(player1WalksRight);
        EXPECT_EQ(player2.position.x - player1.position.x, BodyWidth);
        EXPECT_GT(player2.position.x, FighterMaxX);
        // WalkStep is the limit of that series, and float rounding may reach it, so equality is
        // allowed.
        EXPECT_LE(player2.position.x, FighterMaxX + WalkStep);
    }
}

// Opposite keys of one player add up to no movement instead of one key winning. In the last case
// player 2 walks from 502 to 497.3125, left of player 1 at 500. The fighters then count as
// crossed, so both turn and no push separates them.
TEST_F(FightSimulationTest, EachWalkingKeyMovesItsOwnFighter) {
    struct Case {
        const char* name;
        WalkKeys keys;
        float x1;
        float x2;
        float endX1;
        float endX2;
        int facing1;
        int facing2;
    };
    constexpr float W = WalkStep;
    const Case cases[] = {
        {"none", {}, 200.f, 700.f, 200.f, 700.f, 1, 0},
        {"A", {true, false, false, false}, 200.f, 700.f, 200.f - W, 700.f, 1, 0},
        {"D", {false, true, false, false}, 200.f, 700.f, 200.f + W, 700.f, 1, 0},
        {"A and D cancel", {true, true, false, false}, 200.f, 700.f, 200.f, 700.f, 1, 0},
        {"Left", {false, false, true, false}, 200.f, 700.f, 200.f, 700.f - W, 1, 0},
        {"Right", {false, false, false, true}, 200.f, 700.f, 200.f, 700.f + W, 1, 0},
        {"Left and Right cancel", {false, false, true, true}, 200.f, 700.f, 200.f, 700.f, 1, 0},
        {"all four", {true, true, true, true}, 200.f, 700.f, 200.f, 700.f, 1, 0},
        // Facing uses the walked positions, so walking past the other turns both at once.
        {"walking past", {false, false, true, false}, 500.f, 502.f, 500.f, 502.f - W, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.x1, c.x2);
        step(c.keys);
        expectStanding(c.endX1, c.endX2, c.facing1, c.facing2);
    }
}

// Both movements use the whole step: 700 - 4.6875 + 7.8125 = 703.125. Walking against the
// knockback does not slow its decay, which takes off the usual 28.125.
TEST_F(FightSimulationTest, WalkingAndKnockbackAddUp) {
    place(200.f, 700.f);
    player2.knockbackVelocity = 500.f;
    step({false, false, true, false});
    EXPECT_EQ(player2.position.x, 700.f - WalkStep + 500.f * Dt);
    EXPECT_EQ(player2.knockbackVelocity, 471.875f);
}

// The product rounded to float by itself, before anything is added to it.
float roundedProduct(float a, float b) {
    // The volatile store forces the product into a float and back, so the compiler can neither
    // fuse it with a later addition nor keep extra precision.
    const volatile float product = a * b;
    return product;
}

TEST_F(FightSimulationTest, EveryProductIsRoundedBeforeItIsAdded) {
    // Frames of 17 ms, a little late for 60 frames per second: the products do not come out
    // exact, and a multiply-add fused into one rounding lands elsewhere in most of these steps.
    // Both fighters walk while knocked back the same way, player 1 right and player 2 left.
    const float dt = 0.017f;
    // Far enough apart that clamp and push never interfere: after 20 steps the fighters are at
    // about 276 and 624.
    place(100.f, 800.f);
    player1.knockbackVelocity = KnockbackSpeed;
    player2.knockbackVelocity = -KnockbackSpeed;
    float x1 = 100.f;
    float x2 = 800.f;
    float velocity1 = KnockbackSpeed;
    float velocity2 = -KnockbackSpeed;
    for (int frame = 1; frame <= 20; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        step({false, true, true, false}, dt);
        // Repeats the step by hand in the same order: walking, then knockback at the old speed,
        // then the decay. Another order or grouping of the additions could round differently and
        // break the exact comparisons.
        x1 = x1 + roundedProduct(dt, WalkSpeed);
        x2 = x2 - roundedProduct(dt, WalkSpeed);
        x1 = x1 + roundedProduct(velocity1, dt);
        x2 = x2 + roundedProduct(velocity2, dt);
        // Each speed decays towards 0 from its own side, so the positive one is held by max and
        // the negative one by min. At 30.6 px/s per step, 500 is used up in step 17.
        velocity1 = std::max(velocity1 - roundedProduct(dt, KnockbackDeceleration), 0.f);
        velocity2 = std::min(velocity2 + roundedProduct(dt, KnockbackDeceleration), 0.f);
        EXPECT_EQ(player1.position.x, x1);
        EXPECT_EQ(player2.position.x, x2);
        EXPECT_EQ(player1.knockbackVelocity, velocity1);
        EXPECT_EQ(player2.knockbackVelocity, velocity2);
    }
    EXPECT_EQ(velocity1, 0.f); // the knockbacks ran out on the way
}

// The timers count down before the hit test. A step of 0.14 s leaves a little of the punch, and it
// lands; a step of 0.15 s or more uses it up, so the target goes unharmed although it stands
// within reach.
TEST_F(FightSimulationTest, PunchStartedInALongStepEndsBeforeItsTest) {
    struct Case {
        float dt;
        bool lands;
    };
    const Case cases[] = {{0.14f, true}, {0.15f, false}, {0.2f, false}, {0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt);
        resetFighters();
        place(400.f, 520.f);
        startPunch(player1);
        step(NoKeys, c.dt);
        EXPECT_EQ(player1.isAttacking, c.lands);
        EXPECT_EQ(player1.hasHit, c.lands);
        EXPECT_EQ(player2.health, c.lands ? 90.f : MaxHealth);
    }
}

// The fighters start 60 px apart and walk at 300 px/s. Together they close 600 * 0.1 = 60 px and
// meet at the same x, which still counts as not crossed, so they are pushed apart. In 0.11 s they
// close 66 px and have passed each other. Alone, player 1 needs more than 0.2 s for the same 60
// px.
TEST_F(FightSimulationTest, LongStepsLetFightersWalkThroughEachOther) {
    struct Case {
        float dt;
        WalkKeys keys;
        bool passes;
    };
    constexpr WalkKeys Player1Alone{false, true, false, false};
    const Case cases[] = {
        {0.1f, BothWalkIn, false},
        {0.11f, BothWalkIn, true},
        {0.2f, Player1Alone, false},
        {0.21f, Player1Alone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << (c.keys.player2Left ? " both" : ""));
        place(500.f, 560.f);
        step(c.keys, c.dt);
        EXPECT_EQ(player2.position.x < player1.position.x, c.passes);
        if (!c.passes) {
            EXPECT_EQ(player2.position.x - player1.position.x, BodyWidth);
            continue;
        }
        EXPECT_EQ(player1.facing, 0);
        EXPECT_EQ(player2.facing, 1);
        // Once crossed nothing pushes them apart: standing still they stay inside each other.
        const sf::Vector2f crossed1 = player1.position;
        const sf::Vector2f crossed2 = player2.position;
        step();
        EXPECT_EQ(player1.position, crossed1);
        EXPECT_EQ(player2.position, crossed2);
    }
}

// The decay is applied after the movement, so the whole step runs at full speed: 500 * 0.5 = 250
// px, from 520 to 770 or 270. The decay of 1800 * 0.5 = 900 then exceeds the speed, which stops at
// 0. In steps of 1/64 s the same knockback covers only about 73 px.
TEST_F(FightSimulationTest, FreshKnockbackInAHalfSecondStepMovesAllAtOnce) {
    struct Case {
        float velocity;
        float endX;
    };
    const Case cases[] = {{KnockbackSpeed, 770.f}, {-KnockbackSpeed, 270.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        place(100.f, 520.f);
        player2.knockbackVelocity = c.velocity;
        step(NoKeys, 0.5f);
        EXPECT_EQ(player2.position.x, c.endX);
        EXPECT_EQ(player2.knockbackVelocity, 0.f);
    }
}

// The first hit changes only health and speed, not the position, so it cannot carry its victim out
// of reach before the second punch is tested. In the crossed case player 1 faces left with its box
// at 440 to 500, and player 2 faces right with its box at 535 to 605; both meet the other's body.
TEST_F(FightSimulationTest, BothPunchesLandInTheSameStep) {
    struct Case {
        const char* name;
        float x1;
        float x2;
        float knockback1;
        float knockback2;
    };
    const Case cases[] = {
        {"facing each other", 400.f, 500.f, -KnockbackSpeed, KnockbackSpeed},
        // Crossed over: each is knocked back away from the other, whichever side that is.
        {"crossed", 500.f, 480.f, KnockbackSpeed, -KnockbackSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFighters();
        place(c.x1, c.x2);
        startPunch(player1);
        startPunch(player2);
        EXPECT_FALSE(step());
        EXPECT_EQ(player1.health, 90.f);
        EXPECT_EQ(player2.health, 90.f);
        EXPECT_TRUE(player1.hasHit);
        EXPECT_TRUE(player2.hasHit);
        EXPECT_EQ(player1.knockbackVelocity, c.knockback1);
        EXPECT_EQ(player2.knockbackVelocity, c.knockback2);
    }
}

// A fighter whose health runs out in a step still lands the punch it has out in that step, so
// neither player gains from being tested first.
TEST_F(FightSimulationTest, DoubleKnockOutLeavesBothAtZero) {
    place(400.f, 500.f);
    player1.health = 10.f;
    player2.health = 10.f;
    startPunch(player1);
    startPunch(player2);
    EXPECT_TRUE(step());
    EXPECT_EQ(player1.health, 0.f);
    EXPECT_EQ(player2.health, 0.f);
}

TEST_F(FightSimulationTest, TenPunchesKnockOutExactlyAndHealthStopsAtZero) {
    struct Case {
        bool player1Punches;
        float x1; // player 2 stands at 520
    };
    const Case cases[] = {{true, 400.f}, {false, 401.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "player " << (c.player1Punches ? 1 : 2) << " punches");
        resetFighters();
        Fighter& attacker = c.player1Punches ? player1 : player2;
        Fighter& target = c.player1Punches ? player2 : player1;
        for (int punch = 1; punch <= 11; ++punch) {
            SCOPED_TRACE(::testing::Message() << "punch " << punch);
            attacker.attackCooldown = 0.f; // rested for each punch
            place(c.x1, 520.f);
            // Left over from the previous punch, 500 px/s would move the target 7.8125 px away
            // before the hit test and out of reach, for example from 520 to 527.8125, beyond 525.
            target.knockbackVelocity = 0.f;
            startPunch(attacker);
            const bool knockedOut = step();
            EXPECT_TRUE(attacker.hasHit);
            // The tenth punch takes the last 10 of 100. The eleventh still hits and still reports
            // a knockout, while the health stays at 0.
            EXPECT_EQ(knockedOut, punch >= 10);
            const float expected = MaxHealth - PunchDamage * static_cast<float>(punch);
            EXPECT_EQ(target.health, punch >= 10 ? 0.f : expected);
        }
        EXPECT_EQ(attacker.health, MaxHealth);
    }

    resetFighters();
    // Less health than one punch takes: 5 - 10 must end at 0, not at -5.
    player2.health = 5.f;
    place(400.f, 520.f);
    startPunch(player1);
    EXPECT_TRUE(step());
    EXPECT_EQ(player2.health, 0.f);
}

// Movement comes before the hit test, so the puncher's own knockback shifts its reach. Knocked
// right, it stands at 407.8125 and reaches 532.8125, past the target at 526. Knocked left, it
// stands at 392.1875 and reaches only 517.1875, short of the target at 520.
TEST_F(FightSimulationTest, KnockedBackPuncherReachesFromWhereTheKnockbackLeftIt) {
    struct Case {
        const char* name;
        float knockback1;
        float x2;
        bool lands;
    };
    // From 400 a punch reaches up to 525; one step of 500 px/s knockback moves 7.8125 px.
    const Case cases[] = {
        {"knocked towards a target just out of reach", KnockbackSpeed, 526.f, true},
        {"knocked away from a target just in reach", -KnockbackSpeed, 520.f, false},
        {"standing", 0.f, 526.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFighters();
        place(400.f, c.x2);
        player1.knockbackVelocity = c.knockback1;
        startPunch(player1);
        step();
        EXPECT_EQ(player1.position.x, 400.f + c.knockback1 * Dt);
        EXPECT_EQ(player1.hasHit, c.lands);
        EXPECT_EQ(player2.health, c.lands ? 90.f : MaxHealth);
    }
}

// The slide first carries player 2 to 520 - 3.125 = 516.875 and the speed decays to -171.875. The
// hit then sets it to 500; adding the two would give 328.125.
TEST_F(FightSimulationTest, HitReplacesTheTargetsKnockback) {
    place(400.f, 520.f);
    player2.knockbackVelocity = -200.f; // sliding towards the attacker
    startPunch(player1);
    step();
    EXPECT_EQ(player2.position.x, 520.f - 200.f * Dt);
    EXPECT_TRUE(player1.hasHit);
    EXPECT_EQ(player2.knockbackVelocity, KnockbackSpeed);
}

} // namespace
