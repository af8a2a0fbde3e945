#include "ToolButtons.h"

#include <QKeySequence>

namespace agregar {

QToolButton *makeToolButton(QWidget *parent, const QString &objectName, const QString &caption,
                            const QString &hint, const QIcon &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A toolbar button is no tab stop: the keyboard reaches it by its mnemonic.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void keepFirstMnemonics(const QList<QAbstractButton *> &buttons)
{
    QList<QKeySequence> taken;
    for (QAbstractButton *button : buttons) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (key.isEmpty())
            continue;
        if (taken.contains(key))
            button->setShortcut(QKeySequence());
        else
            taken.append(key);
    }
}

} // namespace agregar
