/*
 * Pins down the numeric behaviour of the game's math helpers: rotations, interpolation, angle
 * wrapping and easing. Rotations are compared by what they do to vectors, since a quaternion and
 * its negative are the same turn and several angle triples can describe one. Many cases sit where
 * float code tends to break: poles, opposite directions, zero lengths, empty ranges and steps
 * longer than the distance left. The easing tests feed value and velocity back in tick after tick,
 * as a frame loop would.
 */
#include "platform/game_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

namespace hp {
namespace {

constexpr glm::vec3 worldUp{0, 1, 0};

// The tolerance is an absolute distance between the two points. A NaN makes the comparison false,
// so it is reported as a failure.
testing::AssertionResult near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    if (glm::length(actual - expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Two quaternions are the same rotation when they move the axes alike (q and -q included).
testing::AssertionResult sameRotation(glm::quat a, glm::quat b, float tolerance = 1e-4f) {
    for (glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
        testing::AssertionResult r = near(a * axis, b * axis, tolerance);
        // The first axis that differs ends the check, and its message shows where that axis went.
        if (!r) return r;
    }
    return testing::AssertionSuccess();
}

// Remainder brings the difference into -180 to 180, so 359.99 and 0 count as 0.01 apart.
float wrappedDifference(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

bool finite(glm::quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

TEST(GameMathRotation, EulerFollowsTheGameAxesAndOrder) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    const std::vector<Case> cases = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // positive yaw turns right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // positive pitch tilts down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll about forward
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch before yaw
        {{90, 0, 90}, {0, -1, 0}, {-1, 0, 0}}, // roll before pitch
    };
    for (const Case& c : cases) {
        const glm::quat q = eulerToQuat(c.euler);
        EXPECT_TRUE(near(forward(q), c.forward)) << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_TRUE(near(up(q), c.up)) << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        // Right follows from the other two: up (0, 1, 0) crossed with forward (0, 0, 1) gives (1,
        // 0, 0).
        EXPECT_TRUE(near(right(q), glm::cross(c.up, c.forward)));
    }
}

TEST(GameMathRotation, EulerReadsBackTheSameAngles) {
    // Pitches stay within 90 degrees of level and off the poles, as 89 and 271 do. Beyond that the
    // same rotation may read back as a different triple.
    const std::vector<glm::vec3> cases = {
        {0, 0, 0}, {10, 20, 30}, {330, 45, 0}, {45, 350, 359}, {89, 180, 270}, {271, 1, 2}, {0, 0.01f, 0},
    };
    for (glm::vec3 e : cases) {
        const glm::vec3 back = quatToEuler(eulerToQuat(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(wrappedDifference(back[i], e[i]), 1e-2f)
                << "angle " << i << " of " << e.x << "," << e.y << "," << e.z;
        }
    }
}

// Turns keyed about one or two axes (zero angles, either sign) give exactly
// the quaternion of the three axis turns composed in full.
TEST(GameMathRotation, EulerWithZeroAnglesIsBitForBitTheComposedTurn) {
    const std::vector<glm::vec3> cases = {
        {-80, 0, 0}, {0, -0.0f, 35}, {-0.0f, 120, 0}, {0, 0, -0.0f}, {-12.5f, 0, -7}, {10, 20, 30},
    };
    for (glm::vec3 e : cases) {
        const glm::vec3 r = glm::radians(e);
        // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
        const glm::quat composed =
            glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
            glm::angleAxis(r.z, glm::vec3(0, 0, 1));
        const glm::quat q = eulerToQuat(e);
        // Signs are compared separately because 0.0 == -0.0, so the equality check below would
        // miss a flipped zero.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::signbit(q[i]), std::signbit(composed[i])) << e.x << "," << e.y << "," << e.z;
        EXPECT_EQ(q, composed) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(GameMathRotation, EulerRebuildsAnyRotationWithAnglesInRange) {
    // The fixed seed keeps the cases the same from run to run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-720.0f, 720.0f);
    std::uniform_real_distribution<float> nearPole(-0.05f, 0.05f);
    for (int i = 0; i < 500; ++i) {
        // Odd runs take any pitch. Even ones land within 0.05 degrees of a pole: i = 2 near 90, i
        // = 4 near -90.
        const float pitch = i % 2 ? any(rng) : (i % 4 ? 90.0f : -90.0f) + nearPole(rng);
        const glm::quat q = eulerToQuat({pitch, any(rng), any(rng)});
        const glm::vec3 e = quatToEuler(q);
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(e[k], 0.0f);
            // The range is half open, so an angle that rounds up to 360 must come back as 0.
            ASSERT_LT(e[k], 360.0f);
        }
        // Angles drawn from -720 to 720 need not read back as given, so the rebuilt rotation is
        // compared instead.
        ASSERT_TRUE(sameRotation(eulerToQuat(e), q)) << "pitch " << pitch;
    }
}

TEST(GameMathRotation, GimbalLockPutsTheTurnIntoYaw) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 expected;
    };
    // At a pole, yaw and roll turn about the same axis, and only their combination can be
    // recovered. At pitch 90 it is the difference, 30 - 10 = 20; at -90 it is the sum, 30 + 10 =
    // 40, with the pitch read back as 270.
    const std::vector<Case> cases = {
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 10}, {90, 20, 0}},
        {{-90, 30, 10}, {270, 40, 0}},
        {{270, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 e = quatToEuler(eulerToQuat(c.euler));
        for (int k = 0; k < 3; ++k) EXPECT_LT(wrappedDifference(e[k], c.expected[k]), 1e-2f) << "angle " << k;
    }
}

TEST(GameMathRotation, AngleAxisNormalisesAndIgnoresZeroAxis) {
    EXPECT_TRUE(sameRotation(angleAxis(90, {0, 5, 0}), eulerToQuat({0, 90, 0})));
    // A zero axis has no direction to normalise; the result is the identity, written with w first.
    EXPECT_TRUE(sameRotation(angleAxis(90, {0, 0, 0}), glm::quat(1, 0, 0, 0)));
}

TEST(GameMathRotation, LookRotationFacesTheDirectionWithUpNearestWorldUp) {
    const std::vector<glm::vec3> directions = {
        {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-3, 0, 0.5f}, {1, 1, 1}, {0, -2, 1}, {0.2f, 5, -0.1f},
    };
    for (glm::vec3 d : directions) {
        const glm::quat q = lookRotation(d);
        const glm::vec3 f = glm::normalize(d);
        EXPECT_TRUE(near(forward(q), f)) << d.x << "," << d.y << "," << d.z;
        // The expected up is world up without its part along f, scaled back to length one. For (0,
        // -2, 1) that leaves (0, 0.2, 0.4), or about (0, 0.447, 0.894).
        EXPECT_TRUE(near(up(q), glm::normalize(worldUp - glm::dot(worldUp, f) * f))) << d.x << "," << d.y << "," << d.z;
    }
}

TEST(GameMathRotation, LookRotationAlongUpFallsBackWithoutNaN) {
    struct Case {
        glm::vec3 direction;
        glm::vec3 up;
    };
    // In these cases the direction is parallel to up, or up has no length, so their cross product
    // is zero and gives no sideways axis to build on.
    const std::vector<Case> cases = {
        {{0, 1, 0}, worldUp}, {{0, -3, 0}, worldUp}, {{0, 0, -1}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::quat q = lookRotation(c.direction, c.up);
        ASSERT_TRUE(finite(q));
        EXPECT_TRUE(near(forward(q), glm::normalize(c.direction)));
        // The fallback is free to choose an up, but it must still be at right angles to forward.
        EXPECT_NEAR(glm::dot(up(q), forward(q)), 0.0f, 1e-5f);
    }
    EXPECT_TRUE(near(up(lookRotation({0, 1, 0})), {0, 0, -1}));  // as if pitched straight up
    // With no direction at all there is nothing to face, so the identity comes back.
    EXPECT_TRUE(sameRotation(lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)));
}

TEST(GameMathRotation, LookRotationHonoursAGivenUp) {
    const glm::quat q = lookRotation({0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(near(forward(q), {0, 0, 1}));
    EXPECT_TRUE(near(up(q), {1, 0, 0}));
}

TEST(GameMathRotation, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
    };
    // Covers equal directions, where no turn is needed, and opposite ones, where the cross product
    // vanishes and an axis has to be chosen. Inputs are not unit length.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {1, 2, 3}}, {{0, 0, 1}, {0, 0, -4}}, {{0, 1, 0}, {0, -1, 0}},
        {{1, 1, 0}, {-1, -1, 0}}, {{0.3f, -1, 2}, {-5, 0.1f, 0.7f}},
    };
    for (const Case& c : cases) {
        const glm::quat q = fromToRotation(c.from, c.to);
        ASSERT_TRUE(finite(q));
        EXPECT_TRUE(near(q * glm::normalize(c.from), glm::normalize(c.to)));
        // The turn must be no larger than the angle between the directions; reaching the target
        // with an extra twist would fail here.
        EXPECT_NEAR(angle(q, glm::quat(1, 0, 0, 0)), angle(c.from, c.to), 1e-2f);
    }
}

TEST(GameMathRotation, FromToRotationTurnsRoundKeepingUpAsHighAsPossible) {
    // Half a turn about an axis across d leaves up at best 1 - 2 d.y^2 high.
    for (glm::vec3 d : {glm::vec3(0, 0, 1), glm::vec3(1, 1, 0), glm::vec3(0.3f, -0.5f, 2)}) {
        // A half turn about a unit axis a takes up to a height of 2 a.y^2 - 1. As a is at right
        // angles to n, a.y^2 is at most 1 - n.y^2, which gives the bound. For (1, 1, 0), n.y^2 is
        // 0.5 and the best height is 0.
        const glm::vec3 n = glm::normalize(d);
        const glm::quat q = fromToRotation(d, -d);
        EXPECT_TRUE(near(q * n, -n));
        EXPECT_NEAR(up(q).y, 1 - 2 * n.y * n.y, 1e-5f) << d.x << "," << d.y << "," << d.z;
    }
}

TEST(GameMathRotation, AnglesBetweenRotationsAndVectors) {
    const glm::quat yaw90 = eulerToQuat({0, 90, 0});
    EXPECT_NEAR(angle(glm::quat(1, 0, 0, 0), yaw90), 90.0f, 1e-3f);
    // A quaternion and its negative are the same rotation, so the angle between them is 0 and not
    // 360.
    EXPECT_NEAR(angle(yaw90, -yaw90), 0.0f, 1e-3f);
    // A yaw of 200 is 160 the other way round, and the smaller angle counts.
    EXPECT_NEAR(angle(eulerToQuat({0, 0, 0}), eulerToQuat({0, 200, 0})), 160.0f, 1e-3f);
    // The cosine of so small an angle rounds to 1 in a float, so an arc cosine alone would return
    // 0 and miss the tolerance.
    EXPECT_NEAR(angle(glm::quat(1, 0, 0, 0), eulerToQuat({0.01f, 0, 0})), 0.01f, 1e-4f);

    struct Case {
        glm::vec3 a;
        glm::vec3 b;
        float degrees;
    };
    // A sideways offset of 0.0001 is 0.0001 radians, or 0.0057296 degrees, again too small for a
    // float arc cosine. A zero vector has no direction and gives 0.
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, 3, 0}, 90}, {{1, 0, 0}, {-2, 0, 0}, 180}, {{1, 1, 0}, {1, 0, 0}, 45},
        {{1, 0, 0}, {1, 0.0001f, 0}, 0.0057296f}, {{0, 0, 0}, {-1, -1, -1}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(angle(c.a, c.b), c.degrees, 1e-4f);
}

TEST(GameMathRotation, RotateTowardsStepsAndStopsAtTheTarget) {
    const glm::quat from = eulerToQuat({0, 0, 0});
    const glm::quat to = eulerToQuat({0, 90, 0});
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 30), eulerToQuat({0, 30, 0})));
    // A step of 500 degrees is larger than the 90 left, so it ends on the target instead of
    // turning past it.
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 500), to));
    // With nothing left to turn, the step must not be divided by a zero angle.
    EXPECT_TRUE(sameRotation(rotateTowards(to, to, 5), to));
}

