#include "tfrm4.h"

#include "exchange/exchange_channel.h"
#include "exchange/member_update_transaction.h"
#include "exchange/owner_only_file.h"
#include "exchange/partner_file.h"
#include "exchange/published_files.h"
#include "rules/document_numbers.h"
#include "services/mail_sender.h"
#include "services/postal_code_lookup.h"
#include "session/sessao.h"
#include "ui/member/camera_capture.h"
#include "ui/member/fitted_picture.h"
#include "ui/member/partner_list_model.h"
#include "ui/member/partner_list_view.h"
#include "ui/member/tfrm4_camera_page.h"
#include "ui/member/tfrm4_partner_detail_page.h"
#include "ui/member/tfrm4_partner_list_page.h"
#include "ui/member/tfrm4_talk_to_us_page.h"
#include "ui/member/tfrm4_profile_page.h"
#include "ui/shell/mail_result_message.h"
#include "ui/shell/birth_date_fields.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/page_area.h"
#include "ui/shell/platform_services.h"
#include "ui/shell/ui_log.h"
#include "ui/widgets/field_format.h"

#include <QBuffer>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>

#include <optional>

namespace {

void moveTo(QLineEdit* edit)
{
    edit->setFocus();
    edit->end(false);
}

QString fotoDe(const TAmigo& amigo)
{
    return CaminhoLocal(SoNumeros(amigo.CpfCnpj()) + QStringLiteral(".png"));
}

} // namespace

Tfrm4::Tfrm4(const ScreenContext& context)
    : m_context(context), m_layPerfil(std::make_unique<ProfilePage>()),
      m_layParceiros(std::make_unique<PartnerListPage>()), m_layParceiroDetail(std::make_unique<PartnerDetailPage>()),
      m_layFaleComAgente(std::make_unique<TalkToUsPage>()), m_layCamera(std::make_unique<CameraPage>())
{
    conecta();
}

Tfrm4::~Tfrm4()
{
    m_layPerfil->edtCEP->removeEventFilter(this);
}

void Tfrm4::conecta()
{
    ProfilePage& p = *m_layPerfil;
    PageArea& pages = m_context.pages;
    connect(p.backButton(), &QPushButton::clicked, this,
            [this, &pages] { pages.HideLayoutEfeito(m_layPerfil.get(), true); });
    connect(p.cbSexo, &QComboBox::activated, this, [&p] { moveTo(p.edtEmail); });
    connect(p.edtNome, &QLineEdit::textEdited, this, [&p](const QString& texto) {
        const int caret = p.edtNome->cursorPosition();
        p.edtNome->setText(texto.toUpper());
        p.edtNome->setCursorPosition(caret);
    });
    connect(p.edtNumero, &QLineEdit::textEdited, this, [&p](const QString& texto) {
        const int caret = p.edtNumero->cursorPosition();
        p.edtNumero->setText(texto.toUpper());
        p.edtNumero->setCursorPosition(caret);
    });
    connect(p.edtFone, &QLineEdit::textEdited, this, [&p] { Formatar(p.edtFone, TFormato::Celular); });
    connect(p.edtCEP, &QLineEdit::textEdited, this, [&p] { Formatar(p.edtCEP, TFormato::CEP); });
    connect(p.edtFone, &QLineEdit::returnPressed, this, [&p] { moveTo(p.edtEmail); });
    connect(p.edtEmail, &QLineEdit::returnPressed, this, [&p] { moveTo(p.edtCEP); });
    connect(p.edtCEP, &QLineEdit::returnPressed, this, [&p] { moveTo(p.edtNumero); });
    p.edtCEP->installEventFilter(this);
    connect(p.btnCamera, &QPushButton::clicked, this, &Tfrm4::btnCameraClick);
    connect(p.btnFotos, &QPushButton::clicked, this, &Tfrm4::escolheFoto);
    connect(p.btAlterar, &QPushButton::clicked, this, &Tfrm4::btAlterarClick);
    connect(p.btSenha, &QPushButton::clicked, this, &Tfrm4::senhaPedida);
    connect(p.RecCarteirinha, &QPushButton::clicked, this, &Tfrm4::carteirinhaPedida);

    CameraPage& camera = *m_layCamera;
    connect(camera.backButton(), &QPushButton::clicked, this, &Tfrm4::fechaCamera);
    connect(camera.btTirarFoto, &QPushButton::clicked, this, [this] {
        if (m_camera)
            m_camera->capture();
    });

    connect(m_layParceiros->backButton(), &QPushButton::clicked, this, &Tfrm4::SpeedButton1Click);
    connect(m_layParceiros->lvView1, &PartnerListView::accessoryClicked, this, &Tfrm4::lvView1ItemClickEx);
    connect(m_layParceiroDetail->backButton(), &QPushButton::clicked, this,
            [this, &pages] { pages.HideLayoutEfeito(m_layParceiroDetail.get(), true); });
    connect(m_layParceiroDetail->cliqueMais, &ClickFilter::clicked, this, &Tfrm4::lbMaisClick);

    TalkToUsPage& c = *m_layFaleComAgente;
    connect(c.backButton(), &QPushButton::clicked, this,
            [this, &pages] { pages.HideLayoutEfeito(m_layFaleComAgente.get(), true); });
    connect(c.btFaleComAgente, &QPushButton::clicked, this, &Tfrm4::btFaleComAgenteClick);
}

