#pragma once

#include <QFileDialog>

namespace agregar {

// The folder chooser: a folder dialog in which the name of a folder that does not exist
// yet, typed in its name field, is offered to be created; the folder is created after
// the user's Yes and then chosen. Qt's own dialog on every platform, since the native
// ones refuse a path that does not exist.
class FolderDialog : public QFileDialog
{
    Q_OBJECT

public:
    FolderDialog(QWidget *parent, const QString &caption, const QString &startDir);

    // The chosen folder; empty when none was.
    QString folder() const;

    static QString createQuestion(const QString &folder);

public Q_SLOTS:
    void accept() override;
};

} // namespace agregar
