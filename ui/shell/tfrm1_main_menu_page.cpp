/*
 * Builds the main menu once, in the constructor: a fixed bar on top, and below it a scroll area
 * with one row per entry and the version line. The rows come from one local helper, and the order
 * of its calls is the order on the screen. The page reacts to nothing itself; the main window
 * reaches the rows, the menu button and the title through the public pointers, which the
 * constructor has to set because the class gives them no initial value.
 */
#include "tfrm1_main_menu_page.h"

#include "ui/shell/accessible_roles.h"
#include "ui/shell/controls.h"
#include "ui/shell/menu_entry_row.h"
#include "ui/shell/style.h"
#include "ui/shell/tfrm1_login_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Builds the resource path of a menu picture: "ao_vivo" gives ":/zumlet/menu/ao_vivo.svg".
QString icone(const char* name)
{
    return QStringLiteral(":/zumlet/menu/%1.svg").arg(QLatin1String(name));
}
} // namespace

MainMenuPage::MainMenuPage()
{
    setObjectName(QStringLiteral("LayInicial"));
    Style::setRole(this, Style::Role::Page);

    myToolBar = new QFrame(this);
    myToolBar->setObjectName(QStringLiteral("myToolBar"));
    // PageArea::belowMenuBar is this same constant, so a page shown at that offset begins exactly
    // at the lower edge of the bar. A height of its own here would leave a gap or cover part of
    // the bar.
    myToolBar->setFixedHeight(Style::topBarHeight);
    Style::setRole(myToolBar, Style::Role::TopBar);
    btMenu = Controls::button(QStringLiteral("btMenu"), QString(), Style::Role::BarButton, 16, myToolBar);
    // The button has a picture and no text, so a screen reader needs this name to announce it.
    btMenu->setAccessibleName(QStringLiteral("Menu"));
    // Leaves 8 pixels around the 28-pixel icon on each side: (44 - 28) / 2.
    btMenu->setFixedSize(44, 44);
    btMenu->setIcon(QIcon(Style::picture(QStringLiteral(":/zumlet/gaveta.svg"), QSize(28, 28), Qt::white)));
    btMenu->setIconSize(QSize(28, 28));
    auto* logo = new QLabel(myToolBar);
    logo->setObjectName(QStringLiteral("imgLogoBarra"));
    logo->setPixmap(Style::picture(QStringLiteral(":/zumlet/emblema.svg"), QSize(34, 34)));
    // "Olá amigo " and a long name end elided rather than run under the emblem.
    MyTitle = Controls::elidedLabel(QString(), Style::Role::BarTitle, 18, myToolBar, QFont::DemiBold);
    MyTitle->setObjectName(QStringLiteral("MyTitle"));
    AccessibleRoles::titledBy(this, MyTitle);
    auto* barra = new QHBoxLayout(myToolBar);
    barra->setContentsMargins(4, 0, 8, 0);
    barra->addWidget(btMenu);
    barra->addWidget(logo);
    // The stretch gives the title the width the other items leave. On a bar 360 pixels wide that
    // is 360 - 12 for the margins - 44 - 34 - 78 = 192, less the spacing between items.
    barra->addWidget(MyTitle, 1);
    // Balances button and logo, so the title stays centred on the bar.
    barra->addSpacing(44 + 34);

    QScrollArea* scroll = Controls::pageScroll(QStringLiteral("ScrollMenu"), this);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it and
    // the rows in it.
    auto* conteudo = new QWidget;
    scroll->setWidget(conteudo);
    auto* lista = new QVBoxLayout(conteudo);
    lista->setContentsMargins(0, 14, 0, 8);
    lista->setSpacing(4);

    // Makes a row, appends it to the list and returns it for the member pointer. It captures local
    // variables by reference, so it must not be kept beyond the constructor.
    auto entrada = [&](const QString& nome, const QString& rotulo, const QString& figura, const QString& texto,
                       const QString& subtitulo = QString(), bool linhaInteira = false) {
        auto* row = new MenuEntryRow({nome, rotulo, figura, texto, subtitulo, linhaInteira}, conteudo);
        lista->addWidget(row, 0, Qt::AlignHCenter);
        return row;
    };
    btContribuicao = entrada(QStringLiteral("btContribuicao"), QStringLiteral("lbContribuicao"), icone("mensalidade"),
                             QStringLiteral("Mensalidade"));
    btZumletAoVivo = entrada(QStringLiteral("btZumletAoVivo"), QStringLiteral("lbZumletAoVivo"), icone("ao_vivo"),
                             QStringLiteral("Zumlet ao Vivo"));
    // This row and the other hidden ones are still made, so their pointers stay valid for the main
    // window. A hidden widget takes no room in the layout: btPerfil appears directly below
    // btZumletAoVivo. The label name passed here, lbCarteirinha, does not follow the button's
    // name; nor does lbAvisos for btPromocoes.
    btInformarNota = entrada(QStringLiteral("btInformarNota"), QStringLiteral("lbCarteirinha"), icone("nota"),
                             QStringLiteral("Informar Nota"));
    btFinanceiro = entrada(QStringLiteral("btFinanceiro"), QStringLiteral("lbFinanceiro"), icone("demonstrativo"),
                           QStringLiteral("Demonstrativo"));
    btPerfil =
        entrada(QStringLiteral("btPerfil"), QStringLiteral("lbPerfil"), icone("perfil"), QStringLiteral("Perfil"));
    btParceiro = entrada(QStringLiteral("btParceiro"), QStringLiteral("lbParceiro"), icone("parceiros"),
                         QStringLiteral("Parceiros"));
    btPromocoes = entrada(QStringLiteral("btPromocoes"), QStringLiteral("lbAvisos"), icone("promocoes"),
                          QStringLiteral("Promoções"));
    btFaleComAgente = entrada(QStringLiteral("btFaleComAgente"), QStringLiteral("lbFale"), icone("fale"),
                              QStringLiteral("Fale com a gente"));
    btInfor = entrada(QStringLiteral("btInfor"), QStringLiteral("lbInfor"), icone("informacoes"),
                      QStringLiteral("Informações gerais"));
    btPrivacidade = entrada(QStringLiteral("btPrivacidade"), QStringLiteral("lbPrivacidade"), icone("privacidade"),
                            QStringLiteral("Politica de Privicidade"));
    // The one entry with a subtitle and `linhaInteira` set; the others take the defaults, an empty
    // text and false.
    btSair = entrada(QStringLiteral("btSair"), QStringLiteral("lbSair"), icone("sair"), QStringLiteral("Sair"),
                     QStringLiteral("Fechar aplicativo"), true);
    // Entries that exist in the menu but are not offered in this configuration.
    for (MenuEntryRow* oculta : {btInformarNota, btFinanceiro, btParceiro, btPromocoes})
        oculta->setVisible(false);

    btVersao = Controls::label(QStringLiteral("%1 · Desenvolvido pela equipe Zumlet").arg(LoginPage::versao()),
                               Style::Role::Text, 11, conteudo);
    btVersao->setObjectName(QStringLiteral("btVersao"));
    // The size does not follow the text, so check the fit when the version text or the credit gets
    // longer.
    btVersao->setFixedSize(286, 23);
    lista->addWidget(btVersao, 0, Qt::AlignHCenter);
    lista->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    // Without margins or spacing the bar touches the top of the page and the scroll area starts
    // right below it. The bar lies outside the scroll area and so stays in place while the entries
    // scroll.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(myToolBar);
    layout->addWidget(scroll, 1);
}
