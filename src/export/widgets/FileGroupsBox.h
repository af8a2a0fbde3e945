#pragma once

#include <QGroupBox>
#include <array>

class QCheckBox;

namespace agregar {

// The check group `cxchkgroupArquivos`: the four file groups of a run, its value an
// integer bit mask, bit i for item i. Its frame's top line is its top edge, where the
// window's bold "Arquivos" stands over it; its own caption is blanks.
class FileGroupsBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit FileGroupsBox(QWidget *parent = nullptr);

    int value() const;
    void setValue(int mask);
    bool isChecked(int item) const;
    QCheckBox *item(int index) const { return m_items[static_cast<size_t>(index)]; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<QCheckBox *, 4> m_items{};
};

} // namespace agregar
