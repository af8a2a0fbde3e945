/*
 * Checks the HLS color helpers and the product-to-agregar table model with Qt Test data tables.
 * The color tests pin rgbToHls and hlsToRgb to a scale where each component runs to 240, and they
 * pin tintWithLuminance to the shades the model's rows expect. The model tests fill a model from
 * one three-row fixture through setRows and read cells and headers by role. They then edit
 * CodigoAgregar through setData while spying on codigoAgregarEditado, and overwrite a row's
 * agregar side with setMapping.
 */
#include "mapping/HlsColor.h"
#include "mapping/ProdutoAgregarModel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QTest>

using namespace agregar;

namespace {
using M = ProdutoAgregarModel;

// Three fixture rows: row 0 has every field, row 1 has only its product side so its agregar cells
// read empty, and row 2 leaves the first value unset, the case the cells test calls a material
// without product.
QList<ProdutoAgregarRow> rows()
{
    return {{1.0, QStringLiteral("0101"), QStringLiteral("CARCAÇA BOVINA"), 7.0, 200101.0, QStringLiteral("CARCAÇA")},
            {2.0, QStringLiteral("150"), QStringLiteral("CHARQUE"), {}, {}, {}},
            {{}, QStringLiteral("1006"), QStringLiteral("TOURO P/ ABATE"), {}, {}, {}}};
}

// Reduces a role value to the brush color's lowercase #rrggbb name, or "none" when the role
// returns no value, so expected backgrounds can sit in string columns.
QString colorText(const QVariant &brush)
{
    return brush.isValid() ? brush.value<QBrush>().color().name() : QStringLiteral("none");
}
} // namespace

class TestProdutoAgregarModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected values use a scale where each component tops out at 240: pure red has luminance
    // 120, half of 240, and full saturation 240.
    void rgbToHls_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("luminance");
        QTest::addColumn<int>("saturation");
        QTest::newRow("code header yellow") << QColor(254, 231, 137) << 32 << 184 << 236;
        QTest::newRow("red") << QColor(255, 0, 0) << 0 << 120 << 240;
        QTest::newRow("green") << QColor(0, 255, 0) << 80 << 120 << 240;
        QTest::newRow("blue") << QColor(0, 0, 255) << 160 << 120 << 240;
        // Achromatic colors come back with saturation 0 and hue 160, so every grey row expects
        // 160.
        QTest::newRow("grey: hue undefined") << QColor(128, 128, 128) << 160 << 120 << 0;
        QTest::newRow("button face") << QColor(240, 240, 240) << 160 << 226 << 0;
        QTest::newRow("white") << QColor(255, 255, 255) << 160 << 240 << 0;
        QTest::newRow("black") << QColor(0, 0, 0) << 160 << 0 << 0;
    }
    void rgbToHls()
    {
        QFETCH(QColor, color);
        QFETCH(int, hue);
        QFETCH(int, luminance);
        QFETCH(int, saturation);
        const Hls hls = agregar::rgbToHls(color);
        QCOMPARE(hls.hue, hue);
        QCOMPARE(hls.luminance, luminance);
        QCOMPARE(hls.saturation, saturation);
    }

    // Grey at luminance 120 expects 127, not the 128 that rgbToHls maps to luminance 120, so the
    // round trip is not exact. The yellow rows keep hue 32 and saturation 236 and give the shades
    // the tint rows expect.
    void hlsToRgb_data()
    {
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("luminance");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red") << 0 << 120 << 240 << QColor(255, 0, 0);
        QTest::newRow("green") << 80 << 120 << 240 << QColor(0, 255, 0);
        QTest::newRow("blue") << 160 << 120 << 240 << QColor(0, 0, 255);
        QTest::newRow("grey") << 160 << 120 << 0 << QColor(127, 127, 127);
        QTest::newRow("yellow at 221") << 32 << 221 << 236 << QColor(255, 247, 215);
        QTest::newRow("yellow at 229") << 32 << 229 << 236 << QColor(255, 251, 232);
        // Luminance 255 lies past the top of the 240 scale and still yields white.
        QTest::newRow("luminance above the scale is white") << 32 << 255 << 236 << QColor(255, 255, 255);
    }
    void hlsToRgb()
    {
        QFETCH(int, hue);
        QFETCH(int, luminance);
        QFETCH(int, saturation);
        QFETCH(QColor, color);
        QCOMPARE(agregar::hlsToRgb({hue, luminance, saturation}), color);
    }

    // Every expected color fits luminance = percent × 255 / 100 with the fraction dropped: 87
    // gives 221.85, so 221, and 90 gives 229.5, so 229, matching the hlsToRgb yellow rows; 100
    // gives 255, which hlsToRgb turns into white.
    void tint_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QColor>("color");
        QTest::newRow("odd rows: 87 gives luminance 221") << 87 << QColor(255, 247, 215);
        QTest::newRow("other rows: 90 gives 229") << 90 << QColor(255, 251, 232);
        QTest::newRow("0 is black") << 0 << QColor(0, 0, 0);
        QTest::newRow("below 0 clamps to 0") << -5 << QColor(0, 0, 0);
        QTest::newRow("above 100 clamps to 100") << 150 << QColor(255, 255, 255);
    }
    void tint()
    {
        QFETCH(int, percent);
        QFETCH(QColor, color);
        QCOMPARE(tintWithLuminance(M::headerColor(), percent), color);
    }

    // The tester is attached before the first change, so each signal from setRows, setMapping,
    // setData and the empty-then-full reload is checked; QtTest mode turns any broken model rule
    // into a test failure.
    void passesTheModelTester()
    {
        M model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(rows());
        model.setMapping(1, {7.0, 200101.0, QStringLiteral("CARCAÇA")});
        QVERIFY(model.setData(model.index(0, M::CodigoAgregar), QStringLiteral("300105")));
        // Emptying then refilling checks the remove and insert notifications on both sides of zero
        // rows.
        model.setRows({});
        model.setRows(rows());
    }

    // Only row 1 counts as odd here: its ordinary cells get #f4f4f4 and its CodigoAgregar cell
    // #fff7d7, the 87 percent tint. Row 0 has no background except CodigoAgregar at #fffbe8, the
    // 90 percent tint.
    void cells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("background");
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        // The stored text "0101" is shown as 101 because it is displayed as a whole number; code
        // columns are right aligned, text columns left aligned.
        QTest::newRow("product code as a whole number") << 0 << int(M::CodigoProduto) << "101" << right << "none";
        QTest::newRow("description") << 0 << int(M::DescricaoProduto) << "CARCAÇA BOVINA" << left << "none";
        QTest::newRow("agregar id") << 0 << int(M::IdProdutoAgregar) << "7" << left << "none";
        QTest::newRow("agregar code, even row") << 0 << int(M::CodigoAgregar) << "200101" << right << "#fffbe8";
        QTest::newRow("agregar description") << 0 << int(M::DescricaoProdutoAgregar) << "CARCAÇA" << left << "none";
        QTest::newRow("odd row") << 1 << int(M::CodigoProduto) << "150" << right << "#f4f4f4";
        QTest::newRow("odd row, no agregar code") << 1 << int(M::CodigoAgregar) << "" << right << "#fff7d7";
        QTest::newRow("odd row, no agregar description")
            << 1 << int(M::DescricaoProdutoAgregar) << "" << left << "#f4f4f4";
        QTest::newRow("material without product") << 2 << int(M::CodigoProduto) << "1006" << right << "none";
    }
    void cells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, display);
        QFETCH(int, alignment);
        QFETCH(QString, background);
        M model;
        model.setRows(rows());
        const QModelIndex index = model.index(row, column);
        QCOMPARE(index.data().toString(), display);
        QCOMPARE(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>().toInt(), alignment);
        QCOMPARE(colorText(index.data(Qt::BackgroundRole)), background);
        // CodigoAgregar is the only editable column, which editingTheCode relies on when setData
        // on DescricaoProduto fails.
        QCOMPARE(bool(model.flags(index) & Qt::ItemIsEditable), column == M::CodigoAgregar);
    }

    // Every caption is centered, and only the CodigoAgregar caption gets a background, #fee789,
    // the code header yellow of the rgbToHls rows; the IdProdutoAgregar caption is empty.
    void header()
    {
        M model;
        QStringList captions;
        for (int c = 0; c < M::ColumnCount; ++c) {
            captions.append(model.headerData(c, Qt::Horizontal).toString());
            QCOMPARE(model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     Qt::AlignCenter);
            QCOMPARE(colorText(model.headerData(c, Qt::Horizontal, Qt::BackgroundRole)),
                     c == M::CodigoAgregar ? QStringLiteral("#fee789") : QStringLiteral("none"));
        }
        QCOMPARE(captions, (QStringList{"Código", "Descrição", "", "Código", "Descrição"}));
    }

    void editingTheCode()
    {
        M model;
        model.setRows(rows());
        // Each emission carries the row and the new code text, in that order.
        QSignalSpy edited(&model, &M::codigoAgregarEditado);
        // Leaving the cell as it was is no edit.
        QVERIFY(model.setData(model.index(0, M::CodigoAgregar), QStringLiteral("200101")));
        QCOMPARE(edited.size(), 0);
        QVERIFY(model.setData(model.index(1, M::CodigoAgregar), QStringLiteral("300105")));
        // Clearing the code counts as an edit and is reported with a null QString.
        QVERIFY(model.setData(model.index(0, M::CodigoAgregar), QString()));
        QCOMPARE(edited.size(), 2);
        QCOMPARE(edited.at(0), (QVariantList{1, QStringLiteral("300105")}));
        QCOMPARE(edited.at(1), (QVariantList{0, QString()}));
        QCOMPARE(model.index(1, M::CodigoAgregar).data().toString(), QStringLiteral("300105"));
        QVERIFY(!model.setData(model.index(0, M::DescricaoProduto), QStringLiteral("X")));

        // setMapping replaces the row's whole agregar side, overriding the code set at row 1 a few
        // steps earlier.
        model.setMapping(1, {3.0, 300106.0, QStringLiteral("ALCATRA")});
        QCOMPARE(model.index(1, M::CodigoAgregar).data().toString(), QStringLiteral("300106"));
        QCOMPARE(model.index(1, M::DescricaoProdutoAgregar).data().toString(), QStringLiteral("ALCATRA"));
    }
};

// A core application is enough because colors and brushes are only compared, never painted.
QTEST_GUILESS_MAIN(TestProdutoAgregarModel)
#include "tst_produtoagregarmodel.moc"
