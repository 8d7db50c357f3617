/*
 * Builds a page whose content is one vertical column inside a scroll area. The constructor makes
 * the column and its head; a derived page then calls the makers in the order its controls should
 * appear, because each maker appends to the end of the same layout. They all reach that layout
 * through m_coluna, and finishColumn closes the column.
 */
#include "tfrm2_registration_page.h"

#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

RegistrationPage::RegistrationPage(const QString& page, const QString& back)
    : TitledPage({page, QStringLiteral("ToolBar") + page, back, QStringLiteral("lbTitulo") + page},
                 QStringLiteral("Cadastro"))
{
    resize(322, height());
    QScrollArea* scroll = Controls::pageScroll(QStringLiteral("Scroll") + page, this);
    body()->addWidget(scroll);
    QVBoxLayout* layout = Controls::centredColumn(scroll, 322, QMargins(15, 15, 15, 15), 8);
    // Controls made later need this widget as parent, and addToColumn finds the layout through it,
    // so it is set before anything else is built.
    m_coluna = layout->parentWidget();

    auto* logo = new QLabel(m_coluna);
    logo->setObjectName(QStringLiteral("imgLogo") + page);
    logo->setPixmap(Style::picture(QStringLiteral(":/zumlet/logo.svg"), QSize(90, 90)));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);
    QLabel* titulo = Controls::label(QStringLiteral("Zumlet TV"), Style::Role::Text, 48, m_coluna);
    titulo->setFont(Style::roundedFont(48));
    layout->addWidget(titulo);
}

void RegistrationPage::addToColumn(QWidget* widget)
{
    // QWidget::layout() returns a plain QLayout; the cast relies on the column keeping the
    // QVBoxLayout that centredColumn made.
    static_cast<QVBoxLayout*>(m_coluna->layout())->addWidget(widget);
}

void RegistrationPage::addToColumn(QLayout* layout)
{
    static_cast<QVBoxLayout*>(m_coluna->layout())->addLayout(layout);
}

void RegistrationPage::finishColumn()
{
    // The stretch takes the spare height and keeps the controls packed at the top; a control added
    // after it would sink to the bottom.
    static_cast<QVBoxLayout*>(m_coluna->layout())->addStretch(1);
}

QLabel* RegistrationPage::addCaption(const QString& text)
{
    QLabel* caption = Controls::label(text, Style::Role::Text, 16, m_coluna);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addToColumn(caption);
    return caption;
}

QLineEdit* RegistrationPage::addEntry(const QString& name, const QString& placeholder, const QString& accessibleName)
{
    QFrame* box;
    // mid(3) drops a three-letter prefix, so "edtNome" gives a frame called "RecNome". The frame
    // comes back through box, and it is the frame, not the entry, that goes into the column.
    QLineEdit* edit =
        Controls::boxedEntry(QStringLiteral("Rec") + name.mid(3), name, placeholder, accessibleName, m_coluna, &box);
    addToColumn(box);
    return edit;
}

QComboBox* RegistrationPage::addList(const QString& name, const QStringList& items, const QString& accessibleName)
{
    auto* list = new QComboBox(m_coluna);
    list->setObjectName(name);
    list->setFont(Style::font(18));
    list->addItems(items);
    // With an empty items list there is no row 0 and the index stays -1.
    list->setCurrentIndex(0);
    list->setAccessibleName(accessibleName);
    addToColumn(list);
    return list;
}

QPushButton* RegistrationPage::addAction(const QString& name, const QString& text)
{
    QPushButton* button = Controls::button(name, text, Style::Role::Primary, 18, m_coluna);
    button->setFixedHeight(50);
    button->setEnabled(false);
    addToColumn(button);
    return button;
}
