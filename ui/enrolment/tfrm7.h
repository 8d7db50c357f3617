#pragma once

#include "ui/shell/screen_context.h"

#include <QObject>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QWidget;
class TextPage;

// Screen class of the general text page `LayTexto`, which other screens fill and show.
class Tfrm7 : public QObject
{
    Q_OBJECT
public:
    explicit Tfrm7(const ScreenContext& context);
    ~Tfrm7() override;

    // Empties `mTexto`, loads the local text file `arquivo` into it when the file exists, sets
    // the title and shows the page below the main menu's bar. A file that exists but cannot be
    // read gives Mensagem("Ops !", the error) and the page is not shown.
    void MostraTexto(const QString& arquivo, const QString& titulo);

    QWidget* LayTexto() const;
    QPlainTextEdit* mTexto() const;
    QLabel* lbTextoTitulo() const;

private:
    void SpeedButton4Click();

    ScreenContext m_context;
    std::unique_ptr<TextPage> m_layTexto;
};