bool Tfrm4::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_layPerfil->edtCEP && event->type() == QEvent::FocusOut)
        edtCEPExit();
    return QObject::eventFilter(watched, event);
}

void Tfrm4::PreencheCampos()
{
    ProfilePage& p = *m_layPerfil;
    const TAmigo& a = m_context.session.Amigo;
    p.lbIdent->setText(a.Ident());
    if (TamanhoDoArquivo(fotoDe(a)) > 0) {
        const QImage foto = QImageReader(fotoDe(a)).read();
        if (!foto.isNull())
            p.ImgFoto->setImage(foto);
    }
    p.edtNome->setText(a.Nome());
    // A long name shows from its start.
    p.edtNome->home(false);
    p.nascimento->mostra(a.Nascimento());
    int sexo = 0;
    if (a.Sexo().startsWith(QLatin1Char('F')))
        sexo = 1;
    else if (a.Sexo().startsWith(QLatin1Char('M')))
        sexo = 2;
    p.cbSexo->setCurrentIndex(sexo);
    p.edtFone->setText(FormataFone(a.DDD() + a.Fone()));
    p.edtEmail->setText(a.Email());
    p.edtCEP->setText(FormataCEP(SoNumeros(a.CEP().Cep())));
    p.lbCidadeUF->setText(a.CEP().Localidade() + QStringLiteral(" / ") + a.CEP().Uf());
    p.lbBairro->setText(a.CEP().Bairro());
    p.edtNumero->setText(a.CEP().Numero());
}

void Tfrm4::MostraPerfil()
{
    PreencheCampos();
    const bool logado = m_context.session.flgLogado;
    m_layPerfil->btAlterar->setEnabled(logado);
    m_layPerfil->btSenha->setEnabled(logado);
    if (logado)
        m_context.pages.ShowLayoutEfeito(m_layPerfil.get(), PageArea::belowMenuBar);
    else
        emit carteirinhaPedida();
}

void Tfrm4::edtCEPExit()
{
    ProfilePage& p = *m_layPerfil;
    const QString digitado = p.edtCEP->text();
    // An empty entry looks nothing up (the member is only passing through), like the registration's.
    if (SoNumeros(digitado).isEmpty() || SoNumeros(m_context.session.Amigo.CEP().Cep()) == SoNumeros(digitado))
        return;
    const CepServiceSettings servico = cepServiceSettingsFor(m_context.settings);
    struct Busca
    {
        std::optional<TCEP> endereco;
        QString erro;
    };
    m_context.runBehindOverlay(
        this,
        [digitado, servico] {
            Busca busca;
            busca.endereco = BuscaCEP(digitado, busca.erro, servico);
            return busca;
        },
        [this](const Busca& busca) {
            ProfilePage& pagina = *m_layPerfil;
            if (busca.endereco) {
                TAmigo& amigo = m_context.session.Amigo;
                // The house number is the member's, not the service's.
                TCEP endereco = *busca.endereco;
                endereco.setNumero(amigo.CEP().Numero());
                amigo.setCEP(endereco);
                pagina.lbCidadeUF->setText(endereco.Localidade() + QStringLiteral(" / ") + endereco.Uf());
                pagina.lbBairro->setText(endereco.Bairro());
            } else if (!busca.erro.isEmpty()) {
                m_context.Mensagem(QStringLiteral("Ops!"), busca.erro);
            }
        });
}

