// mapping_screenshots CONNECTION_FILE OUT_DIR [CODE_TABLE_CSV]: the README's pictures of
// the product mapping window and of the search dialog opened from its code cell, taken on
// the demo stand-in under a real X server:
//   xvfb-run -a build/bin/mapping_screenshots DEMO.conn docs tests/mapping/data/tabela_agregar_utf8.csv
// The code table is imported first when given. Company 1, December 2026 searched, the
// row without an Agregar code current; the import layout sheet in the preview, at the
// whole page; the search dialog lists the codes starting with "C".
#include "mapping/CodeTableImport.h"
#include "mapping/ProdutoAgregarModel.h"
#include "mapping/widgets/ProdutosGrid.h"
#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "preview/widgets/TCF_PreviewXE.h"
#include "search/widgets/TF_PesquisaGlobal7.h"
#include "session/Errors.h"
#include "session/widgets/NullableDateEdit.h"
#include "support/ScreenshotLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace agregar;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 && args.size() != 4) {
        QTextStream(stderr) << "usage: mapping_screenshots CONNECTION_FILE OUT_DIR [CODE_TABLE_CSV]\n";
        return 2;
    }
    const test::ScreenshotLibrary library(args[1]);
    if (!library.connected())
        return 1;
    LibraryState::hold(F_PesquisaGlobal7, new TF_PesquisaGlobal7);
    if (args.size() == 4) {
        QFile table;
        try {
            CodeTableImport::open(table, args[3]);
            CodeTableImport::run(table, args[3]);
        } catch (const Error &error) {
            QTextStream(stderr) << error.message() << '\n';
            return 1;
        }
    }

    TF_ProdutoAgregar window;
    window.show();
    window.cxDataInicial()->setValue(QDate(2026, 12, 1));
    window.cxDataFinal()->setValue(QDate(2026, 12, 31));
    window.B_LocalizaClick();
    ProdutoAgregarModel *model = window.produtos();
    QModelIndex semCodigo;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->row(row).codigo_agregar.isNull() && !model->row(row).sequencial_produto.isNull()) {
            semCodigo = model->index(row, ProdutoAgregarModel::CodigoAgregar);
            window.grd_Produtos()->setCurrentIndex(model->index(row, ProdutoAgregarModel::CodigoAgregar));
            window.grd_Produtos()->scrollTo(window.grd_Produtos()->currentIndex(), QAbstractItemView::PositionAtCenter);
            break;
        }
    }
    window.activateWindow();
    window.grd_Produtos()->setFocus();
    QApplication::processEvents();
    const QString out = QDir(args[2]).filePath(QStringLiteral("mapping-window.png"));
    if (!window.grab().save(out))
        return 1;
    QTextStream(stdout) << out << "\n";

    // The import layout sheet in the preview, from B_Altera, at the whole page.
    bool previewSaved = false;
    const QString previewOut = QDir(args[2]).filePath(QStringLiteral("layout-preview.png"));
    QTimer::singleShot(800, [&] {
        auto *preview = qobject_cast<TCF_PreviewXE *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        preview->resize(1000, 760);
        preview->CB_Zoom()->setCurrentText(QStringLiteral("Página Inteira"));
        QTimer::singleShot(500, [&, preview] {
            previewSaved = preview->grab().save(previewOut);
            preview->close();
        });
    });
    window.findChild<QToolButton *>(QStringLiteral("B_Altera"))->click();
    if (!previewSaved)
        return 1;
    QTextStream(stdout) << previewOut << "\n";

    // The search dialog, from the cell's button: the codes starting with "C".
    if (!semCodigo.isValid())
        return 0;
    window.grd_Produtos()->edit(semCodigo);
    auto *editor = window.grd_Produtos()->findChild<QLineEdit *>(QStringLiteral("view_ProdutosCODIGO_AGREGAREditor"));
    if (!editor)
        return 1;
    bool saved = false;
    const QString searchOut = QDir(args[2]).filePath(QStringLiteral("mapping-search-dialog.png"));
    QTimer::singleShot(500, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        auto *word = dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"));
        word->setText(QStringLiteral("C"));
        dialog->findChild<QToolButton *>(QStringLiteral("B_Localiza"))->click();
        QApplication::processEvents();
        saved = dialog->grab().save(searchOut);
        dialog->close();
    });
    editor->findChild<QToolButton *>()->click();
    if (!saved)
        return 1;
    QTextStream(stdout) << searchOut << "\n";
    return 0;
}