TEST(GameMathRotation, AxesOfARotation) {
    const glm::quat q = eulerToQuat({0, 90, 0});
    EXPECT_TRUE(near(forward(q), {1, 0, 0}));
    EXPECT_TRUE(near(right(q), {0, 0, -1}));
    EXPECT_TRUE(near(up(q), {0, 1, 0}));
}

TEST(GameMathInterpolation, LerpClampsItsFactorUnclampedDoesNot) {
    struct Case {
        float t;
        float clamped;
        float unclamped;
    };
    // Going from 2 to 6 is 2 + 4t, so t = 2 gives 10 unclamped, while the clamped form stays at 6.
    const std::vector<Case> cases = {{-1, 2, -2}, {0, 2, 2}, {0.25f, 3, 3}, {1, 6, 6}, {2, 6, 10}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(lerp(2.0f, 6.0f, c.t), c.clamped) << "t " << c.t;
        EXPECT_FLOAT_EQ(lerpUnclamped(2.0f, 6.0f, c.t), c.unclamped) << "t " << c.t;
        EXPECT_TRUE(near(lerp(glm::vec3(2), glm::vec3(6), c.t), glm::vec3(c.clamped)));
        EXPECT_TRUE(near(lerpUnclamped(glm::vec3(2), glm::vec3(6), c.t), glm::vec3(c.unclamped)));
        EXPECT_EQ(lerp(glm::vec2(2), glm::vec2(6), c.t), glm::vec2(c.clamped));
        EXPECT_EQ(lerp(glm::vec4(2), glm::vec4(6), c.t), glm::vec4(c.clamped));
        EXPECT_EQ(lerpUnclamped(glm::vec4(2), glm::vec4(6), c.t), glm::vec4(c.unclamped));
    }
}

