// The multi-select search dialog driven as a user drives it: offscreen, real widgets, keys
// and clicks, over a few customers in a fresh stand-in.
#include "DialogParts.h"

#include "search/widgets/TF_PesquisaGlobal7Report.h"
#include "support/ModalDriver.h"
#include "support/ScriptedTestCase.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace agregar;
using namespace agregar::test;

namespace {

// SEL (unless sel is empty), three fields to show, the active state last. Active: 1001,
// 1002, 1004.
QString customersSql(const QString &sel = QStringLiteral("0"), const QString &where = {})
{
    return QStringLiteral("select %1c.codigo_cliente \"Código\", c.razao_social \"Razão social\", "
                          "c.cidade \"Cidade\", decode(c.ativo, 'S', 1, 0) ATIVO\n"
                          "  from vanto_fin.cliente c %2\n"
                          " order by c.codigo_cliente")
        .arg(sel.isEmpty() ? QString() : sel + QStringLiteral(" SEL, "), where);
}

QTableView *grid(QWidget *d)
{
    return part<QTableView>(d, "cxGrid1");
}
QCheckBox *box(QWidget *d, const char *name)
{
    return part<QCheckBox>(d, name);
}
void click(QWidget *d, const char *name)
{
    QTest::mouseClick(part<QWidget>(d, name), Qt::LeftButton);
}

// The "Código" of every row the grid holds, in its order.
QStringList codes(QWidget *d)
{
    const QAbstractItemModel *model = grid(d)->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString() != u"Código")
            continue;
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row)
            out.append(model->index(row, column).data().toString());
        return out;
    }
    return {};
}

// Ticks the rows by moving to each (a 0-based position) and pressing Space on its check.
void tickWithSpace(QWidget *d, const QList<int> &rows)
{
    QTableView *view = grid(d);
    view->setFocus();
    for (const int row : rows) {
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Space);
    }
}

} // namespace

class TestMultiSelectDialog : public ScriptedTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<TF_PesquisaGlobal7Report> m_dialog;

    void seed() override
    {
        m_db->exec(
            QStringLiteral("INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social, cidade, uf, ativo) VALUES "
                           "(1001, 'AÇOUGUE BOM CORTE LTDA', 'PELOTAS', 'RS', 'S'), "
                           "(1002, 'CASA DE CARNES PAMPA', 'BAGÉ', 'RS', 'S'), "
                           "(1003, 'SUPERMERCADO O''NEILL', 'RIO GRANDE', 'RS', 'N'), "
                           "(1004, 'FRIGOBAR DO ZECA', 'PELOTAS', 'RS', 'S'), "
                           "(1005, 'MERCADO CENTRAL', 'CAMAQUÃ', 'RS', 'N')"));
        m_dialog = std::make_unique<TF_PesquisaGlobal7Report>();
        new QAbstractItemModelTester(grid(m_dialog.get())->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, m_dialog.get());
    }
    void closeWindows() override { m_dialog.reset(); }

    // Opens the dialog over the record as the test filled it and drives it, active; no
    // drive expects no window at all.
    std::optional<QStringList> open(const ModalDriver::Drive &drive)
    {
        std::optional<QStringList> result;
        ModalDriver driver;
        if (drive) {
            // The window's shortcuts (Enter, Esc, F3) work in the active window only.
            driver.expect(kSearchCaption, [&drive](QWidget *d) {
                d->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(d));
                drive(d);
            });
        }
        const QString problems = driver.run([&] { result = m_dialog->Open(); });
        if (!problems.isEmpty())
            QTest::qFail(qPrintable(problems), __FILE__, __LINE__);
        return result;
    }

    void setCall(const QString &sql, bool multi)
    {
        m_dialog->parametrosPesquisa.Sql = sql;
        m_dialog->parametrosPesquisa.utilizaMultiplasSelecao = multi;
    }

    void verifyDefaults()
    {
        const TParametrosPesquisa &p = m_dialog->parametrosPesquisa;
        QCOMPARE(p.Sql, QString());
        QCOMPARE(p.ResultField, QVariant(1));
        QCOMPARE(p.DefaultField, QVariant(2));
        QCOMPARE(p.DefaultOperator, QVariant(3));
        QCOMPARE(p.nomeCampoAtivo, QString());
        QVERIFY(p.Style == pgStyle::pgWordSearch);
        QCOMPARE(p.utilizaMultiplasSelecao, false);
    }

