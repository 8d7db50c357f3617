/*
 * Builds the controls the pages share, giving them their object names, fonts and style roles in
 * one place. The factories create widgets under the parent passed in, which then owns them, and
 * leave placing them to the caller; the larger ones are put together from the smaller, as
 * boxedEntry is from entryBox and entry. Where a second object is handed back through a pointer
 * argument, that pointer is written without a check and must not be null. togglePasswords alone
 * works on controls that already exist.
 */
#include "controls.h"

#include "ui/shell/click_filter.h"
#include "ui/shell/elided_label.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Controls {

QPushButton* button(const QString& name, const QString& text, Style::Role role, int pixelSize, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(Style::font(pixelSize));
    b->setCursor(Qt::PointingHandCursor);
    // Outside a dialog a button answers Space only; this makes Enter press it too.
    b->setAutoDefault(true);
    // A button without text, such as one with only a picture, gets no accessible name here; its
    // caller has to set one.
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
    // By default QLabel guesses the format and would render a text such as "<b>x</b>" as markup.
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

// The row layout starts empty; callers add the entry, and whatever stands beside it, through
// layout().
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

QLineEdit* boxedEntry(const QString& boxName, const QString& name, const QString& prompt, const QString& accessible,
                      QWidget* parent, QFrame** box)
{
    *box = entryBox(boxName, parent);
    // The box is the entry's parent, so deleting the box deletes the entry with it.
    QLineEdit* edit = entry(name, *box);
    edit->setPlaceholderText(prompt);
    if (!accessible.isEmpty())
        edit->setAccessibleName(accessible);
    (*box)->layout()->addWidget(edit);
    return edit;
}

QLabel* hiddenPicture(const QString& name, const QString& resource, const QSize& size, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(Style::picture(resource, size, Style::navy()));
    // Hidden explicitly, the label stays hidden when its parent is shown, while its pixmap can
    // still be read.
    l->setVisible(false);
    return l;
}

QLabel* passwordEye(const QSize& size, const QPixmap& picture, QWidget* parent, ClickFilter** click)
{
    auto* eye = new QLabel(parent);
    eye->setObjectName(QStringLiteral("Image16"));
    eye->setFixedSize(size);
    eye->setAlignment(Qt::AlignCenter);
    eye->setPixmap(picture);
    eye->setToolTip(QStringLiteral("Mostrar ou ocultar a senha"));
    // After the tool tip, which becomes the eye's accessible name.
    *click = new ClickFilter(eye);
    return eye;
}

void togglePasswords(QLabel* eye, std::initializer_list<QLineEdit*> senhas, const QPixmap& ocultas,
                     const QPixmap& visiveis)
{
    // The first entry decides for all, so entries in different states end up alike: with the first
    // hidden and the second shown, both are shown. The list must hold at least one entry, as its
    // first element is read without a check.
    const bool mostra = senhas.begin()[0]->echoMode() == QLineEdit::Password;
    for (QLineEdit* senha : senhas)
        senha->setEchoMode(mostra ? QLineEdit::Normal : QLineEdit::Password);
    eye->setPixmap(mostra ? visiveis : ocultas);
}

QScrollArea* pageScroll(const QString& name, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content widget follows the size of the view, which centredColumn needs in order to
    // centre its column in the full width.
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
    // The group makes the two exclusive between themselves, apart from other radio buttons under
    // the same parent. It does not own them; `parent` owns all three.
    auto* group = new QButtonGroup(parent);
    // The row has no parent yet: the caller must add it to a layout, which then takes it over.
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

QVBoxLayout* centredColumn(QScrollArea* scroll, int width, const QMargins& margins, int spacing)
{
    // Created without a parent because setWidget makes the scroll box its owner. A second call for
    // the same scroll box deletes the earlier content, column included.
    auto* conteudo = new QWidget;
    scroll->setWidget(conteudo);
    auto* coluna = new QWidget(conteudo);
    coluna->setFixedWidth(width);
    auto* centro = new QHBoxLayout(conteudo);
    centro->setContentsMargins(0, 0, 0, 0);
    // Aligned only sideways, the column still gets the full height, so a stretch in its layout has
    // room to work.
    centro->addWidget(coluna, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(coluna);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace Controls
