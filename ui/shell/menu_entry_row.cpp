/*
 * Builds one menu row from a Definicao, entirely in the constructor: an icon, a label and, when
 * given, a smaller second line of text. ClickFilter objects watch the row or its parts and their
 * signals are forwarded to the row's own clicked(), so a user of the row connects once, whatever
 * the member pressed.
 */
#include "menu_entry_row.h"

#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MenuEntryRow::MenuEntryRow(const Definicao& d, QWidget* parent) : QWidget(parent)
{
    setObjectName(d.nome);
    setFixedSize(286, 55);
    Style::setRole(this, Style::Role::MenuRow);
    setAccessibleName(d.subtitulo.isEmpty() ? d.texto : d.texto + QStringLiteral(", ") + d.subtitulo);

    auto* icone = new QLabel(this);
    // `mid(2)` drops the two-letter prefix of the label's name: "lbInfor" gives "imgInfor".
    icone->setObjectName(QStringLiteral("img") + d.nomeRotulo.mid(2));
    icone->setFixedSize(40, 40);
    icone->setAlignment(Qt::AlignCenter);
    icone->setPixmap(Style::picture(d.icone, QSize(30, 30), Style::navy()));

    m_rotulo = Controls::label(d.texto, Style::Role::MenuLabel, 16, this, QFont::DemiBold);
    m_rotulo->setObjectName(d.nomeRotulo);
    m_rotulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(14);
    layout->addWidget(icone);
    if (d.subtitulo.isEmpty()) {
        layout->addWidget(m_rotulo, 0, Qt::AlignVCenter);
    } else {
        auto* subtitulo = Controls::label(d.subtitulo, Style::Role::Text, 12, this);
        subtitulo->setObjectName(d.nomeRotulo + QStringLiteral("Subtitulo"));
        subtitulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(0);
        // The equal stretches above and below keep the two lines together and vertically centred.
        textos->addStretch(1);
        textos->addWidget(m_rotulo);
        textos->addWidget(subtitulo);
        textos->addStretch(1);
        layout->addLayout(textos);
    }
    // Takes the spare width, so the icon and texts stay at the left.
    layout->addStretch(1);

    // The keyboard acts on the row; the mouse on the icon and the label, or on the whole row.
    if (d.linhaInteira) {
        connect(new ClickFilter(this), &ClickFilter::clicked, this, &MenuEntryRow::clicked);
    } else {
        // Here the row itself listens to the keys only, so a click on its blank part or on the
        // subtitle emits nothing.
        connect(new ClickFilter(this, ClickFilter::Keys), &ClickFilter::clicked, this, &MenuEntryRow::clicked);
        connect(new ClickFilter(icone, ClickFilter::Mouse), &ClickFilter::clicked, this, &MenuEntryRow::clicked);
        connect(new ClickFilter(m_rotulo, ClickFilter::Mouse), &ClickFilter::clicked, this, &MenuEntryRow::clicked);
    }
}
