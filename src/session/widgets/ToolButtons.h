#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>

namespace agregar {

// A toolbar button of the library's windows: caption with its mnemonic, hint as the
// tool tip, the icon beside the caption (a window may set it above); no tab stop.
QToolButton *makeToolButton(QWidget *parent, const QString &objectName, const QString &caption,
                            const QString &hint, const QIcon &icon);

} // namespace agregar
