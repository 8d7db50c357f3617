/*
 * Builds the form on which an invoice is typed by hand, as one box of caption and value rows with
 * the send button under it. Rows appear in the order of the linha calls. The page neither checks
 * nor sends what is typed: its widgets are public, and the owner reads them and connects the
 * button.
 */
#include "tfrm8_typed_page.h"

#include "ui/services/tfrm8_rows.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace InvoiceRows;

InvoiceTypedPage::InvoiceTypedPage()
    : TitledPage({QStringLiteral("LayDigitarNota"), QStringLiteral("ToolBarDigitarNota"),
                  QStringLiteral("SpeedButton1"), QStringLiteral("lbTituloDigitarNota")},
                 QStringLiteral("Digitar Nota"))
{
    resize(322, 557);
    body()->setContentsMargins(12, 12, 12, 12);
    body()->setSpacing(12);
    QGridLayout* grade = caixa(QStringLiteral("RectDigitarNota"), QString(), this, body());
    lbNomeParceiro = valor(QStringLiteral("lbNomeParceiro"), this);
    linha(grade, QStringLiteral("Parceiro"), lbNomeParceiro);
    // entrada returns the line edit and hands its frame back through this pointer. The frame is
    // what goes into the row, and the variable is reused, so each linha call has to come before
    // the next entrada overwrites it.
    QFrame* box = nullptr;
    // The prompt is 18 characters long, so a CNPJ typed with its punctuation fits the limit of 20.
    cnpjEmit = entrada(QStringLiteral("cnpjEmit"), QStringLiteral("00.000.000/0000-00"), false, this, &box);
    linha(grade, QStringLiteral("CNPJ Emitente"), box);
    serieEmit = entrada(QStringLiteral("serieEmit"), QStringLiteral("0"), true, this, &box);
    linha(grade, QStringLiteral("Série"), box);
    notaEmit = entrada(QStringLiteral("notaEmit"), QStringLiteral("0"), true, this, &box);
    linha(grade, QStringLiteral("Nota"), box);
    descontoEmit = entrada(QStringLiteral("descontoEmit"), QStringLiteral("0,00"), true, this, &box);
    linha(grade, QStringLiteral("Valor Desconto"), box);
    valorEmit = entrada(QStringLiteral("valorEmit"), QStringLiteral("0,00"), true, this, &box);
    linha(grade, QStringLiteral("Valor Pago *"), box);
    dataEmit = new QDateEdit(this);
    dataEmit->setObjectName(QStringLiteral("dataEmit"));
    dataEmit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The date and time editors are not made by entrada, so they take their font from an entry
    // that was; cnpjEmit must exist by now.
    dataEmit->setFont(cnpjEmit->font());
    linha(grade, QStringLiteral("Data Emissão *"), dataEmit);
    horaEmit = new QTimeEdit(this);
    horaEmit->setObjectName(QStringLiteral("horaEmit"));
    horaEmit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    horaEmit->setFont(cnpjEmit->font());
    linha(grade, QStringLiteral("Hora Emissão"), horaEmit);
    Rectangle11 = enviar(QStringLiteral("Rectangle11"), this);
    body()->addWidget(Rectangle11);
    // Takes the height left over, so the box and the button stay together at the top.
    body()->addStretch(1);
}
