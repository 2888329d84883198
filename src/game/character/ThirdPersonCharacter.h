#pragma once

#include <limits>
#include <string>

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Body.h"
#include "platform/Instance.h"
#include "platform/List.h"
#include "platform/SceneObject.h"
#include "platform/Schema.h"
#include "platform/Vec3.h"

namespace mf {

// Moves the player's crocodile from the stick (root motion on the ground, extra turning,
// jumping, extra gravity, crouching) and picks the state its visible model plays from the
// swim, attack and prey flags. Its steps have no guard: a missing body, capsule or
// animator throws out of Move and the caller reports it.
class ThirdPersonCharacter : public Behaviour {
public:
    static constexpr const char* kName = "ThirdPersonCharacter";
    static constexpr const char* kComponentName = kName;  // for SceneObject::get
    static constexpr float k_Half = 0.5f;

    // Process-wide: they keep their values across scene loads.
    static inline bool Swim = false;
    static inline Instance<ThirdPersonCharacter> instance;
    static inline bool hiphop = false;
    static inline bool man1 = false;
    static inline bool swimmer = false;
    static inline bool tabi = false;
    static inline bool zebra = false;
    static inline bool stag = false;
    static inline bool horse = false;
    static inline bool chicken = false;
    static inline bool cow = false;
    static inline bool goat = false;
    static inline bool attack = false;

    static bool anyPreyFlag();
    // Clears the ten prey flags and attack; Swim keeps its own rules.
    static void clearEatingFlags();
    static void resetStatics();

    // The model state for the flags: moving on the ground, or standing and airborne.
    static const char* movingState(bool swim, bool attacking);
    static const char* restingState(bool swim, bool attacking, bool eating);
    // Which leg leads at a cycle position: 1 or -1 (exactly half a cycle gives -1).
    static float leadingLeg(float normalizedTime, float legOffset);

    float m_MovingTurnSpeed = 360.0f;
    float m_StationaryTurnSpeed = 180.0f;
    float m_JumpPower = 12.0f;
    float m_GravityMultiplier = 2.0f;
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1.0f;
    float m_AnimSpeedMultiplier = 1.0f;
    float m_GroundCheckDistance = 0.1f;
    ObjectList Crocodile;

    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;
    void awake() override;
    void start() override;
    void onAnimatorMove() override;

    void Move(Vec3 move, bool crouch, bool jump);

    bool isGrounded() const { return m_IsGrounded; }
    bool isCrouching() const { return m_Crouching; }
    float turnAmount() const { return m_TurnAmount; }
    float forwardAmount() const { return m_ForwardAmount; }
    float groundCheckDistance() const { return m_GroundCheckDistance; }
    const SceneObject& model() const { return croco; }

private:
    void CheckGroundStatus();
    void ApplyExtraTurnRotation();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    void UpdateAnimator(Vec3 move);
    bool headroomBlocked();
    void playModel(const char* state);

    Body& body() const;
    Animator& animator() const;
    CapsuleShape& capsule() const;
    float stepSeconds() const;

    Body* m_Rigidbody = nullptr;
    Animator* m_Animator = nullptr;
    bool m_IsGrounded = false;
    float m_AirSeconds = std::numeric_limits<float>::infinity();  // since the ground ray last hit
    bool m_Jumped = false;                                        // this time in the air began with a jump
    float m_OrigGroundCheckDistance = 0.0f;
    float m_TurnAmount = 0.0f;
    float m_ForwardAmount = 0.0f;
    Vec3 m_GroundNormal = kWorldUp;
    float m_CapsuleHeight = 0.0f;
    Vec3 m_CapsuleCenter;
    CapsuleShape* m_Capsule = nullptr;
    SceneObject croco;
    bool hasModel_ = false;
    bool m_Crouching = false;
    // The step's last look for headroom. Setting the capsule between a step's two looks moves
    // nothing but the crocodile, which the look leaves out: a second look from the very same
    // place and of the same size gets the same answer.
    struct HeadroomLook {
        bool taken = false;
        Vec3 origin;
        float radius = 0.0f;
        float length = 0.0f;
        bool blocked = false;
    };
    HeadroomLook m_Headroom;
};

}  // namespace mf
