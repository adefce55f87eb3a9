/*
 * Turns the options of one purchase order into a settlement report and previews it, prints it or
 * queues it for e-mail. Every route copies the dialog's values into the working fields and calls
 * AbreDadosRelatorio, which opens the datasets and answers with the layout that picks the report.
 * With no layout or no rows it warns and aborts, so the callers go on only with something to
 * print. The opener must set the order fields before the dialog shows, because FormShow already
 * queries with vORDEM_COMPRA. Queueing reads all files into memory before it inserts the
 * notification and its attachments in one transaction.
 */
#include "lots_settlement/settlement_report/U_OrdemCompraDetalheRelAdiantamento.h"

#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

#include "forms/LayoutBuilder.h"
#include "forms/NumEdit.h"
#include "forms/ScreenKit.h"
#include "forms/U_Preview.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/romaneio/U_Romaneio.h"
#include "lots_settlement/romaneio_reports/RomaneioLayoutH.h"
#include "lots_settlement/settlement_report/AcertoRelatorioSql.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/os/Os.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

namespace erp::lots_settlement {

namespace sql = sql_acerto_relatorio;
using ui::dialogs;
using ui::MsgDlgButtons;
using ui::MsgDlgType;

namespace {

const QString kSemRemetente =
    QStringLiteral("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa"
                   " -> Parâmetros Internet ->  E-Mail Setor Compras)");
const QString kSemEmailPecuarista = QStringLiteral(
    "Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\r\n"
    "nos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\r\n"
    "cadastrados.");
const QString kSemLayout =
    QStringLiteral("Layout do acerto não configurado nos parâmetros da empresa (A, B ou C).");
const QString kSemDados = QStringLiteral("Não há dados para impressão do relatório!");

// Looks the connection up by alias on each call and throws when it is missing, so callers get a
// reference they need not test. The exception is a plain runtime_error, which the database handler
// in EnviarEmail does not catch.
db::Database& banco() {
    db::Database* d = db::Database::FindByAlias(QStringLiteral("Data_Base"));
    if (!d) throw std::runtime_error("Data_Base is not open");
    return *d;
}

// Identifiers arrive as doubles. Going through qlonglong drops any fraction and avoids the
// exponent form: 1234567 gives "1234567", where QString::number on the double would give
// "1.23457e+06" and spoil a file name.
QString inteiro(double v) {
    return QString::number(qlonglong(v));
}

// Files the queue reads are the user's alone.
void somenteDono(const QString& arquivo) {
    // setPermissions replaces the whole set, so naming only the two owner flags also removes group
    // and other access.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Throws when the file cannot be opened. EnviarEmail calls it before its transaction, so an
// unreadable attachment stops the sending with no row written.
QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Não foi possível ler o arquivo " + arquivo).toStdString());
    return f.readAll();
}

} // namespace

// The reports keep a reference to the datasets, so m_dados must be built first and destroyed last.
// The order of the two members in the class guarantees this; keep it.
TF_OrdemCompraDetalheRelAdiantamento::TF_OrdemCompraDetalheRelAdiantamento(QWidget* parent)
    : TF_Print_Form5(parent), m_dados(std::make_unique<DadosAcertoRelatorio>()),
      m_relatorios(std::make_unique<RelatoriosAcerto>(*m_dados)) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRelAdiantamento"));
    SetCaption(QStringLiteral("Relatório de Acerto"));
    resize(420, 300);
    B_Envia->show();
    OrganizaBotoesBarra(ToolBar1); // "&Envia" takes its place before "&Sair"
    ckbInformaValorAdiantamento = new QCheckBox(QStringLiteral("Valor do Adiantamento"), this);
    ckbInformaValorAdiantamento->setObjectName(QStringLiteral("ckbInformaValorAdiantamento"));
    edtValorAdiantamento = new TNumEdit(this);
    edtValorAdiantamento->setObjectName(QStringLiteral("edtValorAdiantamento"));
    edtValorAdiantamento->setToolTip(QStringLiteral("Informe o Valor do Adiantamento"));
    edtValorAdiantamento->SetDecimals(2);
    edtValorAdiantamento->SetShowSeparator(true);
    ckbImprimirGraxaria = new QCheckBox(QStringLiteral("Imprimir Graxaria"), this);
    ckbImprimirGraxaria->setObjectName(QStringLiteral("ckbImprimirGraxaria"));
    ckbImprimirContasBancarias =
        new QCheckBox(QStringLiteral("Imprimir Contas Bancárias do Pecuarista no Cabeçalho"), this);
    ckbImprimirContasBancarias->setObjectName(QStringLiteral("ckbImprimirContasBancarias"));
    chkRomaneioDoAbate = new QCheckBox(QStringLiteral("Enviar o Romaneio do Abate por e-mail"), this);
    chkRomaneioDoAbate->setObjectName(QStringLiteral("chkRomaneioDoAbate"));
    QVBoxLayout* c = ClientLayout();
    c->setContentsMargins(12, 12, 12, 12);
    auto* linha = new QHBoxLayout;
    linha->addWidget(ckbInformaValorAdiantamento);
    linha->addWidget(edtValorAdiantamento);
    c->addLayout(linha);
    for (QWidget* w :
         {static_cast<QWidget*>(ckbImprimirGraxaria), static_cast<QWidget*>(ckbImprimirContasBancarias),
          static_cast<QWidget*>(chkRomaneioDoAbate)})
        c->addWidget(w);
    c->addStretch(1);

