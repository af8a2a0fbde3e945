#include "ShownPath.h"

#include <QDir>

namespace agregar {

QString shownPath(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    const QChar separator = QDir::separator();
    // A network path (\\server\share) or Windows' own prefix (\\?\) begins with two.
    const qsizetype kept = native.startsWith(QString(2, separator)) ? 2 : 0;
    QString shown = native.left(kept);
    shown.reserve(native.size());
    for (qsizetype i = kept; i < native.size(); ++i) {
        if (native.at(i) == separator && shown.size() > kept && shown.back() == separator)
            continue;
        shown.append(native.at(i));
    }
    return shown;
}

} // namespace agregar
