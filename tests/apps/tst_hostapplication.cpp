#include "apps/HostApplication.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace agregar;

// agregar-host --modeless makes the application object itself: Qt's own texts of the
// library's windows (the boxes' buttons, the context menus) come out in Portuguese there too.
class TestHostApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qtTextsInPortuguese()
    {
        const std::unique_ptr<QApplication> application = hostApplication();
        QVERIFY(application);
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Não"));
        QLineEdit edit(QStringLiteral("texto"));
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts.append(action->text().section(u'\t', 0, 0));
        }
        QCOMPARE(
            texts,
            (QStringList{"&Desfazer", "&Refazer", "Recor&tar", "&Copiar", "C&olar", "Excluir", "Selecionar tudo"}));
    }
};

QTEST_APPLESS_MAIN(TestHostApplication)
#include "tst_hostapplication.moc"
