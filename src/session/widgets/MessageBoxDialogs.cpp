/*
 * Qt's side of the dialog seam: message boxes built from a MessageRequest, and folder, file and
 * print dialogs. Each dialog stands over the window that asked, else Dialogs::parentWindow(), else
 * the active window, and a box takes that window's caption as its title. The seam's kinds and
 * buttons are translated to QMessageBox's values in both directions.
 */
#include "MessageBoxDialogs.h"

#include "FolderDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace agregar {

namespace {
QMessageBox::StandardButton toStandard(MessageButton button)
{
    switch (button) {
    case MessageButton::Ok:
        return QMessageBox::Ok;
    case MessageButton::Yes:
        return QMessageBox::Yes;
    case MessageButton::No:
        return QMessageBox::No;
    case MessageButton::Cancel:
        return QMessageBox::Cancel;
    }
    // Only a value outside the enum's cases gets here; it becomes Ok.
    return QMessageBox::Ok;
}

// Any exec() result other than Yes, No or Cancel reads as Ok.
MessageButton fromStandard(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MessageButton::Yes;
    case QMessageBox::No:
        return MessageButton::No;
    case QMessageBox::Cancel:
        return MessageButton::Cancel;
    default:
        return MessageButton::Ok;
    }
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Plain:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}
// The window that asked, else the active one.
QWidget *parentOf(QObject *asked)
{
    // The top-level window is taken, so a box asked for by a child control stands over its whole
    // window; with no widget at all, the active window, which may be null.
    if (auto *widget = qobject_cast<QWidget *>(asked ? asked : Dialogs::parentWindow()))
        return widget->window();
    return QApplication::activeWindow();
}

// A box is titled with the caption of the window it stands over; the program's file name
// means nothing to the user.
QString titleOver(const QWidget *window)
{
    if (window && !window->windowTitle().trimmed().isEmpty())
        return window->windowTitle();
    return QStringLiteral("Agregar Carnes RS");
}
} // namespace

MessageButton MessageBoxDialogs::message(const MessageRequest &request)
{
    QWidget *const over = parentOf(request.parent);
    // The box starts with no buttons and gets the request's in order; the first becomes the
    // default, so Enter picks it.
    QMessageBox box(iconOf(request.kind), titleOver(over), request.text, QMessageBox::NoButton, over);
    for (MessageButton b : request.buttons)
        box.addButton(toStandard(b));
    if (!request.buttons.isEmpty())
        box.setDefaultButton(toStandard(request.buttons.first()));
    // Only a box with no window over it asks the host for modality; the handle is held until
    // exec() returns.
    const std::shared_ptr<void> modality = !over && m_hostModality ? m_hostModality(box) : nullptr;
    return fromStandard(box.exec());
}

QString MessageBoxDialogs::existingDirectory(const QString &caption, const QString &startDir)
{
    FolderDialog dialog(parentOf(nullptr), caption, startDir);
    return dialog.exec() == QDialog::Accepted ? dialog.folder() : QString();
}

QString MessageBoxDialogs::openFileName(const QString &caption, const QString &startDir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentOf(nullptr), caption, startDir, filter);
}

bool MessageBoxDialogs::print(QPrinter &printer)
{
    QPrintDialog dialog(&printer, parentOf(nullptr));
    // Offers printing to a file as well as to a printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace agregar
