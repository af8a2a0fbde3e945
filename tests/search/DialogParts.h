#pragma once

#include <QLineEdit>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <functional>

// The parts of either search dialog a test drives, found by their names, and what a row
// of a test's table does in it.
namespace agregar::test {

// What the user does in the dialog.
using Act = std::function<void(QWidget *dialog)>;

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

Q_DECLARE_METATYPE(agregar::test::Act)
