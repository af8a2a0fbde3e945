/*
 * Builds a window's auto-raised toolbar buttons from a ToolButtonLook, applying only the sizes,
 * font and colour it sets, and takes a shared mnemonic's key from every button but the first.
 */
#include "ToolButtons.h"

#include <QKeySequence>

namespace agregar {

QToolButton *makeToolButton(QWidget *parent, const QString &objectName, const QString &caption, const QString &hint,
                            const QIcon &icon, const ToolButtonLook &look)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setToolButtonStyle(look.style);
    button->setFocusPolicy(look.focus);
    // An invalid size or a zero leaves the style's own value.
    if (look.iconSize.isValid())
        button->setIconSize(look.iconSize);
    if (look.fixedWidth > 0)
        button->setFixedWidth(look.fixedWidth);
    if (look.minimumWidth > 0)
        button->setMinimumWidth(look.minimumWidth);
    if (look.fixedHeight > 0)
        button->setFixedHeight(look.fixedHeight);
    if (look.font)
        button->setFont(*look.font);
    if (look.captionColour) {
        // Set on a copy of the button's palette, so its other roles stay as they were.
        QPalette colours = button->palette();
        colours.setColor(QPalette::ButtonText, *look.captionColour);
        button->setPalette(colours);
    }
    return button;
}

void keepFirstMnemonics(const QList<QAbstractButton *> &buttons)
{
    QList<QKeySequence> taken;
    for (QAbstractButton *button : buttons) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (key.isEmpty())
            continue;
        // For "&Salvar" then "&Sair", both give Alt+S: the second loses the key and keeps its
        // caption.
        if (taken.contains(key))
            button->setShortcut(QKeySequence());
        else
            taken.append(key);
    }
}

} // namespace agregar
