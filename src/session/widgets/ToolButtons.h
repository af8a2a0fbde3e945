#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QToolButton>
#include <optional>

namespace agregar {

// How a window's toolbar buttons look; the defaults are the mapping windows' own.
struct ToolButtonLook
{
    Qt::ToolButtonStyle style = Qt::ToolButtonTextBesideIcon;
    // A toolbar button is no tab stop by default: the keyboard reaches it by its mnemonic.
    Qt::FocusPolicy focus = Qt::NoFocus;
    QSize iconSize;     // invalid: the style's
    int fixedWidth = 0; // 0: as wide as the caption needs
    int minimumWidth = 0;
    int fixedHeight = 0; // 0: as high as the caption needs
    std::optional<QFont> font;
    std::optional<QColor> captionColour;
};

// A toolbar button of the library's windows: caption with its mnemonic, hint as the
// tool tip, raised only under the mouse.
QToolButton *makeToolButton(QWidget *parent, const QString &objectName, const QString &caption, const QString &hint,
                            const QIcon &icon, const ToolButtonLook &look = {});

// Buttons, in their order on the bar, whose captions may share a mnemonic: the key
// clicks the first of them, as the host's toolbars do (Qt would click none). The later
// ones keep their captions, underline included, and lose the key.
void keepFirstMnemonics(const QList<QAbstractButton *> &buttons);

} // namespace agregar
