/*
 * A line edit whose trailing folder-icon action is created in the initializer list and forwards
 * each trigger as buttonClicked.
 */
#include "FolderEdit.h"

#include <QAction>
#include <QStyle>

namespace agregar {

FolderEdit::FolderEdit(QWidget *parent)
    : QLineEdit(parent),
      m_button(addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition))
{
    m_button->setObjectName(QStringLiteral("cxbtneditSalvarButton"));
    connect(m_button, &QAction::triggered, this, &FolderEdit::buttonClicked);
}

} // namespace agregar
