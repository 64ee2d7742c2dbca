/*
 * Reserves the solver's pools up front; the sizes are starting capacities, not limits, and the
 * arrays stay empty until a solve fills them.
 */
#include "engine/physics/ReservedConstraintSolver.h"

namespace engine {

ReservedConstraintSolver::ReservedConstraintSolver() {
    m_tmpSolverBodyPool.reserve(kBodies);
    m_tmpSolverContactConstraintPool.reserve(kContacts);
    m_orderTmpConstraintPool.reserve(kContacts);
    // Up to two friction directions per contact.
    m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);
    // Order arrays hold one index per row, hence the same 1024.
    m_orderFrictionConstraintPool.reserve(2 * kContacts);
    m_tmpSolverNonContactConstraintPool.reserve(kJointRows);
    m_orderNonContactConstraintPool.reserve(kJointRows);
    m_tmpConstraintSizesPool.reserve(kJointRows);
}

}  // namespace engine
