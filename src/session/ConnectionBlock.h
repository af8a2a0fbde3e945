#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace agregar {

// The NAME=VALUE text through which the host hands over its connection settings. Lines
// end at CR LF, CR or LF; the name is everything before the first "=", the value
// everything after it, nothing trimmed; names match without regard to case and the first
// matching line wins.
class ConnectionBlock
{
public:
    static ConnectionBlock parse(const QString &text);
    // The host's NUL-terminated bytes, in the installation's code page.
    static ConnectionBlock fromHostBytes(const char *block);

    // Empty when no line has that name.
    QString value(const QString &name) const;
    bool contains(const QString &name) const;

private:
    QList<QPair<QString, QString>> m_lines;
};

} // namespace agregar
