/*
 * Builds the whole sign-in page in the constructor: a scroll box with a centred column, 320 pixels
 * wide, that holds the logo, the title, the CPF or CNPJ choice, the document and password entries,
 * two buttons and the clickable texts below them. The helpers at the top give entries, their boxes
 * and small texts a common look. The constructor sets only appearance and starting state and
 * connects no signal, so the buttons and click filters kept in members have no effect until
 * something is connected to them.
 */
#include "login_page.h"

#include "ui/shell/click_filter.h"
#include "ui/shell/theme.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A white rounded box with a navy border around an entry (and the password's eye).
QFrame* caixaDeEntrada(const QString& name, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setFixedHeight(48);
    // The selector names this one box. QLabel is a QFrame too, so a plain "QFrame" rule would also
    // draw the border around the eye inside the box.
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2; border-radius: 10px; }")
                           .arg(name, Tema::navy().name()));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(10, 2, 8, 2);
    return box;
}

QLineEdit* entrada(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFont(Tema::fonte(18));
    edit->setFrame(false);
    // Transparent and without a border, so that the white ground and the navy border of the box
    // around it are what is seen.
    edit->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; border: none; }")
                            .arg(Tema::navy().name()));
    return edit;
}

QLabel* texto(const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(Tema::fonte(pixelSize));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Tema::navy().name()));
    return label;
}

} // namespace

QString LoginPage::versao()
{
    return QStringLiteral("Versão 1.4");
}

