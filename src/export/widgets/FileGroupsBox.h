#pragma once

#include <QGroupBox>
#include <array>

class QCheckBox;

namespace agregar {

// The check group `cxchkgroupArquivos`: the four file groups of a run, its value an
// integer bit mask, bit i for item i.
class FileGroupsBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit FileGroupsBox(QWidget *parent = nullptr);

    int value() const;
    void setValue(int mask);
    bool isChecked(int item) const;
    QCheckBox *item(int index) const { return m_items[static_cast<size_t>(index)]; }

private:
    std::array<QCheckBox *, 4> m_items{};
};

} // namespace agregar
