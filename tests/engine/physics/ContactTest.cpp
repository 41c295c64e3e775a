// Trigger and collision callbacks: enter, stay and exit counts, the two kinds of volume, volumes
// that go away inside a trigger, exceptions in callbacks, and the layer matrix.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Handle.h"
#include "engine/physics/Physics.h"
#include "PhysicsTestWorld.h"

namespace Engine {
namespace {

using namespace PhysicsTesting;

// gtest builds a new fixture object for each test, so each test starts with its own World. The
// builders take no World argument, which is why it is a member that already exists when a test
// body makes its first volume.
class ContactTest : public ::testing::Test {
protected:
    World world;
};

// Moves a kinematic body along X by a fixed amount per step.
class Slide : public Component {
public:
    void FixedUpdate() override {
        auto* body = gameObject()->GetComponent<Rigidbody>();
        // The target is worked out from the body's current position, so the moves add up: 60 steps
        // of 0.1 carry a ball from x = -3 to x = 3. The same object needs a Rigidbody, because the
        // pointer is used unchecked.
        body->MovePosition(body->position() + glm::vec3(perStep, 0, 0));
    }
    float perStep = 0.1f;
};

// Zone and ball both keep a journal, because a trigger contact is reported to each side under the
// other's name. The ball starts and ends 3 units from the zone's centre, clear of the 1.25 reach
// (half size 1 plus radius 0.25), so a full enter and exit fit into the run.
TEST_F(ContactTest, KinematicBodyThroughTriggerEntersOnceStaysAndExitsOnce) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, glm::vec3(2), true);
    auto* zoneJournal = zone->gameObject()->AddComponent<Journal>();
    SphereCollider* ball = Ball("Ball", {-3, 0, 0}, 0.25f);
    auto* body = ball->gameObject()->AddComponent<Rigidbody>();
    body->isKinematic = true;
    ball->gameObject()->AddComponent<Slide>();
    auto* ballJournal = ball->gameObject()->AddComponent<Journal>();

    Steps(world, 60);  // from x = -3 to x = 3

    for (Journal* j : {zoneJournal, ballJournal}) {
        const std::string other = j == zoneJournal ? "Ball" : "Zone";
        EXPECT_EQ(j->Count("TriggerEnter:" + other), 1);
        EXPECT_EQ(j->Count("TriggerExit:" + other), 1);
        // Inside while its centre is within 1.25 of the zone's: about 25 steps.
        EXPECT_NEAR(j->Count("TriggerStay:" + other), 23, 2);
        EXPECT_EQ(j->CountPrefix("Collision"), 0);
        ASSERT_FALSE(j->entries().empty());
        // Counts alone would accept a stay before the enter or after the exit; checking the first
        // and last entries fixes the order too.
        EXPECT_EQ(j->entries().front(), "TriggerEnter:" + other);
        EXPECT_EQ(j->entries().back(), "TriggerExit:" + other);
    }
}

// Neither object has a Rigidbody here, so the contact has to be noticed from the transform change
// alone. Two steps follow each placement: the first pair logs nothing, the second logs an enter
// and a stay, the third logs the exit and then nothing. Comparing the whole list also rules out
// repeats.
TEST_F(ContactTest, ScriptMovedVolumeWithoutBodyStillMeetsTriggers) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, glm::vec3(1), true);
    auto* journal = zone->gameObject()->AddComponent<Journal>();
    BoxCollider* cursor = Box("Cursor", {5, 0, 0}, glm::vec3(0.5f));
    Steps(world, 2);
    cursor->transform()->SetPosition({0.2f, 0, 0});
    Steps(world, 2);
    cursor->transform()->SetPosition({5, 0, 0});
    Steps(world, 2);
    EXPECT_EQ(journal->entries(), (std::vector<std::string>{"TriggerEnter:Cursor", "TriggerStay:Cursor", "TriggerExit:Cursor"}));
}

// The box starts with its bottom exactly on the floor's top at y = 0, so it is in contact without
// a fall. Switching isTrigger must close the collision and open the trigger contact within a
// single step, and the last entry shows the exit is not reported after the enter.
TEST_F(ContactTest, VolumeThatBecomesATriggerEndsItsCollisionAndEntersAsTrigger) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* box = Box("Box", {0, 0.5f, 0}, glm::vec3(1));
    box->gameObject()->AddComponent<Rigidbody>();
    auto* journal = box->gameObject()->AddComponent<Journal>();
    Steps(world, 5);
    box->isTrigger = true;
    Steps(world, 1);

    EXPECT_EQ(journal->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(journal->Count("CollisionExit:Floor"), 1);
    EXPECT_EQ(journal->Count("TriggerEnter:Floor"), 1);
    EXPECT_EQ(journal->entries().back(), "TriggerEnter:Floor");
}

