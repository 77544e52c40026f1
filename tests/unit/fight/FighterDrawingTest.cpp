// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "fight/FighterDrawing.hpp"

#include "core/Fighter.hpp"
#include "core/Palette.hpp"
#include "core/PortraitGeometry.hpp"
#include "pictures/PictureFile.hpp"
#include "tests/utilities/PictureFiles.hpp"
#include "tests/utilities/PixelChecks.hpp"
#include "tests/utilities/Printers.hpp"
#include "tests/utilities/Rendering.hpp"
#include "tests/utilities/ScratchDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the drawing of a fighter in two ways. The helpers that place shoulders, elbows, hands,
// limbs, fist and head are called directly and compared with coordinates, while whole fighters are
// rendered offscreen and sampled pixel by pixel. One table of poses feeds both kinds of test, so
// the joints of a pose and the pixels that follow from them stay together. The portrait tests give
// a fighter a picture with differently coloured areas and look at which of its colours reach the
// head.
const sf::Color Background = sf::Color::Black;
// Green and Red mark the wanted and the unwanted part of a test portrait. Both differ from the
// skin tone, so a head drawn without its picture fails as well.
const sf::Color Green{0, 200, 0};
const sf::Color Red{200, 0, 0};

void expectPoint(sf::Vector2f actual, sf::Vector2f expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what << " x";
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what << " y";
}

// A frame of the window's size, cleared to black.
sf::Image render(const std::function<void(sf::RenderTarget&)>& draw) {
    return renderToImage({1000, 700}, Background, draw);
}

// Everything not set here keeps its default. In particular the fighter has no portrait, so its
// head is drawn in plain skin tone.
Fighter fighterAt(sf::Vector2f position, int facing, bool isAttacking) {
    Fighter fighter;
    fighter.position = position;
    fighter.facing = facing;
    fighter.isAttacking = isAttacking;
    return fighter;
}

struct Probe {
    unsigned x;
    unsigned y;
    sf::Color colour;
};

// One pose of the fighter standing at (200, 435), with its joints and a few pixels that tell
// the pose apart from the others.
struct Pose {
    const char* name;
    int facing;
    bool isAttacking;
    sf::Vector2f backShoulder;
    sf::Vector2f backElbow;
    sf::Vector2f backHand;
    sf::Vector2f frontShoulder;
    sf::Vector2f frontElbow;
    sf::Vector2f frontHand;
    // Top left corner of the square around the fist, which is the hand minus the radius of 10 on
    // both axes: the hand at (289, 500) gives (279, 490).
    sf::Vector2f fistBox;
    std::vector<Probe> probes;
};

// Each bent arm goes 24 px forward and 20 down to the elbow, then 20 forward and 15 up to the
// hand: (245, 495), (269, 515), (289, 500). The probe at (279, 507) lies in the middle of the
// front forearm, and the one at (300, 495) is empty because only a punch reaches that far.
const Pose RightResting{"RightResting",
                        1,
                        false,
                        {210, 495},
                        {234, 515},
                        {254, 500},
                        {245, 495},
                        {269, 515},
                        {289, 500},
                        {279, 490},
                        {{289, 500, SkinTone},
                         {279, 507, Player1Blue},
                         {258, 506, Player1Blue},
                         {262, 495, Background},
                         {300, 495, Background}}};

// The front arm is straight, with the elbow 35 px and the hand 70 px from the shoulder at the same
// height. The probes at y = 486 and 503 lie just above and below the arm, and (279, 507) must be
// empty because the bent forearm is gone. The fist around x = 315 ends at 325, between the probes
// at 322 and 327.
const Pose RightPunching{"RightPunching",
                         1,
                         true,
                         {210, 495},
                         {234, 515},
                         {254, 500},
                         {245, 495},
                         {280, 495},
                         {315, 495},
                         {305, 485},
                         {{262, 495, Player1Blue},
                          {255, 504, Player1Blue}, // the back arm stays bent
                          {300, 495, Player1Blue},
                          {289, 500, Player1Blue},
                          {315, 495, SkinTone},
                          {322, 495, SkinTone},
                          {327, 495, Background},
                          {300, 486, Background},
                          {300, 503, Background},
                          {279, 507, Background}}};

// Facing left mirrors every arm about the body's centre line x = 227.5.
const Pose LeftResting{"LeftResting",
                       0,
                       false,
                       {245, 495},
                       {221, 515},
                       {201, 500},
                       {210, 495},
                       {186, 515},
                       {166, 500},
                       {156, 490},
                       {{165, 500, SkinTone},
                        {175, 507, Player1Blue},
                        {196, 506, Player1Blue},
                        {192, 495, Background},
                        {154, 495, Background}}};

