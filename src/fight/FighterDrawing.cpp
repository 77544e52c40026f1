// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/FighterDrawing.hpp"

#include "core/Palette.hpp"

#include <SFML/System/Angle.hpp>
#include <cmath>

namespace {

// Builds a fighter from SFML rectangles and circles and draws them in a fixed order, later shapes
// covering earlier ones. Positions are the fighter's position plus fixed offsets; facing changes
// only the shoulders and arms, whose x offsets are multiplied by facingSign. armJoints turns a
// shoulder into elbow and hand points, and makeLimb lays a rotated rectangle between two such
// points. Nothing is kept between calls, so each frame is worked out afresh from the fighter's
// current state.
sf::Vector2f jointFrom(sf::Vector2f origin, sf::Vector2f offset, float sign) {
    return {origin.x + offset.x * sign, origin.y + offset.y};
}

sf::RectangleShape makeRectangle(sf::Vector2f size, sf::Vector2f position, sf::Color colour) {
    sf::RectangleShape rectangle(size);
    rectangle.setPosition(position);
    rectangle.setFillColor(colour);
    return rectangle;
}

} // namespace

float facingSign(int facing) {
    return facing == 1 ? 1.f : -1.f;
}

// With the shoulder at x 145, a punching hand lands at x 215 when facing is 1 and at x 75
// otherwise; y is never mirrored.
ArmJoints armJoints(sf::Vector2f shoulder, int facing, bool isAttacking) {
    const float sign = facingSign(facing);
    if (isAttacking)
        return {jointFrom(shoulder, PunchingElbow, sign), jointFrom(shoulder, PunchingHand, sign)};
    return {jointFrom(shoulder, RestingElbow, sign), jointFrom(shoulder, RestingHand, sign)};
}

// At x 100 and facing 1 the centre line is 127.5, so this shoulder is at 110 and the front one at
// 145. Turning round swaps the two.
sf::Vector2f backShoulder(const Fighter& fighter) {
    const float centre = fighter.position.x + BodyCentre;
    return {centre - ShoulderHalfSpan * facingSign(fighter.facing),
            fighter.position.y + ShoulderHeight};
}

sf::Vector2f frontShoulder(const Fighter& fighter) {
    const float centre = fighter.position.x + BodyCentre;
    return {centre + ShoulderHalfSpan * facingSign(fighter.facing),
            fighter.position.y + ShoulderHeight};
}

sf::RectangleShape makeLimb(sf::Vector2f from, sf::Vector2f to, float thickness, sf::Color colour) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // atan2 gives radians, turned into degrees here. As y grows downwards, a positive angle turns
    // the limb clockwise: the resting upper arm, offset (24, 20), is about 31.2 long at 39.8
    // degrees.
    const float angle = std::atan2(dy, dx) * 180.f / Pi;
    sf::RectangleShape limb({length, thickness});
    // The origin is the middle of the short edge, so the limb turns about `from` and its thickness
    // is spread evenly on both sides of the line to `to`.
    limb.setOrigin({0.f, thickness * 0.5f});
    limb.setPosition(from);
    limb.setRotation(sf::degrees(angle));
    limb.setFillColor(colour);
    return limb;
}

// The shape only points to the fighter's texture, so the fighter must stay alive and in place
// until the head has been drawn.
sf::CircleShape makeHead(float x, float y, const Fighter& fighter) {
    sf::CircleShape head(HeadRadius, CirclePointCount);
    head.setPosition({x + HeadOffset.x, y + HeadOffset.y});
    if (fighter.hasPortrait) {
        // The default white fill leaves the picture in its own colours.
        head.setTexture(&fighter.portraitTexture);
        // The circle stretches this rectangle over its bounding square, so one that is not square
        // would distort the picture.
        head.setTextureRect(squareCropRect(fighter.portraitTexture.getSize()));
    } else {
        head.setFillColor(SkinTone);
    }
    return head;
}

sf::CircleShape makeFist(sf::Vector2f hand) {
    sf::CircleShape fist(FistRadius, CirclePointCount);
    // A circle is placed by the top left corner of its bounding square, hence the radius taken off
    // to centre it on the hand.
    fist.setPosition({hand.x - FistRadius, hand.y - FistRadius});
    fist.setFillColor(SkinTone);
    return fist;
}

void drawLimb(sf::RenderTarget& target, sf::Vector2f from, sf::Vector2f to, float thickness,
              sf::Color colour) {
    target.draw(makeLimb(from, to, thickness, colour));
}

void drawFrontArm(sf::RenderTarget& target, sf::Vector2f shoulder, int facing, bool isAttacking,
                  sf::Color colour) {
    const ArmJoints joints = armJoints(shoulder, facing, isAttacking);
    drawLimb(target, shoulder, joints.elbow, LimbThickness, colour);
    drawLimb(target, joints.elbow, joints.hand, LimbThickness, colour);
}

void drawHead(sf::RenderTarget& target, float x, float y, const Fighter& fighter) {
    target.draw(makeHead(x, y, fighter));
}

void drawFighter(sf::RenderTarget& target, const Fighter& fighter, sf::Color bodyColour,
                 sf::Color legColour) {
    const sf::Vector2f origin = fighter.position;
    target.draw(makeRectangle(LegSize, origin + FirstLegOffset, legColour));
    target.draw(makeRectangle(LegSize, origin + SecondLegOffset, legColour));
    target.draw(makeRectangle(TorsoSize, origin + TorsoOffset, bodyColour));

    // The back arm always rests, one shoulder span behind the front one.
    const sf::Vector2f back = backShoulder(fighter);
    const ArmJoints backArm = armJoints(back, fighter.facing, false);
    drawLimb(target, back, backArm.elbow, LimbThickness, bodyColour);
    drawLimb(target, backArm.elbow, backArm.hand, LimbThickness, bodyColour);

    const sf::Vector2f front = frontShoulder(fighter);
    drawFrontArm(target, front, fighter.facing, fighter.isAttacking, bodyColour);
    drawHead(target, origin.x, origin.y, fighter);
    // Drawn last to cover the end of the forearm, and the head where they meet. The joints must
    // come from the same shoulder, facing and attack state as the front arm, or the fist would
    // come off it.
    target.draw(makeFist(armJoints(front, fighter.facing, fighter.isAttacking).hand));
}