private Q_SLOTS:
    // A result of one row after the first search at show closes the dialog before the
    // user acts, and returns that row whether ticked or not; the boxes' filter counts.
    void oneRowAtShowClosesAndReturnsIt_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("ticked") << customersSql(QStringLiteral("1"), QStringLiteral("where c.codigo_cliente = 1002"));
        QTest::newRow("not ticked") << customersSql(QStringLiteral("0"),
                                                    QStringLiteral("where c.codigo_cliente = 1002"));
        QTest::newRow("the only active one of two")
            << customersSql(QStringLiteral("0"), QStringLiteral("where c.codigo_cliente in (1002, 1003)"));
    }
    void oneRowAtShowClosesAndReturnsIt()
    {
        QFETCH(QString, sql);
        setCall(sql, true);
        const std::optional<QStringList> result = open({}); // no window to drive
        QCOMPARE(result, std::optional<QStringList>(QStringList{QStringLiteral("1002")}));
        QVERIFY(!m_dialog->isVisible());
        verifyDefaults();
    }

    // OK returns the ticked rows in the statement's order, however they were ticked, and
    // an empty list when none is.
    void okReturnsTheTickedRowsInTheStatementsOrder_data()
    {
        QTest::addColumn<QStringList>("clicks"); // buttons, or "space N" on row N
        QTest::addColumn<Act>("confirm");
        QTest::addColumn<QStringList>("result");
        const QStringList both{QStringLiteral("1001"), QStringLiteral("1004")};
        const Act okButton = [](QWidget *d) { click(d, "B_OK"); };
        const Act enter = [](QWidget *d) { QTest::keyClick(grid(d), Qt::Key_Return); };
        const Act okMenu = [](QWidget *d) { part<QAction>(d, "OK1")->trigger(); };
        QTest::newRow("space, last row first, B_OK") << QStringList{"space 2", "space 0"} << okButton << both;
        QTest::newRow("space, Enter in the grid") << QStringList{"space 0", "space 2"} << enter << both;
        QTest::newRow("all, then one off") << QStringList{"b_SelecionarTodos", "space 1"} << okButton << both;
        QTest::newRow("one, then inverted") << QStringList{"space 1", "b_InverterSelecao"} << okButton << both;
        QTest::newRow("all, none, two") << QStringList{"b_SelecionarTodos", "b_DesmarcarTodos", "space 2", "space 0"}
                                        << okMenu << both;
        QTest::newRow("ticked twice is unticked")
            << QStringList{"space 1", "space 1", "space 2"} << okButton << QStringList{QStringLiteral("1004")};
        QTest::newRow("no tick gives an empty list") << QStringList{} << okButton << QStringList{};
    }
    void okReturnsTheTickedRowsInTheStatementsOrder()
    {
        QFETCH(QStringList, clicks);
        QFETCH(Act, confirm);
        QFETCH(QStringList, result);
        setCall(customersSql(), true);
        const std::optional<QStringList> returned = open([&](QWidget *d) {
            QCOMPARE(codes(d), (QStringList{"1001", "1002", "1004"})); // Ativos only
            QVERIFY(part<QWidget>(d, "pnlMultiplasSelecao")->isVisible());
            QVERIFY(!grid(d)->isColumnHidden(0));
            for (const QString &c : clicks) {
                if (c.startsWith(u"space ")) {
                    tickWithSpace(d, {c.mid(6).toInt()});
                } else {
                    const int current = grid(d)->currentIndex().row();
                    click(d, qPrintable(c));
                    QCOMPARE(grid(d)->currentIndex().row(), current); // the tick buttons keep the row
                }
            }
            confirm(d);
        });
        QCOMPARE(returned, std::optional<QStringList>(result));
        verifyDefaults();
    }

    // A double click ticks the row it lands on and confirms, with the rows ticked before.
    void doubleClickTicksAndConfirms()
    {
        setCall(customersSql(), true);
        const std::optional<QStringList> returned = open([&](QWidget *d) {
            tickWithSpace(d, {2});
            QTableView *view = grid(d);
            const QRect cell = view->visualRect(view->model()->index(0, 2));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        });
        QCOMPARE(returned, std::optional<QStringList>(QStringList{"1001", "1004"}));
    }

    // The tick of the current row shows as on any other row: dark on the box's white,
    // not in the row's white text colour.
    void tickShowsOnTheCurrentRow()
    {
        setCall(customersSql(), true);
        int otherRow = 0;
        int currentRow = 0;
        const std::optional<QStringList> returned = open([&](QWidget *d) {
            tickWithSpace(d, {0, 1});
            QTableView *view = grid(d);
            QCOMPARE(view->currentIndex().row(), 1);
            const QImage shown = view->viewport()->grab().toImage();
            // Neutral dark pixels of a row's tick cell: the tick, not the dark blue.
            const auto tickPixels = [&](int row) {
                const QRect cell = view->visualRect(view->model()->index(row, 0));
                int count = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y) {
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        const QColor c = shown.pixelColor(x, y);
                        count += qGray(c.rgb()) < 64 && c.blue() - c.red() < 40;
                    }
                }
                return count;
            };
            otherRow = tickPixels(0);
            currentRow = tickPixels(1);
            QTest::keyClick(view, Qt::Key_Escape);
        });
        QCOMPARE(returned, std::nullopt);
        QVERIFY(otherRow > 0);
        QCOMPARE(currentRow, otherRow);
    }

    // Both boxes unticked: the message, and the grid keeps its rows; both ticked: every
    // row, the inactive ones in red, the current one white on dark blue.
    void bothBoxesUntickedShowsTheMessage()
    {
        setCall(customersSql(), true);
        m_dialogs.expectInformation(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        const std::optional<QStringList> returned = open([&](QWidget *d) {
            QVERIFY(part<QWidget>(d, "pnlAtivo")->isVisible());
            QVERIFY(box(d, "chkAtivos")->isChecked());
            QVERIFY(!box(d, "chkInativos")->isChecked());
            click(d, "chkAtivos");
            QVERIFY(d->isVisible());
            QCOMPARE(m_dialogs.shown().size(), 1);
            QCOMPARE(m_dialogs.shown().first().parent, d);
            QCOMPARE(codes(d), (QStringList{"1001", "1002", "1004"}));

            click(d, "chkInativos");
            QCOMPARE(codes(d), (QStringList{"1003", "1005"}));
            click(d, "chkAtivos");
            QCOMPARE(codes(d), (QStringList{"1001", "1002", "1003", "1004", "1005"}));
            const QAbstractItemModel *rows = grid(d)->model();
            const QColor red(255, 0, 0);
            const QList<QColor> text{Qt::white, Qt::black, red, Qt::black, red};
            for (int row = 0; row < rows->rowCount(); ++row) {
                for (const int column : {0, 2, 10}) {
                    QCOMPARE(rows->index(row, column).data(Qt::ForegroundRole).value<QColor>(), text[row]);
                    QCOMPARE(rows->index(row, column).data(Qt::BackgroundRole).value<QColor>(),
                             row == 0 ? QColor(10, 36, 106) : QColor());
                }
            }
            QTest::keyClick(grid(d), Qt::Key_Down);
            QCOMPARE(rows->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
            QCOMPARE(rows->index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
            QCOMPARE(rows->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(10, 36, 106));
            QTest::keyClick(grid(d), Qt::Key_Escape);
        });
        QCOMPARE(returned, std::nullopt);
    }

    // As in the search dialog: a word that is no number, compared bare with a number
    // field, is refused before the statement runs, and the rows stay.
    void wordThatIsNoNumberRefusedOnANumberField()
    {
        setCall(customersSql(), true);
        m_dialogs.expectWarning(QStringLiteral("'O'NEIL' não é um número"));
        const std::optional<QStringList> returned = open([&](QWidget *d) {
            QComboBox *fields = part<QComboBox>(d, "ComboBox1");
            fields->setCurrentIndex(fields->findText(QStringLiteral("Código")));
            part<QComboBox>(d, "ComboBox2")->setCurrentIndex(3); // "="
            part<QRadioButton>(d, "RadioIdentico")->click();
            word(d)->setText(QStringLiteral("O'NEIL"));
            QTest::keyClick(word(d), Qt::Key_F3);
            QVERIFY(d->isVisible());
            QCOMPARE(m_dialogs.shown().size(), 1);
            QCOMPARE(codes(d), (QStringList{"1001", "1002", "1004"}));
            QTest::keyClick(grid(d), Qt::Key_Escape);
        });
        QCOMPARE(returned, std::nullopt);
    }

    // A box click searches again but never closes the dialog, even on one row; a search of
    // F3 on that row does.
    void boxClickNeverCloses()
    {
        setCall(customersSql(), true);
        const std::optional<QStringList> returned = open([&](QWidget *d) {
            QCOMPARE(part<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("Razão social"));
            QCOMPARE(part<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Contendo"));
            QTest::keyClicks(word(d), QStringLiteral("super"));
            click(d, "chkInativos");
            QVERIFY(d->isVisible());
            QCOMPARE(codes(d), QStringList{"1003"});
            click(d, "chkAtivos");
            QVERIFY(d->isVisible());
            QCOMPARE(codes(d), QStringList{"1003"});
            QCOMPARE(m_dialog->statementLines(),
                     (QStringList{QStringLiteral("SELECT T.*  FROM ("), customersSql(), QStringLiteral(") T "),
                                  QStringLiteral("/* Clausula WHERE */"),
                                  QStringLiteral("WHERE Upper(\"Razão social\") LIKE '%SUPER%' "),
                                  QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral(" AND ATIVO = 0 ")}));
            QTest::keyClick(word(d), Qt::Key_F3);
        });
        QCOMPARE(returned, std::optional<QStringList>(QStringList{"1003"}));
    }

    // With single choice and an empty result, OK gives one empty text.
    void singleChoiceOnAnEmptyResult()
    {
        setCall(customersSql(QStringLiteral("0"), QStringLiteral("where c.codigo_cliente > 9000")), false);
        const std::optional<QStringList> returned = open([&](QWidget *d) {
            QVERIFY(!part<QWidget>(d, "pnlMultiplasSelecao")->isVisible());
            QVERIFY(grid(d)->isColumnHidden(0));
            QCOMPARE(grid(d)->model()->rowCount(), 0);
            QTest::mouseDClick(grid(d)->viewport(), Qt::LeftButton); // nothing on an empty result
            QVERIFY(d->isVisible());
            click(d, "B_OK");
        });
        QCOMPARE(returned, std::optional<QStringList>(QStringList{QString()}));
    }

    // Cancel, Esc and the close box give no list, and the next call starts from the
    // record's defaults.
    void cancelGivesNoListAndTheNextCallStartsFromDefaults_data()
    {
        QTest::addColumn<Act>("cancel");
        QTest::newRow("B_Cancela") << Act([](QWidget *d) { click(d, "B_Cancela"); });
        QTest::newRow("Esc") << Act([](QWidget *d) { QTest::keyClick(grid(d), Qt::Key_Escape); });
        QTest::newRow("close box") << Act([](QWidget *d) { d->close(); });
    }
    void cancelGivesNoListAndTheNextCallStartsFromDefaults()
    {
        QFETCH(Act, cancel);
        setCall(customersSql(QStringLiteral("1")), true);
        m_dialog->parametrosPesquisa.DefaultField = 3;
        m_dialog->parametrosPesquisa.DefaultOperator = 1;
        const std::optional<QStringList> returned = open([&](QWidget *d) {
            QCOMPARE(part<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("Cidade"));
            QCOMPARE(part<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Iniciado"));
            cancel(d);
        });
        QCOMPARE(returned, std::nullopt);
        verifyDefaults();

        m_dialog->parametrosPesquisa.Sql = customersSql(QString());
        const std::optional<QStringList> next = open([&](QWidget *d) {
            QCOMPARE(part<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("Razão social"));
            QCOMPARE(part<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Contendo"));
            QVERIFY(!part<QWidget>(d, "pnlMultiplasSelecao")->isVisible());
            QVERIFY(grid(d)->isColumnHidden(0));
            QTest::keyClick(grid(d), Qt::Key_Down);
            QTest::keyClick(grid(d), Qt::Key_Return);
        });
        // Single choice: field 0 of the current row.
        QCOMPARE(next, std::optional<QStringList>(QStringList{QStringLiteral("1002")}));
    }

    // The grid has eleven columns: with multi-selection a statement of eleven fields
    // binds, with single choice one of ten; a field more gives no list and no window.
    void moreFieldsThanColumnsGivesNoList_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<int>("fields");
        QTest::addColumn<bool>("opens");
        QTest::newRow("multi, eleven") << true << 11 << true;
        QTest::newRow("multi, twelve") << true << 12 << false;
        QTest::newRow("single, ten") << false << 10 << true;
        QTest::newRow("single, eleven") << false << 11 << false;
    }
    void moreFieldsThanColumnsGivesNoList()
    {
        QFETCH(bool, multi);
        QFETCH(int, fields);
        QFETCH(bool, opens);
        QStringList list{QStringLiteral("0 SEL")};
        for (int i = 1; i < fields; ++i)
            list.append(QStringLiteral("c.codigo_cliente + %1 F%1").arg(i));
        setCall(QStringLiteral("select %1 from vanto_fin.cliente c").arg(list.join(u", ")), multi);
        const std::optional<QStringList> returned =
            open(opens ? ModalDriver::Drive([](QWidget *d) { QTest::keyClick(grid(d), Qt::Key_Escape); })
                       : ModalDriver::Drive());
        QCOMPARE(returned, std::nullopt);
        verifyDefaults();
    }
};

QTEST_MAIN(TestMultiSelectDialog)
#include "tst_multiselectdialog.moc"
