#pragma once

#include "ui/shell/titled_page.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

// The statement details page `LayDetalhe`: a bar with the logo and the greeting `MyTitle`, a
// bar with "Voltar" (`SpeedButton3`) and the title `lbTituloView`, then the list `ListView1`
// with the read-only text box `Memo1` laid over it; both get the same fixed-pitch lines.
class StatementDetailPage : public TitledPage
{
    Q_OBJECT
public:
    StatementDetailPage();

    QLabel* MyTitle;
    QLabel* ImageView; // the picture viewer, never shown here
    QListWidget* ListView1;
    QPlainTextEdit* Memo1;
};
