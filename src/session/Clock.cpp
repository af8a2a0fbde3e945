/*
 * A process-wide offset in seconds, zero at start, is added to the system's current time by now().
 */
#include "Clock.h"

namespace agregar {

namespace {
qint64 g_offsetSeconds = 0;
} // namespace

QDateTime Clock::now()
{
    return QDateTime::currentDateTime().addSecs(g_offsetSeconds);
}

void Clock::setOffsetSeconds(qint64 seconds)
{
    g_offsetSeconds = seconds;
}

qint64 Clock::offsetSeconds()
{
    return g_offsetSeconds;
}

} // namespace agregar