    // clicked fires for the user's action but not for setChecked, which is why FormShow calls this
    // handler itself.
    ui::connectHandler(ckbInformaValorAdiantamento, &QCheckBox::clicked, this,
                       &TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick);
    ui::connectHandler(edtValorAdiantamento, &QLineEdit::textChanged, this,
                       &TF_OrdemCompraDetalheRelAdiantamento::edtValorAdiantamentoChange);
    ui::connectHandler(B_Envia, &QToolButton::clicked, this,
                       &TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick);

    m_relatorios->logotipo = [] { return RetornaLogotipoEmpresa(); };
    m_relatorios->usuario = [] { return RetornaUsuarioBanco(); };
    // Runs when a report asks for the country, not while the dialog is being built. No
    // configuration row gives an invalid QVariant.
    m_relatorios->codigoPais = [] {
        db::Query q;
        forms::setUpQuery(q, "Q_CodigoPais", sql::CodigoPais);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->Value();
    };
}

TF_OrdemCompraDetalheRelAdiantamento::~TF_OrdemCompraDetalheRelAdiantamento() = default;

// Puts the options back to their defaults on every show and proposes the advance already settled
// for the order, or 0 when the query has no row.
void TF_OrdemCompraDetalheRelAdiantamento::FormShow() {
    TF_Print_Form5::FormShow();
    ckbInformaValorAdiantamento->setChecked(true);
    ckbInformaValorAdiantamentoClick();
    ckbImprimirGraxaria->setChecked(false);
    ckbImprimirContasBancarias->setChecked(false);
    chkRomaneioDoAbate->setChecked(false);
    db::Query q;
    forms::setUpQuery(q, "Q_AdiantamentoAcertado", sql::AdiantamentoAcertado);
    q.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(vORDEM_COMPRA);
    q.Open();
    edtValorAdiantamento->SetValue(q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("VALOR"))->AsFloat());
    // textChanged stays silent when the new text equals the old one, so the working field is set
    // explicitly.
    edtValorAdiantamentoChange();
    nomeArquivoRomaneio.clear();
    nomeArquivoRomaneioLotes.clear();
}

// Unticking sets the amount to 0 and locks the edit, painted in the button colour. Ticking again
// only unlocks it: the earlier amount is not restored. vINFORMA_ADTO carries the choice to the
// datasets as 1 or 0.
void TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick() {
    const bool informa = ckbInformaValorAdiantamento->isChecked();
    if (!informa) edtValorAdiantamento->SetValue(0);
    edtValorAdiantamento->setReadOnly(!informa);
    QPalette p = edtValorAdiantamento->palette();
    p.setColor(QPalette::Base, palette().color(informa ? QPalette::Base : QPalette::Button));
    edtValorAdiantamento->setPalette(p);
    vINFORMA_ADTO = informa ? 1 : 0;
}

void TF_OrdemCompraDetalheRelAdiantamento::edtValorAdiantamentoChange() {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
}

