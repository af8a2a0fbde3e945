// export_screenshots CONNECTION_FILE OUT_DIR: the README's pictures of the export window
// and of its waiting panel, taken on the demo stand-in under a real X server:
//   xvfb-run -a build/bin/export_screenshots DEMO.conn docs
// Company 1, December 2026, the folder /tmp; the panel shows the first text of a run.
#include "export/widgets/FolderEdit.h"
#include "export/widgets/TF_ApuracaoAgregarCarnes.h"
#include "export/widgets/WaitingPanel.h"
#include "session/widgets/NullableDateEdit.h"
#include "support/ScreenshotLibrary.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

using namespace agregar;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: export_screenshots CONNECTION_FILE OUT_DIR\n";
        return 2;
    }
    const test::ScreenshotLibrary library(args[1]);
    if (!library.connected())
        return 1;

    TF_ApuracaoAgregarCarnes window;
    window.show();
    window.findChild<NullableDateEdit *>(QStringLiteral("cxDataInicial"))->setValue(QDate(2026, 12, 1));
    window.findChild<NullableDateEdit *>(QStringLiteral("cxDataFinal"))->setValue(QDate(2026, 12, 31));
    window.findChild<FolderEdit *>(QStringLiteral("cxbtneditSalvar"))->setText(QStringLiteral("/tmp"));
    const QDir out(args[2]);
    int status = 0;
    QTimer::singleShot(500, &window, [&] {
        if (!window.grab().save(out.filePath(QStringLiteral("export-window.png"))))
            status = 1;
        window.findChild<WaitingPanel *>()->showPanel(
            QStringLiteral("Aguarde! Validando os produtos das Notas Fiscais no período..."));
        QTimer::singleShot(300, &window, [&] {
            if (!window.grab().save(out.filePath(QStringLiteral("export-waiting-panel.png"))))
                status = 1;
            window.findChild<WaitingPanel *>()->hidePanel();
            window.close();
            app.quit();
        });
    });
    app.exec();
    return status;
}
