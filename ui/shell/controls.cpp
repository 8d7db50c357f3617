#include "controls.h"

#include "ui/shell/elided_label.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace Controls {

QPushButton* button(const QString& name, const QString& text, Style::Role role, int pixelSize, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(Style::font(pixelSize));
    b->setCursor(Qt::PointingHandCursor);
    // Outside a dialog a button answers Space only; this makes Enter press it too.
    b->setAutoDefault(true);
    if (!text.isEmpty())
        b->setAccessibleName(text);
    Style::setRole(b, role);
    return b;
}

namespace {

QLabel* prepara(QLabel* l, const QString& text, Style::Role role, int pixelSize, QFont::Weight weight)
{
    l->setText(text);
    l->setFont(Style::font(pixelSize, weight));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    Style::setRole(l, role);
    return l;
}

} // namespace

QLabel* label(const QString& text, Style::Role role, int pixelSize, QWidget* parent, QFont::Weight weight)
{
    return prepara(new QLabel(parent), text, role, pixelSize, weight);
}

QLabel* elidedLabel(const QString& text, Style::Role role, int pixelSize, QWidget* parent, QFont::Weight weight,
                    Qt::TextElideMode mode)
{
    return prepara(new ElidedLabel(parent, mode), text, role, pixelSize, weight);
}

QFrame* entryBox(const QString& name, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setFixedHeight(48);
    Style::setRole(box, Style::Role::EntryBox);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(10, 2, 8, 2);
    return box;
}

QLineEdit* entry(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFont(Style::font(18));
    edit->setFrame(false);
    return edit;
}

QLabel* hiddenPicture(const QString& name, const QString& resource, const QSize& size, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(Style::picture(resource, size, Style::navy()));
    l->setVisible(false);
    return l;
}

QScrollArea* pageScroll(const QString& name, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes from control to control; the box itself is no stop, and it scrolls to the control
    // that takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    Style::setRole(scroll, Style::Role::Page);
    return scroll;
}

QHBoxLayout* documentKindChoice(QWidget* parent, QRadioButton** cpf, QRadioButton** cnpj)
{
    *cpf = new QRadioButton(QStringLiteral("CPF"), parent);
    (*cpf)->setObjectName(QStringLiteral("rbCpf"));
    *cnpj = new QRadioButton(QStringLiteral("CNPJ"), parent);
    (*cnpj)->setObjectName(QStringLiteral("rbCnpj"));
    auto* group = new QButtonGroup(parent);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QRadioButton* rb : {*cpf, *cnpj}) {
        rb->setFont(Style::font(20));
        Style::setRole(rb, Style::Role::Text);
        group->addButton(rb);
        row->addWidget(rb);
        row->addSpacing(20);
    }
    row->addStretch(1);
    (*cpf)->setChecked(true);
    return row;
}

} // namespace Controls
