/*
 * The editor for the Agregar code column. createEditor builds a right-aligned QLineEdit with a
 * trailing search action. setEditorData fills it from the model or, once, from text queued by
 * retype, and eventFilter turns Enter into commit-and-move. The search action closes the editor
 * without committing and emits pesquisarClicked with a persistent index, so the receiver can still
 * find the row once the editor is gone. m_retypeCell and m_retypeText are consumed by the first
 * setEditorData on the matching cell.
 */
#include "CodigoAgregarDelegate.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <utility>

namespace agregar {

namespace {
// A magnifier, drawn so that no icon theme is needed.
QIcon magnifier()
{
    // A 16x16 transparent pixmap holds a ring at the top left and a thick, round-capped handle
    // toward the bottom-right corner.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    painter.drawEllipse(QRectF(2, 2, 8, 8));
    painter.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10.5, 10.5), QPointF(14, 14));
    return QIcon(pixmap);
}
} // namespace

CodigoAgregarDelegate::CodigoAgregarDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

QWidget *CodigoAgregarDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("view_ProdutosCODIGO_AGREGAREditor"));
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editor->setFrame(false);
    auto *pesquisar = new QAction(magnifier(), buttonCaption(), editor);
    pesquisar->setObjectName(QStringLiteral("view_ProdutosCODIGO_AGREGARButton"));
    pesquisar->setToolTip(buttonCaption());
    editor->addAction(pesquisar, QLineEdit::TrailingPosition);

    // Held as a persistent index, so a reset between the click and the handler leaves it invalid
    // instead of pointing at another row.
    const QPersistentModelIndex cell(index);
    // createEditor is const, but the delegate's signals need a non-const sender.
    auto *self = const_cast<CodigoAgregarDelegate *>(this);
    connect(pesquisar, &QAction::triggered, self, [self, editor, cell] {
        // What was typed is dropped: the picked row decides.
        Q_EMIT self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (cell.isValid())
            Q_EMIT self->pesquisarClicked(cell);
    });
    return editor;
}

void CodigoAgregarDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // Only an editor on the queued cell takes the queued text. std::exchange empties the text and
    // m_retypeCell is cleared, so a later editor on the same cell shows the stored code again.
    if (line && m_retypeCell.isValid() && m_retypeCell == index) {
        auto *self = const_cast<CodigoAgregarDelegate *>(this);
        line->setText(std::exchange(self->m_retypeText, QString()));
        line->selectAll();
        self->m_retypeCell = QPersistentModelIndex();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CodigoAgregarDelegate::retype(const QModelIndex &cell, const QString &text)
{
    // A second call before the editor opens replaces the first.
    m_retypeCell = cell;
    m_retypeText = text;
}

bool CodigoAgregarDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter goes on to the next cell, as Tab does.
            Q_EMIT commitData(editor);
            // EditNextItem makes the view move to the next item and open its editor, as Tab does.
            // Returning true keeps the key from the base handling.
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace agregar
