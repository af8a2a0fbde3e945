#include "FloatingPointGuard.h"

#include <cfenv>

namespace agregar::library {

namespace {
// One guard at a time per thread on processors without the x87 unit: nested guards
// find the library's own settings and keep them.
thread_local std::fenv_t t_callerEnvironment;
thread_local int t_depth = 0;
} // namespace

FloatingPointGuard::FloatingPointGuard()
{
    if (t_depth++ == 0)
        std::feholdexcept(&t_callerEnvironment);
}

FloatingPointGuard::~FloatingPointGuard()
{
    if (--t_depth == 0)
        std::fesetenv(&t_callerEnvironment);
}

} // namespace agregar::library