QFileDialog* Tfrm4::escolhaDeFoto() const
{
    return m_escolhaDeFoto;
}

void Tfrm4::escolheFoto()
{
    // The photo library is a picture file chosen here; the camera button comes here too when
    // the system has no camera.
    if (m_escolhaDeFoto)
        return;
    m_escolhaDeFoto = new QFileDialog(m_layPerfil.get(), QStringLiteral("Escolha uma foto"));
    m_escolhaDeFoto->setOption(QFileDialog::DontUseNativeDialog);
    m_escolhaDeFoto->setAttribute(Qt::WA_DeleteOnClose);
    m_escolhaDeFoto->setFileMode(QFileDialog::ExistingFile);
    m_escolhaDeFoto->setNameFilter(QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)"));
    connect(m_escolhaDeFoto, &QFileDialog::fileSelected, this, [this](const QString& arquivo) {
        const QImage foto = QImageReader(arquivo).read();
        if (foto.isNull())
            m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Não foi possível ler a imagem."));
        else
            ActPhotoLibraryDidFinishTaking(foto);
    });
    connect(m_escolhaDeFoto, &QObject::destroyed, this, [this] { m_escolhaDeFoto = nullptr; });
    m_escolhaDeFoto->open();
}

void Tfrm4::btnCameraClick()
{
    if (!m_context.platform.hasCamera()) {
        escolheFoto();
        return;
    }
    if (m_camera)
        return;
    CameraPage& pagina = *m_layCamera;
    m_camera = new CameraCapture(this);
    pagina.btTirarFoto->setEnabled(false);
    pagina.VideoCamera->setImage(QImage());
    connect(m_camera, &CameraCapture::readyChanged, pagina.btTirarFoto, &QPushButton::setEnabled);
    connect(m_camera, &CameraCapture::viewfinderChanged, pagina.VideoCamera, &FittedPicture::setImage);
    connect(m_camera, &CameraCapture::captured, this, &Tfrm4::ActPhotoCameraDidFinishTaking);
    connect(m_camera, &CameraCapture::failed, this, [this] {
        fechaCamera();
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Não foi possível usar a câmera."));
    });
    m_context.pages.ShowLayoutEfeito(&pagina, PageArea::wholeArea);
    m_camera->start();
}

void Tfrm4::fechaCamera()
{
    // Called from the camera's own signals too: it goes once they have returned.
    if (m_camera) {
        m_camera->disconnect();
        m_camera->deleteLater();
        m_camera = nullptr;
    }
    if (m_context.pages.contem(m_layCamera.get()))
        m_context.pages.HideLayoutEfeito(m_layCamera.get(), true);
}

void Tfrm4::ActPhotoCameraDidFinishTaking(const QImage& foto)
{
    fechaCamera();
    ActPhotoLibraryDidFinishTaking(foto);
}

void Tfrm4::ActPhotoLibraryDidFinishTaking(const QImage& foto)
{
    // Only the shown picture changes; the photo file is written once the profile is saved.
    m_layPerfil->ImgFoto->setImage(foto);
}

