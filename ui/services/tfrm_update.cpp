/*
 * Drives an update from the offer to the replacement of the program. Oferece shows the window and
 * starts the entrance; the button then opens the progress overlay and runs downloadProgram on a
 * worker. Its reports come back to the user-interface thread through IdFTPapkWork and its result
 * through downloadTerminou, which swaps the program file and closes the program. m_baixando marks
 * a download under way and holds back further offers, while m_parada carries the request to stop
 * to the worker.
 */
#include "tfrm_update.h"

#include "exchange/ftp_client.h"
#include "exchange/program_download.h"
#include "platform/program_names.h"
#include "platform/program_swap.h"
#include "ui/services/tfrm_update_offer.h"
#include "ui/services/tfrm_update_progress.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/worker.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QFile>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>

#include <limits>

namespace {

// One step of the entrance: `property` of `target` goes to `to` after `delayMs`.
void addStep(QParallelAnimationGroup* group, QObject* target, const QByteArray& property, const QVariant& to,
             int durationMs, int delayMs, QEasingCurve::Type easing)
{
    // A parallel group starts its members together, so the delay is a pause at the head of a
    // sequence. The animation has no start value and therefore begins at whatever the property
    // holds when it starts; FormShow has to reset those values first.
    auto* step = new QSequentialAnimationGroup(group);
    step->addPause(delayMs);
    auto* animation = new QPropertyAnimation(target, property, step);
    animation->setEndValue(to);
    animation->setDuration(durationMs);
    animation->setEasingCurve(easing);
    step->addAnimation(animation);
    group->addAnimation(step);
}

} // namespace

// Members are initialised in the order the class declares them, and this list depends on it: the
// client is built from m_account, m_progresso is taken from m_janela, and m_barra targets the bar
// inside m_progresso.
TfrmUpdate::TfrmUpdate(const ScreenContext& context)
    : m_context(context), m_account(DownloadAccount::fromSettings(context.settings)),
      m_IdFTPapk(std::make_unique<FtpClient>(m_account.ftp)), m_janela(std::make_unique<UpdateOffer>()),
      m_progresso(m_janela->progresso), m_entrada(new QParallelAnimationGroup(this)),
      m_barra(new QPropertyAnimation(m_progresso->ProgressBar1, "value", this))
{
    // The program ends with the main window, whether or not this window is still open.
    m_janela->setAttribute(Qt::WA_QuitOnClose, false);
    m_barra->setDuration(300);
    m_barra->setEasingCurve(QEasingCurve::Linear);

    // The steps overlap on one timeline: the panel arrives at 800 ms, the arrow fades in from 900
    // and drops from 1000, the title and text follow at 1300 and 1600, and the button bar ends the
    // entrance at 1900 + 700 = 2600 ms.
    UpdateOffer& janela = *m_janela;
    addStep(m_entrada, janela.rect_update, "pos", QPoint(0, 0), 800, 0, QEasingCurve::InOutCirc);
    addStep(m_entrada, janela.img_seta, "pos", QPoint(janela.img_seta->x(), 50), 500, 1000, QEasingCurve::OutBack);
    addStep(m_entrada, janela.opacidadeSeta, "opacity", 1.0, 400, 900, QEasingCurve::Linear);
    addStep(m_entrada, janela.opacidadeTitulo, "opacity", 1.0, 700, 1300, QEasingCurve::Linear);
    addStep(m_entrada, janela.opacidadeTexto, "opacity", 1.0, 700, 1600, QEasingCurve::Linear);
    addStep(m_entrada, janela.opacidadeBotao, "opacity", 1.0, 700, 1900, QEasingCurve::Linear);

    connect(janela.btn_update, &QPushButton::clicked, this, &TfrmUpdate::btn_updateClick);
    connect(janela.btn_update, &QPushButton::pressed, this, &TfrmUpdate::btn_updateMouseDown);
    connect(janela.btn_update, &QPushButton::released, this, &TfrmUpdate::btn_updateMouseUp);
    connect(m_progresso->cliqueCancelar, &ClickFilter::clicked, this, &TfrmUpdate::lbCancelarClick);
}

TfrmUpdate::~TfrmUpdate()
{
    // Their targets go with the window.
    m_entrada->stop();
    m_barra->stop();
}

void TfrmUpdate::Oferece(const QString& versaoNova, const QRect& geometry)
{
    // Closing the window does not stop a download, so visibility alone is not enough to tell that
    // a new offer may start.
    if (m_janela->isVisible() || m_baixando)
        return;
    m_progresso->lbApk->setText(versaoNova);
    // The geometry goes first because FormShow derives the panel's size and starting position from
    // the window.
    m_janela->setGeometry(geometry);
    m_janela->show();
    FormShow();
}

