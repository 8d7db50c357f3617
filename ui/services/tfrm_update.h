#pragma once

#include "exchange/download_account.h"
#include "ui/shell/screen_context.h"

#include <QObject>
#include <QString>

#include <memory>
#include <stop_token>

class FtpClient;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QRect;
class UpdateOffer;
class UpdateProgress;
struct ProgramDownload;

// The update window: offers a newer program version, downloads it with its own client of the
// program-download account (`IdFTPapk`, never the back office's), has its signature checked and
// replaces the running program file by it. "Cancelar" ends the program; so does a replacement
// that started the new program. The window is a window of its own; closing it with the
// window's close control leaves the program running without updating.
class TfrmUpdate : public QObject
{
    Q_OBJECT
public:
    explicit TfrmUpdate(const ScreenContext& context);
    ~TfrmUpdate() override;

    // Offers `versaoNova` (the version file found) in the window, placed over the main window
    // at `geometry`, with the entrance animation.
    void Oferece(const QString& versaoNova, const QRect& geometry);

    // One progress report of the download: `done` bytes of the listed `size`. A report above
    // the size leaves the bar where it was.
    void IdFTPapkWork(qint64 done, qint64 size);

    UpdateOffer& janela() const { return *m_janela; }
    UpdateProgress& progresso() const { return *m_progresso; }

private:
    void FormShow();
    void btn_updateClick();
    void btn_updateMouseDown();
    void btn_updateMouseUp();
    void lbCancelarClick();
    void downloadTerminou(const ProgramDownload& download);
    void encerraPrograma();

    ScreenContext m_context;
    const DownloadAccount m_account;
    std::unique_ptr<FtpClient> m_IdFTPapk;
    std::unique_ptr<UpdateOffer> m_janela;
    UpdateProgress* m_progresso;
    QParallelAnimationGroup* m_entrada;
    QPropertyAnimation* m_barra;
    bool m_baixando = false;
    std::stop_source m_parada; // of the download under way
};
