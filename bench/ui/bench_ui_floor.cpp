// The floors bench_ui compares the program with; linked to the same libraries as ZumletTV.
//   bench_ui_floor start   the splash hands over to a window that holds only the login page,
//                          shown as the main window shows it; prints what bench_ui's "start" prints
//   bench_ui_floor idle    one empty QWidget of the main window's size, settled and idle;
//                          prints its resident memory in kB
// Run by bench_ui; prints nothing of interest on its own.

#include "bench/ui/program_start.h"
#include "ui/shell/page_area.h"
#include "ui/shell/style.h"
#include "ui/shell/tfrm1_login_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// A window holding only the login page, which it shows on its first show as the main window
// does: at the main window's size, sliding in.
class JanelaDoLogin : public QWidget
{
public:
    JanelaDoLogin() : m_area(new PageArea(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_area);
    }
    // The page is handed back by the page area when the window goes: it outlives the area.
    ~JanelaDoLogin() override { delete m_area; }
    LoginPage& login() { return m_login; }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (event->spontaneous())
            return;
        resize(440, 640);
        m_area->ShowLayoutEfeito(&m_login, PageArea::wholeArea);
    }

private:
    LoginPage m_login;
    PageArea* m_area;
};

int entregaMinima(int argc, char** argv)
{
    QElapsedTimer relogio;
    relogio.start();
    QApplication app(argc, argv);
    Style::install(app);
    std::unique_ptr<JanelaDoLogin> janela;
    const bool ok = medeEntrega(relogio, [&] {
        janela = std::make_unique<JanelaDoLogin>();
        return Entrega{janela.get(), &janela->login()};
    });
    return ok ? 0 : 1;
}

int ocioMinimo(int argc, char** argv)
{
    QApplication app(argc, argv);
    Style::install(app);
    QWidget janela;
    janela.resize(440, 640);
    janela.show();
    if (!esperaExposta(janela))
        return 1;
    return imprimeResidenteAposOcio();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "start") == 0)
        return entregaMinima(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "idle") == 0)
        return ocioMinimo(argc, argv);
    return 2;
}
