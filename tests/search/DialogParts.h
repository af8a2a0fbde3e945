#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

// The parts of either search dialog a test drives, found by their names.
namespace agregar::test {

// Both dialogs' caption.
inline const QString kSearchCaption = QStringLiteral("Pesquisa ");

template<typename T>
T *part(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

inline QLineEdit *word(QWidget *dialog)
{
    return part<QLineEdit>(dialog, "Word_Search");
}

} // namespace agregar::test
