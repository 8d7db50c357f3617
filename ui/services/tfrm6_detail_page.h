#pragma once

#include "ui/shell/titled_page.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

// The statement details page `LayDetalhe`: a bar with the logo and the greeting `MyTitle`, a
// bar with "Voltar" (`SpeedButton3`) and the title `lbTituloView`, then the list `ListView1`
// with the read-only text box `Memo1` laid over it; both get the same fixed-pitch lines, in the
// largest size at which the columns of a ledger line fit the width; a longer line scrolls.
class StatementDetailPage : public TitledPage
{
    Q_OBJECT
public:
    StatementDetailPage();

    // The greeting bar, left out when the page lies below the main menu's own bar.
    void mostraSaudacao(bool mostra);

    QLabel* MyTitle;
    QLabel* ImageView; // the picture viewer, never shown here
    QListWidget* ListView1;
    QPlainTextEdit* Memo1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ajustaFonte();

    QWidget* m_saudacao;
};
