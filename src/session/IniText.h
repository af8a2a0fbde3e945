#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace agregar {

// The values of an INI file as QSettings writes one, read from its bytes: "[section]"
// lines, "key=value" lines, comments after ";" or "#", values in double quotes with C's
// backslash escapes. Keys come as "section/key" in lower case ("role/password"), the
// section [General] as none; the last line of a key wins.
class IniText
{
public:
    static QHash<QString, QString> parse(const QByteArray &bytes);
};

} // namespace agregar
