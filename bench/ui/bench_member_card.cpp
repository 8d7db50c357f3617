// Opening the member card: the QR code of the document, the card template rendered off-screen
// with the member's photo, the quarter turn, and the card page shown; measured on the real
// screen of a real main window, and until the card's picture is first painted.
// Goal: opening under 30 ms.
// Usage: bench_member_card [ROUNDS]

#include "tests/support/test_folder.h"
#include "ui/member/fitted_picture.h"
#include "ui/member/tfrm3.h"
#include "ui/member/tfrm3_card_page.h"
#include "ui/shell/page_area.h"
#include "ui/main_window/screens.h"
#include "ui/shell/style.h"
#include "ui/main_window/tfrm1.h"
#include "ui/shell/tfrm_msg.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double metaAberturaMs = 30.0;

// Notes when the watched widget is painted.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Style::install(app);
    const int rodadas = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 50;
    TestFolder pasta;
    TfrmMsg frmMsg;
    Tfrm1 janela(Settings{}, frmMsg);
    janela.show();
    if (!pasta.isValid() || !QTest::qWaitForWindowExposed(&janela))
        return 1;

    // A member with a photo of a camera's size, checked today and in good standing.
    TAmigo& amigo = janela.sessao().Amigo;
    amigo.setCpfCnpj(QStringLiteral("11144477735"));
    amigo.setNome(QStringLiteral("Maria Aparecida Souza"));
    amigo.setIdent(QStringLiteral("4711"));
    amigo.setStatus(QStringLiteral("0"));
    amigo.setDHConsulta(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    QImage foto(640, 480, QImage::Format_RGB32);
    foto.fill(QColor(240, 230, 140));
    QPainter(&foto).fillRect(220, 100, 200, 280, QColor(0, 0, 128));
    if (!foto.save(pasta.filePath(QStringLiteral("11144477735.png"))))
        return 1;

    Tfrm3& frm3 = janela.screens().frm3();
    PageArea& area = janela.paginas();
    FittedPicture* cartao = frm3.LayCarteirinha().ImgCarteirinha;
    PaintWatch pintura;
    cartao->installEventFilter(&pintura);
    std::vector<double> aberturas;
    std::vector<double> primeirosQuadros;
    QElapsedTimer relogio;
    for (int r = 0; r < rodadas; ++r) {
        pintura.painted = false;
        relogio.start();
        frm3.RecCarteirinhaClick();
        aberturas.push_back(relogio.nsecsElapsed() / 1e6);
        if (!QTest::qWaitFor([&] { return pintura.painted; }, 2000))
            return 1;
        primeirosQuadros.push_back(relogio.nsecsElapsed() / 1e6);
        area.HideLayoutEfeito(&frm3.LayCarteirinha(), false);
    }
#ifdef ZUMLET_SANITIZED
    std::printf("(sanitized build: figures are slower than a release build)\n");
#endif
    std::printf("member card opening (QR code, render, rotation, page shown): %d rounds, median %.2f ms, max %.2f ms "
                "(goal: under %.0f ms)\n",
                rodadas, median(aberturas), *std::max_element(aberturas.begin(), aberturas.end()), metaAberturaMs);
    std::printf("member card until its picture is first painted: median %.2f ms, max %.2f ms\n",
                median(primeirosQuadros), *std::max_element(primeirosQuadros.begin(), primeirosQuadros.end()));
    return 0;
}
