#pragma once

#include "session/tamigo.h"
#include "ui/shell/screen_context.h"

#include <QObject>
#include <QPointer>

#include <memory>

class CameraCapture;
class CameraPage;
class QImage;
class PartnerDetailPage;
class PartnerListPage;
class TalkToUsPage;
class ProfilePage;
class QFileDialog;
class QModelIndex;

// Screen class of the profile page `LayPerfil`, the partner list `LayParceiros` with one
// partner's details `LayParceiroDetail`, and the contact page `LayFaleComAgente`.
class Tfrm4 : public QObject
{
    Q_OBJECT
public:
    explicit Tfrm4(const ScreenContext& context);
    ~Tfrm4() override;

    // Fills the profile from the member record.
    void PreencheCampos();
    // The main menu's "Perfil": the profile when logged in, the member card otherwise.
    void MostraPerfil();
    // The main menu's "Fale com a gente".
    void MostraFaleComAgente();
    void LimpaCampos();
    // The main menu's "Parceiros" and "Informar Nota" (flgInformarNota tells them apart): the
    // partners of the last login; nothing when there was none.
    void btParceirosClick();

    ProfilePage& LayPerfil() const { return *m_layPerfil; }
    PartnerListPage& LayParceiros() const { return *m_layParceiros; }
    PartnerDetailPage& LayParceiroDetail() const { return *m_layParceiroDetail; }
    TalkToUsPage& LayFaleComAgente() const { return *m_layFaleComAgente; }
    CameraPage& LayCamera() const { return *m_layCamera; }
    // A picture taken by the camera page, and one chosen as a file: either becomes the photo.
    void ActPhotoCameraDidFinishTaking(const QImage& foto);
    void ActPhotoLibraryDidFinishTaking(const QImage& foto);
    // The picture chooser of the photo buttons while it is open, else null.
    QFileDialog* escolhaDeFoto() const;

signals:
    // "Senha" and "Carteirinha" of the profile; the card also when "Perfil" finds no login.
    void senhaPedida();
    void carteirinhaPedida();
    // A partner chosen from the list while an invoice is being entered.
    void parceiroEscolhido(const QString& cpfCnpj, const QString& parceiro);
    // A partner's "+ Informações": the local text file `arquivo` to show under `titulo`.
    void textoPedido(const QString& arquivo, const QString& titulo);
    // The back office took the changed profile of the member named `nome`.
    void perfilAlterado(const QString& nome);
    // The contact mail went out.
    void contatoEnviado();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void conecta();
    void edtCEPExit();
    void btnCameraClick();
    void fechaCamera();
    void escolheFoto();
    void btAlterarClick();
    void btFaleComAgenteClick();
    void lvView1ItemClickEx(const QModelIndex& index);
    void lbMaisClick();
    void SpeedButton1Click();

    ScreenContext m_context;
    std::unique_ptr<ProfilePage> m_layPerfil;
    std::unique_ptr<PartnerListPage> m_layParceiros;
    std::unique_ptr<PartnerDetailPage> m_layParceiroDetail;
    std::unique_ptr<TalkToUsPage> m_layFaleComAgente;
    std::unique_ptr<CameraPage> m_layCamera;
    // While the camera page is open.
    QPointer<CameraCapture> m_camera;
    QFileDialog* m_escolhaDeFoto = nullptr;
};
