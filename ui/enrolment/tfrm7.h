#pragma once

#include "ui/shell/screen_context.h"

#include <QObject>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QWidget;

// Screen class of the general text page `LayTexto`, which other screens fill and show.
class Tfrm7 : public QObject
{
    Q_OBJECT
public:
    explicit Tfrm7(const ScreenContext& contexto);
    ~Tfrm7() override;

    // Empties `mTexto`, loads the local text file `arquivo` into it when the file exists, sets
    // the title and shows the page 50 pixels below the top of the page area. A file that exists
    // but cannot be read gives Mensagem("Ops !", the error) and the page is not shown.
    void MostraTexto(const QString& arquivo, const QString& titulo);

    QWidget* LayTexto() const { return m_layTexto.get(); }
    QPlainTextEdit* mTexto() const { return m_mTexto; }
    QLabel* lbTextoTitulo() const { return m_lbTextoTitulo; }

private:
    void criaLayTexto();
    void SpeedButton4Click();

    ScreenContext m_contexto;
    std::unique_ptr<QWidget> m_layTexto;
    QPlainTextEdit* m_mTexto = nullptr;
    QLabel* m_lbTextoTitulo = nullptr;
};