TEST_F(ContactTest, PlaneAndSpaceVolumesIgnoreEachOther) {
    // A 3D trigger, a plane trigger and one of each kind moving through both.
    BoxCollider* zone3D = Box("Zone3D", {0, 0, 0}, glm::vec3(2), true);
    auto* journal3D = zone3D->gameObject()->AddComponent<Journal>();
    GameObject* zone2D = GameObject::Create("Zone2D");
    zone2D->AddComponent<BoxCollider2D>()->size = {2, 2};
    zone2D->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto* journal2D = zone2D->AddComponent<Journal>();

    SphereCollider* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    GameObject* disc = GameObject::Create("Disc");
    disc->AddComponent<CircleCollider2D>()->radius = 0.25f;

    Steps(world, 3);

    // Three steps give one enter and two stays. The lists are compared whole, so a contact with a
    // volume of the other kind would show up as an extra entry.
    EXPECT_EQ(journal3D->entries(), (std::vector<std::string>{"TriggerEnter:Ball", "TriggerStay:Ball", "TriggerStay:Ball"}));
    EXPECT_EQ(journal2D->entries(),
              (std::vector<std::string>{"TriggerEnter2D:Disc", "TriggerStay2D:Disc", "TriggerStay2D:Disc"}));
    (void)ball;
}

// Ways a volume can go away while inside a trigger.
enum class Removal { DestroyInUpdate, DestroyInOwnCallback, DestroyInTriggersCallback, DeactivateInOwnCallback, DisableCollider };

// Removes its own object, or switches off its collider, in the way chosen by removal, but only
// once armed, so a test can let the contact settle first. DestroyInTriggersCallback matches no
// branch here; the test handles it from the zone's journal.
class Remover : public Component {
public:
    void Update() override {
        if (removal == Removal::DestroyInUpdate && armed) GameObject::Destroy(gameObject());
    }
    void OnTriggerStay(Collider&) override {
        if (!armed) return;
        if (removal == Removal::DestroyInOwnCallback) GameObject::Destroy(gameObject());
        if (removal == Removal::DeactivateInOwnCallback) gameObject()->SetActive(false);
        // Only the collider goes away in this case: the object and its other components stay.
        if (removal == Removal::DisableCollider) gameObject()->GetComponent<Collider>()->SetEnabled(false);
    }
    Removal removal = Removal::DestroyInUpdate;
    bool armed = false;
};

class RemovalTest : public ContactTest, public ::testing::WithParamInterface<Removal> {};

