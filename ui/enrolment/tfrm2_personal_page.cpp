/*
 * Builds the first registration page and fills the widget pointers that Tfrm2 connects and reads.
 * Nothing is checked here apart from what the entries' own limits and validator allow; the
 * document and the birth date are tested when "Continuar" is clicked.
 */
#include "tfrm2_personal_page.h"

#include "ui/shell/birth_date_fields.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"
#include "ui/widgets/upper_case_validator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

PersonalDataPage::PersonalDataPage() : RegistrationPage(QStringLiteral("LayCad1"), QStringLiteral("btBack"))
{
    QLabel* obrigatorio = Controls::label(QStringLiteral("* Campo obrigatório"), Style::Role::Text, 12, coluna());
    obrigatorio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addToColumn(obrigatorio);
    addCaption(QStringLiteral("Dados Pessoais"))->setObjectName(QStringLiteral("Label10"));

    // The call creates both radio buttons and hands them back through the two pointers.
    QHBoxLayout* escolha = Controls::documentKindChoice(coluna(), &rbCpf, &rbCnpj);
    addToColumn(escolha);

    // This hint lasts until the first change of kind, when Tfrm2::rbCnpjChange replaces it.
    edtCpfCnpj = addEntry(QStringLiteral("edtCpfCnpj"), QStringLiteral(" CPF"), QStringLiteral("CPF ou CNPJ"));
    edtCpfCnpj->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    addCaption(QStringLiteral("Nome *"));
    edtNome = addEntry(QStringLiteral("edtNome"), QStringLiteral("Nome"), QStringLiteral("Nome"));
    edtNome->setMaxLength(60);
    edtNome->setValidator(new UpperCaseValidator(edtNome));

    addCaption(QStringLiteral("Nascimento"));
    // The holders start at 1950 and no month or day, whatever the lists show.
    nascimento = new BirthDateFields(
        {QStringLiteral("1950"), QStringLiteral(" - "), QStringLiteral(" - "), QStringLiteral(" -"), false}, coluna());
    addToColumn(nascimento);

    addCaption(QStringLiteral("Sexo"));
    // The order matters: Tfrm2 treats index 0 as no choice made when the list changes. The text
    // matters too, since it is stored in the member record as shown.
    cbSexo = addList(QStringLiteral("cbSexo"),
                     {QStringLiteral("Não declarado"), QStringLiteral("Feminino"), QStringLiteral("Masculino")},
                     QStringLiteral("Sexo"));

    btContinuar = addAction(QStringLiteral("btContinuar"), QStringLiteral("Continuar"));
    finishColumn();
}
