/*
 * Builds the second registration page from top to bottom and fills the public widget pointers. It
 * holds only layout, input limits and starting values; Tfrm2 connects the widgets, decides when
 * btContinuar2 is enabled and reads the entries. Some limits set here have to agree with the
 * lengths Tfrm2 tests.
 */
#include "tfrm2_contact_page.h"

#include "ui/shell/controls.h"
#include "ui/widgets/upper_case_validator.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ContactPage::ContactPage() : RegistrationPage(QStringLiteral("LayCad2"), QStringLiteral("SpeedButton1"))
{
    addCaption(QStringLiteral("Dados Pessoais"))->setObjectName(QStringLiteral("Label9"));

    addCaption(QStringLiteral("Telefone de contato *"));
    edtPais = addEntry(QStringLiteral("edtPais"), QStringLiteral("+55"), QStringLiteral("Código do país"));
    edtFone = addEntry(QStringLiteral("edtFone"), QStringLiteral("(91) 00000-0000"), QStringLiteral("Telefone"));
    // Country code and phone side by side.
    QWidget* caixaPais = edtPais->parentWidget();
    // The line edit's parent is the box around it, so the boxes are what has to move into the
    // shared row.
    QWidget* caixaFone = edtFone->parentWidget();
    auto* telefone = new QHBoxLayout;
    telefone->setSpacing(6);
    telefone->addWidget(caixaPais);
    // The stretch of 1 gives the phone all the remaining width, while the country box stays fixed
    // at 37 + 18 = 55 pixels.
    telefone->addWidget(caixaFone, 1);
    addToColumn(telefone);
    // Real text, not just a hint, so the country need not be typed. It starts with the plus sign,
    // the form that Tfrm2::edtPaisEnter expects to strip.
    edtPais->setText(QStringLiteral("+55"));
    // Room for the plus sign and two digits.
    edtPais->setMaxLength(3);
    edtPais->setAlignment(Qt::AlignCenter);
    edtPais->setInputMethodHints(Qt::ImhDigitsOnly);
    caixaPais->setFixedWidth(37 + 18);
    edtFone->setInputMethodHints(Qt::ImhDigitsOnly);
    // Return leaves the country code for the phone.
    connect(edtPais, &QLineEdit::returnPressed, edtFone, qOverload<>(&QWidget::setFocus));

    addCaption(QStringLiteral("Email *"));
    edtEmail =
        addEntry(QStringLiteral("edtEmail"), QStringLiteral("Ex: amigo@exemplo.com.br"), QStringLiteral("Email"));
    edtEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    addCaption(QStringLiteral("CEP *"));
    edtCEP = addEntry(QStringLiteral("edtCEP"), QStringLiteral("00.000-00"), QStringLiteral("CEP"));
    // Tfrm2 enables btContinuar2 only at exactly 10 characters; with a smaller limit here the
    // button could never become enabled.
    edtCEP->setMaxLength(10);
    edtCEP->setInputMethodHints(Qt::ImhDigitsOnly);

    addCaption(QStringLiteral("Número"));
    edtNumero = addEntry(QStringLiteral("edtNumero"), QStringLiteral("Ex: 101A"), QStringLiteral("Número"));
    edtNumero->setMaxLength(10);
    // The entry is the validator's parent and deletes it.
    edtNumero->setValidator(new UpperCaseValidator(edtNumero));

    addCaption(QStringLiteral("CÓDIGO DE CAPTAÇÃO"));
    // The chosen text itself goes into the member record, so changing an item here changes what is
    // stored.
    cb_captacao = addList(QStringLiteral("cb_captacao"),
                          {QStringLiteral("ZUMLET"), QStringLiteral("ZM20220001"), QStringLiteral("ZM20220002"),
                           QStringLiteral("ZM20220003"), QStringLiteral("ZM20220004"), QStringLiteral("ZM20220005"),
                           QStringLiteral("ZM20220006")},
                          QStringLiteral("Código de captação"));

    btContinuar2 = addAction(QStringLiteral("btContinuar2"), QStringLiteral("Continuar"));
    finishColumn();
}
