// mapping_screenshots CONNECTION_FILE OUT_DIR: the README's pictures of the product
// mapping window, taken on the demo stand-in under a real X server:
//   xvfb-run -a build/bin/mapping_screenshots /tmp/m/demo.db.conn docs
// Company 1, December 2026 searched, the row without an Agregar code current.
#include "mapping/ProdutoAgregarModel.h"
#include "mapping/widgets/ProdutosGrid.h"
#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "session/ConnectionBlock.h"
#include "session/Global_Library.h"
#include "session/LibraryState.h"
#include "session/widgets/MessageBoxDialogs.h"
#include "session/widgets/NullableDateEdit.h"
#include "standin/Standin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <memory>

using namespace agregar;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: mapping_screenshots CONNECTION_FILE OUT_DIR\n";
        return 2;
    }
    standin::registerServerKind();
    const LibraryScope library(std::make_unique<MessageBoxDialogs>());
    QFile block(args[1]);
    if (!block.open(QIODevice::ReadOnly))
        return 1;
    Global_Library->setParams(ConnectionBlock::fromHostBytes(block.readAll().constData()));
    Global_Library->open();
    Global_Library->SetEmpresa(1);

    TF_ProdutoAgregar window;
    window.show();
    window.cxDataInicial()->setValue(QDate(2026, 12, 1));
    window.cxDataFinal()->setValue(QDate(2026, 12, 31));
    window.B_LocalizaClick();
    ProdutoAgregarModel *model = window.produtos();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->row(row).codigo_agregar.isNull() && !model->row(row).sequencial_produto.isNull()) {
            window.grd_Produtos()->setCurrentIndex(model->index(row, ProdutoAgregarModel::CodigoAgregar));
            window.grd_Produtos()->scrollTo(window.grd_Produtos()->currentIndex());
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
    return 0;
}
