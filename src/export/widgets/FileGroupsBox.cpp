#include "FileGroupsBox.h"

#include <QCheckBox>
#include <QPainter>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace agregar {

FileGroupsBox::FileGroupsBox(QWidget *parent) : QGroupBox(QStringLiteral("             "), parent)
{
    setObjectName(QStringLiteral("cxchkgroupArquivos"));
    // Each caption begins with a blank, as the host's check group shows them.
    const std::array<QString, 4> captions{
        QStringLiteral(" Empresas"), QStringLiteral(" Produtos do Frigorífico"), QStringLiteral(" Notas de Produtor"),
        QStringLiteral(" Notas de Entrada/Saída - Vendas ou Devolução de Produtos Acabados")};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 14, 10, 6);
    layout->setSpacing(2);
    for (size_t i = 0; i < captions.size(); ++i) {
        m_items[i] = new QCheckBox(captions[i], this);
        m_items[i]->setObjectName(QStringLiteral("cxchkgroupArquivosItem%1").arg(i));
        layout->addWidget(m_items[i]);
    }
    setValue(15);
}

int FileGroupsBox::value() const
{
    int mask = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->isChecked())
            mask |= 1 << i;
    }
    return mask;
}

void FileGroupsBox::setValue(int mask)
{
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->setChecked(mask & (1 << i));
}

// Only the frame, etched as Windows draws a group's frame, from the top edge: a style
// draws a group's line lower, below the room of its caption (blanks here, or none),
// away from the caption label.
void FileGroupsBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawShadeRect(&painter, rect(), palette(), true, 1, 0);
}

bool FileGroupsBox::isChecked(int item) const
{
    return value() & (1 << item);
}

} // namespace agregar
