// The order detail's items and prices: the rules every item passes when it is posted (its price situation
// against the price table or the daily quota), the removal of an item, the discount tables that follow the
// items' species, the lot-price check against the quota at the release for invoicing, the items' reference
// prices of the property's state and the assessor's commission rates per species.
#include <QAction>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "forms/Recusa.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/items/OrdemCompraItensRegras.h"
#include "purchase_orders/detail/items/PaginaNegociacao.h"
#include "purchase_orders/detail/items/U_OrdemCompraItens.h"
#include "purchase_orders/detail/prices/OrdemCompraPrecosRegras.h"
#include "purchase_orders/detail/prices/OrdemCompraPrecosSql.h"
#include "purchase_orders/detail/prices/PaginaPrecos.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using erp::forms::recusa;

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace sqlp = erp::purchase_orders::sql::precos;

namespace {

// Shows the text and returns: unlike recusa, it does not stop the caller, which has to abort by
// itself when needed.
void aviso(const QString& texto, MsgDlgType tipo = MsgDlgType::Warning) {
    erp::ui::dialogs().MessageDlg(texto, tipo, MsgDlgButtons::Ok);
}

} // namespace

// Connects the item dataset to the item rules and creates m_negociacao. It needs m_precos to exist
// already, because the new page receives it by reference, and it has to run before mostraPrecos(),
// which uses both pages.
void TF_OrdemCompraDetalhe::ligaPrecos() {
    using erp::ui::connectHandler;
    Q_Item_Ordem_Compra_Gado.BeforePost = [this](erp::db::DataSet& d) {
        Q_Item_Ordem_Compra_GadoBeforePost(d);
    };
    Q_Item_Ordem_Compra_Gado.BeforeDelete = [this](erp::db::DataSet& d) {
        Q_Item_Ordem_Compra_GadoBeforeDelete(d);
    };
    // Totals are computed again after every post and delete, including the posts made in a loop by
    // AtualizaAliquotaComissaoItens().
    Q_Item_Ordem_Compra_Gado.AfterPost = [this](erp::db::DataSet&) { CalculaTotais(); };
    Q_Item_Ordem_Compra_Gado.AfterDelete = [this](erp::db::DataSet&) { CalculaTotais(); };
    // These names go through fromUtf8 because some carry accents; fromLatin1 would garble "Média
    // de Peso" and the field would not be found.
    Q_Item_Ordem_Compra_Gado.AfterOpen = [this](erp::db::DataSet&) {
        for (const char* c : {"Média de Peso", "Valor Arroba"})
            Q_Item_Ordem_Compra_Gado.FieldByName(QString::fromUtf8(c))->DisplayFormat =
                QStringLiteral("##,###,##0.0000");
        for (const char* c : {"Valor Pauta", "ALIQUOTA_COMISSAO"})
            Q_Item_Ordem_Compra_Gado.FieldByName(QString::fromUtf8(c))->DisplayFormat =
                QStringLiteral("##,###,##0.00");
    };
    connectHandler(SpeedButton13, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton13Click);
    connectHandler(Exclui1, &QAction::triggered, this, &TF_OrdemCompraDetalhe::SpeedButton13Click);
    // Items waiting for a price release are red, unless selected.
    DBGrid13->setCellColorHook([this](int row, erp::db::Field*, erp::ui::CellColors& cores) {
        if (cores.selected) return;
        if (DBGrid13->dataModel()->valueAt(row, QStringLiteral("SITUACAO")).toString() == QLatin1String("A"))
            cores.foreground = Qt::red;
    });
    m_negociacao = std::make_unique<PaginaNegociacao>(static_cast<DetalheOrdemCompra&>(*this), *m_precos);
}