// Joints mirror as 455 - x but pixels as 454 - x, because pixel x covers the span from x to x + 1.
// The hand at 315 becomes 140, while the fist's probe at pixel 315 becomes 139.
const Pose LeftPunching{"LeftPunching",
                        0,
                        true,
                        {245, 495},
                        {221, 515},
                        {201, 500},
                        {210, 495},
                        {175, 495},
                        {140, 495},
                        {130, 485},
                        {{192, 495, Player1Blue},
                         {199, 504, Player1Blue}, // the back arm stays bent
                         {154, 495, Player1Blue},
                         {165, 500, Player1Blue},
                         {139, 495, SkinTone},
                         {132, 495, SkinTone},
                         {127, 495, Background},
                         {154, 486, Background},
                         {154, 503, Background},
                         {175, 507, Background}}};

// Used to run the left-facing tables again with facing 2, which has to look exactly like 0. The
// pose is taken by value, so the shared constant keeps its own name and facing.
Pose withFacing(Pose pose, const char* name, int facing) {
    pose.name = name;
    pose.facing = facing;
    return pose;
}

// Legs, torso and head, the same in every pose.
const std::vector<Probe> BodyProbes{
    {215, 570, Player1DarkBlue}, {215, 579, Player1DarkBlue}, {240, 570, Player1DarkBlue},
    {249, 570, Player1DarkBlue}, {209, 570, Background},      {228, 570, Background},
    {231, 570, Background},      {250, 570, Background},      {215, 580, Background},
    {205, 540, Player1Blue},     {200, 540, Player1Blue},     {254, 540, Player1Blue},
    {199, 540, Background},      {255, 540, Background},      {205, 480, Player1Blue},
    {205, 479, Background},      {227, 460, SkinTone},        {227, 440, SkinTone},
    {227, 433, Background},      {227, 483, SkinTone}};

class FighterPose : public ::testing::TestWithParam<Pose> {};

TEST_P(FighterPose, PlacesEveryJointAndTheFistFromThePosition) {
    const Pose& pose = GetParam();
    const Fighter fighter = fighterAt(Player1Start, pose.facing, pose.isAttacking);

    const sf::Vector2f back = backShoulder(fighter);
    expectPoint(back, pose.backShoulder, "back shoulder");
    // The back arm is always asked for in its resting form; only the front arm below gets
    // isAttacking, so a punch straightens one arm.
    const ArmJoints backArm = armJoints(back, fighter.facing, false);
    expectPoint(backArm.elbow, pose.backElbow, "back elbow");
    expectPoint(backArm.hand, pose.backHand, "back hand");

    const sf::Vector2f front = frontShoulder(fighter);
    expectPoint(front, pose.frontShoulder, "front shoulder");
    const ArmJoints frontArm = armJoints(front, fighter.facing, fighter.isAttacking);
    expectPoint(frontArm.elbow, pose.frontElbow, "front elbow");
    expectPoint(frontArm.hand, pose.frontHand, "front hand");

    const sf::CircleShape fist = makeFist(frontArm.hand);
    expectPoint(fist.getPosition(), pose.fistBox, "fist box");
    EXPECT_FLOAT_EQ(fist.getRadius(), 10.f);
    EXPECT_EQ(fist.getPointCount(), 30u);
    EXPECT_EQ(fist.getFillColor(), SkinTone);

    // The head does not turn with the fighter.
    const sf::CircleShape head = makeHead(fighter.position.x, fighter.position.y, fighter);
    // The head is centred over the 55 px wide torso: 200 + 27.5 - 25 = 202.5. Its top is the
    // fighter's own y.
    expectPoint(head.getPosition(), {202.5f, 435.f}, "head box");
    EXPECT_FLOAT_EQ(head.getRadius(), 25.f);
    EXPECT_EQ(head.getPointCount(), 30u);
}

// Neighbouring probes pin the edges to the pixel: at y = 540 the torso covers 200 and 254, but
// neither 199 nor 255. The body probes run for each pose, so an arm or a facing that disturbs
// legs, torso or head is noticed too.
TEST_P(FighterPose, DrawsLegsTorsoHeadArmsAndFistInTheirColours) {
    const Pose& pose = GetParam();
    const Fighter fighter = fighterAt(Player1Start, pose.facing, pose.isAttacking);
    const sf::Image image = render([&](sf::RenderTarget& target) {
        drawFighter(target, fighter, Player1Blue, Player1DarkBlue);
    });

    for (const Probe& probe : BodyProbes)
        EXPECT_TRUE(hasColour(image, probe.x, probe.y, probe.colour)) << "body";
    for (const Probe& probe : pose.probes)
        EXPECT_TRUE(hasColour(image, probe.x, probe.y, probe.colour)) << "arm or fist";
}

