#pragma once

#include "ui/shell/titled_page.h"

class QComboBox;
class QPlainTextEdit;

// The contact page `LayFaleComAgente` of Tfrm4 ("Voltar" is `btBack3`): the topic, the
// message and "Enviar".
class TalkToUsPage : public TitledPage
{
    Q_OBJECT
public:
    TalkToUsPage();

    QComboBox* cbFaleComAgente;
    QPlainTextEdit* mTexto;
    QPushButton* btFaleComAgente;
};
