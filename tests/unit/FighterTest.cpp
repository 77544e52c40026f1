/*
 * Pins the state that a default-constructed Fighter starts in.
 */
#include "core/Fighter.hpp"

#include <gtest/gtest.h>

TEST(Fighter, StartsReadyAtFullHealthFacingRightWithoutPortrait) {
    const Fighter fighter;
    EXPECT_EQ(fighter.position, sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(fighter.health, MaxHealth);
    EXPECT_EQ(fighter.knockbackVelocity, 0.f);
    EXPECT_FALSE(fighter.isAttacking);
    EXPECT_EQ(fighter.attackTimer, 0.f);
    EXPECT_EQ(fighter.attackCooldown, 0.f);
    EXPECT_FALSE(fighter.hasHit);
    EXPECT_EQ(fighter.facing, 1);
    // A texture without an image measures 0 x 0, so a portrait loaded at construction would show
    // here even with the flag unset.
    EXPECT_EQ(fighter.portraitTexture.getSize(), sf::Vector2u(0, 0));
    EXPECT_FALSE(fighter.hasPortrait);
}
