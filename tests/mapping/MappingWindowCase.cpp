/*
 * Seeds MappingData's month with company 1 current, then opens the window on March 2024 and
 * searches through the B_Localiza button itself, so every test starts from the same four product
 * rows.
 */
#include "MappingWindowCase.h"

#include "MappingData.h"
#include "mapping/ProdutoAgregarModel.h"
#include "session/Global_Library.h"
#include "session/widgets/NullableDateEdit.h"

#include <QTest>
#include <QToolButton>

namespace agregar::test {

void MappingWindowCase::seed()
{
    MappingData::month();
    Global_Library->SetEmpresa(1);
}

void MappingWindowCase::openMarch()
{
    m_mapping = std::make_unique<TF_ProdutoAgregar>();
    m_mapping->show();
    // A failed QVERIFY returns only from this helper, not from the calling test.
    QVERIFY(QTest::qWaitForWindowExposed(m_mapping.get()));
    m_mapping->cxDataInicial()->setValue(QDate(2024, 3, 1));
    m_mapping->cxDataFinal()->setValue(QDate(2024, 3, 31));
    clickLocaliza();
    QCOMPARE(m_mapping->produtos()->rowCount(), 4);
}

void MappingWindowCase::clickLocaliza()
{
    QTest::mouseClick(m_mapping->findChild<QToolButton *>(QStringLiteral("B_Localiza")), Qt::LeftButton);
}

} // namespace agregar::test
