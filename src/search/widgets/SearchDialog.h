#pragma once

#include "search/NumberWord.h"

#include <QDialog>

class QAbstractItemView;
class QAction;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace agregar {

class SearchBar;

// What the two search dialogs share: the caption "Pesquisa ", the toolbar with B_OK
// ("&OK"), B_Cancela ("&Cancela") and B_Localiza ("&Localizar", hint "Localiza um
// registro", enabled exactly when a word is typed), the search bar Panel1, the window's
// menu PopupMenu1 (Pesquisar1 "&Localizar" F3, OK1 "OK" Enter, Cancela1 "Cancela" Esc)
// over the window and its grid, and the word field's menu PopupMenu2 (Localizar1
// "Localizar", Enter in the word). B_OK and OK1 confirm, B_Cancela and Cancela1 cancel.
// B_Localiza, Pesquisar1 and Localizar1 run the dialog's search, guarded; the shortcuts
// run it also with an empty word, as the disabled button only stops the mouse.
class SearchDialog : public QDialog
{
    Q_OBJECT

protected:
    // objectName: the reference that holds the dialog.
    SearchDialog(const QString &objectName, QWidget *parent);

    // Where a dialog puts its own parts, under the search bar.
    QVBoxLayout *body() const { return m_body; }
    // The grid: the window's menu opens on it too, and Localizar1 leaves the focus in it.
    void setGrid(QAbstractItemView *grid);
    // The search; false when it found several rows, which ends the handling that started
    // it silently (Localizar1 then leaves the focus in the word).
    virtual bool B_LocalizaClick() = 0;
    // Keeps the dialog over the window that called it, where the window system puts it.
    void overCaller();
    // Whether the word typed may be searched for in the field chosen of the rows shown;
    // when not, the warning says why, and the word stays for correction.
    template<typename Rows>
    bool wordFitsField(const Rows &rows)
    {
        const int field = rows.fieldNames().indexOf(chosenField());
        return wordFitsField(field >= 0 && holdsNumbers(rows, field));
    }

    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Localiza;
    SearchBar *Panel1;
    QMenu *PopupMenu1;
    QMenu *PopupMenu2;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    QAction *Localizar1;

private:
    QString chosenField() const;
    bool wordFitsField(bool numberField);
    void createMenus();
    void Localizar1Click();

    QVBoxLayout *m_body;
    QAbstractItemView *m_grid = nullptr;
};

} // namespace agregar
