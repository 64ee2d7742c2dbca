#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's sequential-impulse solver with its working arrays sized for a busy scene when it is made,
// so the step in which many contacts first happen at once (a bus ploughing through a row of cones)
// allocates nothing. A scene busier than this grows them once, as the plain solver would.
class ReservedConstraintSolver : public btSequentialImpulseConstraintSolver {
public:
    static constexpr int kContacts = 512;  // contact points solved in one step
    static constexpr int kBodies = 256;    // bodies taking part in one step
    static constexpr int kJointRows = 128;

    ReservedConstraintSolver();
};

}  // namespace engine