INSTANTIATE_TEST_SUITE_P(FighterDrawing, FighterPose,
                         ::testing::Values(RightResting, RightPunching, LeftResting, LeftPunching,
                                           withFacing(LeftResting, "FacingTwoResting", 2),
                                           withFacing(LeftPunching, "FacingTwoPunching", 2)),
                         [](const ::testing::TestParamInfo<Pose>& info) {
                             return std::string(info.param.name);
                         });

// The end points differ by 30 and 40, which gives a length of 50 and an angle of 53.13 degrees.
// The origin lies at half the thickness on the starting side, so the limb turns about the start of
// its centre line and not about a corner.
TEST(FighterDrawing, LimbRunsAlongItsCentreLineFromStartToEnd) {
    const sf::RectangleShape limb = makeLimb({100, 100}, {130, 140}, 14.f, Player2Red);
    EXPECT_FLOAT_EQ(limb.getSize().x, 50.f);
    EXPECT_FLOAT_EQ(limb.getSize().y, 14.f);
    expectPoint(limb.getOrigin(), {0.f, 7.f}, "origin");
    expectPoint(limb.getPosition(), {100.f, 100.f}, "position");
    EXPECT_FLOAT_EQ(limb.getRotation().asDegrees(), std::atan2(40.f, 30.f) * 180.f / 3.1415927f);
    EXPECT_NEAR(limb.getRotation().asDegrees(), 53.13f, 0.001f);
    EXPECT_EQ(limb.getFillColor(), Player2Red);

    // The far end of the centre line lands on the end point.
    const sf::Vector2f end = limb.getTransform().transformPoint({50.f, 7.f});
    // A tolerance replaces the exact comparison because the sine and cosine of the rotation are
    // rounded.
    EXPECT_NEAR(end.x, 130.f, 1e-3f);
    EXPECT_NEAR(end.y, 140.f, 1e-3f);
}

// The end lies straight to the left, with differences of -40 and 0. The length must stay positive
// and the direction must show in the angle, which a plain arctangent of the quotient would give as
// 0 instead of 180.
TEST(FighterDrawing, LimbPointingBackwardsTurnsHalfWayRound) {
    const sf::RectangleShape limb = makeLimb({100, 100}, {60, 100}, 14.f, Player1Blue);
    EXPECT_FLOAT_EQ(limb.getSize().x, 40.f);
    EXPECT_NEAR(limb.getRotation().asDegrees(), 180.f, 1e-3f);
    const sf::Vector2f end = limb.getTransform().transformPoint({40.f, 7.f});
    EXPECT_NEAR(end.x, 60.f, 1e-3f);
    EXPECT_NEAR(end.y, 100.f, 1e-3f);
}

// Two equal end points define no direction. The limb must still get a usable size and angle, here
// 0 x 14 and 0 degrees, and drawing it must leave no trace.
TEST(FighterDrawing, ZeroLengthLimbHasNoLengthAndNoTurn) {
    const sf::RectangleShape limb = makeLimb({120, 80}, {120, 80}, 14.f, Player1Blue);
    EXPECT_EQ(limb.getSize().x, 0.f);
    EXPECT_FLOAT_EQ(limb.getSize().y, 14.f);
    EXPECT_EQ(limb.getRotation().asDegrees(), 0.f);

    const sf::Image image = render([](sf::RenderTarget& target) {
        drawLimb(target, {120, 80}, {120, 80}, 14.f, Player1Blue);
    });
    // The 20 x 20 px area around the point is larger than the thickness of 14, so a stray sliver
    // at any angle would fall inside it.
    for (unsigned y = 70; y < 90; ++y)
        for (unsigned x = 110; x < 130; ++x)
            ASSERT_TRUE(hasColour(image, x, y, Background));
}

TEST(FighterDrawing, HeadWithoutPortraitIsSkinTone) {
    const Fighter fighter = fighterAt(Player1Start, 1, false);
    const sf::CircleShape head = makeHead(200.f, 435.f, fighter);
    EXPECT_EQ(head.getTexture(), nullptr);
    EXPECT_EQ(head.getFillColor(), SkinTone);
}

// A picture whose centred square is green and whose margins on the long sides are red.
struct PortraitCase {
    const char* name;
    sf::Vector2u size;
};

class Portrait : public ::testing::TestWithParam<PortraitCase> {};

