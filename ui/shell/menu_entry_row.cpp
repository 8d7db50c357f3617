#include "menu_entry_row.h"

#include "ui/shell/click_filter.h"
#include "ui/shell/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MenuEntryRow::MenuEntryRow(const Definicao& d, QWidget* parent) : QWidget(parent)
{
    setObjectName(d.nome);
    setFixedSize(286, 55);

    auto* icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("img") + d.nomeRotulo.mid(2));
    icone->setFixedSize(40, 40);
    icone->setAlignment(Qt::AlignCenter);
    icone->setPixmap(Tema::figura(d.icone, QSize(30, 30), Tema::navy()));

    m_rotulo = new QLabel(d.texto, this);
    m_rotulo->setObjectName(d.nomeRotulo);
    m_rotulo->setFont(Tema::fonte(16, QFont::DemiBold));
    m_rotulo->setStyleSheet(QStringLiteral("QLabel { color: %1; } QLabel:disabled { color: #9a9ab8; }")
                                .arg(Tema::navy().name()));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(14);
    layout->addWidget(icone);
    if (d.subtitulo.isEmpty()) {
        layout->addWidget(m_rotulo, 0, Qt::AlignVCenter);
    } else {
        auto* subtitulo = new QLabel(d.subtitulo, this);
        subtitulo->setObjectName(d.nomeRotulo + QStringLiteral("Subtitulo"));
        subtitulo->setFont(Tema::fonte(12));
        subtitulo->setStyleSheet(QStringLiteral("color: %1;").arg(Tema::navy().name()));
        auto* textos = new QVBoxLayout;
        textos->setSpacing(0);
        textos->addStretch(1);
        textos->addWidget(m_rotulo);
        textos->addWidget(subtitulo);
        textos->addStretch(1);
        layout->addLayout(textos);
    }
    layout->addStretch(1);

    if (d.linhaInteira) {
        connect(new ClickFilter(this), &ClickFilter::clicked, this, &MenuEntryRow::clicked);
    } else {
        connect(new ClickFilter(icone), &ClickFilter::clicked, this, &MenuEntryRow::clicked);
        connect(new ClickFilter(m_rotulo), &ClickFilter::clicked, this, &MenuEntryRow::clicked);
    }
}
