#include "FolderDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

namespace agregar {

FolderDialog::FolderDialog(QWidget *parent, const QString &caption, const QString &startDir)
    : QFileDialog(parent, caption, startDir)
{
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    setOption(QFileDialog::DontUseNativeDialog);
}

QString FolderDialog::folder() const
{
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

QString FolderDialog::createQuestion(const QString &folder)
{
    return QStringLiteral("A pasta \"%1\" não existe.\nDeseja criá-la?").arg(QDir::toNativeSeparators(folder));
}

void FolderDialog::accept()
{
    const QString typed = folder();
    if (!typed.isEmpty() && !QFileInfo::exists(typed)) {
        if (QMessageBox::question(this, windowTitle(), createQuestion(typed)) != QMessageBox::Yes)
            return;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(typed.toStdU16String()), error);
        if (error) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("Não foi possível criar a pasta \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(typed), QString::fromLocal8Bit(error.message())));
            return;
        }
    }
    QFileDialog::accept();
}

} // namespace agregar
