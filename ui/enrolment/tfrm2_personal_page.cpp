#include "tfrm2_personal_page.h"

#include "ui/shell/controls.h"
#include "ui/shell/style.h"
#include "ui/widgets/upper_case_validator.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PersonalDataPage::PersonalDataPage() : RegistrationPage(QStringLiteral("LayCad1"), QStringLiteral("btBack"))
{
    QLabel* obrigatorio = Controls::label(QStringLiteral("* Campo obrigatório"), Style::Role::Text, 12, coluna());
    obrigatorio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addToColumn(obrigatorio);
    addCaption(QStringLiteral("Dados Pessoais"))->setObjectName(QStringLiteral("Label10"));

    QHBoxLayout* escolha = Controls::documentKindChoice(coluna(), &rbCpf, &rbCnpj);
    addToColumn(escolha);

    edtCpfCnpj = addEntry(QStringLiteral("edtCpfCnpj"), QStringLiteral(" CPF"), QStringLiteral("CPF ou CNPJ"));
    edtCpfCnpj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    addCaption(QStringLiteral("Nome *"));
    edtNome = addEntry(QStringLiteral("edtNome"), QStringLiteral("Nome"), QStringLiteral("Nome"));
    edtNome->setMaxLength(60);
    edtNome->setValidator(new UpperCaseValidator(edtNome));

    addCaption(QStringLiteral("Nascimento"));
    auto* datas = new QHBoxLayout;
    datas->setSpacing(6);
    datas->addWidget(dateBox(QStringLiteral("Ano *"), QStringLiteral("Ano"), &lbAno, &cbAno));
    datas->addWidget(dateBox(QStringLiteral("Mês"), QStringLiteral("Mes"), &lbMes, &cbMes));
    datas->addWidget(dateBox(QStringLiteral("Dia"), QStringLiteral("Dia"), &lbDia, &cbDia));
    addToColumn(datas);
    lbAno->setText(QStringLiteral("1950"));
    lbMes->setText(QStringLiteral(" - "));
    lbDia->setText(QStringLiteral(" - "));
    QStringList meses{QStringLiteral(" -")};
    for (int mes = 1; mes <= 12; ++mes)
        meses << QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    cbMes->addItems(meses);

    addCaption(QStringLiteral("Sexo"));
    cbSexo = addList(QStringLiteral("cbSexo"),
                     {QStringLiteral("Não declarado"), QStringLiteral("Feminino"), QStringLiteral("Masculino")},
                     QStringLiteral("Sexo"));

    btContinuar = addAction(QStringLiteral("btContinuar"), QStringLiteral("Continuar"));
    finishColumn();
}

QWidget* PersonalDataPage::dateBox(const QString& caption, const QString& name, QLabel** holder, QComboBox** list)
{
    auto* box = new QWidget(coluna());
    box->setObjectName(QStringLiteral("Rec") + name);
    box->setFixedWidth(90);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Controls::label(caption, Style::Role::Text, 14, box));
    *holder = Controls::label(QString(), Style::Role::Text, 24, box);
    (*holder)->setObjectName(QStringLiteral("lb") + name);
    (*holder)->setVisible(false);
    layout->addWidget(*holder);
    *list = new QComboBox(box);
    (*list)->setObjectName(QStringLiteral("cb") + name);
    (*list)->setFont(Style::font(18));
    (*list)->setFixedHeight(45);
    (*list)->setAccessibleName(caption);
    layout->addWidget(*list);
    return box;
}
