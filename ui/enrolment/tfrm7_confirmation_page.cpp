/*
 * Builds the controls of the confirmation page and publishes them as pointers; the page itself
 * decides nothing. Tfrm7 connects their signals, writes the label texts when it sends the code and
 * enables btValidar. The four boxes come from one lambda, so they share their size, limit and
 * validator.
 */
#include "tfrm7_confirmation_page.h"

#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"
#include "ui/widgets/upper_case_validator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ConfirmationPage::ConfirmationPage()
    : TitledPage({QStringLiteral("LayConfirmaTelefone"), QStringLiteral("ToolBarConfirma"),
                  QStringLiteral("SpeedButton1"), QStringLiteral("lbConfirmaTitulo")},
                 QStringLiteral("Confirmar telefone"))
{
    resize(311, height());
    QScrollArea* scroll = Controls::pageScroll(QStringLiteral("ScrollConfirma"), this);
    body()->addWidget(scroll);
    // The page keeps its width whatever the address: a long one is elided in its middle.
    QVBoxLayout* layout = Controls::centredColumn(scroll, 311, QMargins(10, 10, 10, 10), 12);
    QWidget* conteudo = layout->parentWidget();
    conteudo->setObjectName(QStringLiteral("ColunaConfirma"));

    // Left empty here, like lbTelefone and lbReenviarSMS; Tfrm7::lbReenviarSMSClick fills all
    // three.
    lbText = Controls::label(QString(), Style::Role::Text, 16, conteudo);
    lbText->setObjectName(QStringLiteral("lbText"));
    lbText->setWordWrap(true);
    layout->addWidget(lbText);
    lbTelefone = Controls::elidedLabel(QString(), Style::Role::Text, 16, conteudo, QFont::DemiBold, Qt::ElideMiddle);
    lbTelefone->setObjectName(QStringLiteral("lbTelefone"));
    layout->addWidget(lbTelefone);

    auto* linha = new QHBoxLayout;
    linha->setSpacing(10);
    // This stretch and the equal one after the fourth box keep the row of boxes centred.
    linha->addStretch(1);
    // Makes box n and appends it to the row, so the order of the calls is the order from left to
    // right. caixa(1) gives the frame "RecNum1" holding the entry "edtNum1", and returns the
    // entry.
    const auto caixa = [conteudo, linha](int n) {
        QFrame* box = Controls::entryBox(QStringLiteral("RecNum%1").arg(n), conteudo);
        // With margins of 2 on each side, 47 by 45 leaves at most 43 by 41 for the entry.
        box->setFixedSize(47, 45);
        box->layout()->setContentsMargins(2, 2, 2, 2);
        QLineEdit* edit = Controls::entry(QStringLiteral("edtNum%1").arg(n), box);
        // Tfrm7::vaiParaCaixa relies on this limit: a size of 1 means the box is full.
        edit->setMaxLength(1);
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(new UpperCaseValidator(edit));
        edit->setAccessibleName(QStringLiteral("Dígito %1 do código").arg(n));
        box->layout()->addWidget(edit);
        linha->addWidget(box);
        return edit;
    };
    edtNum1 = caixa(1);
    edtNum2 = caixa(2);
    edtNum3 = caixa(3);
    edtNum4 = caixa(4);
    linha->addStretch(1);
    layout->addLayout(linha);

    btValidar =
        Controls::button(QStringLiteral("btValidar"), QStringLiteral("Validar"), Style::Role::Primary, 16, conteudo);
    btValidar->setFixedHeight(50);
    // Stays off until Tfrm7::regraValidar finds a character in all four boxes.
    btValidar->setEnabled(false);
    layout->addWidget(btValidar);

    lbReenviarSMS = Controls::label(QString(), Style::Role::Text, 16, conteudo);
    lbReenviarSMS->setObjectName(QStringLiteral("lbReenviarSMS"));
    lbReenviarSMS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbReenviarSMS->setAccessibleName(QStringLiteral("Reenviar E-mail"));
    // QLabel has no clicked signal; the filter supplies the one that Tfrm7 connects.
    cliqueReenviarSMS = new ClickFilter(lbReenviarSMS);
    layout->addWidget(lbReenviarSMS);
    layout->addStretch(1);
}
