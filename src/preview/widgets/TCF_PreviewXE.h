#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace agregar {

class PagedReport;
class PreviewViewer;
class TNumEdit;

// The report preview "Visualização": a maximised modal window showing a report page by
// page, with closing, printing, page moves and zoom in its tool bar, the page number in
// NumEdit1, the viewer's status below and a context menu whose shortcuts work anywhere
// in the window. The report is generated when the page field first takes the focus.
class TCF_PreviewXE : public QDialog
{
    Q_OBJECT

public:
    explicit TCF_PreviewXE(QWidget *parent = nullptr);
    ~TCF_PreviewXE() override;

    // Shows report (prepared by the caller, not owned) modally; returns when the window
    // closes.
    void Execute(PagedReport &report);

    PreviewViewer *ppViewer1() const { return m_ppViewer1; }
    TNumEdit *NumEdit1() const { return m_NumEdit1; }
    QComboBox *CB_Zoom() const { return m_CB_Zoom; }
    QLabel *L_Status() const { return m_L_Status; }
    QMenu *PopupMenu1() const { return m_PopupMenu1; }
    // Whether the report was generated during this showing.
    bool executed() const { return m_Executed; }

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QToolBar *buildToolBar();
    QWidget *buildPagePanel();
    QWidget *buildZoomPanel();
    void buildPopupMenu();

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(QKeyEvent *event);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void B_ImprimeClick();
    void B_SairClick();
    void CB_ZoomChange();

    QToolButton *m_B_Sair = nullptr;
    QToolButton *m_B_Imprime = nullptr;
    TNumEdit *m_NumEdit1 = nullptr;
    QComboBox *m_CB_Zoom = nullptr;
    PreviewViewer *m_ppViewer1 = nullptr;
    QLabel *m_L_Status = nullptr;
    QMenu *m_PopupMenu1 = nullptr;
    bool m_Executed = false;
};

// The preview window being shown; null when there is none.
extern TCF_PreviewXE *CF_PreviewXE;

} // namespace agregar