void Tfrm4::btAlterarClick()
{
    ProfilePage& p = *m_layPerfil;
    Sessao& sessao = m_context.session;
    sessao.AmigoAlteracao = &sessao.Amigo;
    TAmigo& amigo = *sessao.AmigoAlteracao;
    const TAmigo aceito = amigo;

    amigo.setNome(p.edtNome->text());
    const BirthDate nascimento = p.nascimento->data();
    if (!nascimento.valid) {
        // The record keeps the date it had, in its eight digits.
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Data de Nascimento inválida !"));
        return;
    }
    amigo.setNascimento(nascimento.nascimento);
    amigo.setSexo(p.cbSexo->currentText());
    amigo.setPais(SoNumeros(p.edtPais->text()));
    const QString fone = SoNumeros(p.edtFone->text());
    amigo.setDDD(fone.left(2));
    amigo.setFone(fone.mid(2, 9));
    amigo.setEmail(p.edtEmail->text());
    amigo.CEP().setNumero(p.edtNumero->text());

    // The photo is made ready now and written only once the back office accepted the change.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !p.ImgFoto->image().save(&buffer, "PNG")) {
        QMessageBox::warning(p.window(), QStringLiteral("Zumlet TV"),
                             QStringLiteral("Não foi possível gravar a foto."));
        return;
    }

    const PedidoGravaAmigo pedido = PedidoGravaAmigo::para(MemberUpdateLine::Operation::Change, amigo);
    BackOfficeLink& link = m_context.IdFtpX;
    m_context.runBehindOverlay(
        this, [&link, pedido] { return GravaAmigo(link, pedido); },
        [this, aceito, png](const ResultadoTroca& result) {
            Sessao& s = m_context.session;
            if (result.estado != ResultadoTroca::Estado::Aceita) {
                // A refused change was not made: the record goes back to what the back office
                // holds. Without an answer it may have been made, so the screen's values stay.
                if (result.estado == ResultadoTroca::Estado::Recusada && !SemResposta(result))
                    s.Amigo = aceito;
                m_context.MensagemDeRecusa(result);
                return;
            }
            s.Amigo.setSenha(s.SenhaDigitada);
            QSaveFile arquivo(fotoDe(s.Amigo));
            const bool gravou =
                arquivo.open(QIODevice::WriteOnly) && arquivo.write(png) == png.size() && arquivo.commit();
            if (!gravou || !OwnerOnlyFile::restrict(fotoDe(s.Amigo)))
                QMessageBox::warning(m_layPerfil->window(), QStringLiteral("Zumlet TV"),
                                     QStringLiteral("Não foi possível gravar a foto: ") + arquivo.errorString());
            m_context.Mensagem(QStringLiteral("Parabéns !"), QStringLiteral("Alteração realizada..."));
            emit perfilAlterado(s.Amigo.Nome());
        });
}

void Tfrm4::LimpaCampos()
{
    m_layFaleComAgente->cbFaleComAgente->setCurrentIndex(0);
    m_layFaleComAgente->mTexto->clear();
}

void Tfrm4::MostraFaleComAgente()
{
    LimpaCampos();
    m_context.pages.ShowLayoutEfeito(m_layFaleComAgente.get(), PageArea::belowMenuBar);
}

void Tfrm4::btFaleComAgenteClick()
{
    TalkToUsPage& c = *m_layFaleComAgente;
    // A text box that was never written in has no lines; one of blank lines has some.
    if (c.mTexto->document()->isEmpty()) {
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Texto não informado."));
        return;
    }
    const QString assunto = c.cbFaleComAgente->currentText();
    const QStringList linhas = c.mTexto->toPlainText().split(QLatin1Char('\n'));
    const MailSettings conta = mailSettingsFor(m_context.settings);
    m_context.runBehindOverlay(
        this, [assunto, linhas, conta] { return EnviaEmail(assunto, conta.sender, QString(), linhas, conta); },
        [this](const MailResult& mail) {
            // The page and its text stay for another try, whatever went wrong.
            if (mail.outcome == MailResult::Outcome::TransmissionFailed) {
                // The server refused the message: its error, as every other mail tells it.
                MostraResultadoEmail(m_context, mail, QString());
                return;
            }
            if (!mail.sent()) {
                m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Verifique sua internet."));
                return;
            }
            emit contatoEnviado();
            m_context.Mensagem(QStringLiteral("Obrigado !"), QStringLiteral("Agradecemos pelo seu contato."));
        });
}

