#pragma once

#include <QDateTime>

namespace agregar {

// The workstation's clock, as the library reads it (the export window's guard against a
// clock far from the server's, the preview's print time). Tests shift it; the server's
// clock is the database's own.
class Clock
{
public:
    static QDateTime now();
    // Shifts now() by seconds (0: the real clock).
    static void setOffsetSeconds(qint64 seconds);
    static qint64 offsetSeconds();
};

// Shifts the workstation's clock for one scope.
class ScopedClockShift
{
public:
    explicit ScopedClockShift(qint64 seconds) : m_previous(Clock::offsetSeconds()) { Clock::setOffsetSeconds(seconds); }
    ~ScopedClockShift() { Clock::setOffsetSeconds(m_previous); }
    ScopedClockShift(const ScopedClockShift &) = delete;
    ScopedClockShift &operator=(const ScopedClockShift &) = delete;

private:
    qint64 m_previous;
};

} // namespace agregar
