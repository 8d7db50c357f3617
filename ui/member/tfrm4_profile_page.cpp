/*
 * Builds the member's profile form from top to bottom in one constructor: photo row,
 * identification, then captioned entries and two buttons. Widgets go into the scrolled column in
 * the order the code runs, so moving a block moves it on the page. Two lambdas carry the
 * repetition, one for captions and one for boxed entries. Nothing is loaded or connected here; the
 * public members are there for other code to fill and to listen to.
 */
#include "tfrm4_profile_page.h"

#include "ui/member/fitted_picture.h"
#include "ui/member/member_page_parts.h"
#include "ui/shell/birth_date_fields.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ProfilePage::ProfilePage()
    : TitledPage({QStringLiteral("LayPerfil"), QStringLiteral("ToolBarPerfil"), QStringLiteral("btBack2"),
                  QStringLiteral("lbTituloPerfil")},
                 QStringLiteral("Perfil"))
{
    QVBoxLayout* layout = MemberPageParts::scrolledColumn(this, QStringLiteral("ScrollPerfil"), 340);
    QWidget* coluna = layout->parentWidget();
    layout->setSpacing(6);

    btnCamera =
        Controls::button(QStringLiteral("btnCamera"), QStringLiteral("Câmera"), Style::Role::Compact, 14, coluna);
    btnFotos = Controls::button(QStringLiteral("btnFotos"), QStringLiteral("Fotos"), Style::Role::Compact, 14, coluna);
    RecFoto = new QFrame(coluna);
    RecFoto->setObjectName(QStringLiteral("RecFoto"));
    // The frame is 139 by 158: a picture area of 131 by 150 plus the 4-pixel margin set below on
    // each side. Change the margins and these sums together.
    RecFoto->setFixedSize(131 + 8, 150 + 8);
    Style::setRole(RecFoto, Style::Role::Card);
    ImgFoto = new FittedPicture(QStringLiteral("ImgFoto"), RecFoto);
    ImgFoto->setImage(Style::picture(QStringLiteral(":/zumlet/carteirinha/sem_foto.svg"), QSize(120, 140)).toImage());
    auto* moldura = new QVBoxLayout(RecFoto);
    moldura->setContentsMargins(4, 4, 4, 4);
    moldura->addWidget(ImgFoto);
    // The two stretches of equal weight keep the photo between the buttons, which sit at the
    // bottom edge of the row.
    auto* fotoLinha = new QHBoxLayout;
    fotoLinha->addWidget(btnCamera, 0, Qt::AlignBottom);
    fotoLinha->addStretch(1);
    fotoLinha->addWidget(RecFoto);
    fotoLinha->addStretch(1);
    fotoLinha->addWidget(btnFotos, 0, Qt::AlignBottom);
    layout->addLayout(fotoLinha);

    // Only makes the label; the caller decides where it goes, and may keep it for a value, as
    // `lbCidadeUF` and `lbBairro` do.
    const auto legenda = [&](const QString& texto) {
        QLabel* l = Controls::label(texto, Style::Role::Text, 14, coluna);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    QLabel* titulo = legenda(QStringLiteral("Identificação"));
    titulo->setObjectName(QStringLiteral("lbTituloCpfCnpj"));
    layout->addWidget(titulo);
    lbIdent = Controls::label(QString(), Style::Role::Text, 22, coluna);
    lbIdent->setObjectName(QStringLiteral("lbIdent"));
    RecCarteirinha = Controls::button(QStringLiteral("RecCarteirinha"), QStringLiteral("Carteirinha"),
                                      Style::Role::Compact, 13, coluna);
    RecCarteirinha->setIcon(
        QIcon(Style::picture(QStringLiteral(":/zumlet/carteirinha/icone.svg"), QSize(20, 20), Style::khaki())));
    auto* ident = new QHBoxLayout;
    ident->addWidget(lbIdent, 1, Qt::AlignLeft);
    ident->addWidget(RecCarteirinha);
    layout->addLayout(ident);
    QLabel* obrigatorio = legenda(QStringLiteral("* Campo obrigatório"));
    obrigatorio->setObjectName(QStringLiteral("Label28"));
    obrigatorio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(obrigatorio);

    // Controls::boxedEntry under its caption `rotulo` (none when empty), which also names it.
    const auto entrada = [&](const QString& box, const QString& name, const QString& prompt, const QString& rotulo,
                             QFrame** caixa) {
        // The caption enters the layout at once but the box does not, so the caller must add
        // `caixa` before asking for the next captioned entry, or the caption would stand apart
        // from its field.
        if (!rotulo.isEmpty())
            layout->addWidget(legenda(rotulo));
        // Without a caption the prompt takes its place as the fourth argument: `edtFone` passes
        // its prompt, `edtNome` passes "Nome *".
        return Controls::boxedEntry(box, name, prompt, rotulo.isEmpty() ? prompt : rotulo, coluna, caixa);
    };
    // Receives the frame around the entry; the frame, not the line edit, is what goes into the
    // layout.
    QFrame* caixaNome;
    edtNome = entrada(QStringLiteral("RecNome"), QStringLiteral("edtNome"), QStringLiteral("Nome Completo"),
                      QStringLiteral("Nome *"), &caixaNome);
    edtNome->setMaxLength(60);
    // A hint to input methods such as on-screen keyboards; it does not convert text that is set in
    // lower case.
    edtNome->setInputMethodHints(Qt::ImhUppercaseOnly);
    layout->addWidget(caixaNome);

    layout->addWidget(legenda(QStringLiteral("Nascimento")));
    // Until the profile is filled the holders hold nothing; without a year the list's decides.
    nascimento = new BirthDateFields({QString(), QString(), QString(), QStringLiteral(" - "), true}, coluna);
    layout->addWidget(nascimento);

    layout->addWidget(legenda(QStringLiteral("Sexo")));
    cbSexo = new QComboBox(coluna);
    cbSexo->setObjectName(QStringLiteral("cbSexo"));
    cbSexo->setAccessibleName(QStringLiteral("Sexo"));
    // The order fixes the indexes: 0 is "Não declarado", 1 "Feminino" and 2 "Masculino". Code that
    // works by index depends on it.
    cbSexo->addItems({QStringLiteral("Não declarado"), QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    layout->addWidget(cbSexo);

    // One caption serves both phone entries, so they are made with an empty `rotulo` and add
    // nothing to the column themselves; that leaves them free to share a row.
    layout->addWidget(legenda(QStringLiteral("Telefone de contato *")));
    QFrame* caixaPais;
    edtPais =
        entrada(QStringLiteral("RecPais"), QStringLiteral("edtPais"), QStringLiteral("+55"), QString(), &caixaPais);
    edtPais->setText(QStringLiteral("+55"));
    edtPais->setMaxLength(3);
    caixaPais->setFixedWidth(70);
    QFrame* caixaFone;
    edtFone = entrada(QStringLiteral("RecFone"), QStringLiteral("edtFone"), QStringLiteral("(91) 00000-0000"),
                      QString(), &caixaFone);
    // The phone is confirmed at registration and cannot be changed here.
    edtFone->setEnabled(false);
    auto* telefone = new QHBoxLayout;
    telefone->addWidget(caixaPais);
    telefone->addWidget(caixaFone, 1);
    layout->addLayout(telefone);

    QFrame* caixaEmail;
    edtEmail = entrada(QStringLiteral("RecEmail"), QStringLiteral("edtEmail"), QStringLiteral("amigo@exemplo.com.br"),
                       QStringLiteral("Email *"), &caixaEmail);
    edtEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    layout->addWidget(caixaEmail);

    QFrame* caixaCep;
    edtCEP = entrada(QStringLiteral("RecCEP"), QStringLiteral("edtCEP"), QStringLiteral("00.000-00"),
                     QStringLiteral("CEP *"), &caixaCep);
    // Eight digits with a dot and a hyphen, as in 12.345-678, make exactly 10 characters.
    edtCEP->setMaxLength(10);
    edtCEP->setInputMethodHints(Qt::ImhDigitsOnly);
    layout->addWidget(caixaCep);

    layout->addWidget(legenda(QStringLiteral("Cidade / UF")));
    // City and district are labels, not entries, so the member reads them but cannot type them.
    lbCidadeUF = legenda(QString());
    lbCidadeUF->setObjectName(QStringLiteral("lbCidadeUF"));
    layout->addWidget(lbCidadeUF);
    layout->addWidget(legenda(QStringLiteral("Bairro")));
    lbBairro = legenda(QString());
    lbBairro->setObjectName(QStringLiteral("lbBairro"));
    layout->addWidget(lbBairro);

    QFrame* caixaNumero;
    edtNumero = entrada(QStringLiteral("RecNumero"), QStringLiteral("edtNumero"), QStringLiteral("Ex: 101A"),
                        QStringLiteral("Número"), &caixaNumero);
    edtNumero->setMaxLength(10);
    layout->addWidget(caixaNumero);

    layout->addSpacing(6);
    btAlterar = Controls::button(QStringLiteral("btAlterar"), QStringLiteral("Alterar dados"), Style::Role::Primary, 16,
                                 coluna);
    btAlterar->setFixedHeight(46);
    layout->addWidget(btAlterar);
    btSenha =
        Controls::button(QStringLiteral("btSenha"), QStringLiteral("Trocar senha"), Style::Role::Primary, 16, coluna);
    btSenha->setFixedHeight(46);
    layout->addWidget(btSenha);
}
