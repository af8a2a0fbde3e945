/*
 * Counts the library calls in progress on all threads: each adds one for its lifetime, so nested
 * calls keep the count positive.
 */
#include "LibraryCall.h"

#include <atomic>

namespace agregar::library {

namespace {
std::atomic<int> g_running{0};
} // namespace

LibraryCall::LibraryCall()
{
    ++g_running;
}

LibraryCall::~LibraryCall()
{
    --g_running;
}

bool LibraryCall::running()
{
    return g_running.load() > 0;
}

} // namespace agregar::library
