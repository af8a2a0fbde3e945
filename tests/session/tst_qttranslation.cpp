/*
 * Checks that Qt's built-in widget texts are in English until installQtTranslation is applied to
 * the application, and in Portuguese afterwards. buttonTexts and lineEditMenu build fresh widgets
 * on every call and read their labels, so the same helpers serve before and after. The English
 * check has to come first, because the single test installs the translation partway through.
 */
#include "session/widgets/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace agregar;

// Qt's own texts: English until the library's application object takes Qt's Portuguese.
class TestQtTranslation : public QObject
{
    Q_OBJECT

private:
    // The widgets are built on each call, so their texts reflect whatever translation is installed
    // at that moment.
    static QStringList buttonTexts()
    {
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok
                             | QDialogButtonBox::Cancel);
        QMessageBox message(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        return {box.button(QDialogButtonBox::Yes)->text(), box.button(QDialogButtonBox::No)->text(),
                box.button(QDialogButtonBox::Ok)->text(),  box.button(QDialogButtonBox::Cancel)->text(),
                message.button(QMessageBox::Yes)->text(),  message.button(QMessageBox::No)->text()};
    }

    // The texts of a line edit's standard context menu, separators left out.
    static QStringList lineEditMenu()
    {
        QLineEdit edit(QStringLiteral("texto"));
        // createStandardContextMenu gives the caller ownership of the menu, so unique_ptr deletes
        // it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions()) {
            // section keeps only the text before a tab, dropping the shortcut so that just the
            // label is compared.
            if (!action->isSeparator())
                texts.append(action->text().section(u'\t', 0, 0));
        }
        return texts;
    }

private Q_SLOTS:
    void standardTextsInPortuguese()
    {
        QCOMPARE(buttonTexts(), (QStringList{"&Yes", "&No", "OK", "Cancel", "&Yes", "&No"}));
        // The test stops here if the translation could not be installed, rather than failing on
        // each Portuguese text below.
        QVERIFY(installQtTranslation(*qApp));
        QCOMPARE(buttonTexts(), (QStringList{"&Sim", "&Não", "OK", "Cancelar", "&Sim", "&Não"}));
        QCOMPARE(
            lineEditMenu(),
            (QStringList{"&Desfazer", "&Refazer", "Recor&tar", "&Copiar", "C&olar", "Excluir", "Selecionar tudo"}));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and qApp in this test need.
QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
