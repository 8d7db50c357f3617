#pragma once

#include "ui/shell/titled_page.h"

class QPlainTextEdit;

// The general text page `LayTexto` of Tfrm7: the title `lbTextoTitulo`, "Voltar"
// (`SpeedButton4`) and the read-only text box `mTexto` in a white frame.
class TextPage : public TitledPage
{
    Q_OBJECT
public:
    TextPage();

    QPlainTextEdit* mTexto;
};
