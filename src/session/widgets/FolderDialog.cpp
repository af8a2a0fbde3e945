/*
 * A folder dialog in which a typed folder that does not exist yet can still be chosen: accept()
 * asks whether to create it, creates it through FolderCreation, and only then lets the dialog
 * close with it chosen.
 */
#include "FolderDialog.h"
#include "session/ShownPath.h"

#include "session/Errors.h"
#include "session/FolderCreation.h"

#include <QFileInfo>
#include <QMessageBox>

namespace agregar {

FolderDialog::FolderDialog(QWidget *parent, const QString &caption, const QString &startDir)
    : QFileDialog(parent, caption, startDir)
{
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    // Qt's widget dialog rather than the platform's, so that its OK button reaches the accept()
    // below.
    setOption(QFileDialog::DontUseNativeDialog);
}

QString FolderDialog::folder() const
{
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

QString FolderDialog::createQuestion(const QString &folder)
{
    return FolderCreation::question(folder);
}

void FolderDialog::accept()
{
    const QString typed = folder();
    // An empty name or an existing path closes the dialog at once; a No, or a creation error shown
    // as a warning, keeps it open.
    if (!typed.isEmpty() && !QFileInfo::exists(typed)) {
        if (QMessageBox::question(this, windowTitle(), createQuestion(typed)) != QMessageBox::Yes)
            return;
        try {
            FolderCreation::create(typed);
        } catch (const FileError &error) {
            QMessageBox::warning(this, windowTitle(), error.message());
            return;
        }
    }
    QFileDialog::accept();
}

} // namespace agregar
