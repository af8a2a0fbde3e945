#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QToolButton>

namespace agregar {

// A toolbar button of the library's windows: caption with its mnemonic, hint as the
// tool tip, the icon beside the caption (a window may set it above); no tab stop.
QToolButton *makeToolButton(QWidget *parent, const QString &objectName, const QString &caption,
                            const QString &hint, const QIcon &icon);

// Buttons, in their order on the bar, whose captions may share a mnemonic: the key
// clicks the first of them, as the host's toolbars do (Qt would click none). The later
// ones keep their captions, underline included, and lose the key.
void keepFirstMnemonics(const QList<QAbstractButton *> &buttons);

} // namespace agregar
