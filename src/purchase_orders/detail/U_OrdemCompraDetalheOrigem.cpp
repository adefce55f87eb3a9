// The order detail's origin of the cattle, slaughter responsible and the producer's signature card.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <optional>

#include "forms/EditorSupport.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Errors.h"
#include "platform/os/Os.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "purchase_orders/detail/OrdemCompraDetalheSql.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/OrdemCompraRegras.h"

using erp::forms::recusa;

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace sqld = erp::purchase_orders::sql::detalhe;

// Resolves the codes typed or searched for origin and slaughter responsible into ids and names on
// the MainTable row, and derives the signature card, Funrural and live-weight data from that row.
// A search button stores the chosen code and calls the field's exit handler, so both entry ways
// share one lookup. The origin also decides whether a signature card is required, hence its
// handler ends by refreshing the card panel. AtivaEntidade loads the shared Q_Entidade, which the
// code after the call reads, so another AtivaEntidade call must not come between.
void TF_OrdemCompraDetalhe::ligaOrigem() {
    using erp::ui::connectHandler;
    connectHandler(b_destino_abate, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalhe::b_destino_abateClick);
    connectHandler(BTN_ResponsavelAbate, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick);
    connectHandler(bVisualizarCartaoAssinatura, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalhe::VisualizaCartaoAssinatura);
    SetOnExit(DBEdt_Procedencia, [this](QObject*) { DBEdt_ProcedenciaExit(); });
    SetOnExit(DBEDT_ResponsavelAbate, [this](QObject*) { DBEDT_ResponsavelAbateExit(); });
    // The four fields share one handler, which recalculates everything when the focus leaves,
    // whether or not the value changed.
    for (QWidget* w : {static_cast<QWidget*>(edtPesoOrigem), static_cast<QWidget*>(edtRendimentoNegociado),
                       static_cast<QWidget*>(edtLucroLote), static_cast<QWidget*>(edtReducaoCusto)})
        SetOnExit(w, [this](QObject*) { CalculaNegociacaoPesoVivo(); });
}

void TF_OrdemCompraDetalhe::b_destino_abateClick() {
    if (erp::forms::podeTerFoco(DBEdt_Procedencia)) DBEdt_Procedencia->setFocus();
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqld::Procedencias, 1, 2, 3, pgWordSearch);
    // A cancelled search returns before editaLinha, so it does not put the order into editing.
    if (v.isNull()) return;
    editaLinha();
    MainTable->FieldByName(QStringLiteral("SIGLA"))->SetValue(v);
    // Setting the field from code fires no exit event, so the lookup is called directly.
    DBEdt_ProcedenciaExit();
}

void TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit() {
    editaLinha();
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    // Trimming makes a code of blanks count as empty, which clears the origin without a warning.
    const QString sigla = campo("SIGLA")->AsString().trimmed();
    if (sigla.isEmpty()) {
        for (const char* c :
             {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO_DESTINO_ABATE", "EXIGE_CONFERENCIA_ASSINATURA"})
            campo(c)->Clear();
    } else {
        // A known code brings its description, id and flags with it, so these columns follow SIGLA
        // and are not typed by the user.
        auto q = consulta(sqld::Procedencia);
        q->ParamByName(QStringLiteral("SIGLA")).SetAsString(sigla);
        q->Open();
        if (!q->IsEmpty()) {
            campo("RASTREADO")->SetValue(q->FieldByName(QStringLiteral("RASTREADO"))->AsInteger());
            campo("DESCRICAO_DESTINO_ABATE")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
            campo("ID_DESTINO_ABATE")->SetValue(q->FieldByName(QStringLiteral("ID_DESTINO_ABATE"))->Value());
            campo("EXIGE_CONFERENCIA_ASSINATURA")
                ->SetValue(q->FieldByName(QStringLiteral("EXIGE_CONFERENCIA_ASSINATURA"))->AsInteger());
        } else {
            campo("DESCRICAO_DESTINO_ABATE")->Clear();
            erp::ui::dialogs().MessageDlg(msg::SiglaNaoCadastrada, MsgDlgType::Warning, MsgDlgButtons::Ok);
            if (erp::forms::podeTerFoco(DBEdt_Procedencia)) DBEdt_Procedencia->setFocus();
            // The unknown code is wiped, so leaving the field again without typing takes the empty
            // branch instead of warning twice.
            campo("SIGLA")->Clear();
            campo("EXIGE_CONFERENCIA_ASSINATURA")->SetAsInteger(0);
        }
    }
    // Runs after all three outcomes, because each of them changes EXIGE_CONFERENCIA_ASSINATURA, on
    // which the panel depends.
    AtualizaCartaoAssinatura();
}

void TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick() {
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqld::EntidadesAtivas, 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    editaLinha();
    MainTable->FieldByName(QStringLiteral("CODIGO_RESPONSAVEL_ABATE"))->SetValue(v);
    // As with the origin, the exit handler must be called by hand; it turns the code into id and
    // name, or rejects it.
    DBEDT_ResponsavelAbateExit();
}

void TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit() {
    editaLinha();
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    // The responsible is optional here: an empty code clears the id and name and leaves without a
    // lookup or message.
    if (campo("CODIGO_RESPONSAVEL_ABATE")->AsString().trimmed().isEmpty()) {
        campo("ID_ENTIDADE_RESPONSAVEL_ABATE")->Clear();
        campo("RESPONSAVEL_ABATE")->Clear();
        return;
    }
    AtivaEntidade(campo("CODIGO_RESPONSAVEL_ABATE")->AsFloat());
    if (Q_Entidade.IsEmpty())
        campo("ID_ENTIDADE_RESPONSAVEL_ABATE")->Clear();
    else
        campo("ID_ENTIDADE_RESPONSAVEL_ABATE")
            ->SetValue(Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
    // The test relies on a cleared id reading as 0, so an entity that was not found and one whose
    // id is 0 end in the same refusal.
    if (campo("ID_ENTIDADE_RESPONSAVEL_ABATE")->AsFloat() == 0) {
        campo("RESPONSAVEL_ABATE")->Clear();
        campo("CODIGO_RESPONSAVEL_ABATE")->Clear();
        erp::ui::dialogs().MessageDlg(msg::ResponsavelNaoEncontrado, MsgDlgType::Warning, MsgDlgButtons::Ok);
        if (erp::forms::podeTerFoco(DBEDT_ResponsavelAbate)) DBEDT_ResponsavelAbate->setFocus();
        // The user has already been told, so the exception serves to stop whatever called this
        // handler; code after the call does not run.
        throw erp::core::EAbort();
    }
    if (EntidadeAtiva(campo("ID_ENTIDADE_PROPRIETARIO")->AsFloat()) != 1) {
        recusa(msg::PecuaristaInativo, erp::ui::MsgDlgType::Error);
    }
    campo("RESPONSAVEL_ABATE")->SetValue(Q_Entidade.FieldByName(QStringLiteral("NOME"))->Value());
}

void TF_OrdemCompraDetalhe::AtualizaCartaoAssinatura() {
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    // Hidden before the query, so that a failure while reading the card does not leave the button
    // of an earlier producer on screen.
    bVisualizarCartaoAssinatura->setVisible(false);
    const bool exige = campo("EXIGE_CONFERENCIA_ASSINATURA")->AsInteger() == 1;
    const bool temPecuarista = !campo("ID_PECUARISTA")->IsNull();
    bool existe = false;
    QString vigencia;
    // The card is looked up just when the origin requires it and the order has a producer.
    // Otherwise existe stays false and vigencia empty, and situacaoCartao decides from the first
    // two flags what the panel shows.
    if (exige && temPecuarista) {
        // The dataset may still hold the previous producer's card; closing it makes Open run again
        // with the new key.
        Q_PecuaristaCartaoAssinatura.Close();
        Q_PecuaristaCartaoAssinatura.ParamByName(QStringLiteral("id_entidade_proprietario"))
            .SetValue(campo("ID_PECUARISTA")->Value());
        Q_PecuaristaCartaoAssinatura.Open();
        existe = !Q_PecuaristaCartaoAssinatura.IsEmpty();
        if (existe) {
            erp::db::Field* v = Q_PecuaristaCartaoAssinatura.FieldByName(QStringLiteral("DATA_VIGENCIA"));
            // A card without a validity date is still a card: the text stays empty while existe
            // remains true.
            if (!v->IsNull()) vigencia = v->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
    const SituacaoCartao s = situacaoCartao(exige, temPecuarista, existe, vigencia);
    pnlCartaoAssinatura->setVisible(s.painel);
    QPalette p = pnlCartaoAssinatura->palette();
    p.setColor(QPalette::Window, s.anexado ? QColor(0, 185, 0) : QColor(Qt::red));
    pnlCartaoAssinatura->setPalette(p);
    lblCartaoAssinatura->setText(s.texto);
    bVisualizarCartaoAssinatura->setVisible(s.anexado);
}

void TF_OrdemCompraDetalhe::VisualizaCartaoAssinatura() {
    // No query is made here: the row is the one AtualizaCartaoAssinatura loaded. A closed dataset,
    // an empty one and a blank file name all end in the same message that nothing is attached.
    const bool carregado = Q_PecuaristaCartaoAssinatura.Active() && !Q_PecuaristaCartaoAssinatura.IsEmpty();
    const QString nome =
        carregado
            ? Q_PecuaristaCartaoAssinatura.FieldByName(QStringLiteral("CARTAO_ASSINATURA_NOME"))->AsString()
            : QString();
    if (nome.trimmed().isEmpty()) {
        erp::ui::dialogs().MessageDlg(msg::CartaoNaoAnexado, MsgDlgType::Information, MsgDlgButtons::Ok);
        return;
    }
    // The stored name decides two things: the file name used on disk and whether the system may be
    // asked to open it.
    const DestinoCartao destino = destinoCartao(nome);
    QString caminho;
    try {
        // The user's own folder, never a shared one: the card is a personal document.
        caminho = QDir(erp::os::workingFolder()).filePath(destino.arquivo);
        QFile arquivo(caminho);
        // Truncate empties an earlier copy of the same name, so a shorter card does not keep the
        // tail of a longer one.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(arquivo.errorString().toStdString());
        // Rights are narrowed to the owner while the file is still empty, before the card's bytes
        // are written.
        arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray dados =
            Q_PecuaristaCartaoAssinatura.FieldByName(QStringLiteral("CARTAO_ASSINATURA_ARQUIVO"))->AsBytes();
        // A count below the size of the data, as on a full disk, is an error; without the test a
        // cut-off card would be opened as if complete.
        if (arquivo.write(dados) != dados.size())
            throw std::runtime_error(arquivo.errorString().toStdString());
        // Closing flushes the buffer, so the program that opens the file finds all the bytes.
        arquivo.close();
    } catch (const std::exception& e) {
        // File and database errors alike leave with the same card message in front and the cause
        // after it.
        throw std::runtime_error((msg::ErroCartao + QString::fromUtf8(e.what())).toStdString());
    }
    // Only documents and pictures are handed to the system to open; anything else is left where it is.
    if (destino.abrir) {
        // If the system cannot open the file, the error carries the path, since the copy is
        // already on disk and can be opened by hand.
        if (!erp::ui::dialogs().ShellOpen(caminho))
            throw std::runtime_error((msg::ErroCartao + QStringLiteral(" ") + caminho).toStdString());
    } else {
        erp::ui::dialogs().MessageDlg(msg::cartaoSalvo(QDir::toNativeSeparators(caminho)),
                                      MsgDlgType::Information, MsgDlgButtons::Ok);
    }
}

// ---- Funrural -------------------------------------------------------------------------------------------

std::optional<FunruralPecuarista> TF_OrdemCompraDetalhe::leFunrural(double idEntidade) {
    auto q = consulta(sqld::FunruralPecuarista);
    q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidade);
    q->Open();
    // No row gives nullopt, which callers can tell apart from a producer whose values are all 0.
    if (q->IsEmpty()) return std::nullopt;
    FunruralPecuarista p;
    p.destaca = int(q->FieldByName(QStringLiteral("DESTACA_FUNRURAL"))->AsInteger());
    p.tipoPessoa = q->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString();
    p.incidencia = q->FieldByName(QStringLiteral("INCIDENCIA_FUNRURAL"))->AsString();
    p.aliquota = q->FieldByName(QStringLiteral("ALIQUOTA_FUNRURAL"))->AsFloat();
    return p;
}

void TF_OrdemCompraDetalhe::atualizaAliquotaFunrural() {
    // isHidden looks at the label's own flag. isVisible would also be false while the form itself
    // is not yet shown, and the rate would then be skipped during loading.
    if (Label27->isHidden()) return;
    AtivaEntidade(MainTable->FieldByName(QStringLiteral("Código Pecuarista"))->AsFloat());
    // From here on, a missing entity, missing Funrural data or no rate from aliquotaFunrural each
    // leave both the label and v_aliquota_funrural as they were.
    if (Q_Entidade.IsEmpty()) return;
    const auto p = leFunrural(Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    if (!p) return;
    const auto aliquota =
        aliquotaFunrural(*p, Q_Parametros.FieldByName(QStringLiteral("FUNRURAL_PESSOA_FISICA"))->AsFloat(),
                         Q_Parametros.FieldByName(QStringLiteral("FUNRURAL_PESSOA_JURIDICA"))->AsFloat());
    if (!aliquota) return;
    lblFunrural->setText(QString::number(*aliquota));
    // The label and the member are set together so that the rate shown and the rate kept agree.
    v_aliquota_funrural = *aliquota;
}

void TF_OrdemCompraDetalhe::mostraFunrural() {
    // Active and IsEmpty are tested first, so the parameter is not read from a closed or empty
    // dataset; in those cases the rate stays hidden.
    const bool imprime = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                         Q_Parametros.FieldByName(QStringLiteral("IMPRIME_INSS"))->AsInteger() == 1;
    if (!imprime) {
        Label27->setVisible(false);
        lblFunrural->setVisible(false);
        return;
    }
    if (MainTable->FieldByName(QStringLiteral("Funrural"))->AsInteger() != 0) {
        // An exempt order shows no rate.
        lblFunrural->setText(QStringLiteral("0"));
        Label27->clear();
        Label27->setVisible(false);
        lblFunrural->setVisible(false);
    } else {
        Label27->setVisible(true);
        lblFunrural->setVisible(true);
        // A starting value that the call below may replace: with 1.5 in FUNRURAL_PESSOA_FISICA and
        // 1.2 returned for the producer, the label ends at 1.2; with no rate returned it stays at
        // 1.5.
        lblFunrural->setText(Q_Parametros.FieldByName(QStringLiteral("FUNRURAL_PESSOA_FISICA"))->AsString());
        Label27->setText(Q_Parametros.FieldByName(QStringLiteral("DESCRICAO_FUNRURAL"))->AsString());
    }
    // Must come last, because it does nothing while Label27 is hidden, which is how an exempt
    // order keeps its 0.
    atualizaAliquotaFunrural();
}

void TF_OrdemCompraDetalhe::confereProdutorAoMostrar() {
    erp::db::Field* codigo = MainTable->FieldByName(QStringLiteral("Código Pecuarista"));
    // An order without a producer yet has nothing to check, so no warning appears.
    if (codigo->IsNull() || codigo->AsFloat() == 0) return;
    AtivaEntidade(codigo->AsFloat());
    // An unknown code becomes id 0, and the relationship query runs with it rather than with the
    // id of an earlier entity.
    const double id =
        Q_Entidade.IsEmpty() ? 0 : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    auto rel = consulta(sqld::Relacionamento);
    rel->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(id);
    rel->ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsFloat(tipoEntidade("Proprietario"));
    rel->Open();
    erp::db::Field* nome = MainTable->FieldByName(QStringLiteral("Pecuarista"));
    if (!rel->IsEmpty()) {
        const QVariant n = Q_Entidade.FieldByName(QStringLiteral("NOME"))->Value();
        // The row goes into editing just when the registered name differs, so showing an order
        // that is up to date does not mark it as changed.
        if (nome->Value() != n) {
            editaLinha();
            nome->SetValue(n);
        }
    } else {
        erp::ui::dialogs().MessageDlg(msg::PecuaristaNaoValido, MsgDlgType::Information, MsgDlgButtons::Ok);
        if (erp::forms::podeTerFoco(DBEdit2)) DBEdit2->setFocus();
        editaLinha();
        nome->Clear();
    }
    const auto p = leFunrural(id);
    // The check box needs both a Funrural row and a value of 1 in it; a producer without a row
    // hides it.
    DBCheckBox4->setVisible(p && p->destaca == 1);
}

// ---- live weight ----------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::CalculaNegociacaoPesoVivo() {
    editaLinha();
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    // Slaughter weight and head count come from the order's weighings, the other inputs from the
    // row being edited, so values not yet saved count too.
    auto q = consulta(sqld::PesagensOrdem);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetValue(campo("ID_ORDEM_COMPRA_GADO")->Value());
    q->Open();
    const PesoVivo r = negociacaoPesoVivo(
        campo("PESO_ORIGEM")->AsFloat(), campo("RENDIMENTO_NEGOCIADO")->AsFloat(),
        campo("PESO_LIQUIDO_BALANCAO")->AsFloat(), q->FieldByName(QStringLiteral("PESO_ABATE"))->AsFloat(),
        int(q->FieldByName(QStringLiteral("CABECAS"))->AsInteger()));
    campo("RENDIMENTO_REAL")->SetAsFloat(r.rendimentoReal);
    // PESO_LIQUIDO_BALANCAO is both an input and a result: the next run starts from the value
    // written here.
    campo("PESO_LIQUIDO_BALANCAO")->SetAsFloat(r.pesoLiquidoBalancao);
    campo("QUEBRA_PESO_VIAGEM_CB")->SetAsFloat(r.quebraPesoViagemCb);
    campo("QUEBRA_SOBRA_CB")->SetAsFloat(r.quebraSobraCb);
}