void TfrmUpdate::FormShow()
{
    UpdateOffer& janela = *m_janela;
    // The panel slides up from below the window.
    janela.rect_update->resize(janela.size());
    // In a window 565 high the panel starts at y = 615, wholly out of sight.
    janela.rect_update->move(0, janela.height() + 50);
    janela.rect_update->show();
    janela.img_seta->move(janela.img_seta->x(), 0);
    for (QGraphicsOpacityEffect* effect :
         {janela.opacidadeSeta, janela.opacidadeTitulo, janela.opacidadeTexto, janela.opacidadeBotao})
        effect->setOpacity(0);
    janela.rect_update->raise();
    // start() does nothing on a group that is already running, so it is stopped first to replay
    // from the values just set.
    m_entrada->stop();
    m_entrada->start();
}

void TfrmUpdate::btn_updateMouseDown()
{
    m_janela->opacidadeBotao->setOpacity(0.5);
}

void TfrmUpdate::btn_updateMouseUp()
{
    m_janela->opacidadeBotao->setOpacity(1);
}

void TfrmUpdate::btn_updateClick()
{
    UpdateProgress& progresso = *m_progresso;
    progresso.lbApk->setText(QStringLiteral("Atualizando Zumlet TV"));
    // Clears what an earlier download left. A range of 0 to 0 would make Qt draw a busy indicator
    // instead of an empty bar.
    progresso.ProgressBar1->setRange(0, 1);
    progresso.ProgressBar1->setValue(0);
    progresso.show();
    // FormShow raised the panel to the top of the window, so without this the overlay would open
    // underneath it.
    progresso.raise();
    progresso.lbCancelar->setFocus();
    progresso.repaint();
    m_baixando = true;

    FtpClient& ftp = *m_IdFTPapk;
    const DownloadAccount account = m_account;
    // A stop request cannot be withdrawn from a stop source, so each download gets a new one; the
    // worker holds the token of its own.
    m_parada = std::stop_source();
    RodaEmSegundoPlano(
        m_context.workers, this,
        [this, &ftp, account, stop = m_parada.get_token()] {
            // Each report is applied on the user-interface thread; a report still queued when
            // this screen goes is dropped with it.
            return downloadProgram(
                ftp, account,
                [this](qint64 done, qint64 size) {
                    QMetaObject::invokeMethod(
                        this, [this, done, size] { IdFTPapkWork(done, size); }, Qt::QueuedConnection);
                },
                stop);
        },
        [this](const ProgramDownload& download) { downloadTerminou(download); });
}

void TfrmUpdate::IdFTPapkWork(qint64 done, qint64 size)
{
    QProgressBar* barra = m_progresso->ProgressBar1;
    // The range is set once the size is known. With a size of 4000, a first report of 1000 makes
    // the range 0 to 4000 and moves the bar to a quarter. QProgressBar counts in int, so a size of
    // zero or above the int maximum leaves the range as it is.
    if (size > 0 && size <= std::numeric_limits<int>::max() && barra->maximum() != size)
        barra->setRange(0, int(size));
    if (done > barra->maximum())
        return;
    m_barra->stop();
    // Starts from the value now shown, so a report that arrives within the 300 ms of the last one
    // continues the movement without a jump.
    m_barra->setStartValue(barra->value());
    m_barra->setEndValue(int(done));
    m_barra->start();
}

void TfrmUpdate::downloadTerminou(const ProgramDownload& download)
{
    // Cleared before any of the returns below, so that every outcome allows a new offer.
    m_baixando = false;
    if (download.outcome != ProgramDownload::Outcome::Ready) {
        // Nothing was installed; the overlay stays until "Cancelar", with the reason if any.
        if (!download.reason.isEmpty())
            m_progresso->lbApk->setText(download.reason);
        return;
    }
    if (!m_janela->isVisible()) {
        // The member closed the window meanwhile: no update.
        QFile::remove(download.localPath);
        return;
    }
    const SwapResult swap = TrocaExecutavel(ProgramNames::programFile(), download.localPath);
    // When the new program did not start, this one keeps running and the overlay shows the reason.
    if (!swap.started) {
        m_progresso->lbApk->setText(swap.reason);
        return;
    }
    encerraPrograma();
}

void TfrmUpdate::lbCancelarClick()
{
    // The download ends at once too, so the program does not wait for it on its way out.
    m_parada.request_stop();
    encerraPrograma();
}

void TfrmUpdate::encerraPrograma()
{
    // The update window has no parent, so closing the main window would not close it.
    m_janela->close();
    // Closing the main window ends the program.
    m_context.mainWindow.close();
}