// Fills the price pages for the current order. The datasets are opened first, then the parts that
// depend on the order's fields are switched on or off, and the commission comes last because its
// field and column depend on digita_comissao and on the assessor.
void TF_OrdemCompraDetalhe::mostraPrecos() {
    m_precos->abre();
    m_precos->mostraTabelaPreco();
    m_negociacao->HabilitaNegociacaoMercadoFuturo(
        MainTable->FieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"))->AsInteger() == 1);
    m_negociacao->HabilitaDespesaAcessoria(ordem());
    const QString assessor = MainTable->FieldByName(QStringLiteral("Código Assessor"))->AsString();
    // digita_comissao is worked out here only when the order names an assessor; with a blank code
    // it keeps the value it had.
    if (!assessor.trimmed().isEmpty()) {
        auto q = consultaAberta(
            sqlp::MetodoCalculo,
            {{"ID_ENTIDADE", MainTable->FieldByName(QStringLiteral("ID_ENTIDADE_ACESSOR"))->Value()}});
        // The commission can be typed only for calculation method "F"; an entity without a row
        // counts as not typed.
        digita_comissao = !q->IsEmpty() &&
                          q->FieldByName(QStringLiteral("METODO_CALCULO"))->AsString() == QLatin1String("F");
    }
    DigitaValorComissao();
    AtualizaAliquotaComissaoItens();
}

// ---- item rules -----------------------------------------------------------------------------------------

bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() {
    const QString situacao =
        MainTable ? MainTable->FieldByName(QStringLiteral("Situação"))->AsString() : QString();
    const bool resultado = (situacao == QLatin1String("AP") || situacao == QLatin1String("RE")) &&
                           (inteiroDe(m_lista.Q_Parametro_Compra, "VALIDAR_COTA_OC") == 1 ||
                            inteiroDe(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC") == 1);
    m_estado.habilitaBotaoInclui = resultado;
    return resultado;
}

// True means the caller may go on. The lot is looked up only when VALIDAR_ESPECIE_NEGOCIADA_OC is
// 1, and a closed lot shows its message here, so callers just return on false.
bool TF_OrdemCompraDetalhe::validarLoteEncerradoComNegociacaoOC() {
    if (inteiroDe(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC") != 1) return true;
    auto q = consultaAberta(sqlp::LoteEncerrado, {{"id_ordem_compra_gado", ordem()}});
    if (q->FieldByName(QStringLiteral("encerrado"))->AsInteger() != 1) return true;
    erp::ui::dialogs().MessageDlg(msg::LoteEncerrado, MsgDlgType::Warning, MsgDlgButtons::Ok,
                                  QStringLiteral("Atenção"));
    return false;
}

// Every item post passes here, whether from the items form or from a loop over the rows. Checks on
// the row alone come first, then those that query the database, then the derived fields and the
// price situation. A refusal at any step stops the post, so fields set earlier in this method are
// not yet in the database at that point.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforePost(erp::db::DataSet& item) {
    auto campo = [&item](const char* n) { return item.FieldByName(QString::fromUtf8(n)); };
    auto ordemCampo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    const TComissaoEspecie comissao = ComissaoEspecie(ordemCampo("Código Assessor")->AsString());

    // Checked in this order, and only the first missing field is reported. Text made of spaces
    // counts as missing; a zero does not, since its text is "0".
    static const std::pair<const char*, const char*> obrigatorios[] = {
        {"CODIGO_RACA", "ATENÇÃO: Raça não informada! "},
        {"Código", "ATENÇÃO: Espécie não informada! "},
        {"Quantidade", "ATENÇÃO: Quantidade não informada! "},
        {"Média de Peso", "ATENÇÃO: Média de peso não informada! "},
        {"Valor Arroba", "ATENÇÃO: Valor unitário não informado! "},
    };
    for (const auto& [nome, mensagem] : obrigatorios)
        if (campo(nome)->AsString().trimmed().isEmpty()) recusa(QString::fromUtf8(mensagem));
    // A figure the row cannot hold is refused here too, whichever way the item was posted.
    const QString figuras = recusaValoresItem(campo("Quantidade")->Value(), campo("Média de Peso")->Value(),
                                              campo("Valor Arroba")->Value());
    if (!figuras.isEmpty()) recusa(figuras);
    const QString aliquotaTexto = recusaAliquotaComissao(campo("ALIQUOTA_COMISSAO")->Value());
    if (!aliquotaTexto.isEmpty()) recusa(aliquotaTexto);

    const double especie = campo("Código")->AsFloat();
    if (consultaAberta(sqlp::RacaCadastrada, {{"CODIGO_RACA", campo("CODIGO_RACA")->Value()}})->IsEmpty())
        recusa(QStringLiteral("Atenção: Raça não cadastrada!"));
    if (consultaAberta(sqlp::EspecieCadastrada, {{"ID_ESPECIE_GADO", especie}})->IsEmpty())
        recusa(QStringLiteral("Atenção: Espécie não cadastrada!"));
    const bool insercao = item.State() == DataSetState::Insert;
    const QVariant especieAnterior = campo("Código")->OldValue();
    // Compared with the value the row had before the edit: changing species 3 to 5 counts as a
    // change, while editing only the quantity of species 3 does not. The duplicate check and the
    // discount tables both depend on this.
    const bool trocouEspecie = !insercao && especieAnterior.toDouble() != especie;
    if (insercao || trocouEspecie) {
        // The item's own number goes along with the order and the species. A post that keeps the
        // species skips this query altogether.
        auto q = consultaAberta(sqlp::EspecieRepetida,
                                {{"ID_ORDEM_COMPRA_GADO", ordem()},
                                 {"ID_ESPECIE_GADO", especie},
                                 {"ID_ITEM_ORDEM_COMPRA_GADO", campo("ID_ITEM_ORDEM_COMPRA_GADO")->Value()}});
        if (q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0)
            recusa(
                QStringLiteral("Atenção: A espécie informada já foi cadastrada para esta ordem de compra."),
                MsgDlgType::Error);
    }

    // Looked up again on every post, so ID_RACA always follows the CODIGO_RACA the user entered.
    campo("ID_RACA")->SetValue(BuscaValorCampo(QStringLiteral("torqa_pec.raca"), QStringLiteral("id_raca"),
                                               QStringLiteral("codigo_raca"), QString(),
                                               campo("CODIGO_RACA")->Value()));

    {
        auto pauta = consultaAberta(sqlp::AtualizaPauta,
                                    {{"UF", ordemCampo("UF")->Value()}, {"ID_ESPECIE_GADO", especie}});
        // Without a reference price for the state and species, the item keeps the value it already
        // has. AtualizaPautaItens() differs here: it writes zero.
        if (!pauta->IsEmpty())
            campo("Valor Pauta")->SetValue(pauta->FieldByName(QStringLiteral("VALOR"))->Value());
    }

    const erp::db::Query& pc = m_lista.Q_Parametro_Compra;
    // Chooses how the price is judged: 2 compares it with a price table, 1 with the daily quota,
    // and any other value leaves SITUACAO as it is and only refreshes its description.
    const int validarCota = inteiroDe(pc, "VALIDAR_COTA_OC");
    const double valorArroba = campo("Valor Arroba")->AsFloat();
    if (validarCota == 2) {
        double tabela = 0, margem = 0;
        // With 0, the base value and margin come from the order's price table, and a species
        // missing from that table is refused. Otherwise they come from the prices negotiated for
        // this order, and a species not negotiated is refused.
        if (inteiroDe(pc, "INFORMAR_PRECO_TABELA_OC") == 0) {
            auto q = consultaAberta(sqlp::PrecoOriginacaoItem,
                                    {{"id_preco_originacao", ordemCampo("ID_PRECO_ORIGINACAO")->Value()},
                                     {"id_especie_gado", especie}});
            if (q->IsEmpty()) {
                const erp::db::Query& tabelas = m_lista.QPrecoOriginacao;
                recusa(msg::especieForaDaTabela(
                    campo("Código")->AsString(), campo("Espécie do Gado")->AsString(),
                    ordemCampo("ID_PRECO_ORIGINACAO")->AsString(), textoDe(tabelas, "descricao")));
            }
            tabela = q->FieldByName(QStringLiteral("valor_base"))->AsFloat();
            margem = q->FieldByName(QStringLiteral("valor_margem_negociacao"))->AsFloat();
        } else {
            // This call is more than a test: it also moves QNegociacaoEspecie to the species' row,
            // which the next two reads depend on.
            if (!m_precos->valorNegociadoEspecie(especie)) recusa(msg::EspecieNaoNegociadaItem);
            tabela = m_precos->QNegociacaoEspecie.FieldByName(QStringLiteral("valor_tabela"))->AsFloat();
            margem = m_precos->QNegociacaoEspecie.FieldByName(QStringLiteral("VALOR_MARGEM_NEGOCIACAO"))
                         ->AsFloat();
        }
        const QString situacao = situacaoTabelaPreco(tabela, margem, valorArroba);
        campo("SITUACAO")->SetAsString(situacao);
        campo("DESCRICAO_SITUACAO")->SetAsString(descricaoSituacaoItem(situacao));
    } else {
        if (validarCota == 1) {
            // The parameter picks the day whose quota applies: non-zero takes the order's "Data",
            // zero takes "Data Abate". ValidaValorCota() makes the same choice, and the two must
            // stay alike or an item would be judged by one day's quota and its lot by another's.
            const QVariant data = inteiroDe(pc, "COTA_ABATE_DATA_DIGITACAO") != 0
                                      ? ordemCampo("Data")->Value()
                                      : ordemCampo("Data Abate")->Value();
            EntradaCotaItem e;
            e.metodo = textoDe(pc, "VALIDAR_COTA_METODO");
            e.formaPagamento = campo("FORMA_PAGAMENTO")->AsString();
            e.valorArroba = valorArroba;
            auto cota = consultaAberta(sqlp::ValorCota, {{"DATA", data},
                                                         {"CODIGO_EMPRESA", ordemCampo("Empresa")->Value()},
                                                         {"ID_ESPECIE_GADO", especie},
                                                         {"UF", ordemCampo("UF")->Value()}});
            // When there is no quota row, e.cota is left unset instead of holding zero prices, so
            // classificaCota() can tell a missing quota from a quota of 0. The release below is
            // handled the same way.
            if (!cota->IsEmpty())
                e.cota = Cota{cota->FieldByName(QStringLiteral("PRECO_AVISTA"))->AsFloat(),
                              cota->FieldByName(QStringLiteral("PRECO_APRAZO"))->AsFloat()};
            // A release is searched by payment form and day as well as species, so one given for
            // another payment form is not picked up. The lot price number is the one
            // ValidaValorCota() last stored.
            auto liberacao =
                consultaAberta(sqlp::LiberacaoCota, {{"CODIGO_EMPRESA", ordemCampo("Empresa")->Value()},
                                                     {"ID_ORDEM_COMPRA_GADO", ordem()},
                                                     {"ID_ESPECIE_GADO", especie},
                                                     {"FORMA_PAGAMENTO", e.formaPagamento},
                                                     {"DATA", data},
                                                     {"ID_LOTE_ABATE_PRECO", m_idLoteAbatePrecoCota}});
            if (!liberacao->IsEmpty())
                e.liberacao =
                    Liberacao{liberacao->FieldByName(QStringLiteral("FORMA_PAGAMENTO"))->AsString(),
                              liberacao->FieldByName(QStringLiteral("VALOR_ARROBA_LIBERADO"))->AsFloat()};
            const DecisaoCotaItem d = classificaCota(e);
            // A refusal comes before SITUACAO is written, so a refused price leaves the item's
            // earlier situation in place.
            if (d.recusa) recusa(d.mensagem);
            campo("SITUACAO")->SetAsString(d.situacao);
        }
        campo("DESCRICAO_SITUACAO")->SetAsString(descricaoSituacaoItem(campo("SITUACAO")->AsString()));
    }

    // The links commit on their own: they stay even when a later rule refuses the item.
    if (inteiroDe(pc, "CONTROLE_DESCONTO") == 1) {
        // A new item only adds its species' tables. A change from species 3 to 5 first drops those
        // of 3, unless the removal query still finds a reason to keep them, and then adds those of
        // 5. An edit that keeps the species touches nothing.
        if (insercao) {
            m_precos->IncluiTabelaDescontoEspecie(ordem(), especie, empresa());
        } else if (trocouEspecie) {
            m_precos->ExcluiTabelaDescontoEspecie(campo("ID_ITEM_ORDEM_COMPRA_GADO")->AsFloat(), ordem(),
                                                  especieAnterior.toDouble(), empresa());
            m_precos->IncluiTabelaDescontoEspecie(ordem(), especie, empresa());
        }
    }

    // The justification is demanded only while the items form is on screen with its memo showing.
    // Posts made elsewhere in the code, or during the release for invoicing, have no place to type
    // it and are let through.
    if (F_OrdemCompraItens && F_OrdemCompraItens->isVisible() && !vLiberandoFaturamento &&
        F_OrdemCompraItens->DBMemoJustificativa->isVisible() &&
        campo("JUSTIFICATIVA")->AsString().trimmed().isEmpty())
        recusa(QStringLiteral("É necessário informar uma Justificativa para a inclusão do item!"));

    // The query returns a count, so its row is read directly; zero means the species has no
    // weighing classification for this company.
    if (consultaAberta(sqlp::ClassificacaoPesagem,
                       {{"id_especie_gado", especie}, {"codigo_empresa", empresa()}})
            ->FieldByName(QStringLiteral("QTDE"))
            ->AsInteger() == 0)
        recusa(QStringLiteral("Atenção! Não existe classificação pesagem para a Espécie Informada!"));

    // Fills the rate only when it is null, so a rate already on the item, even 0, is kept. The
    // lookup throws when the commission type has no rate for the species, which also stops the
    // post.
    if (comissao.utiliza == 1 && campo("ALIQUOTA_COMISSAO")->IsNull())
        campo("ALIQUOTA_COMISSAO")
            ->SetAsFloat(aliquotaComissaoEspecie(comissao.idEspecieComissao, int(especie)));
}

// Uses the old values so that the removal works on the item as it was read, not on an unsaved
// change of species: an item read with species 3 and edited to 5 releases the tables of 3. It does
// nothing unless the order controls discounts.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforeDelete(erp::db::DataSet& item) {
    if (inteiroDe(m_lista.Q_Parametro_Compra, "CONTROLE_DESCONTO") != 1) return;
    m_precos->ExcluiTabelaDescontoEspecie(
        item.FieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"))->OldValue().toDouble(), ordem(),
        item.FieldByName(QStringLiteral("Código"))->OldValue().toDouble(), empresa());
}

// Removes the current item; the button and the menu action Exclui1 both arrive here. The order's
// situation is checked first, and nothing else happens when that check fails.
void TF_OrdemCompraDetalhe::SpeedButton13Click() {
    if (!m_lista.VerificaSituacao(true)) return;
    if (Q_Item_Ordem_Compra_Gado.Active() && !Q_Item_Ordem_Compra_Gado.IsEmpty()) {
        auto valor = [this](const char* campo) {
            return Q_Item_Ordem_Compra_Gado.FieldByName(QString::fromUtf8(campo))->AsString();
        };
        // The text is put together while the row is still current, as its values cannot be read
        // once it is gone. A line reads like "Espécie: Boi - Quantidade: 10 - Peso: 18 - Valor:
        // 250".
        LogTorqa = QStringLiteral("Espécie: ") + valor("Espécie do Gado") +
                   QStringLiteral(" - Quantidade: ") + valor("Quantidade") + QStringLiteral(" - Peso: ") +
                   valor("Média de Peso") + QStringLiteral(" - Valor: ") + valor("Valor Arroba");
        GravaLogAuditoria(LogTorqa, QStringLiteral("update"), QStringLiteral("F_OrdemCompraItens"));
    }
    // The menu action does not depend on the button, so the button's state is tested here to make
    // both obey the same rule.
    if (!SpeedButton13->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    if (!Q_Item_Ordem_Compra_Gado.Active() || Q_Item_Ordem_Compra_Gado.IsEmpty()) return;
    // An order still being edited or inserted is saved before the item is removed, and Altera() is
    // called right after the save.
    if (MainTable->State() == DataSetState::Edit || MainTable->State() == DataSetState::Insert) {
        gravaTudo();
        Altera();
    }
    {
        // The form is created just to run its ExcluiRegistro() on the item dataset. The block ends
        // its life before the advance payments and totals are refreshed below.
        const std::unique_ptr<TF_OrdemCompraItens> itens(
            new TF_OrdemCompraItens(&DS_Item_Ordem_Compra_Gado, contextoItens(), this));
        F_OrdemCompraItens = itens.get();
        itens->ExcluiRegistro(Q_Item_Ordem_Compra_Gado, true, 0);
    }
    Ativa_Adiantamento();
    CalculaTotais();
}

// ---- quota at the release for invoicing -----------------------------------------------------------------

void TF_OrdemCompraDetalhe::AtualizaSituacaoItens(const QString& situacao) {
    auto q = consulta(sqlp::AtualizaItem);
    q->ParamByName(QStringLiteral("SITUACAO")).SetAsString(situacao);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
        .SetValue(m_lista.MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->Value());
    q->ExecSQL();
}

// Gathers the lot's prices with their quotas and releases, lets validaValorCota() decide, and
// carries out the decision. It returns normally when the release may go on and throws EAbort when
// it may not, so callers must let that exception pass.
void TF_OrdemCompraDetalhe::ValidaValorCota() {
    const erp::db::Query& pc = m_lista.Q_Parametro_Compra;
    EntradaValidaCota e;
    e.utilizaLiberacaoPreco = inteiroDe(pc, "UTILIZA_LIBERACAO_PRECO");
    e.utilizaContratoMp = inteiroDe(pc, "UTILIZA_CONTRATO_MP");
    e.validarCotaOc = inteiroDe(pc, "VALIDAR_COTA_OC");
    e.metodo = textoDe(pc, "VALIDAR_COTA_METODO");
    // A first call with the parameters alone tells whether the check applies at all, which spares
    // the queries below. The same function is called again at the end, with e.precos filled, for
    // the real decision.
    if (!validaValorCota(e).executa) return;
    {
        auto formas = consultaAberta(sqlp::FormasPagamentoOrdem, {{"ID_ORDEM_COMPRA_GADO", ordem()}});
        e.formasAVista = int(formas->FieldByName(QStringLiteral("AVISTA"))->AsInteger());
        e.formasAPrazo = int(formas->FieldByName(QStringLiteral("APRAZO"))->AsInteger());
    }
    // Decides which payment form's release is looked up for every lot price: an AVISTA of 1 gives
    // "VI", and an AVISTA of 0 with an APRAZO of 1 gives "PR".
    const bool aVista = e.formasAVista == 1;
    const QVariant data = inteiroDe(pc, "COTA_ABATE_DATA_DIGITACAO") != 0
                              ? MainTable->FieldByName(QStringLiteral("Data"))->Value()
                              : MainTable->FieldByName(QStringLiteral("Data Abate"))->Value();
    // Without an open lot, the query receives a null value instead of a lot number.
    const QVariant lote = Q_LoteAbate.Active() && !Q_LoteAbate.IsEmpty()
                              ? Q_LoteAbate.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value()
                              : QVariant();
    auto precos = consultaAberta(sqlp::PrecosLote, {{"ID_LOTE_ABATE", lote}});
    // When the order's items show neither payment form, the loop does not run and e.precos goes to
    // the decision empty.
    for (precos->First(); !precos->Eof() && (e.formasAVista || e.formasAPrazo); precos->Next()) {
        auto valor = [&precos](const char* n) {
            return precos->FieldByName(QString::fromLatin1(n))->AsFloat();
        };
        PrecoLote p;
        p.idLoteAbatePreco = valor("ID_LOTE_ABATE_PRECO");
        p.especie = valor("ID_ESPECIE_GADO");
        p.valorOriginal = valor("VALOR_UNITARIO_ORIGINAL");
        p.valorUnitario = valor("VALOR_UNITARIO");
        p.unitarioCalculado = valor("UNITARIO_CALCULADO");
        // Quotas are read only when VALIDAR_COTA_OC is 1. In other cases, or without a quota row,
        // p.cota stays unset, which is not the same as a quota of zero.
        if (e.validarCotaOc == 1) {
            auto cota = consultaAberta(sqlp::ValorCota,
                                       {{"DATA", data},
                                        {"CODIGO_EMPRESA", empresa()},
                                        {"ID_ESPECIE_GADO", p.especie},
                                        {"UF", MainTable->FieldByName(QStringLiteral("UF"))->Value()}});
            if (!cota->IsEmpty())
                p.cota = Cota{cota->FieldByName(QStringLiteral("PRECO_AVISTA"))->AsFloat(),
                              cota->FieldByName(QStringLiteral("PRECO_APRAZO"))->AsFloat()};
        }
        // The item rules read the last lot price's releases too.
        m_idLoteAbatePrecoCota = p.idLoteAbatePreco;
        auto liberacao = consultaAberta(
            sqlp::LiberacaoCota, {{"CODIGO_EMPRESA", empresa()},
                                  {"ID_ORDEM_COMPRA_GADO", ordem()},
                                  {"ID_ESPECIE_GADO", p.especie},
                                  {"FORMA_PAGAMENTO", aVista ? QStringLiteral("VI") : QStringLiteral("PR")},
                                  {"DATA", data},
                                  {"ID_LOTE_ABATE_PRECO", p.idLoteAbatePreco}});
        if (!liberacao->IsEmpty())
            p.liberacao = liberacao->FieldByName(QStringLiteral("VALOR_ARROBA_LIBERADO"))->AsFloat();
        e.precos.push_back(p);
    }
    // The order matters: the user reads the message, the items' situation is written, and only
    // then is the release aborted. Throwing earlier would leave the items with their old
    // situation. EAbort adds no text, since the message has already been shown.
    const DecisaoValidaCota d = validaValorCota(e);
    if (!d.mensagem.isEmpty()) aviso(d.mensagem);
    if (!d.situacaoItens.isEmpty()) AtualizaSituacaoItens(d.situacaoItens);
    if (!d.mensagem.isEmpty()) throw erp::core::EAbort();
}

// ---- reference prices of the property's state -----------------------------------------------------------

void TF_OrdemCompraDetalhe::AtualizaPautaItens() {
    // Reference prices depend on the state, so nothing is read or written when the state is the
    // same on entry and exit.
    if (GuardaEntradaUF == GuardaSaidaUF) return;
    auto itens = consultaAberta(sqlp::ItensOrdem, {{"ID_ORDEM_COMPRA_GADO", ordem()}});
    if (itens->IsEmpty()) return;
    const QVariant uf = MainTable->FieldByName(QStringLiteral("UF"))->Value();
    // One statement serves all items; its two parameters are set anew for each row before it runs.
    auto atualiza = consulta(sqlp::AtualizaPautaItem);
    for (itens->First(); !itens->Eof(); itens->Next()) {
        auto pauta = consultaAberta(
            sqlp::AtualizaPauta,
            {{"UF", uf},
             {"ID_ESPECIE_GADO", itens->FieldByName(QStringLiteral("ID_ESPECIE_GADO"))->Value()}});
        // Zero is written when the new state has no price for the species, so the old state's
        // price does not linger. With 250.00 found for species 3 and nothing for species 5, the
        // items get 250.00 and 0.
        atualiza->ParamByName(QStringLiteral("Valor Pauta"))
            .SetAsFloat(pauta->IsEmpty() ? 0.0 : pauta->FieldByName(QStringLiteral("VALOR"))->AsFloat());
        atualiza->ParamByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"))
            .SetValue(itens->FieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"))->Value());
        atualiza->ExecSQL();
    }
    // The updates above bypass the open dataset, so AtivaQuery() comes after the loop, when every
    // item has its new price.
    AtivaQuery();
}

// ---- commission -----------------------------------------------------------------------------------------

TF_OrdemCompraDetalhe::TComissaoEspecie
TF_OrdemCompraDetalhe::ComissaoEspecie(const QString& codigoAssessor) {
    // A blank code or an unknown assessor gives the structure with its initial values, not an
    // error. Callers test utiliza == 1 before they use idEspecieComissao.
    TComissaoEspecie c;
    if (codigoAssessor.trimmed().isEmpty()) return c;
    auto q = consultaAberta(sqlp::ComissaoEspecie, {{"codigo_entidade", codigoAssessor.trimmed()}});
    if (q->IsEmpty()) return c;
    c.utiliza = int(q->FieldByName(QStringLiteral("utiliza_aliquota_especie"))->AsInteger());
    c.permite_alterar_aliquota =
        int(q->FieldByName(QStringLiteral("alterar_aliquota_negociacao"))->AsInteger());
    c.idEspecieComissao = int(q->FieldByName(QStringLiteral("id_tipo_comissao"))->AsInteger());
    return c;
}

// A missing rate is an error, not a rate of 0: the exception goes up through the item post or the
// loop over the items, and keeps an item from silently getting no commission.
double TF_OrdemCompraDetalhe::aliquotaComissaoEspecie(int idTipoComissao, int idEspecieGado) {
    auto q = consultaAberta(sqlp::AliquotaComissaoEspecie,
                            {{"id_tipo_comissao", idTipoComissao}, {"id_especie_gado", idEspecieGado}});
    if (q->IsEmpty()) throw std::runtime_error(msg::semAliquotaComissao(idTipoComissao).toStdString());
    return q->FieldByName(QStringLiteral("aliquota_comissao"))->AsFloat();
}

// For a newly chosen assessor, given by entity number. The flag is set on every call, to false
// when the entity has no row, and must be ready before DigitaValorComissao() shows or hides the
// field.
void TF_OrdemCompraDetalhe::atualizaDigitaComissao(double idEntidade) {
    auto q = consultaAberta(sqlp::MetodoCalculo, {{"ID_ENTIDADE", idEntidade}});
    digita_comissao =
        !q->IsEmpty() && q->FieldByName(QStringLiteral("METODO_CALCULO"))->AsString() == QLatin1String("F");
    DigitaValorComissao();
    AtualizaAliquotaComissaoItens();
}

void TF_OrdemCompraDetalhe::DigitaValorComissao() {
    DBE_Comissao->setVisible(digita_comissao);
}

void TF_OrdemCompraDetalhe::HabilitaValorComissao(bool habilita) {
    // isVisibleTo() asks whether the field would show along with this window, so the test also
    // works before the window itself is on screen. A field hidden by DigitaValorComissao() is left
    // as it is.
    if (!DBE_Comissao->isVisibleTo(this)) return;
    DBE_Comissao->setEnabled(habilita);
}

// Brings the items' commission rates in line with the order's assessor. The column is shown or
// hidden in every case; the rates are rewritten only if the order's situation allows it and the
// assessor has changed.
void TF_OrdemCompraDetalhe::AtualizaAliquotaComissaoItens() {
    const QString assessor = MainTable->FieldByName(QStringLiteral("Código Assessor"))->AsString();
    const TComissaoEspecie c = ComissaoEspecie(assessor);
    DBGrid13->setColumnVisible(DBGrid13->columnIndex(QStringLiteral("ALIQUOTA_COMISSAO")), c.utiliza == 1);
    // Situation "FE" counts as open to change only while ID_MODIFICA_OC holds a number above zero.
    const bool emModificacao =
        MainTable->FieldByName(QStringLiteral("Situação"))->AsString() == QLatin1String("FE") &&
        MainTable->FieldByName(QStringLiteral("ID_MODIFICA_OC"))->AsFloat() > 0;
    // habilitaBotaoInclui() needs one of its two parameters to be 1, so with
    // VALIDAR_ESPECIE_NEGOCIADA_OC at 0 the second case comes down to "AP" or "RE" with
    // VALIDAR_COTA_OC at 1. An order with both parameters at 1 is left out.
    if (!emModificacao &&
        !(habilitaBotaoInclui() && inteiroDe(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC") == 0))
        return;
    const int codigo = int(MainTable->FieldByName(QStringLiteral("Código Assessor"))->AsInteger());
    // An assessor already handled is skipped, so repeated calls do not rewrite the rates. The code
    // is remembered only when there are items to update; an order without items can still be
    // handled later.
    if (codigo == vAssessorAnterior || !Q_Item_Ordem_Compra_Gado.Active() ||
        Q_Item_Ordem_Compra_Gado.IsEmpty())
        return;
    vAssessorAnterior = codigo;
    for (Q_Item_Ordem_Compra_Gado.First(); !Q_Item_Ordem_Compra_Gado.Eof(); Q_Item_Ordem_Compra_Gado.Next()) {
        Q_Item_Ordem_Compra_Gado.Edit();
        // Replaces the rate whatever it was. If the assessor's type pays 2.5 for species 3, its
        // item gets 2.5; if the assessor does not use rates per species, every item gets 0.
        Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))
            ->SetAsFloat(
                c.utiliza == 1
                    ? aliquotaComissaoEspecie(
                          c.idEspecieComissao,
                          int(Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("Código"))->AsInteger()))
                    : 0.0);
        // Posting runs all the item rules again, so an item that no longer passes them stops the
        // loop there. Each row is written before the next one is edited, so the rows already done
        // stay done.
        Q_Item_Ordem_Compra_Gado.Post();
        Q_Item_Ordem_Compra_Gado.ApplyUpdates();
        Q_Item_Ordem_Compra_Gado.CommitUpdates();
    }
}
