/*
 * Builds the overlay that covers the update window during a download, filling the box supplied by
 * DimmedPage with a text, a thin bar and the cancel link. TfrmUpdate shows it, writes to its text
 * and bar, and connects the link's click filter.
 */
#include "tfrm_update_progress.h"

#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

UpdateProgress::UpdateProgress(QWidget* window) : DimmedPage(QStringLiteral("RecFtpBackgroud"), QSize(276, 157))
{
    // The base is constructed without a parent; from here on the window owns the overlay.
    setParent(window);
    setDimming(0.8);
    setBloqueiaTeclado(true);
    QFrame* box = caixa();
    box->setObjectName(QStringLiteral("recFtpProgress"));

    lbApk = Controls::label(QString(), Style::Role::Text, 18, box);
    lbApk->setObjectName(QStringLiteral("lbApk"));
    // Reasons for a failed download or swap are also shown here and may need several lines.
    lbApk->setWordWrap(true);
    ProgressBar1 = new QProgressBar(box);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedSize(217, 4);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 1); // empty until the listed size is known
    ProgressBar1->setValue(0);
    Style::setRole(ProgressBar1, Style::Role::Progress);
    lbCancelar = Controls::label(QStringLiteral("Cancelar"), Style::Role::Link, 18, box);
    lbCancelar->setObjectName(QStringLiteral("lbCancelar"));
    lbCancelar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cliqueCancelar = new ClickFilter(lbCancelar);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(24, 16, 24, 12);
    layout->setSpacing(10);
    layout->addWidget(lbApk, 1);
    layout->addWidget(ProgressBar1, 0, Qt::AlignHCenter);
    layout->addWidget(lbCancelar);
    // Without an explicit hide, a child widget would appear together with its window.
    hide();
}