// The order of creation matters beyond the layout: no call sets a Tab order, so Tab follows the
// order in which the controls are made.
LoginPage::LoginPage()
{
    setObjectName(QStringLiteral("LayLogin"));
    // With this on, Qt fills the page with the palette's Window colour, which is set to beige just
    // below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Tema::beige());
    setPalette(palette);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollLogin"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content grows with the view, which the centring of the column and the stretch near its
    // end depend on.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The second selector reaches two levels down, through the viewport to the content widget, and
    // stops there, so the controls in the column keep their own backgrounds.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }")
                              .arg(Tema::beige().name()));
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(scroll);

    auto* conteudo = new QWidget;
    // The scroll box takes ownership of the content widget, which was created without a parent.
    scroll->setWidget(conteudo);
    auto* coluna = new QWidget(conteudo);
    coluna->setFixedWidth(320);
    auto* centro = new QHBoxLayout(conteudo);
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(coluna, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(coluna);
    layout->setContentsMargins(0, 16, 0, 10);
    layout->setSpacing(10);

    auto* logo = new QLabel(coluna);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(Tema::figura(QStringLiteral(":/zumlet/logo.svg"), QSize(110, 110)));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);

    auto* titulo = new QLabel(QStringLiteral("Zumlet TV"), coluna);
    titulo->setObjectName(QStringLiteral("lbZumletTV"));
    titulo->setFont(Tema::fonteArredondada(48));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("color: %1;").arg(Tema::navy().name()));
    layout->addWidget(titulo);

    rbCpf = new QRadioButton(QStringLiteral("CPF"), coluna);
    rbCpf->setObjectName(QStringLiteral("rbCpf"));
    rbCnpj = new QRadioButton(QStringLiteral("CNPJ"), coluna);
    rbCnpj->setObjectName(QStringLiteral("rbCnpj"));
    // The group belongs to the page and the buttons to the column; it only keeps one of the two
    // checked at a time.
    auto* grupo = new QButtonGroup(this);
    auto* escolha = new QHBoxLayout;
    escolha->addStretch(1);
    for (QRadioButton* rb : {rbCpf, rbCnpj}) {
        rb->setFont(Tema::fonte(20));
        rb->setStyleSheet(QStringLiteral("QRadioButton { color: %1; }").arg(Tema::navy().name()));
        grupo->addButton(rb);
        escolha->addWidget(rb);
        escolha->addSpacing(20);
    }
    escolha->addStretch(1);
    rbCpf->setChecked(true);
    layout->addLayout(escolha);

    QFrame* caixaDocumento = caixaDeEntrada(QStringLiteral("RecCpfCnpj"), coluna);
    edtCpfCnpj = entrada(QStringLiteral("edtCpfCnpj"), caixaDocumento);
    // The prompt starts in step with the CPF button checked above.
    edtCpfCnpj->setPlaceholderText(QStringLiteral(" CPF"));
    // This only suggests a layout to on-screen keyboards; letters can still be entered, so the
    // text needs its own check.
    edtCpfCnpj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    caixaDocumento->layout()->addWidget(edtCpfCnpj);
    layout->addWidget(caixaDocumento);

    QFrame* caixaSenha = caixaDeEntrada(QStringLiteral("RecSenha"), coluna);
    edtSenha = entrada(QStringLiteral("edtSenha"), caixaSenha);
    edtSenha->setPlaceholderText(QStringLiteral("Senha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    // Asks on-screen keyboards not to store or suggest the password and not to capitalise its
    // first letter.
    edtSenha->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Image17 and Image18 are never added to the layout: hidden, they keep the open and the closed
    // eye at hand. Image16 is the one on show and starts with the open eye while the password is
    // masked.
    Image17 = new QLabel(caixaSenha);
    Image17->setObjectName(QStringLiteral("Image17"));
    Image17->setPixmap(Tema::figura(QStringLiteral(":/zumlet/olho_aberto.svg"), QSize(28, 28), Tema::navy()));
    Image17->setVisible(false);
    Image18 = new QLabel(caixaSenha);
    Image18->setObjectName(QStringLiteral("Image18"));
    Image18->setPixmap(Tema::figura(QStringLiteral(":/zumlet/olho_fechado.svg"), QSize(28, 28), Tema::navy()));
    Image18->setVisible(false);
    Image16 = new QLabel(caixaSenha);
    Image16->setObjectName(QStringLiteral("Image16"));
    Image16->setFixedSize(32, 32);
    Image16->setAlignment(Qt::AlignCenter);
    Image16->setPixmap(Image17->pixmap());
    Image16->setToolTip(QStringLiteral("Mostrar ou ocultar a senha"));
    // Made after the tool tip is set: this label has no text, so the filter takes the tool tip as
    // its accessible name.
    cliqueImage16 = new ClickFilter(Image16);
    caixaSenha->layout()->addWidget(edtSenha);
    caixaSenha->layout()->addWidget(Image16);
    layout->addWidget(caixaSenha);

    layout->addSpacing(6);
    btEntrar = new QPushButton(QStringLiteral("Entrar"), coluna);
    btEntrar->setObjectName(QStringLiteral("btEntrar"));
    btEntrar->setFont(Tema::fonte(16));
    // The corner radius of 23 in the style below is half this height, which makes the ends round;
    // the two must change together. The next button pairs 42 with 21 in the same way.
    btEntrar->setFixedHeight(46);
    btEntrar->setCursor(Qt::PointingHandCursor);
    btEntrar->setStyleSheet(QStringLiteral(
        "QPushButton { color: %1; background: %2; border: none; border-radius: 23px; }"
        "QPushButton:disabled { background: #7f7fbf; color: #f8f3c6; }"
        "QPushButton:focus { border: 2px solid %1; }")
                                .arg(Tema::khaki().name(), Tema::navy().name()));
    // Starts disabled, in the colours of the disabled rule, as both entries are still empty;
    // nothing in the constructor enables it.
    btEntrar->setEnabled(false);
    layout->addWidget(btEntrar);

    recCadTorcedor = new QPushButton(QStringLiteral("Ainda não sou amigo"), coluna);
    recCadTorcedor->setObjectName(QStringLiteral("recCadTorcedor"));
    recCadTorcedor->setFont(Tema::fonte(14));
    recCadTorcedor->setFixedHeight(42);
    recCadTorcedor->setCursor(Qt::PointingHandCursor);
    recCadTorcedor->setStyleSheet(QStringLiteral(
        "QPushButton { color: %1; background: %2; border: none; border-radius: 21px; }"
        "QPushButton:focus { border: 2px solid %1; }")
                                      .arg(Tema::navy().name(), Tema::khaki().name()));
    layout->addWidget(recCadTorcedor);

    lbEsqueceuSenha = texto(QStringLiteral("Esqueceu a senha ?"), 16, coluna);
    lbEsqueceuSenha->setObjectName(QStringLiteral("lbEsqueceuSenha"));
    // The filter reads the label's text as its accessible name and makes it a Tab stop, so the
    // text has to be there already.
    cliqueEsqueceuSenha = new ClickFilter(lbEsqueceuSenha);
    layout->addWidget(lbEsqueceuSenha);

    // Takes up the spare height, which keeps the credit and the version at the bottom when the
    // view is taller than the content.
    layout->addStretch(1);
    auto* credito = texto(QStringLiteral("Desenvolvido pela equipe Zumlet"), 10, coluna);
    credito->setObjectName(QStringLiteral("lbCredito"));
    layout->addWidget(credito);
    Label5 = texto(versao(), 10, coluna);
    Label5->setObjectName(QStringLiteral("Label5"));
    // The version text answers to clicks and keys as well, and is the last Tab stop of the column.
    cliqueLabel5 = new ClickFilter(Label5);
    layout->addWidget(Label5);
}