TEST(GameMathInterpolation, SlerpClampsAndTakesTheShortWay) {
    const glm::quat a = eulerToQuat({0, 0, 0});
    const glm::quat b = eulerToQuat({0, 90, 0});
    EXPECT_TRUE(sameRotation(slerp(a, b, 2), b));
    EXPECT_TRUE(sameRotation(slerp(a, b, -1), a));
    // Unclamped, a factor of 2 carries the 90 degree turn on to 180.
    EXPECT_TRUE(sameRotation(slerpUnclamped(a, b, 2), eulerToQuat({0, 180, 0})));
    // The negated b is the same rotation, but lies on the far side of the quaternion sphere.
    // Interpolating without flipping its sign would give a yaw of -135 instead of 45.
    EXPECT_TRUE(sameRotation(slerp(a, -b, 0.5f), eulerToQuat({0, 45, 0})));
}

TEST(GameMathInterpolation, InverseLerpAndLerpAngle) {
    EXPECT_FLOAT_EQ(inverseLerp(2, 6, 3), 0.25f);
    EXPECT_FLOAT_EQ(inverseLerp(6, 2, 3), 0.75f);
    EXPECT_FLOAT_EQ(inverseLerp(2, 6, 10), 1.0f);
    // An empty range would divide by zero; the answer is 0.
    EXPECT_FLOAT_EQ(inverseLerp(2, 2, 2), 0.0f);
    // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped
    // back to 0.
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(lerpAngle(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(lerpAngle(0, 90, 3), 90.0f);
}

TEST(GameMathScalar, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float a;
        float b;
        float delta;
    };
    // Half a turn comes out as +180 whichever way it is asked, so the range excludes -180. From
    // -30 to 400 is 430, which wraps to 70. The 1e-8 case must survive: adding 180 and taking it
    // off again would round it to 0.
    const std::vector<Case> cases = {
        {0, 90, 90}, {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {180, 0, 180}, {0, -180, 180}, {720, 0, 0}, {-30, 400, 70}, {0, 1e-8f, 1e-8f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(deltaAngle(c.a, c.b), c.delta) << c.a << " -> " << c.b;
}

TEST(GameMathScalar, RepeatWrapsIntoTheHalfOpenRange) {
    struct Case {
        float t;
        float length;
        float expected;
    };
    // In floats -1e-8 + 360 rounds to 360, which is outside the half-open range, so 0 is expected.
    // A zero or negative length gives 0 too.
    const std::vector<Case> cases = {
        {370, 360, 10}, {-10, 360, 350}, {360, 360, 0}, {-1e-8f, 360, 0}, {2.5f, 1, 0.5f}, {5, 0, 0}, {5, -2, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(repeat(c.t, c.length), c.expected) << c.t << " in " << c.length;
}

TEST(GameMathScalar, ClampMoveTowardsApproximately) {
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-5, 0, 3), 0);
    EXPECT_EQ(clamp(2, 0, 3), 2);
    EXPECT_EQ(clamp01(1.5f), 1);
    EXPECT_EQ(clamp01(-0.5f), 0);

    EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(moveTowards(10, 0, 3), 7);
    EXPECT_FLOAT_EQ(moveTowards(9, 10, 3), 10);
    // The distance is 5, so a step of 2 covers two fifths of (3, 4, 0).
    EXPECT_TRUE(near(moveTowards(glm::vec3(0), {3, 4, 0}, 2), {1.2f, 1.6f, 0}));
    EXPECT_TRUE(near(moveTowards(glm::vec3(0), {3, 4, 0}, 7), {3, 4, 0}));
    // Start and target coincide, so there is no direction to normalise and the point must stay put
    // without NaN.
    EXPECT_TRUE(near(moveTowards(glm::vec3(1), glm::vec3(1), 0), glm::vec3(1)));

    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(approximately(0.0f, 0.0f));
    EXPECT_FALSE(approximately(1.0f, 1.0001f));
    // The tolerance scales with the values, so even a tiny number is not taken for zero.
    EXPECT_FALSE(approximately(0.0f, 1e-30f));
}

TEST(GameMathEasing, EaseTowardStepsByRateAndSnapsWhenTheStepReachesOne) {
    // The step is rate times dt, 5 * 0.1 = 0.5 of the remaining distance; the next line moves 2 *
    // 0.1 = 0.2 of it.
    EXPECT_FLOAT_EQ(easeToward(0, 10, 5, 0.1f), 5);
    EXPECT_FLOAT_EQ(easeToward(10, 0, 2, 0.1f), 8);
    // In floats 0.7 + (0.2 - 0.7) is not 0.2, so the snap has to be explicit.
    EXPECT_EQ(easeToward(0.7f, 0.2f, 15, 1.0f / 15), 0.2f);
    EXPECT_EQ(easeToward(0.7f, 0.2f, 100, 1), 0.2f);
    EXPECT_EQ(easeToward(glm::vec3(0.7f), glm::vec3(0.2f), 100, 1), glm::vec3(0.2f));
    EXPECT_TRUE(near(easeToward(glm::vec3(0), glm::vec3(10, 0, -10), 5, 0.1f), {5, 0, -5}));
}

// Runs smoothDamp from 0 to target at a fixed frame rate and reports the path.
struct DampRun {
    float finalValue = 0;
    float highest = 0;
    float fastest = 0;
    bool monotonic = true;
};

DampRun dampFor(float seconds, float dt, float target, float smoothTime, float maxSpeed) {
    DampRun run;
    float value = 0;
    float velocity = 0;
    // Stopping half a step early keeps rounding in t from adding an extra tick: 0.3 s at 1/30
    // gives 9 steps.
    for (float t = 0; t < seconds - dt / 2; t += dt) {
        const float next = smoothDamp(value, target, velocity, smoothTime, maxSpeed, dt);
        // Holds for rising runs only; any step back towards the start clears it for good.
        run.monotonic = run.monotonic && next >= value;
        // Speed is measured from the distance moved, not from the velocity smoothDamp hands back.
        run.fastest = std::max(run.fastest, (next - value) / dt);
        run.highest = std::max(run.highest, next);
        value = next;
    }
    run.finalValue = value;
    return run;
}

TEST(GameMathEasing, SmoothDampConvergesWithoutOvershoot) {
    // The 0.5 s step is longer than the 0.3 s smooth time, where a plain spring step could shoot
    // past the target.
    for (float dt : {1.0f / 144, 1.0f / 30, 0.5f}) {
        const DampRun run = dampFor(4, dt, 10, 0.3f, INFINITY);
        EXPECT_TRUE(run.monotonic) << "dt " << dt;
        EXPECT_LE(run.highest, 10.0f) << "dt " << dt;
        EXPECT_NEAR(run.finalValue, 10.0f, 1e-3f) << "dt " << dt;
    }
}

TEST(GameMathEasing, SmoothDampKeepsUnderMaxSpeed) {
    const DampRun run = dampFor(2, 1.0f / 60, 100, 0.3f, 5);
    EXPECT_LE(run.fastest, 5.0f * 1.01f);
    EXPECT_GT(run.fastest, 5.0f * 0.9f);
    // Two seconds at 5 units per second cover at most 10, far from the target of 100, so the cap
    // governs the whole run.
    EXPECT_LE(run.finalValue, 10.0f);
    EXPECT_GT(run.finalValue, 9.0f);
}

TEST(GameMathEasing, SmoothDampIsFrameRateIndependent) {
    const float at30 = dampFor(0.3f, 1.0f / 30, 10, 0.3f, INFINITY).finalValue;
    const float at144 = dampFor(0.3f, 1.0f / 144, 10, 0.3f, INFINITY).finalValue;
    // Shows that the comparison is made on the way to the target; once both runs had settled they
    // would agree at any frame rate.
    EXPECT_GT(at144, 5.0f);
    EXPECT_NEAR(at30, at144, 0.05f);
}

TEST(GameMathEasing, SmoothDampStepMatchesTheSpringFormula) {
    // omega = 2, x = 1, decay = 1 / 2.715: the target is pulled in by 10 * 2 * decay.
    float velocity = 0;
    // 20 / 2.715 is about 7.366, so the value ends near 2.634 and the velocity at 7.366.
    EXPECT_NEAR(smoothDamp(0, 10, velocity, 1, INFINITY, 0.5f), 10 - 20 / 2.715f, 1e-5f);
    EXPECT_NEAR(velocity, 20 / 2.715f, 1e-5f);
}

TEST(GameMathEasing, SmoothDampStopsOnTheTargetWhenComingInFast) {
    // At 100 units per second one tick covers about 1.67, more than the distance of 1. The step
    // must land on the target and drop the velocity, or the next tick would carry on past it.
    float velocity = 100;
    EXPECT_EQ(smoothDamp(0, 1, velocity, 0.3f, INFINITY, 1.0f / 60), 1);
    EXPECT_EQ(velocity, 0);
}

TEST(GameMathEasing, SmoothDampEdgeCases) {
    for (float dt : {0.0f, -0.1f}) {
        float velocity = 3;
        // No time has passed, so value and velocity both stay as they were, and nothing may be
        // divided by dt.
        EXPECT_EQ(smoothDamp(0.7f, -7.3f, velocity, 0.3f, INFINITY, dt), 0.7f) << "dt " << dt;
        EXPECT_EQ(velocity, 3) << "dt " << dt;
    }

    // A zero smooth time is floored, so the value all but jumps to the target.
    float velocity = 0;
    const float instant = smoothDamp(0, 10, velocity, 0, INFINITY, 1.0f / 60);
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_NEAR(instant, 10, 1e-3f);
}

TEST(GameMathEasing, SmoothDampVectorStaysOnTheLineAndCapsTheSpeed) {
    const glm::vec3 target{30, 0, 40};
    glm::vec3 value{0};
    glm::vec3 velocity{0};
    float fastest = 0;
    for (int i = 0; i < 600; ++i) {
        // The distance is 50, so at 20 units per second the cap matters early on; 600 ticks are
        // ten seconds, enough to settle.
        const glm::vec3 next = smoothDamp(value, target, velocity, 0.2f, 20, 1.0f / 60);
        fastest = std::max(fastest, glm::length(next - value) * 60);
        // The path starts at the origin, so a positive dot product means the point has gone beyond
        // the target along the line.
        ASSERT_LE(glm::dot(next - target, target), 1e-3f) << "overshot at tick " << i;
        value = next;
    }
    EXPECT_TRUE(near(value, target, 1e-3f));
    EXPECT_LE(fastest, 20.0f * 1.01f);
    // Both are seen from the starting point, so equal directions mean the value lies on the
    // straight line; capping each axis separately would bend the path.
    EXPECT_TRUE(near(glm::normalize(value), glm::normalize(target)));
}

TEST(GameMathEasing, SmoothDampAngleGoesTheShortWay) {
    float value = 350;
    float velocity = 0;
    float lowest = value;
    for (int i = 0; i < 300; ++i) {
        value = smoothDampAngle(value, 10, velocity, 0.2f, INFINITY, 1.0f / 60);
        lowest = std::min(lowest, value);
    }
    // The long way would go down through 180, so the value must not dip below its start.
    EXPECT_EQ(lowest, 350.0f);
    // The result keeps counting upwards and is not wrapped, so 10 is reached as 370.
    EXPECT_NEAR(value, 370.0f, 1e-2f);
}

}  // namespace
}  // namespace hp
