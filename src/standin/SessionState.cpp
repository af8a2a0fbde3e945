/*
 * Decides whether the login may work with a company code, and counts the references that SQLite
 * registrations hold on the state.
 */
#include "SessionState.h"

#include <cmath>

namespace agregar::standin {

bool SessionState::mayWorkWith(double companyCode) const
{
    if (allCompanies)
        return true;
    double whole = 0;
    // A fractional code such as 12.5 is refused. NaN fails the fraction test and infinity fails
    // the bound, and the bound keeps the cast to qint64 exact.
    if (std::modf(companyCode, &whole) != 0.0 || std::fabs(whole) > 9.0e15)
        return false;
    return companies.count(static_cast<qint64>(whole)) > 0;
}

SessionState *SessionState::acquire(SessionState *state)
{
    ++state->m_references;
    return state;
}

void SessionState::release(void *state)
{
    auto *self = static_cast<SessionState *>(state);
    if (self && --self->m_references == 0)
        delete self;
}

} // namespace agregar::standin
