/*
 * Lays out the exit question above its two buttons, inside the box that the base class supplies.
 * It only publishes the buttons; Tfrm5 connects them and decides what each answer does.
 */
#include "tfrm5_exit_confirmation.h"

#include "ui/shell/accessible_roles.h"
#include "ui/shell/controls.h"
#include "ui/shell/page_area.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* dialogButton(const QString& name, const QString& text, QWidget* parent)
{
    QPushButton* button = Controls::button(name, text, Style::Role::DialogButton, 16, parent);
    button->setFixedSize(80, 35);
    return button;
}
} // namespace

ExitConfirmation::ExitConfirmation() : DimmedPage(QStringLiteral("LaySair"), QSize(292, 174))
{
    QFrame* box = caixa();
    btSim = dialogButton(QStringLiteral("btSim"), QStringLiteral("Sim"), box);
    btNao = dialogButton(QStringLiteral("btNao"), QStringLiteral("Não"), box);
    auto* botoes = new QHBoxLayout;
    // The leading stretch takes the free width and pushes both buttons to the right edge.
    botoes->addStretch(1);
    botoes->addWidget(btSim);
    botoes->addWidget(btNao);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 16, 12, 12);
    QLabel* pergunta = Controls::label(QStringLiteral("Deseja sair ?"), Style::Role::Text, 18, box);
    layout->addWidget(pergunta, 1);
    layout->addLayout(botoes);
    AccessibleRoles::titledBy(this, pergunta);
    // Escape counts as "Não", so pressing it by accident keeps the program open.
    PageArea::closesWithEscape(this, btNao);
}
