#pragma once

#include <QModelIndex>
#include <QStyledItemDelegate>

namespace agregar {

// The in-cell editor of the Agregar code: a line edit with one glyph button inside it,
// "Pesquisar Produtos Agregar". Enter commits like Tab, moving on to the next cell. The
// button drops what was typed and reports the cell, for the window to pick a code in
// the search dialog. A code the window refused comes back in the cell's next editor,
// for the user to correct it.
class CodigoAgregarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static QString buttonCaption() { return QStringLiteral("Pesquisar Produtos Agregar"); }

    explicit CodigoAgregarDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

    // The next editor opened on cell starts with text, selected, instead of the stored code.
    void retype(const QModelIndex &cell, const QString &text);

Q_SIGNALS:
    void pesquisarClicked(const QModelIndex &index);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QPersistentModelIndex m_retypeCell;
    QString m_retypeText;
};

} // namespace agregar