// Opens the datasets with the current fields and returns the layout they chose.
// vVALOR_ADIANTAMENTO and vIMPRIME_GRAXARIA must be up to date before the call; the bank accounts
// option is read from its check box here.
LayoutAcerto TF_OrdemCompraDetalheRelAdiantamento::AbreDadosRelatorio() {
    ArgumentosAcerto a;
    a.ordem = vORDEM_COMPRA;
    a.filtraLote = int(vFILTRA_LOTE_ABATE);
    a.possuiContrato = vPOSSUI_CONTRATO;
    a.reciboUnico = int(vIMPRIME_RECIBO_UNICO);
    a.informaAdto = int(vINFORMA_ADTO);
    a.adiantamento = vVALOR_ADIANTAMENTO;
    a.graxaria = int(vIMPRIME_GRAXARIA);
    a.aliquotaFunrural = vALIQUOTA_FUNRURAL;
    const LayoutAcerto l = m_dados->AbreDadosRelatorio(a);
    m_relatorios->agruparPorIdade = vAGRUPAR_POR_IDADE;
    m_relatorios->imprimirContasBancarias = ckbImprimirContasBancarias->isChecked();
    // This test comes before dataset(l) is dereferenced, as Nenhum names no layout. The code below
    // relies on Abort leaving the method.
    if (l == LayoutAcerto::Nenhum) {
        dialogs().MessageDlg(kSemLayout, MsgDlgType::Warning, MsgDlgButtons::Ok);
        ui::Abort();
    }
    if (m_dados->dataset(l)->IsEmpty()) {
        dialogs().MessageDlg(kSemDados, MsgDlgType::Information, MsgDlgButtons::Ok);
        ui::Abort();
    }
    return l;
}

// Refreshes the working fields first, since AbreDadosRelatorio does not read the advance or the
// rendering option from the controls. The report pointer is used without a test because a missing
// layout has already aborted.
void TF_OrdemCompraDetalheRelAdiantamento::imprime(bool impressora) {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    report::BandedReport* r = m_relatorios->relatorio(AbreDadosRelatorio());
    if (impressora) {
        report::print(*r, report::Device::Printer);
        return;
    }
    forms::ShowInOwnPreview(this, *r);
}

void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaClick() {
    imprime(false);
}

void TF_OrdemCompraDetalheRelAdiantamento::B_ImprimeClick() {
    imprime(true);
}

void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick() {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    EnviarEmail();
}

// Gives the lot numbers as text, in the order of the query, or an empty list. GeraArquivosRomaneio
// and EnviarEmail both use it, so files are written and looked for with the same lots.
QStringList TF_OrdemCompraDetalheRelAdiantamento::lotesListados() const {
    db::Query q;
    forms::setUpQuery(q, "Q_LotesListados", sql::LotesListados);
    q.Open();
    QStringList lotes;
    for (q.First(); !q.Eof(); q.Next())
        lotes << inteiro(q.FieldByName(QStringLiteral("NUMERO"))->AsFloat());
    return lotes;
}

void TF_OrdemCompraDetalheRelAdiantamento::GeraArquivosRomaneio(const QString& pasta) {
    db::Query q;
    forms::setUpQuery(q, "Q_LayoutRomaneio", sql::LayoutRomaneio);
    q.Open();
    const QString layout =
        q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("LAYOUT"))->AsString().trimmed();
    // An exact, case-sensitive match after trimming. A missing row or any other value takes the
    // text file branch below.
    if (layout == QLatin1String("LAYOUT_H")) {
        RomaneioLayoutH romaneio(QStringLiteral("Romaneo de Faena"));
        romaneio.AbreOrdem(vORDEM_COMPRA, int(vFILTRA_LOTE_ABATE));
        // Order 1234 gives ROMANEIO_DE_ABATE_ACERTO_OC1234.PDF.
        nomeArquivoRomaneio =
            QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC") + inteiro(vORDEM_COMPRA) + QStringLiteral(".PDF");
        const QString escrito = romaneio.GravaPdf(pasta + nomeArquivoRomaneio);
        if (escrito.isEmpty())
            nomeArquivoRomaneio.clear(); // no weighings: no attachment
        else
            somenteDono(escrito);
        return;
    }
    const QString empresa =
        m_dados->Q_Parametros.IsEmpty()
            ? QString()
            : m_dados->Q_Parametros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString();
    std::vector<double> lotes;
    for (const QString& l : lotesListados())
        lotes.push_back(l.toDouble());
    for (const QString& arquivo :
         TRomaneio::ArquivosRomaneioAcerto(vORDEM_COMPRA, lotes, CodigoEmpresa{empresa.toDouble()})) {
        somenteDono(arquivo);
        // Each pass overwrites the name, so the last file remains. EnviarEmail only tests whether
        // it is empty and builds the name of each lot itself.
        nomeArquivoRomaneioLotes = QFileInfo(arquivo).fileName();
    }
}

