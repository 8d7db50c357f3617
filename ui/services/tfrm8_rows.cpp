#include "tfrm8_rows.h"

#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QAbstractSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace InvoiceRows {

// A white box headed by a navy strip, with its rows in a grid: caption left, value right.
QGridLayout* caixa(const QString& name, const QString& titulo, QWidget* page, QVBoxLayout* body)
{
    auto* box = new QFrame(page);
    box->setObjectName(name);
    Style::setRole(box, Style::Role::WhiteBox);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 8);
    if (!titulo.isEmpty()) {
        auto* cabecalho = new QFrame(box);
        cabecalho->setFixedHeight(33);
        Style::setRole(cabecalho, Style::Role::TopBar);
        auto* c = new QVBoxLayout(cabecalho);
        c->addWidget(Controls::label(titulo, Style::Role::BarTitle, fonteLinha, cabecalho, QFont::DemiBold), 0,
                     Qt::AlignCenter);
        layout->addWidget(cabecalho);
    }
    auto* linhas = new QGridLayout;
    linhas->setContentsMargins(10, 6, 10, 0);
    layout->addLayout(linhas);
    body->addWidget(box);
    return linhas;
}

void linha(QGridLayout* grade, const QString& rotulo, QWidget* valor)
{
    const int r = grade->rowCount();
    grade->addWidget(Controls::label(rotulo, Style::Role::Text, fonteLinha, grade->parentWidget()), r, 0);
    grade->addWidget(valor, r, 1);
    // An entry is named by its caption (without the mark of a required field) for screen readers.
    QWidget* entrada = qobject_cast<QAbstractSpinBox*>(valor) ? valor : valor->findChild<QLineEdit*>();
    if (entrada)
        entrada->setAccessibleName(QString(rotulo).remove(QLatin1Char('*')).trimmed());
}

QLabel* valor(const QString& name, QWidget* parent)
{
    QLabel* l = Controls::label(QString(), Style::Role::Text, fonteLinha, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// An entry of at most 20 characters in its framed box.
QLineEdit* entrada(const QString& name, const QString& prompt, bool direita, QWidget* parent, QFrame** box)
{
    QLineEdit* e = Controls::boxedEntry(name + QStringLiteral("Box"), name, prompt, QString(), parent, box);
    e->setMaxLength(20);
    if (direita)
        e->setAlignment(Qt::AlignRight);
    return e;
}

QPushButton* enviar(const QString& name, QWidget* parent)
{
    QPushButton* b = Controls::button(name, QStringLiteral("Enviar"), Style::Role::Primary, fonteLinha, parent);
    b->setFixedHeight(46);
    return b;
}

} // namespace InvoiceRows