// Runs once per Removal value. Three steps establish the contact, one armed step removes the ball,
// and five more show whether anything is still reported for it. In the DestroyInTriggersCallback
// case the ball already goes at its first stay, before arming.
TEST_P(RemovalTest, VolumeGoneInsideTriggerGetsOneExitAndNoLaterCall) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, glm::vec3(2), true);
    auto* zoneJournal = zone->gameObject()->AddComponent<Journal>();
    SphereCollider* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto* remover = ball->gameObject()->AddComponent<Remover>();
    remover->removal = GetParam();
    // Takes a shared copy of the log rather than the Journal pointer, since the Journal goes with
    // the ball in the destroying cases and the log is read afterwards.
    auto ballJournal = ball->gameObject()->AddComponent<Journal>()->heard;
    // A second visitor shows the trigger goes on working.
    Ball("Other", {0.5f, 0, 0}, 0.25f);
    if (GetParam() == Removal::DestroyInTriggersCallback) {
        // The ball pointer is followed only for a stay entry, which needs the ball to be still
        // inside; the later "TriggerExit:Ball" does not match, so the pointer is left alone then.
        zoneJournal->onEntry = [&, ball](const std::string& entry) {
            if (entry == "TriggerStay:Ball") GameObject::Destroy(ball->gameObject());
        };
    }

    // A handle can be asked whether its component still exists, which the raw remover pointer
    // cannot tell once the ball is destroyed.
    const Handle<Remover> removerHandle(remover);
    Steps(world, 3);
    if (removerHandle) removerHandle->armed = true;  // the trigger's own callback may have removed it already
    const std::size_t ballHeard = ballJournal->entries.size();
    Steps(world, 1);
    // The removed side may finish hearing the call that removed it, nothing after.
    EXPECT_LE(ballJournal->entries.size(), ballHeard + 2);
    const std::size_t ballAfterRemoval = ballJournal->entries.size();
    Steps(world, 5);

    EXPECT_EQ(zoneJournal->Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(zoneJournal->Count("TriggerExit:Ball"), 1);
    // The other ball reaches from x = 0.25 to 0.75, well inside the zone, so a stay from it must
    // still be arriving in the last step.
    EXPECT_EQ(zoneJournal->entries().back(), "TriggerStay:Other");
    EXPECT_EQ(zoneJournal->Count("TriggerExit:Other"), 0);
    // With only the collider disabled, the ball's Journal lives on, so its log is not required to
    // stay the same length.
    if (GetParam() != Removal::DisableCollider) {
        EXPECT_EQ(ballJournal->entries.size(), ballAfterRemoval);
    }
    EXPECT_EQ(ballJournal->Count("TriggerEnter:Zone"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovalTest,
                         ::testing::Values(Removal::DestroyInUpdate, Removal::DestroyInOwnCallback,
                                           Removal::DestroyInTriggersCallback, Removal::DeactivateInOwnCallback,
                                           Removal::DisableCollider));

TEST_F(ContactTest, VolumeDestroyedDuringItsEnterNeverLeavesTheOtherSideCountingIt) {
    // The trigger is older, so it hears the enter first and destroys the visitor at once: the
    // visitor hears nothing; the trigger hears its exit.
    BoxCollider* zone = Box("Zone", {0, 0, 0}, glm::vec3(2), true);
    auto* zoneJournal = zone->gameObject()->AddComponent<Journal>();
    SphereCollider* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto ballJournal = ball->gameObject()->AddComponent<Journal>()->heard;
    // Acts on the enter itself, so the ball is destroyed while that same contact is still being
    // reported.
    zoneJournal->onEntry = [ball](const std::string& entry) {
        if (entry == "TriggerEnter:Ball") GameObject::Destroy(ball->gameObject());
    };

    Steps(world, 3);

    EXPECT_EQ(zoneJournal->entries(), (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    EXPECT_TRUE(ballJournal->entries.empty());
}

// Fails on purpose in its enter callback, to stand beside a Journal on the same object.
class Throws : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

// Throws is added before the Journal, so the exception comes from a component placed ahead of one
// that must still be called. The ball's side has to hear its enter as well.
TEST_F(ContactTest, ExceptionInCallbackIsCaughtAndOthersStillHear) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, glm::vec3(2), true);
    zone->gameObject()->AddComponent<Throws>();
    auto* zoneJournal = zone->gameObject()->AddComponent<Journal>();
    SphereCollider* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto* ballJournal = ball->gameObject()->AddComponent<Journal>();

    EXPECT_NO_THROW(Steps(world, 2));

    EXPECT_EQ(zoneJournal->Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(ballJournal->Count("TriggerEnter:Zone"), 1);
    // The stay in the second step shows that the contact is still tracked after the exception.
    EXPECT_EQ(zoneJournal->Count("TriggerStay:Ball"), 1);
}

// Floor and zone share layer 8 and the box is on layer 9, so one matrix entry governs both pairs.
// After two steps the box has barely dropped from y = 2: it is inside the zone but has not reached
// the floor.
TEST_F(ContactTest, LayerMatrixLetsIgnoredLayersPass) {
    BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->gameObject()->SetLayer(8);
    BoxCollider* zone = Box("Zone", {0, 2, 0}, glm::vec3(1), true);
    zone->gameObject()->SetLayer(8);
    auto* zoneJournal = zone->gameObject()->AddComponent<Journal>();
    BoxCollider* box = Box("Box", {0, 2, 0}, glm::vec3(1));
    box->gameObject()->SetLayer(9);
    box->gameObject()->AddComponent<Rigidbody>();
    auto* boxJournal = box->gameObject()->AddComponent<Journal>();

    Steps(world, 2);
    EXPECT_EQ(zoneJournal->Count("TriggerEnter:Box"), 1);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because ignoring a pair has to hold in both orders, while
    // layer 8 against itself stays unaffected.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_THROW(Physics::IgnoreLayerCollision(8, 32), std::invalid_argument);
    Steps(world, 100);

    // The contact it had ends; it falls through the floor without a landing.
    EXPECT_EQ(zoneJournal->Count("TriggerExit:Box"), 1);
    EXPECT_EQ(boxJournal->CountPrefix("Collision"), 0);
    // Resting on the floor would leave the box at y = 0.5. About two seconds of free fall take it
    // far lower, so -5 separates the two outcomes clearly.
    EXPECT_LT(box->transform()->position().y, -5.0f);
}

}  // namespace
}  // namespace Engine