// The order matters: confirmation, template, datasets, address checks, files, rows. A missing
// sender or recipient therefore aborts before anything is written to disk or to the queue.
void TF_OrdemCompraDetalheRelAdiantamento::EnviarEmail() {
    if (dialogs().MessageDlg(QStringLiteral("Deseja enviar o acerto para o email do Pecuarista?"),
                             MsgDlgType::Warning, MsgDlgButtons::YesNo,
                             QStringLiteral("Atenção")) != ui::DialogResult::Yes)
        return;
    db::Query modelo;
    forms::setUpQuery(modelo, "Q_Template", sql::Template);
    modelo.Open();
    // Without a template row each text is empty: the subject and sender then use their fallbacks
    // below, and the message body has none.
    auto doModelo = [&](const char* c) {
        return modelo.IsEmpty() ? QString() : modelo.FieldByName(QString::fromLatin1(c))->AsString();
    };
    // Reopens the datasets, which the PDF below also reads. The first row supplies the names and
    // addresses.
    const LayoutAcerto l = AbreDadosRelatorio();
    db::DataSet* d = m_dados->dataset(l);
    d->First();
    // A column absent from the chosen layout's dataset gives an empty text instead of an error.
    auto texto = [&](const char* c) {
        const db::Field* f = d->FindField(QString::fromLatin1(c));
        return f ? f->AsString() : QString();
    };
    const db::Field* abate = d->FindField(QStringLiteral("DATA_ABATE"));
    const QString dataAbate = abate && !abate->IsNull() ? core::DateToStr(abate->AsDateTime()) : QString();
    // These values serve both subject and message; the producer's name is added for the message
    // only.
    const std::vector<std::pair<QString, QString>> empresa = {
        {QStringLiteral("<DATA_ABATE>"), dataAbate},
        {QStringLiteral("<NOME_FANTASIA_EMPRESA>"), texto("NOME_FANTASIA_EMPRESA")},
        {QStringLiteral("<CIDADE_EMPRESA>"), texto("CIDADE_EMPRESA")},
        {QStringLiteral("<UF_EMPRESA>"), texto("UF_EMPRESA")}};
    QString assunto = acerto_relatorio::substitui(doModelo("ASSUNTO"), empresa);
    std::vector<std::pair<QString, QString>> mensagemValores = {
        {QStringLiteral("<NOME_PECUARISTA>"), texto("PECUARISTA")}};
    mensagemValores.insert(mensagemValores.end(), empresa.begin(), empresa.end());
    const QString mensagem = acerto_relatorio::substitui(doModelo("MENSAGEM"), mensagemValores);
    // The template's sender wins, then the buyer's address. Trimming comes before each test, so a
    // value of blanks counts as missing.
    QString remetente = doModelo("EMAIL_REMETENTE").trimmed();
    if (remetente.isEmpty()) remetente = texto("E_MAIL_COMPRADOR").trimmed();
    if (remetente.isEmpty()) {
        dialogs().MessageDlg(kSemRemetente, MsgDlgType::Error, MsgDlgButtons::Ok);
        ui::Abort();
    }
    const QString destinatario = texto("E_MAIL_PECUARISTA").trimmed();
    if (destinatario.isEmpty()) {
        dialogs().MessageDlg(kSemEmailPecuarista, MsgDlgType::Error, MsgDlgButtons::Ok);
        ui::Abort();
    }
    if (assunto.isEmpty()) assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");

    // Every file first, in the user's own folder and never on paper; then the rows, all or none.
    const QString pasta = os::workingFolder();
    const QString n = inteiro(vORDEM_COMPRA);
    const QString nomeAcerto = QStringLiteral("ACERTO_OC") + n + QStringLiteral(".PDF");
    const QString acerto =
        report::print(*m_relatorios->relatorio(l), report::Device::PDFFile, pasta + nomeAcerto);
    somenteDono(acerto);
    QList<std::pair<QString, QByteArray>> anexos{{nomeAcerto, conteudo(acerto)}};
    QStringList temporarios;
    // Holds the list by reference, so names added later are removed too, on every way out of the
    // method. The attachments are already in memory by then. The list is declared first and so
    // outlives this object.
    struct Remove {
        QStringList& arquivos;
        ~Remove() {
            for (const QString& a : arquivos)
                QFile::remove(a); // a file that cannot be removed stays
        }
    } remove{temporarios};
    if (chkRomaneioDoAbate->isChecked()) {
        // Names left from an earlier sending would otherwise choose the branch below.
        nomeArquivoRomaneio.clear();
        nomeArquivoRomaneioLotes.clear();
        GeraArquivosRomaneio(pasta);
        if (!nomeArquivoRomaneio.isEmpty()) {
            // Listed before it is read, so the file is still removed if reading throws.
            temporarios << pasta + nomeArquivoRomaneio;
            anexos.append({nomeArquivoRomaneio, conteudo(pasta + nomeArquivoRomaneio)});
        } else if (!nomeArquivoRomaneioLotes.isEmpty()) {
            for (const QString& lote : lotesListados()) {
                // Order 1234 and lot 5 give ROMANEIO_DE_ABATE_ACERTO_OC1234LOTE_5.txt. The name
                // must match what TRomaneio wrote: a lot whose file is not found goes without an
                // attachment and without a message.
                const QString nome = QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC") + n +
                                     QStringLiteral("LOTE_") + lote + QStringLiteral(".txt");
                temporarios << pasta + nome;
                if (QFile::exists(pasta + nome)) anexos.append({nome, conteudo(pasta + nome)});
            }
        }
    }

    try {
        db::Database& b = banco();
        db::TransactionGuard guarda(b, db::TransactionMode::Join);
        // One number for the notification and all its attachments. The notification goes in first,
        // as the attachment rows refer to it.
        const double id = ProximoValorSequencia(QStringLiteral("TORQA.SQ_NOTIFICACAO"));
        db::Binds v;
        v.set(QStringLiteral("ID_NOTIFICACAO"), id);
        v.set(QStringLiteral("ID_PROCESSO_NOTIFICACAO"),
              modelo.IsEmpty() ? QVariant()
                               : modelo.FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->Value());
        v.set(QStringLiteral("TIPO"), QStringLiteral("E"));
        v.set(QStringLiteral("REMETENTE"), remetente);
        v.set(QStringLiteral("DESTINATARIO"), destinatario);
        v.set(QStringLiteral("ASSUNTO"), assunto);
        v.set(QStringLiteral("MENSAGEM"), mensagem);
        v.set(QStringLiteral("TABELA"), QStringLiteral("TORQA_PEC.LOTE_ABATE"));
        v.set(QStringLiteral("CHAVE"), 0);
        v.set(QStringLiteral("CODIGO_EMPRESA"),
              m_dados->Q_Parametros.IsEmpty()
                  ? QVariant()
                  : m_dados->Q_Parametros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        b.Execute(sql::InsereNotificacao, v);
        for (const auto& [nome, bytes] : anexos) {
            db::Binds a;
            a.set(QStringLiteral("ID_NOTIFICACAO"), id);
            a.set(QStringLiteral("ANEXO"), bytes);
            a.set(QStringLiteral("NOME_ARQUIVO"), nome);
            b.Execute(sql::InsereAnexo, a);
        }
        // Reached only after the last attachment is in; a failure in any insert skips it.
        guarda.commit();
    } catch (const db::EDatabaseError& e) {
        // Only database errors are reported here; any other exception goes on to the caller.
        dialogs().MessageDlg(QStringLiteral("Erro ao gerar Notificação. Erro: ") +
                                 QString::fromStdString(e.what()),
                             MsgDlgType::Error, MsgDlgButtons::Ok);
    }
}

} // namespace erp::lots_settlement
