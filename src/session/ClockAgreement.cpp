/*
 * Drops the local time's milliseconds before comparing, so local 12:00:00.900 is tested as
 * 12:00:00 against the server's time.
 */
#include "ClockAgreement.h"

namespace agregar {

namespace {
// Three hours (0.125 day).
constexpr qint64 kToleranceMs = 3 * 3600 * 1000;
} // namespace

bool clocksAgree(const QDateTime &server, const QDateTime &local)
{
    const QDateTime wholeSeconds = local.addMSecs(-local.time().msec());
    return qAbs(server.msecsTo(wholeSeconds)) <= kToleranceMs;
}

} // namespace agregar