void Tfrm4::btParceirosClick()
{
    const QString arquivo = CaminhoLocal(QStringLiteral("parceiros.txt"));
    if (!QFileInfo::exists(arquivo))
        return;
    PartnerListPage& lista = *m_layParceiros;
    m_context.pages.ShowLayoutEfeito(&lista, PageArea::belowMenuBar);
    lista.lvView1->setUpdatesEnabled(false);
    lista.parceiros->clear();
    PartnerFile lido = PartnerFile::read(arquivo);
    if (!lido.partners.isEmpty()) {
        // The scratch record ends up holding the last partner line read.
        const PartnerLine& ultimo = lido.partners.constLast();
        TAmigo& parceiro = m_context.session.AmigoParceiro;
        parceiro.setCpfCnpj(FormataCNPJ(ultimo.document));
        parceiro.setNome(ultimo.nome);
        parceiro.setPercentual(ultimo.percentual / 10000.0);
        parceiro.setValorMax(ultimo.valorMax / 10000.0);
        parceiro.CEP().setLogradouro(ultimo.logradouro);
        parceiro.CEP().setBairro(ultimo.bairro);
        parceiro.CEP().setLocalidade(ultimo.localidade);
        parceiro.CEP().setUf(ultimo.uf);
    }
    lista.parceiros->setPartners(std::move(lido.partners));
    lista.lvView1->setUpdatesEnabled(true);
    if (lido.skipped > 0)
        qCWarning(lcUi).noquote() << QStringLiteral(
                                         "parceiros.txt: %1 linha(s) de parceiro com menos de %2 campos ignorada(s)")
                                         .arg(lido.skipped)
                                         .arg(PartnerLine::Fields);
    if (!lido.error.isEmpty())
        m_context.Mensagem(QStringLiteral("Ops!"), lido.error);
}

void Tfrm4::lvView1ItemClickEx(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const PartnerListModel::Item item = m_layParceiros->parceiros->item(index.row());
    PartnerDetailPage& d = *m_layParceiroDetail;
    TAmigo& parceiro = m_context.session.AmigoParceiro;
    d.lbCpfCnpjParceiro->setText(item.CpfCnpj);
    parceiro.setCpfCnpj(SoNumeros(item.CpfCnpj));
    d.lbParceiro->setText(item.Parceiro);
    parceiro.setNome(item.Parceiro);
    d.lbPercent->setText(item.Percent);
    d.lbValor->setText(item.Valor);
    d.lbLogradouro->setText(item.Logradouro);
    d.lbBairroParceiro->setText(item.Bairro);
    d.lbLocalidade->setText(item.Localidade);
    d.lbUF->setText(item.UF);
    if (m_context.session.flgInformarNota) {
        emit parceiroEscolhido(item.CpfCnpj, item.Parceiro);
        return;
    }
    d.lbTituloParceiro()->setText(item.Parceiro);
    m_context.pages.ShowLayoutEfeito(&d, PageArea::belowMenuBar);
}

void Tfrm4::lbMaisClick()
{
    const QString documento = SoNumeros(m_layParceiroDetail->lbCpfCnpjParceiro->text());
    // The local copy has a name of its own: "<document>.txt" is also the card line file of a
    // member whose document that is.
    const QString arqTxt = CaminhoLocal(QStringLiteral("parceiro_") + documento + QStringLiteral(".txt"));
    const QString titulo = QStringLiteral("+ Informações");
    // A text fetched once is shown from its local copy from then on, also offline.
    if (TamanhoDoArquivo(arqTxt) != 0) {
        emit textoPedido(arqTxt, titulo);
        return;
    }
    BackOfficeLink& link = m_context.IdFtpX;
    const QString publicado = documento + QStringLiteral(".txt");
    m_context.runTransaction(
        this, [&link, publicado, arqTxt] { return BaixaArquivo(link, publicado, arqTxt); },
        // Whatever arrived is shown; nothing arrived gives the empty page, without a message.
        [this, arqTxt, titulo](bool) { emit textoPedido(arqTxt, titulo); });
}

void Tfrm4::SpeedButton1Click()
{
    m_context.pages.HideLayoutEfeito(m_layParceiros.get(), true);
    m_layParceiros->parceiros->clear();
}
