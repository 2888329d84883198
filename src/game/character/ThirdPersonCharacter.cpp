/*
 * Drives the crocodile's body, capsule and animations from one Move call per step. Move first
 * settles whether there is ground below, then turns, jumps or falls, fits the capsule to
 * crouching, and last hands the results to the animator and the visible model. Each stage reads
 * members written by the ones before it, so their order matters. On the ground the sideways speed
 * comes from the animation through onAnimatorMove; in the air the body keeps its own. Which clip
 * the model plays also depends on static flags that other code can set.
 */
#include "character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "hunting/PreyKinds.h"
#include "platform/Context.h"
#include "platform/GameTime.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "state/Prefs.h"

namespace mf {

namespace {

constexpr float kAnimatorDamping = 0.1f;
constexpr float kJumpGroundCheckDistance = 0.1f;
// The ray starts 0.1 above the object's position, so a reach of 0.01 ends 0.09 above it. That
// keeps a rising crocodile from being counted as grounded by the floor it is leaving.
constexpr float kRisingGroundCheckDistance = 0.01f;
constexpr float kGroundRayLift = 0.1f;
constexpr const char* kEatingState = "Take 001_4";
// The contact that stops a fall pushes the body back up a little, out of the ground ray's
// reach for a few steps; a bump in the ground does the same. Off the ground for less than
// this, without a jump, the model keeps the clip of the ground.
constexpr float kShortLiftOffSeconds = 0.2f;

// Dividing by the squared length means the normal need not be a unit vector: (1, 1, 0) along (0,
// 2, 0) gives (1, 0, 0). A zero normal has no direction to remove, so v comes back as it was.
Vec3 removeAlong(Vec3 v, Vec3 normal) {
    float lengthSquared = dot(normal, normal);
    if (lengthSquared <= 0.0f) return v;
    return v - normal * (dot(v, normal) / lengthSquared);
}

// Equal to the bit: -0 and 0 are told apart, as a cast would be free to.
bool sameBits(float a, float b) {
    // Copying the bytes is the defined way to look at a float's bits. It also makes a NaN equal to
    // itself when the bits match.
    uint32_t bitsA = 0, bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof bitsA);
    std::memcpy(&bitsB, &b, sizeof bitsB);
    return bitsA == bitsB;
}
bool sameBits(Vec3 a, Vec3 b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

}  // namespace

bool ThirdPersonCharacter::anyPreyFlag() {
    return std::any_of(kPreyKinds.begin(), kPreyKinds.end(), [](const PreyKind& kind) { return *kind.flag; });
}

void ThirdPersonCharacter::clearEatingFlags() {
    for (const PreyKind& kind : kPreyKinds) *kind.flag = false;
    attack = false;
}

void ThirdPersonCharacter::resetStatics() {
    clearEatingFlags();
    Swim = false;
    instance.reset();
}

const char* ThirdPersonCharacter::movingState(bool swim, bool attacking) {
    // Attacking wins over swimming: the bite is the same in water and on land while moving.
    if (attacking) return "walkBite";
    return swim ? "swim_5" : "walk_0";
}

const char* ThirdPersonCharacter::restingState(bool swim, bool attacking, bool eating) {
    // Eating hides both other flags. Without it, swimming and attacking together give the low
    // bite, which only a resting crocodile plays.
    if (eating) return kEatingState;
    if (swim) return attacking ? "biteLow" : "swim_5";
    return attacking ? "walkBite" : "idleStand_0";
}

float ThirdPersonCharacter::leadingLeg(float normalizedTime, float legOffset) {
    float sum = normalizedTime + legOffset;
    // floor rather than a cut toward zero, so negative sums wrap as well: 0.9 + 0.2 gives 0.1 and
    // leg 1, while -0.25 gives 0.75 and leg -1.
    float cycle = sum - std::floor(sum);
    return cycle < k_Half ? 1.0f : -1.0f;
}

void ThirdPersonCharacter::describe(Schema& s) {
    s.field("m_MovingTurnSpeed", m_MovingTurnSpeed);
    s.field("m_StationaryTurnSpeed", m_StationaryTurnSpeed);
    s.field("m_JumpPower", m_JumpPower);
    s.field("m_GravityMultiplier", m_GravityMultiplier);
    s.field("m_RunCycleLegOffset", m_RunCycleLegOffset);
    s.field("m_MoveSpeedMultiplier", m_MoveSpeedMultiplier);
    s.field("m_AnimSpeedMultiplier", m_AnimSpeedMultiplier);
    s.field("m_GroundCheckDistance", m_GroundCheckDistance);
    s.field("Crocodile", Crocodile);
}

void ThirdPersonCharacter::awake() {
    instance.set(*this);
}

void ThirdPersonCharacter::start() {
    int32_t chosen = context().prefs().getInt(Prefs::kCurrentPlayer);
    if (chosen >= 0 && chosen < Crocodile.size()) {
        croco = Crocodile.at(chosen);
        croco.setActive(true);
        hasModel_ = true;
    } else {
        // A stored number the scene has no model for: the crocodile still moves, unseen,
        // rather than the whole controller stopping.
        context().reportFailure(std::string(kName) + ".start",
                                "no crocodile model for number " + std::to_string(chosen));
    }
    m_Animator = &object().get<Animator>();
    m_Rigidbody = &object().get<Body>();
    m_Capsule = &object().get<CapsuleShape>();
    // The standing size is noted before a crouch can halve the capsule. Standing up restores it,
    // and the headroom look measures with it.
    m_CapsuleHeight = m_Capsule->height();
    m_CapsuleCenter = m_Capsule->center();
    m_Rigidbody->freezeRotation();
    // Jumping and rising overwrite m_GroundCheckDistance, so the configured reach is kept here for
    // the fall.
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

Body& ThirdPersonCharacter::body() const {
    if (!m_Rigidbody) throw MissingComponent(std::string(kName) + " has no body (set-up did not find one)");
    return *m_Rigidbody;
}

Animator& ThirdPersonCharacter::animator() const {
    if (!m_Animator)
        throw MissingComponent(std::string(kName) + " has no animator (set-up did not find one)");
    return *m_Animator;
}

CapsuleShape& ThirdPersonCharacter::capsule() const {
    if (!m_Capsule) throw MissingComponent(std::string(kName) + " has no capsule (set-up did not find one)");
    return *m_Capsule;
}

float ThirdPersonCharacter::stepSeconds() const {
    return context().time().deltaTime();
}

void ThirdPersonCharacter::Move(Vec3 move, bool crouch, bool jump) {
    // Only longer input is cut: (1, 0, 1) shrinks to length 1, so diagonals are no faster, while a
    // half-tilted stick keeps its half.
    if (move.length() > 1.0f) move = move.normalized();
    move = object().inverseTransformDirection(move);
    m_Headroom.taken = false;  // the world has stepped since
    CheckGroundStatus();
    // The count starts at infinity and adding a step leaves it there, so a crocodile that has not
    // yet touched ground is not taken for one in a short lift-off.
    m_AirSeconds = m_IsGrounded ? 0.0f : m_AirSeconds + stepSeconds();
    if (m_IsGrounded) m_Jumped = false;
    // The stored normal is in world coordinates while move is already in our own frame;
    // on level ground both agree, and that is how the crocodile has always felt on slopes.
    move = removeAlong(move, m_GroundNormal);
    // 0 is straight ahead, a quarter turn is about 1.57 and straight back about 3.14. A still
    // stick gives atan2(0, 0) = 0 and so no turn.
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;
    ApplyExtraTurnRotation();
    if (m_IsGrounded) {
        HandleGroundedMovement(crouch, jump);
    } else {
        HandleAirborneMovement();
    }
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    UpdateAnimator(move);
}

void ThirdPersonCharacter::CheckGroundStatus() {
    Vec3 origin = object().position() + kWorldUp * kGroundRayLift;
    CastHit hit =
        context().physics().raycast(origin, Vec3{0.0f, -1.0f, 0.0f}, m_GroundCheckDistance, object());
    if (hit.hit) {
        m_GroundNormal = hit.normal;
        m_IsGrounded = true;
        animator().setApplyRootMotion(true);
    } else {
        m_IsGrounded = false;
        // With no surface below, an upright normal makes the projection in Move simply drop the
        // vertical part.
        m_GroundNormal = kWorldUp;
        animator().setApplyRootMotion(false);
    }
}

void ThirdPersonCharacter::ApplyExtraTurnRotation() {
    // With the default speeds a forward amount of 0.5 gives 270; moving backwards clamps to 0 and
    // gives the stationary 180. At a turn amount of 1 and a step of 0.02 the first rotates by 5.4.
    float rate = m_StationaryTurnSpeed +
                 (m_MovingTurnSpeed - m_StationaryTurnSpeed) * std::clamp(m_ForwardAmount, 0.0f, 1.0f);
    object().rotateY(m_TurnAmount * rate * stepSeconds());
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    // Waiting for the animator's "Grounded" state keeps a second jump from starting before the
    // animation of the last one has ended.
    if (!jump || crouch || animator().currentState() != "Grounded") return;
    Vec3 velocity = body().velocity();
    body().setVelocity({velocity.x, m_JumpPower, velocity.z});
    // Cleared at once, so the later stages of this same step treat the crocodile as airborne and
    // onAnimatorMove leaves its speed alone.
    m_IsGrounded = false;
    m_Jumped = true;
    animator().setApplyRootMotion(false);
    m_GroundCheckDistance = kJumpGroundCheckDistance;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
    Vec3 gravity = context().physics().gravity();
    // Adds only what goes beyond one share of gravity: a multiplier of 2 adds one more, and a
    // multiplier of 1 adds nothing.
    body().addForce(gravity * m_GravityMultiplier - gravity);
    // The full reach returns only once the body falls, so landing is noticed in time but a
    // take-off is not cancelled.
    m_GroundCheckDistance =
        body().velocity().y < 0.0f ? m_OrigGroundCheckDistance : kRisingGroundCheckDistance;
}

bool ThirdPersonCharacter::headroomBlocked() {
    float radius = capsule().radius() * k_Half;
    Vec3 origin = body().position() + kWorldUp * radius;
    // Uses the stored standing height, not the present one, so a crouching crocodile is asked
    // whether it could stand. The ball's centre ends exactly m_CapsuleHeight above the body's
    // position.
    float length = m_CapsuleHeight - radius;
    HeadroomLook& last = m_Headroom;
    if (last.taken && sameBits(last.origin, origin) && sameBits(last.radius, radius) &&
        sameBits(last.length, length))
        return last.blocked;
    bool blocked = context().physics().sphereCast(origin, radius, kWorldUp, length, object()).hit;
    last = HeadroomLook{true, origin, radius, length, blocked};
    return blocked;
}

void ThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
    if (m_IsGrounded && crouch) {
        // Without this return each held step would halve the capsule again: 2, 1, 0.5 and so on.
        if (m_Crouching) return;
        capsule().setHeightAndCenter(capsule().height() / 2.0f, capsule().center() / 2.0f);
        m_Crouching = true;
        return;
    }
    // Under a low ceiling the capsule keeps the size it has. The flag is set even if crouch was
    // not asked for, so the animator shows the crouch.
    if (headroomBlocked()) {
        m_Crouching = true;
        return;
    }
    capsule().setHeightAndCenter(m_CapsuleHeight, m_CapsuleCenter);
    m_Crouching = false;
}

void ThirdPersonCharacter::PreventStandingInLowHeadroom() {
    if (!m_Crouching && headroomBlocked()) m_Crouching = true;
}

void ThirdPersonCharacter::UpdateAnimator(Vec3 move) {
    Animator& own = animator();
    float dt = stepSeconds();
    own.setFloat("Forward", m_ForwardAmount, kAnimatorDamping, dt);
    own.setFloat("Turn", m_TurnAmount, kAnimatorDamping, dt);
    own.setBool("Crouch", m_Crouching);
    own.setBool("OnGround", m_IsGrounded);
    if (!m_IsGrounded) own.setFloat("Jump", body().velocity().y);
    float leg = leadingLeg(own.normalizedTime(), m_RunCycleLegOffset);
    // Written only on the ground, so the leg chosen at the last grounded step holds through the
    // air. Leg -1 at a forward amount of 0.5 gives -0.5.
    if (m_IsGrounded) own.setFloat("JumpLeg", leg * m_ForwardAmount);

    const bool onFoot = m_IsGrounded || (!m_Jumped && m_AirSeconds < kShortLiftOffSeconds);
    if (onFoot && move.length() > 0.0f) {
        playModel(movingState(Swim, attack));
        own.setSpeed(m_AnimSpeedMultiplier);
    } else {
        own.setSpeed(1.0f);
        playModel(restingState(Swim, attack, anyPreyFlag()));
    }
}

void ThirdPersonCharacter::playModel(const char* state) {
    if (hasModel_) croco.get<ModelAnimator>().play(state);
}

void ThirdPersonCharacter::onAnimatorMove() {
    float dt = stepSeconds();
    // A step of zero length would divide by zero below, and in the air the animation must not
    // steer the body.
    if (!m_IsGrounded || dt <= 0.0f) return;
    // Distance over time gives speed: 0.05 moved in a step of 0.02 is 2.5 per second.
    Vec3 velocity = animator().deltaPosition() * m_MoveSpeedMultiplier / dt;
    // The vertical speed stays with the physics, so gravity and a bump in the ground still act on
    // it.
    velocity.y = body().velocity().y;
    body().setVelocity(velocity);
}

}  // namespace mf
