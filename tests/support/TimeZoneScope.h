#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace agregar::test {

// The process's local time zone is zone (a TZ value such as "America/Sao_Paulo") until
// the scope ends; then the earlier setting comes back.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const QByteArray &zone)
        : m_wasSet(qEnvironmentVariableIsSet("TZ")),
          m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_wasSet)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    bool m_wasSet;
    QByteArray m_previous;
};

} // namespace agregar::test
