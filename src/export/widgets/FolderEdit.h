#pragma once

#include <QLineEdit>

class QAction;

namespace agregar {

// The folder field `cxbtneditSalvar`: a line edit with one button, the folder picture,
// at its right end.
class FolderEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit FolderEdit(QWidget *parent = nullptr);
    QAction *button() const { return m_button; }

Q_SIGNALS:
    void buttonClicked();

private:
    QAction *m_button;
};

} // namespace agregar