TEST_P(Portrait, HeadShowsOnlyTheCentredSquareOfThePicture) {
    const sf::Vector2u size = GetParam().size;
    // For the 300 x 200 picture the side is 200 and the margins are 50 left and right and 0 above
    // and below; the tall picture swaps the two.
    const unsigned side = std::min(size.x, size.y);
    const unsigned marginX = (size.x - side) / 2;
    const unsigned marginY = (size.y - side) / 2;
    sf::Image picture(size, Red);
    for (unsigned y = marginY; y < marginY + side; ++y)
        for (unsigned x = marginX; x < marginX + side; ++x)
            picture.setPixel({x, y}, Green);

    Fighter fighter = fighterAt(Player1Start, 1, false);
    ASSERT_TRUE(fighter.portraitTexture.loadFromImage(picture));
    fighter.hasPortrait = true;

    const sf::CircleShape head = makeHead(200.f, 435.f, fighter);
    // The shape only points to the fighter's texture, so the fighter has to outlive the head made
    // from it.
    EXPECT_EQ(head.getTexture(), &fighter.portraitTexture);
    // SFML multiplies texture colours by the fill colour, so anything but white would tint the
    // portrait.
    EXPECT_EQ(head.getFillColor(), sf::Color::White);

    const sf::Image image = render([&](sf::RenderTarget& target) {
        drawFighter(target, fighter, Player1Blue, Player1DarkBlue);
    });
    // Everything well inside the head circle centred on (227.5, 460) is the picture's middle.
    const float centreX = 227.5f;
    const float centreY = 460.f;
    for (unsigned y = 435; y < 485; ++y) {
        for (unsigned x = 202; x < 253; ++x) {
            // Half a pixel is added because the distance is measured from the pixel's centre, not
            // from its corner.
            const float dx = static_cast<float>(x) + 0.5f - centreX;
            const float dy = static_cast<float>(y) + 0.5f - centreY;
            ASSERT_NE(image.getPixel({x, y}), Red) << "margin shows at (" << x << ", " << y << ")";
            // Two pixels less than the head's radius of 25. The outline is a polygon of 30 points
            // and cuts slightly inside the circle, so pixels near the rim may still show the
            // background.
            if (dx * dx + dy * dy < 23.f * 23.f) {
                ASSERT_TRUE(hasColour(image, x, y, Green));
            }
        }
    }
    EXPECT_TRUE(hasColour(image, 289, 500, SkinTone)) << "the fist keeps its colour";
}

INSTANTIATE_TEST_SUITE_P(FighterDrawing, Portrait,
                         ::testing::Values(PortraitCase{"Wide", {300, 200}},
                                           PortraitCase{"Tall", {200, 300}}),
                         [](const ::testing::TestParamInfo<PortraitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FighterDrawing, HeadShowsA48MegapixelPhotoInItsColours) {
    // A yellow square between dark margins, reduced as the portrait choice reduces it.
    const sf::Vector2u size(8000, 6000);
    const sf::Color centre(250, 210, 40);
    const sf::Color margin(20, 20, 40);
    const ScratchDirectory scratch{ScratchDirectory::Assets::Missing};
    const std::filesystem::path path = scratch.path() / "photo.jpg";
    // The centred square of an 8000 x 6000 picture is 6000 px wide and spans x = 1000 to 6999,
    // exactly the bright part. A crop that is too wide or off centre would let the dark margins
    // into the head.
    ASSERT_TRUE(writeJpeg(
        path, size, [&](unsigned x, unsigned) { return x >= 1000 && x < 7000 ? centre : margin; }));
    const std::optional<Picture> picture =
        loadPictureFile(path, sf::Texture::getMaximumSize(), PortraitSide);
    ASSERT_TRUE(picture);
    Fighter fighter;
    // The texture must have the picture's size before update(), which takes no size itself and
    // reads as many pixels as the texture holds.
    ASSERT_TRUE(fighter.portraitTexture.resize(picture->size));
    fighter.portraitTexture.update(picture->pixels.data());
    fighter.hasPortrait = true;

    // The head as the fight draws it, its centre at (37.5, 35).
    const sf::Image head =
        renderToImage({100, 100}, sf::Color(0, 0, 80),
                      [&](sf::RenderTarget& target) { drawHead(target, 10.f, 10.f, fighter); });
    // The centre and four points 22 px or so from it, close to the rim at 25, where a margin would
    // show first. The tolerance of 3 allows for the loss in JPEG compression and scaling.
    for (const sf::Vector2u point :
         {sf::Vector2u(37, 35), sf::Vector2u(15, 35), sf::Vector2u(59, 35), sf::Vector2u(37, 13),
          sf::Vector2u(37, 57)})
        EXPECT_TRUE(near(head.getPixel(point), centre, 3)) << point.x << ", " << point.y;
}

} // namespace
