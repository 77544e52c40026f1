// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/FightSimulation.hpp"

#include <algorithm>

// Runs the fight's rules on two fighters, whose own fields hold all the state between steps. A
// punch starts only once the cooldown has run out, and starting it clears the mark of an earlier
// hit. Each step then walks the fighters, runs timers and knockback, sets facing, keeps them in
// bounds and apart, and lands punches last, so that hits are judged on the final positions.
void startPunch(Fighter& fighter) {
    if (fighter.attackCooldown > 0.f)
        return;
    fighter.isAttacking = true;
    fighter.attackTimer = PunchActiveTime;
    fighter.attackCooldown = PunchCooldown;
    fighter.hasHit = false;
}

sf::FloatRect bodyBox(const Fighter& fighter) {
    return {fighter.position, {BodyWidth, BodyHeight}};
}

sf::FloatRect punchBox(const Fighter& fighter) {
    const float top = fighter.position.y + PunchBoxTop;
    if (fighter.facing == 1)
        return {{fighter.position.x + PunchBoxForward, top}, {PunchBoxWidthRight, PunchBoxHeight}};
    // Facing left, the box ends exactly at the body's left edge, because the position is the
    // body's left top corner.
    return {{fighter.position.x - PunchBoxWidthLeft, top}, {PunchBoxWidthLeft, PunchBoxHeight}};
}

bool boxesOverlap(const sf::FloatRect& a, const sf::FloatRect& b) {
    const float left = std::max(a.position.x, b.position.x);
    const float right = std::min(a.position.x + a.size.x, b.position.x + b.size.x);
    const float top = std::max(a.position.y, b.position.y);
    const float bottom = std::min(a.position.y + a.size.y, b.position.y + b.size.y);
    // Strict comparisons mean that touching edges do not count: boxes spanning 0 to 50 and 50 to
    // 90 give left 50 and right 50, so no overlap.
    return left < right && top < bottom;
}

namespace {

void advanceTimersAndKnockback(Fighter& fighter, float dt) {
    if (fighter.isAttacking) {
        fighter.attackTimer -= dt;
        // This runs before punches are resolved, so a punch whose time runs out in this step can
        // no longer hit in it.
        if (fighter.attackTimer <= 0.f) {
            fighter.attackTimer = 0.f;
            fighter.isAttacking = false;
        }
    }
    if (fighter.attackCooldown > 0.f) {
        fighter.attackCooldown -= dt;
        if (fighter.attackCooldown < 0.f)
            fighter.attackCooldown = 0.f;
    }
    // Moves by the speed from before this step's decay.
    fighter.position.x += fighter.knockbackVelocity * dt;
    // The decay stops at 0 so the knockback never turns into a pull.
    if (fighter.knockbackVelocity > 0.f) {
        fighter.knockbackVelocity -= dt * KnockbackDeceleration;
        if (fighter.knockbackVelocity < 0.f)
            fighter.knockbackVelocity = 0.f;
    } else if (fighter.knockbackVelocity < 0.f) {
        fighter.knockbackVelocity += dt * KnockbackDeceleration;
        if (fighter.knockbackVelocity > 0.f)
            fighter.knockbackVelocity = 0.f;
    }
}

void resolvePunch(Fighter& attacker, Fighter& target) {
    // One punch hurts at most once, though its box may overlap the target for many steps.
    if (!attacker.isAttacking || attacker.hasHit)
        return;
    if (!boxesOverlap(punchBox(attacker), bodyBox(target)))
        return;
    target.health = std::max(target.health - PunchDamage, 0.f);
    attacker.hasHit = true;
    // Pushes the target away from the attacker; at equal x it goes left. The speed first moves it
    // in the next step.
    target.knockbackVelocity =
        target.position.x > attacker.position.x ? KnockbackSpeed : -KnockbackSpeed;
}

} // namespace

bool stepFight(Fighter& player1, Fighter& player2, const WalkKeys& keys, float dt) {
    // Holding both of a player's keys cancels out.
    const float walk = dt * WalkSpeed;
    if (keys.player1Left)
        player1.position.x -= walk;
    if (keys.player1Right)
        player1.position.x += walk;
    if (keys.player2Left)
        player2.position.x -= walk;
    if (keys.player2Right)
        player2.position.x += walk;

    advanceTimersAndKnockback(player1, dt);
    advanceTimersAndKnockback(player2, dt);

    // Facing is decided before the clamp and the push-apart, and not again in this step.
    player1.facing = player2.position.x > player1.position.x ? 1 : 0;
    // The exact opposite of player 1's test, so the two never face the same way; at equal x player
    // 1 gets 0 and player 2 gets 1.
    player2.facing = player2.position.x <= player1.position.x ? 1 : 0;

    player1.position.x = std::clamp(player1.position.x, 0.f, FighterMaxX);
    player2.position.x = std::clamp(player2.position.x, 0.f, FighterMaxX);

    // Only a player 2 at or right of player 1 is pushed apart; once they have crossed they may
    // stand inside each other. The pushed positions are deliberately not clamped again.
    const float distance = player2.position.x - player1.position.x;
    if (distance >= 0.f && distance < BodyWidth) {
        // Both move equally about their midpoint: with a body width of 50, fighters at 100 and 120
        // have the midpoint 110 and end at 85 and 135, just touching.
        const float mid = (player1.position.x + player2.position.x) * 0.5f;
        player1.position.x = mid - BodyWidth * 0.5f;
        player2.position.x = mid + BodyWidth * 0.5f;
    }

    resolvePunch(player1, player2);
    // Player 1's hit changes neither positions nor player 2's attack, so both punches can land in
    // one step and both healths can reach 0.
    resolvePunch(player2, player1);

    return player1.health <= 0.f || player2.health <= 0.f;
}
